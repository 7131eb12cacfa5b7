// SPDX-License-Identifier: GPL-3.0-or-later
// Kivra: a play-money video slot for the desktop.
#include <malloc.h>

#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <QWindow>

#include "app/command_line.h"
#include "assets/embedded_assets.h"
#include "platform/desktop_platform.h"
#include "platform/exit_signals.h"
#include "platform/resident_pages.h"
#include "platform/timeline_clock.h"
#include "views/art.h"
#include "views/main_window.h"

namespace kivra {

// Calls `then` once, when the event loop is next free after the window's first exposure (the
// toolkit paints the window while handling that).
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWindow* window, void (*then)()) : then_(then) {
        if (window) window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, then_);
        }
        return false;
    }

private:
    void (*then_)();
};

}  // namespace kivra

int main(int argc, char** argv) {
    if (const auto answered = kivra::answerCommandLine(argc, argv)) return *answered;  // --help, --version, mistakes
    // Pictures come and go as the game plays (a feature's animation, the gamble's cards): blocks
    // the size of a reel cell and up are mapped on their own, so that each goes back to the system
    // when it is dropped rather than staying in the heap.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024);
    QApplication app(argc, argv);
    kivra::nameTheProgram();
    kivra::initEmbeddedAssets();
    // The largest pictures of the first frame are decoded on a second core while the fonts are
    // registered and the window is built: the background, then the reels' symbols.
    QStringList firstFrame{QStringLiteral("background")};
    for (kivra::Symbol s : kivra::kAllSymbols) firstFrame << kivra::art::symbolPictureName(s);
    kivra::art::decodeAhead(firstFrame);
    kivra::registerGameFonts();

    kivra::DesktopPlatform platform;
    kivra::Kivra window(platform);
    kivra::TimelineClock clock(window.session().timeline());

    // The system asking the game to end: leave as "&exit" does. Before the game has started (while
    // the large-fonts message shows) there is nothing to store: the program ends at once, leaving
    // every event loop under way, the message's own included.
    kivra::ExitSignals exitSignals;
    QObject::connect(&exitSignals, &kivra::ExitSignals::exitRequested, &window, [&window] {
        if (window.session().started()) window.close();
        else QCoreApplication::exit(0);
    });
    // The desktop session is about to end: store the record. The logout may still be cancelled,
    // so the game plays on; when the session does end, its windows are closed and the game leaves
    // as "&exit" does.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.session().storeWhenSettled(); });

    if (!window.load()) return 0;
    // Once the window has been drawn for the first time, what start-up read of the embedded files
    // is handed back; the rest of them is read when first needed.
    kivra::AfterFirstFrame release(window.windowHandle(), &kivra::releaseEmbeddedPages);
    return app.exec();
}
