// The program as a whole: it ends cleanly when the system asks it to (SIGTERM at log-out or
// shutdown: the program runs in a child process, is sent the signal while its window
// waits for the operator, exits by itself and leaves the log with its last line), and
// Qt's own dialogs speak Bulgarian.
#include "test_ui_support.h"

#include "startup.h"

#include <QFileDialog>
#include <QProcess>

#include <csignal>

using namespace uitest;

namespace {

const char* kChildVariable = "VESK_TEST_RUN_PROGRAM";

QString readLog(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestUiTermination : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { templateDatabase(); }

    void qtDialogsSpeakBulgarian()
    {
        QVERIFY(LoadQtTranslations(*QCoreApplication::instance()));
        for (const auto& [context, text] : QList<std::pair<const char*, const char*>>{
                 {"QFileDialog", "Look in:"}, {"QFileDialog", "File &name:"}, {"QPrintDialog", "Print"},
                 {"QFontDialog", "&Font"}, {"QMdiSubWindow", "&Close"}}) {
            const QString translated = QCoreApplication::translate(context, text);
            QVERIFY2(translated != QString::fromLatin1(text), text);
            QVERIFY2(translated.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))), qPrintable(translated));
        }
        if (const QString folder = qEnvironmentVariable("VESK_SCREENSHOTS"); !folder.isEmpty()) {
            QFileDialog dialog(nullptr, QStringLiteral("Избор на файл"), QDir::homePath());
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.resize(700, 450);
            dialog.show();
            QTest::qWait(300);
            dialog.grab().save(folder + QStringLiteral("/file_dialog.png"));
        }
    }

    void sigtermEndsTheProgramWithItsLogClosed()
    {
        Workspace ws;
        QProcess child;
        child.setWorkingDirectory(ws.folder.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        const QString log = ws.folder.file(QStringLiteral("Vesk.log"));
        // Started: the log is open and the database connected, the login waits.
        QElapsedTimer waited;
        waited.start();
        while (!readLog(log).contains(QStringLiteral("Log Started")) && waited.elapsed() < 60000) QTest::qWait(100);
        QTest::qWait(3000);
        QCOMPARE(child.state(), QProcess::Running);
        ::kill(pid_t(child.processId()), SIGTERM);
        QVERIFY2(child.waitForFinished(30000), "the program did not end on SIGTERM");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QStringList lines = readLog(log).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.last().endsWith(QStringLiteral("\tLog Ended")), qPrintable(lines.last()));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kChildVariable)) return RunProgram(argc, argv);
    QApplication app(argc, argv);
    TestUiTermination test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ui_termination.moc"
