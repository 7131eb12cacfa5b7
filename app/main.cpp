// Kivra: a play-money video slot for the desktop.
#include <QApplication>
#include <QSessionManager>

#include "app/command_line.h"
#include "platform/desktop_platform.h"
#include "core/kivra_window.h"
#include "embedded_assets.h"
#include "platform/exit_signals.h"
#include "views/secondary_windows.h"

int main(int argc, char** argv) {
    if (const auto answered = kivra::answerCommandLine(argc, argv)) return *answered;  // --help, --version, mistakes
    QApplication app(argc, argv);
    kivra::nameTheProgram();
    kivra::initEmbeddedAssets();
    kivra::registerGameFonts();

    kivra::DesktopPlatform platform;
    kivra::SharedValues shared;
    kivra::Kivra window(platform, shared);

    // The system asking the game to end: leave as "&exit" does. Before the game has started (while
    // the large-fonts message shows) there is nothing to store: the program ends at once, leaving
    // every event loop under way, the message's own included.
    kivra::ExitSignals exitSignals;
    QObject::connect(&exitSignals, &kivra::ExitSignals::exitRequested, &window, [&window] {
        if (window.started()) window.close();
        else QCoreApplication::exit(0);
    });
    // The desktop session is about to end: store the record. The logout may still be cancelled,
    // so the game plays on; when the session does end, its windows are closed and the game leaves
    // as "&exit" does.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.saveWhenSettled(); });

    if (!window.load()) return 0;
    const int result = app.exec();
    // Whatever the handlers still running when the program was left have changed is kept too.
    window.autosave();
    return result;
}
