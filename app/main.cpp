// SPDX-License-Identifier: GPL-3.0-or-later
// Kivra: a play-money video slot for the desktop.
#include <malloc.h>

#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <QWindow>
#include <chrono>

#include "app/command_line.h"
#include "assets/embedded_assets.h"
#include "platform/desktop_platform.h"
#include "platform/display_opening.h"
#include "platform/exit_signals.h"
#include "platform/one_copy.h"
#include "platform/qsettings_store.h"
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
    kivra::DisplayOpening opening;  // without a display: one line, and status 1
    QApplication app(argc, argv);
    opening.opened();
    kivra::nameTheProgram();
    kivra::initEmbeddedAssets();

    // The system asking the game to end: leave as "&exit" does. Before the game has started (another
    // copy's message, the large-fonts message) there is nothing to store: the program ends at once,
    // leaving every event loop under way, the message's own included.
    kivra::Kivra* game = nullptr;
    kivra::ExitSignals exitSignals;
    QObject::connect(&exitSignals, &kivra::ExitSignals::exitRequested, &app, [&game] {
        if (game && game->session().started()) game->endOnRequest();
        else QCoreApplication::exit(0);
    });

    // One copy at a time on a set of records: a second one brings the first forward and ends,
    // having written nothing.
    kivra::OneCopy oneCopy(kivra::QSettingsStore::userFileName());
    switch (oneCopy.claim()) {
        case kivra::OneCopy::Claim::Playing: break;
        case kivra::OneCopy::Claim::BroughtForward: return 0;
        case kivra::OneCopy::Claim::AlreadyRunning: kivra::OneCopy::sayAlreadyRunning(); return 0;
    }

    // The largest pictures of the first frame are decoded on a second core while the fonts are
    // registered and the window is built: the background, then the reels' symbols.
    QStringList firstFrame{QStringLiteral("background")};
    for (kivra::Symbol s : kivra::kAllSymbols) firstFrame << kivra::art::symbolPictureName(s);
    kivra::art::decodeAhead(firstFrame);
    kivra::registerGameFonts();
    QApplication::setWindowIcon(kivra::art::programIcon());

    kivra::DesktopPlatform platform;
    kivra::Kivra window(platform);
    game = &window;
    kivra::TimelineClock clock(window.session().timeline());
    oneCopy.comeForward = [&window] { return window.comeForward(); };

    // The desktop session is about to end: store the record. The logout may still be cancelled,
    // so the game plays on; when the session does end, its windows are closed and the game leaves
    // as "&exit" does.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) {
                         window.session().storeWhenSettled();
                         window.render();  // a save that fails is told
                     });

    if (!window.load()) return 0;
    // Once the window has been drawn for the first time, what start-up read of the embedded files
    // is handed back; the rest of them is read when first needed.
    kivra::AfterFirstFrame release(window.windowHandle(), &kivra::releaseEmbeddedPages);
    const int status = app.exec();
    game = nullptr;
    // The click of leaving is heard whole before the sound device closes.
    platform.letSoundFinish(std::chrono::milliseconds(100));
    return status;
}
