// Kivra: a play-money video slot for the desktop.
#include <QApplication>
#include <QSessionManager>

#include "core/desktop_platform.h"
#include "core/kivra_window.h"
#include "embedded_assets.h"
#include "shell/exit_signals.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("kivraslot");
    QApplication::setApplicationName("kivraslot");
    QApplication::setApplicationDisplayName("Kivra");
    QApplication::setDesktopFileName("kivra");
    kivra::initEmbeddedAssets();
    kivra::registerGameFonts();

    kivra::DesktopPlatform platform;
    kivra::SharedValues shared;
    kivra::Kivra window(platform, shared);

    // The system asking the game to end, or the desktop session ending: leave as "&exit" does.
    kivra::ExitSignals exitSignals;
    QObject::connect(&exitSignals, &kivra::ExitSignals::exitRequested, &window, [&window] { window.close(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager&) {
        window.leaveProgram();
    });

    if (!window.load()) return 0;
    const int result = app.exec();
    // Whatever the handlers still running when the program was left have changed is kept too.
    window.autosave();
    return result;
}
