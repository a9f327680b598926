// Pictures of the shell for a look by eye: the login dialog, the main window with its
// menus open, a generic list and an automatic edit form. Written only when
// VESK_SCREENSHOTS names a folder; run under a real X server (xvfb-run, QT_QPA_PLATFORM=xcb)
// so that open menus, which are windows of their own, are in the picture.
#include "test_ui_support.h"

#include "base_forms.h"
#include "edit_forms.h"
#include "login.h"
#include "main_window.h"
#include "options.h"

#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

using namespace uitest;

class TestUiScreens : public QObject {
    Q_OBJECT
    QString m_folder;

    void shoot(const QString& name, QWidget* window = nullptr)
    {
        processFor(300);
        QPixmap picture;
        QScreen* screen = QGuiApplication::primaryScreen();
        // The whole screen where a window server is present (menus included); the window alone offscreen.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) picture = screen->grabWindow(0);
        else if (window) picture = window->grab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(m_folder).filePath(name + QStringLiteral(".png"))));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_folder = qEnvironmentVariable("VESK_SCREENSHOTS");
        if (m_folder.isEmpty()) QSKIP("VESK_SCREENSHOTS is not set");
        QDir().mkpath(m_folder);
        templateDatabase();
    }

    void pictures()
    {
        Workspace ws;
        ws.connect();
        ws.exec(QStringLiteral("insert into USERS (ID, NUMBER, USER_NAME, PASSWD, FULL_NAME, USER_RIGHTS, USER_ACTIVE) "
                               "values (1, 1, 'иван', 'Тайна1', 'Иван Петров', :r, 1)"),
                {QByteArray(1024, char(255))});

        {
            TfrmUserLogin login(*ws.dm);
            login.show();
            login.activateWindow();
            typeText(login.userEdit(), QStringLiteral("иван"));
            typeText(login.passwordEdit(), QStringLiteral("Тайна1"));
            shoot(QStringLiteral("01_login"), &login);
        }

        // The service account sees the whole settings menu.
        setUser(0, 255, QStringLiteral("Администратор"));
        TfrmMain main(*ws.dm, *ws.data);
        main.askOnClose = false;
        main.showMaximized();
        // Without a window manager nothing maximises the window: it takes the screen itself.
        main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main.activateWindow();
        processFor(200);
        auto openMenu = [&](const QString& title) -> QMenu* {
            for (QAction* a : main.menuBar()->actions())
                if (a->text() == title && a->menu()) {
                    main.menuBar()->setActiveAction(a);
                    return a->menu();
                }
            return nullptr;
        };
        QVERIFY(openMenu(QStringLiteral("Номенклатури")));
        shoot(QStringLiteral("02_menu_nomenclatures"), &main);
        QVERIFY(openMenu(QStringLiteral("Настройки")));
        shoot(QStringLiteral("03_menu_settings"), &main);
        QMenu* reports = openMenu(QStringLiteral("Справки"));
        QVERIFY(reports);
        processFor(200);
        reports->setActiveAction(reports->actions().constFirst());
        if (QMenu* sub = reports->actions().constFirst()->menu()) sub->popup(reports->mapToGlobal(reports->actionGeometry(reports->actions().constFirst()).topRight()));
        shoot(QStringLiteral("04_menu_reports"), &main);
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QVERIFY(openMenu(QStringLiteral("Служебни")));
        shoot(QStringLiteral("05_menu_service"), &main);
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();

        main.command(QStringLiteral("aCITIES"))->trigger();
        processFor(200);
        auto* list = qobject_cast<TfrmBaseMasterDBGridForm*>(main.mdiArea()->activeSubWindow()->widget());
        QVERIFY(list);
        shoot(QStringLiteral("06_list_cities"), &main);

        ModalAnswers answers;
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmBaseEditForm*>(w);
            if (!d) return false;
            d->activateWindow();
            typeText(d->controlOf(QStringLiteral("NAME")), QStringLiteral("Долно Уйно"));
            shoot(QStringLiteral("07_auto_edit_city"), d);
            d->reject();
            return true;
        });
        list->actNew->trigger();
        processFor(100);

        main.command(QStringLiteral("aDISTRICTS"))->trigger();
        main.command(QStringLiteral("aBANKS"))->trigger();
        main.command(QStringLiteral("aTile"))->trigger();
        shoot(QStringLiteral("08_tiled_lists"), &main);
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) sub->close();

        main.command(QStringLiteral("aUsers"))->trigger();
        processFor(200);
        shoot(QStringLiteral("09_users"), &main);
        {
            Toption options(*ws.dm, &main);
            options.setWindowFlag(Qt::Dialog);
            options.show();
            options.activateWindow();
            shoot(QStringLiteral("10_options"), &options);
        }
        main.close();
    }
};

QTEST_MAIN(TestUiScreens)
#include "test_ui_screens.moc"
