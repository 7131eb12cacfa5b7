// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a phase machine: one player's session at the machine, from start-up to leaving.
//
// The session owns the player's record, the bet, the reels and the last spin's result, the free-spin
// feature, the gamble and every presentation under way. The window's views send it commands (a click,
// a key, a menu); it accepts or refuses each in one place, by its phase, runs the game's steps in
// their order and writes what is to be seen in its display. Presentations are timed plans and named
// timers on the game's timeline, so nothing here waits: the window stays free through every pause.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "core/timeline.h"
#include "features/dice_bonus.h"
#include "features/feature_animation.h"
#include "features/feature_rules.h"
#include "features/gamble.h"
#include "session/display.h"
#include "session/save_watch.h"
#include "session/services.h"
#include "wins/reel_animation.h"
#include "wins/spin.h"
#include "wins/win_counter.h"
#include "wins/win_line_display.h"

namespace kivra {

enum class Phase {
    Starting,         // before the player's record is read: nothing is stored
    Idle,             // between spins, a win perhaps on show
    Spinning,         // a spin, paid or free, from its press to the end of its settlement
    Dice,             // the feature's dice roll
    FreeSpins,        // between two free spins of the feature
    AwaitingTakeWin,  // the feature is over; its total waits for TAKE WIN
    Gamble,           // the gamble panel waits for a guess
    Guessing,         // a card is drawn and its banner slides
    GambleLost,       // a guess was lost: the panel shows it for a while before it closes
    Leaving,          // the player has left: nothing starts any more
};

// Autoplay: off, on, or stopped because the credit ran out (the menus stay off and the keys wait
// for coins until autoplay is switched on and off again or a feature's win is collected).
enum class Autoplay { Off, On, OutOfCredit };

// Everything the player can ask for through the window.
enum class Command {
    Coins, FastMoney, Lines, Bet, AutoplayOn, AutoplayOff, Gamble, Guess, CollectGamble, TakeWin,
    About, Paytable, PayLines, ReturnToGame, Options,
};

struct ControlState {
    bool shown = true;
    bool enabled = true;
    bool operator==(const ControlState&) const = default;
};

// What the window's controls show and allow: one function of the session's phase and settings.
struct Console {
    ControlState bets, lines, coins, fastMoney, autoplayOn, autoplayOff, gamble, takeWin, returnToGame;
    ControlState gameMenus;        // about, Paytable, PayLines and Options ("&exit" is always there)
    bool reelsShown = true;        // the reel windows (the pay-line viewer clears them away)
    bool markersEnabled = false;   // the line markers answer the mouse (only in the viewer)
    bool gamblePanelShown = false;
    bool gambleChoicesEnabled = false;  // RED, BLACK and TAKE WIN on the panel (the suits always are)
    bool currentWinShown = false;  // CURRENT WIN in place of LAST BET, during the feature
    bool keysTaken = true;         // the window's key handler sees the keys (key preview)
    bool mainEnabled = true;       // the options window is not open
};

// The answer to a name typed into the options window.
enum class NameEntry { Nothing, TooLong, Accepted };

class Session {
public:
    explicit Session(SessionServices& services);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- Start-up and leaving ------------------------------------------------------------------
    // Reads player 1's record and makes the machine ready: from here on the record is stored.
    void start();
    bool started() const { return phase_ != Phase::Starting; }
    // The player leaves: a spin under way is settled at once, the record stored, the display mode
    // restored and every timer stopped.
    void leave();
    // The desktop session is ending (and may still be cancelled): the record is stored now, or when
    // the spin under way has been settled.
    void storeWhenSettled();

    // ---- The player's commands; false when the phase refuses them ------------------------------
    bool allows(Command c) const;
    bool insertCoins();            // COINS: 20 coins
    bool fastMoney();              // Fast Money: 5000 coins
    bool chooseLines(int button);  // Play 1 .. Play 25: button 1..5
    bool pressBet(int button);     // Bet 1 .. Bet 20: button 1..6
    // The window's key handler, for a key with a character code (32 is the space bar): true when
    // the key is the game's and goes no further.
    bool pressKey(int keyAscii);
    bool switchAutoplayOn();
    bool switchAutoplayOff();
    bool openGamble();
    bool guess(Guess g);
    bool collectGamble();
    bool takeWin();
    bool openAbout();
    bool openPaytable();
    bool enterViewer();
    void hoverMarker(int index);  // 1..26
    bool returnToGame();

    // ---- The options window, on the player's record --------------------------------------------
    bool openOptions();      // the menu: refused while the feature, the gamble or a spin runs
    void optionsShown();     // the window has opened: the record is stored before anything else
    std::string slotName(int slot);  // as stored: empty for a vacant slot
    void selectSlot(int slot);
    NameEntry enterName(const std::string& name);
    bool deleteDetails();    // asks first; true when the details were deleted
    void confirmOptions();   // "O.K. Close and save changes"
    void optionsClosed();    // however the window closed
    void setSound(bool on);
    void setPayoutMode(int machinepay);
    void setReelSpeed(int reelspeed);
    void setWinCounter(bool countUp);
    void changeScreenSize();
    void restoreScreenSize();

    // ---- What there is to see -------------------------------------------------------------------
    Phase phase() const { return phase_; }
    Console console() const;
    const Display& display() const { return display_; }
    const PlayerRecord& record() const { return record_; }
    int slot() const { return slot_; }
    const Bet& bet() const { return bet_; }
    const Reels& reels() const { return reels_; }
    const SpinResult& result() const { return result_; }
    const Feature& feature() const { return feature_; }
    const DiceThrow& dice() const { return dice_; }
    const Gamble& gamble() const { return gamble_; }
    Autoplay autoplay() const { return autoplay_; }
    bool viewerOn() const { return viewer_; }
    bool optionsOpen() const { return optionsOpen_; }
    bool gambleOpen() const { return gambleOpen_; }
    // The gamble panel is open and no guess has been lost: the amount at risk is the player's.
    bool gambleWinHeld() const;
    i16 presentationTicks() const { return presentationTicks_; }
    i16 autoplayWait() const { return autoplayWait_; }
    const WinCounter& winCounter() const { return counter_; }
    const WinLineDisplay& lineDisplay() const { return lineDisplay_; }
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
    enum class Press { Player, Key, Code };  // who pressed a bet button

    // Spins.
    bool pressBetFrom(int button, Press from);
    void pressCurrentBet(Press from);
    void startSpin(int button, Press from);
    void clearPreviousSpin();
    void presentResult();
    void finishSettlement();
    void freeSpinEnd();
    void endSpin();
    void featureEntry(std::function<void()> then);
    void playReelAnimation(std::vector<AnimationStep> steps, std::function<void()> then);

    // Timer ticks.
    void autoplayTick();
    void lineFlashTick();
    void winCounterTick();
    void scatterTick();
    void cabinetTick();
    void badgeTick();
    void respinTick();
    void diceTick();
    void countPresentationTick();

    // The gamble.
    void showGambleCaptions();
    void slideBanner(bool win, std::function<void()> then);
    void closeGamble();

    // Helpers.
    void setPhase(Phase p);
    void play(Sound s, bool loop = false);
    void refreshCreditMeters();
    void showCaption(bool upperCase);
    void showWin(i32 coins);
    std::string dollars(i32 coins) const;
    void drawLinePath(int line, bool shown);
    void hideCovers();
    void askFocus(FocusTarget target);
    void save();
    bool inFeature() const { return feature_.underWay(); }

    SessionServices& services_;
    Timeline timeline_;
    Timers timers_{};

    Phase phase_ = Phase::Starting;
    PlayerRecord record_;
    int slot_ = 1;
    Bet bet_;
    Reels reels_;
    SpinResult result_;
    Feature feature_;
    DiceThrow dice_;
    Gamble gamble_;
    bool gambleOpen_ = false;  // the panel is open
    bool gambleLost_ = false;  // a guess was lost: nothing is at risk any more

    // Presentation.
    Display display_;
    WinLineDisplay lineDisplay_;
    WinCounter counter_;
    ScatterAnimation scatters_;
    CabinetAnimation cabinet_;
    BadgeAnimation badge_;
    i16 presentationTicks_ = 0;  // ticks of the presentation timers since the last spin

    // Autoplay.
    Autoplay autoplay_ = Autoplay::Off;
    bool coinsSinceOutOfCredit_ = false;  // COINS gives the keys back after autoplay ran out
    i16 autoplayWait_ = 0;                // presentation ticks a win needs before the next spin
    i16 noticeFlag_ = 0;                  // -1 once the autoplay notice has been shown

    // What some controls remember between phases.
    bool betRefused_ = false;     // the last bet was refused: Autoplay On waits for a spin
    bool gambleOffered_ = false;  // a win waits to be gambled: GAMBLE is lit
    bool controlsBackInGamble_ = false;  // the viewer's return gave the controls back over the gamble
    bool coinsBackInSpin_ = false;  // Autoplay Off was pressed during this spin: COINS and Fast Money work
    bool viewer_ = false;
    bool optionsOpen_ = false;

    // The keyboard and spins asked for while one is settled.
    i16 keyguard_ = 0;
    bool spinByKey_ = false;
    int queuedBet_ = 0;          // a bet button pressed from code while a spin ran: it runs after it
    bool saveAfterSpin_ = false;  // a store asked for while a spin ran
    SaveWatch saves_;
};

}  // namespace kivra
