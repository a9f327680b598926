#include "startup.h"

#include "error_dialog.h"
#include "login.h"
#include "main_window.h"
#include "termination.h"

#include "datasets.h"
#include "forms_env.h"
#include "message_box.h"

#include "db/errors.h"
#include "db/fb_services.h"
#include "dmr.h"
#include "error_handler.h"
#include "db/tdm.h"
#include "schema/create_database.h"
#include "schema/schema_updates.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <memory>

namespace {

// TfrmLogo: a borderless picture centred on the screen while the program starts.
std::unique_ptr<QLabel> makeSplash()
{
    auto splash = std::make_unique<QLabel>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash->setObjectName(QStringLiteral("frmLogo"));
    QPixmap picture(378, 253);
    picture.fill(QColor(24, 64, 112));
    QPainter p(&picture);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(36);
    f.setBold(true);
    p.setFont(f);
    p.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Vesk & LS"));
    f.setPixelSize(14);
    f.setBold(false);
    p.setFont(f);
    p.drawText(picture.rect().adjusted(0, 80, 0, 0), Qt::AlignCenter, QStringLiteral("Работни заплати и личен състав"));
    p.end();
    splash->setPixmap(picture);
    splash->setScaledContents(true);
    splash->setFixedSize(378, 253);
    if (QScreen* s = QGuiApplication::primaryScreen()) splash->move(s->availableGeometry().center() - splash->rect().center());
    splash->show();
    return splash;
}

} // namespace

bool LoadQtTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Bulgarian, QLocale::Bulgaria), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void OfferValidation(Tdm& dm)
{
    const QString question =
        QStringLiteral("Последната работа с базата данни не е завършила нормално (спрял ток или прекъсната програма).\n\n"
                       "Да бъде ли проверена базата данни сега? Проверката може да продължи няколко минути.");
    if (AskMessageBox(question, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, MsgButton::Yes, MsgButton::No) !=
        MsgButton::Yes) {
        dm.Log().write(QStringLiteral("Проверката на базата данни след непълно спиране е отказана."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList report;
    try {
        report = dm.ValidateDatabase();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (!ValidationFoundErrors(report))
        ShowMessageBox(QStringLiteral("Проверката завърши: в базата данни няма грешки."), MsgKind::Information);
    else
        ShowMessageBox(QStringLiteral("Проверката откри грешки в базата данни (подробностите са във файла \"Vesk.log\").\n"
                                      "Не въвеждайте нови данни: направете архив и се обърнете към администратора си."),
                       MsgKind::Warning);
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(24, 64, 112));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        QFont f = p.font();
        f.setPixelSize(size * 5 / 8);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("V"));
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

int RunProgram(int argc, char** argv)
{
    // The program's formats are its own (Formats); the machine's locale must not leak in.
    QLocale::setDefault(QLocale::c());
    VeskApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk & LS"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.0.0"));
    QApplication::setWindowIcon(ProgramIcon());
    LoadQtTranslations(app);
    QPointer<TfrmMain> mainWindow;
    EndOnTermination([&mainWindow] {
        if (!mainWindow) return;
        mainWindow->askOnClose = false;
        mainWindow->close();
    });
    std::unique_ptr<QLabel> splash = makeSplash();
    QApplication::processEvents();

    // A configuration or working folder the program cannot use ends the start with a
    // plain message and a non-zero exit code, before anything is written.
    std::unique_ptr<Tdm> dm;
    try {
        dm = std::make_unique<Tdm>(QDir::currentPath());
    } catch (const std::exception& e) {
        splash.reset();
        ShowMessageBox(ErrorText(e), MsgKind::Error);
        return 1;
    }
    InstallErrorHandler(*dm);
    Env().local = {&dm->Ini(), dm->WorkingFolder()};
    try {
        dm->Connect([&](const ConnectionParams& p) { CreateDatabase(p, kSchemaVersion, &dm->Log()); });
    } catch (const std::exception& e) {
        splash.reset();
        ReportError(ErrorText(e), true, nullptr, nullptr);
    }
    splash.reset();
    if (!dm->Connected()) {
        RemoveErrorHandler();
        return 1;
    }
    if (dm->StoppedUncleanly()) {
        try {
            OfferValidation(*dm);
        } catch (const std::exception& e) {
            ReportError(QStringLiteral("Проверката на базата данни не може да бъде извършена."), true, nullptr, &e);
        }
        if (!dm->Connected()) {
            RemoveErrorHandler();
            return 1;
        }
    }
    // A database newer than the program, or one that cannot tell its version, is refused
    // before the login reads its users.
    if (const QString refusal = UnusableVersionMessage(ReadSchemaVersion(dm->Database)); !refusal.isEmpty()) {
        ShowMessageBox(refusal, MsgKind::Error);
        RemoveErrorHandler();
        return 1;
    }
    if (!RunLogin(*dm)) {
        RemoveErrorHandler();
        return 0;
    }
    SharedDataSets data(*dm);
    SetSharedData(&data);
    // The payroll calculation module: one instance for the whole run, on the default transaction.
    TDMR dmr(dm->Database, dm->Transaction);
    int result = 0;
    {
        TfrmMain main(*dm, data, &dmr);
        mainWindow = &main;
        main.showMaximized();
        result = app.exec();
    }
    SetSharedData(nullptr);
    RemoveErrorHandler();
    return result;
}
