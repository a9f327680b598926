// The window that adds recapitulations of several sheets through their text files.
#include "test_ui_support.h"

#include "files/atomic_file.h"
#include "message_box.h"
#include "recap_add.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QStringEncoder>

using namespace uitest;

namespace {

std::vector<RecapResultRow> Rows()
{
    std::vector<RecapResultRow> rows(2);
    rows[0] = {2, 1, 11, QStringLiteral("Бруто и премии"), {}, 1150.5};
    rows[1] = {1, 0, 10, QStringLiteral("Брутна заплата"), {}, 1100};
    return rows;
}

void Trigger(TfrmAddRecap& w, const char* action)
{
    w.findChild<QAction*>(QLatin1String(action))->trigger();
}

}  // namespace

class TestUiRecap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savesAndAddsItsOwnFile();
    void refusesBadFileWhole();
};

void TestUiRecap::savesAndAddsItsOwnFile()
{
    testsupport::TempFolder folder;
    const QString file = folder.file(QStringLiteral("recap.txt"));
    TfrmAddRecap w(QStringLiteral("Рекапитулация от ведомост за Заплати N 1 за Февруари, 2026"), Rows());
    w.show();
    w.chooseFile = [&](bool) { return file; };
    QCOMPARE(w.rows().front().n, 1);  // ordered by number
    ModalAnswers answers;
    answers.answer(MessageButtonText(MsgButton::Ok));
    Trigger(w, "aSave");
    QStringEncoder cp1251("windows-1251");
    const QByteArray expected = cp1251.encode(QStringLiteral("1#0#Брутна заплата#1100#\r\n2#1#Бруто и премии#1150.5#\r\n"));
    QCOMPARE(ReadWholeFile(file), expected);
    answers.answer(MessageButtonText(MsgButton::Yes));
    answers.answer(MessageButtonText(MsgButton::Ok));
    Trigger(w, "aLoad");
    QCOMPARE(answers.messages,
             (QStringList{QStringLiteral("Рекапитулацията е записана!"),
                          QStringLiteral("Потвърдете зареждането(добавянето) на рекапитулация от ") + file + QStringLiteral(" !"),
                          QStringLiteral("Рекапитулацията е заредена(добавена)!")}));
    QCOMPARE(w.rows().at(0).all, 2200.0);
    QCOMPARE(w.rows().at(1).all, 2301.0);
    QVERIFY(w.memoText().endsWith(QStringLiteral("\n\n") + file));
}

void TestUiRecap::refusesBadFileWhole()
{
    testsupport::TempFolder folder;
    const QString file = folder.file(QStringLiteral("bad.txt"));
    WriteFileAtomically(file, "1#0#Брутна#5#\r\n2#0#Друго#abc#\r\n");
    TfrmAddRecap w(QStringLiteral("Рекапитулация"), Rows());
    w.chooseFile = [&](bool) { return file; };
    ModalAnswers answers;
    answers.answer(MessageButtonText(MsgButton::Ok));
    Trigger(w, "aLoad");
    QCOMPARE(answers.messages,
             QStringList{file + QStringLiteral(" не съдържа или съдържа грешна информация за рекапитулация!")});
    QCOMPARE(w.rows().size(), size_t(2));
    QCOMPARE(w.rows().at(0).all, 1100.0);
}

QTEST_MAIN(TestUiRecap)
#include "test_ui_recap.moc"
