// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a phase machine: one player's session at the machine, from start-up to leaving.
//
// The session owns the player's record, the bet, the reels and the last spin's result, the free-spin
// feature, the gamble and every presentation under way. The window's views send it commands (a click,
// a key, a menu); one table, by the phase, says whether each is taken now, kept until the pause
// under way is over, or refused, and what the window draws as live comes from that table alone. The
// game's steps run in their order and write what is to be seen in the display. Presentations are
// timed plans and named timers on the game's timeline, so nothing here waits: the window stays free
// through every pause.
//
// The session's work is kept in four files: this one's (the phases, the table, start-up, leaving
// and the store), spin_flow.cpp (spins, the free-spin feature and autoplay), gamble_round.cpp and
// player_options.cpp; presentation.h draws what the player sees.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_types.h"
#include "core/timeline.h"
#include "features/dice_bonus.h"
#include "features/feature_rules.h"
#include "features/gamble.h"
#include "session/display.h"
#include "session/history_recorder.h"
#include "session/phases.h"
#include "session/presentation.h"
#include "session/save_watch.h"
#include "session/services.h"
#include "wins/reel_animation.h"
#include "wins/spin.h"

namespace kivra {

struct ControlState {
    bool shown = true;
    bool enabled = true;
    bool operator==(const ControlState&) const = default;
};

// What the window's controls show and allow. `enabled` is exactly "the session takes or keeps a
// click on it now".
struct Console {
    ControlState bets, lines, coins, fastMoney, autoplayOn, autoplayOff, gamble, takeWin, returnToGame;
    ControlState about, paytable, history, payLines, options;  // the menus ("&exit" is always there)
    ControlState colourChoices;  // RED, BLACK and TAKE WIN on the gamble panel
    ControlState suits;          // the four suit buttons
    bool gamblePanelShown = false;
    bool reelsShown = true;        // the reel windows (the pay-line viewer clears them away)
    bool markersEnabled = false;   // the line markers answer the mouse (only in the viewer)
    bool currentWinShown = false;  // CURRENT WIN in place of LAST BET, during the feature
    bool keysTaken = true;         // the window's key handler sees the keys (key preview)
    bool mainEnabled = true;       // the options window is not open
};

// A guess goes to the session as the command of its kind, a colour or a suit, with the guess's number.
inline Command guessCommand(Guess g) {
    return g == Guess::Red || g == Guess::Black ? Command::GuessColour : Command::GuessSuit;
}

// The answer to a name typed into the options window.
enum class NameEntry { Nothing, TooLong, Accepted, Refused };

class Session {
public:
    explicit Session(SessionServices& services);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- Start-up and leaving ------------------------------------------------------------------
    // Reads player 1's record and makes the machine ready: from here on the record is stored.
    void start();
    bool started() const { return lifecycle_ == Lifecycle::Playing; }
    // The player leaves: what is under way is settled at once, the record stored, the display mode
    // restored and every timer stopped.
    void leave();
    // The desktop session is ending (and may still be cancelled): the record is stored now, or when
    // the spin under way has been settled.
    void storeWhenSettled();

    // ---- The player's commands -----------------------------------------------------------------
    // The one table: what the phase does with `c` if it arrives now.
    Decision decide(Command c) const;
    bool allows(Command c) const { return decide(c) != Decision::Refuse; }
    // Sends a command with its argument (a button's index, a key's character code, a marker, a
    // choice of the options window): carried out, kept for later, or refused, as the table says.
    Decision command(Command c, int arg = 0);

    bool insertCoins() { return send(Command::Coins); }
    bool fastMoney() { return send(Command::FastMoney); }
    bool chooseLines(int button) { return send(Command::Lines, button); }  // Play 1 .. Play 25: 1..5
    bool pressBet(int button) { return send(Command::Bet, button); }      // Bet 1 .. Bet 20: 1..6
    // The window's key handler, for a key with a character code (32 is the space bar): true when
    // the key is the game's and goes no further.
    bool pressKey(int keyAscii) { return send(Command::Key, keyAscii); }
    bool switchAutoplayOn() { return send(Command::AutoplayOn); }
    bool switchAutoplayOff() { return send(Command::AutoplayOff); }
    bool openGamble() { return send(Command::Gamble); }
    bool guess(Guess g) { return send(guessCommand(g), static_cast<int>(g)); }
    bool collectGamble() { return send(Command::CollectGamble); }
    bool takeWin() { return send(Command::TakeWin); }
    bool openAbout() { return send(Command::About); }
    bool openPaytable() { return send(Command::Paytable); }
    bool openHistory() { return send(Command::History); }
    bool enterViewer() { return send(Command::PayLines); }
    void hoverMarker(int index) { send(Command::HoverMarker, index); }  // 1..26
    bool returnToGame() { return send(Command::ReturnToGame); }
    bool openOptions() { return send(Command::Options); }

    // What the window has to open for a command taken: the About, pay-table, history or options
    // window. The window takes each once, when it draws.
    enum class Opening { None, About, Paytable, History, Options };
    Opening takeOpening();

    // ---- The options window, on the player's record --------------------------------------------
    void optionsShown();     // the window has opened: the record is stored before anything else
    std::string slotName(int slot);  // as stored: empty for a vacant slot
    void selectSlot(int slot) { send(Command::SelectSlot, slot); }
    NameEntry enterName(const std::string& name);
    bool deleteDetails();    // asks first; true when the details were deleted
    void confirmOptions() { send(Command::ConfirmOptions); }  // "O.K. Close and save changes"
    void optionsClosed() { send(Command::CloseOptions); }     // however the window closed
    void setSound(bool on) { send(Command::SetSound, on ? 1 : 0); }
    void setPayoutMode(int machinepay) { send(Command::SetPayoutMode, machinepay); }
    void setReelSpeed(int reelspeed) { send(Command::SetReelSpeed, reelspeed); }
    void setWinCounter(bool countUp) { send(Command::SetWinCounter, countUp ? 1 : 0); }
    void changeScreenSize() { send(Command::ChangeScreenSize); }
    void restoreScreenSize() { send(Command::RestoreScreenSize); }

    // ---- What there is to see -------------------------------------------------------------------
    Phase phase() const;
    Console console() const;
    const Display& display() const { return view_.display(); }
    const PlayerRecord& record() const { return record_; }
    int slot() const { return slot_; }
    const Bet& bet() const { return bet_; }
    const Reels& reels() const { return reels_; }
    const SpinResult& result() const { return result_; }
    const Feature& feature() const { return feature_; }
    const DiceThrow& dice() const { return dice_; }
    const Gamble& gamble() const { return gamble_; }
    // The current player's last ten games, as the history window shows them and the store keeps them.
    const GameHistory& history() const { return history_.history(); }
    const HistoryRecorder& historyRecorder() const { return history_; }
    Autoplay autoplay() const { return autoplay_; }
    Overlay overlay() const { return overlay_; }
    bool viewerOn() const { return overlay_ == Overlay::Viewer; }
    bool optionsOpen() const { return overlay_ == Overlay::Options; }
    bool gambleOpen() const;
    // The gamble panel is open and no guess has been lost: the amount at risk is the player's.
    bool gambleWinHeld() const;
    i16 presentationTicks() const { return view_.ticks(); }
    i16 autoplayWait() const { return view_.autoplayWait(); }
    const WinCounter& winCounter() const { return view_.counter(); }
    const WinLineDisplay& lineDisplay() const { return view_.lineDisplay(); }
    // Commands waiting for the pause under way to end, or for the spin to settle.
    std::size_t waiting() const { return waiting_.size(); }
    // The credit as the store keeps it: `bank` plus what the player owns but has not collected
    // (a feature's total, an amount at risk in the gamble).
    i32 storedCredit() const;
    Timeline& timeline() { return timeline_; }
    // Whether the saves reach the store, and what the player is to be told about it.
    const SaveWatch& saves() const { return saves_; }

    // The game's eight timers on the timeline (named there as the game names them).
    struct Timers {
        Timeline::TimerId autoplay;    // "tmrautospin": the next autoplay spin, once a win has been shown
        Timeline::TimerId lineFlash;   // "tmrlineflash": the winning lines, one after another
        Timeline::TimerId winCounter;  // "Timerwincounter": counts a win up; the wait between free spins
        Timeline::TimerId scatters;    // "Timerscatters": the SCATTER wheels rocking
        Timeline::TimerId wildBadge;   // "timerwild": the WILD cabinet with its multiplier badge
        Timeline::TimerId cabinet;     // "Timer4": the WILD cabinet running
        Timeline::TimerId respin;      // "Timerrespin": the next free spin
        Timeline::TimerId dice;        // "tmrdice": the feature's dice
    };
    const Timers& timers() const { return timers_; }

private:
    enum class Lifecycle { Starting, Playing, Leaving };

    bool send(Command c, int arg = 0) { return command(c, arg) != Decision::Refuse; }
    // Whether the control behind `c` is live in this phase, as the game draws it.
    bool live(Command c) const;
    // A pause the game sits out holds it: what arrives meanwhile waits for its end.
    bool held() const;
    void carryOut(Command c, int arg);
    void runWaiting();
    void scheduleWaiting();

    // The phases: entering one starts its timers, leaving one stops them.
    template <class P>
    P* in() { return std::get_if<P>(&state_); }
    template <class P>
    const P* in() const { return std::get_if<P>(&state_); }
    void enter(PhaseState next);

    // Spins (spin_flow.cpp).
    void pressBetFrom(int button, Press from);
    void pressCurrentBet(Press from);
    void startSpin(int button, Press from);
    bool refuseStake();
    void playReelAnimation(std::vector<AnimationStep> steps, std::function<void()> then);
    void presentResult();
    void finishSettlement();
    void endSpin(const phase::Spinning& spin);
    void keyPressed(int keyAscii);
    i32 creditForNextSpin() const;

    // The free-spin feature (spin_flow.cpp).
    void featureEntry(std::function<void()> then);
    void freeSpinEnd();
    void collectFeature();
    void diceTick();
    void respinTick();

    // Autoplay (spin_flow.cpp).
    void autoplayOn();
    void autoplayOff();
    void autoplayTick();

    // The presentation timers (spin_flow.cpp).
    void lineFlashTick();
    void winCounterTick();

    // The gamble (gamble_round.cpp).
    void openGambleNow();
    void guessNow(Guess g);
    void collectGambleNow();
    void showGambleCaptions();
    void slideBanner(bool win, std::function<void()> then);
    void closeGamble();

    // Menus, the viewer and the options window (player_options.cpp).
    void enterViewerNow();
    void returnToGameNow();
    void openOptionsNow();
    void selectSlotNow(int slot);
    bool deleteDetailsNow();
    void closeOptions(bool confirmed);
    void setPreference(Command c, int value);

    // Helpers.
    void play(Sound s, bool loop = false);
    void refreshCreditMeters() { view_.refreshCredit(record_.bank); }
    void save();
    bool inFeature() const { return feature_.underWay(); }

    SessionServices& services_;
    Timeline timeline_;
    Timers timers_{};

    Lifecycle lifecycle_ = Lifecycle::Starting;
    PhaseState state_ = phase::Idle{};
    Overlay overlay_ = Overlay::None;
    Autoplay autoplay_ = Autoplay::Off;

    PlayerRecord record_;
    int slot_ = 1;
    Bet bet_;
    Reels reels_;
    SpinResult result_;
    Feature feature_;
    DiceThrow dice_;
    Gamble gamble_;
    Presentation view_;
    HistoryRecorder history_;
    i16 noticeFlag_ = 0;  // -1 once the autoplay notice has been shown

    // Commands kept until the pause under way is over or the spin has settled, in arrival order.
    std::deque<std::pair<Command, int>> waiting_;
    bool waitingScheduled_ = false;
    Opening opening_ = Opening::None;
    SaveWatch saves_;
};

}  // namespace kivra
