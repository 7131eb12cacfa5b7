// SPDX-License-Identifier: GPL-3.0-or-later
// The game's phases, each with what it has to remember; autoplay's own small machine; the player's
// commands and what the phase does with each: take it now, keep it until a pause is over, or refuse it.
#pragma once

#include <cstddef>
#include <variant>

namespace kivra {

// Who pressed a bet button: the player's click, the space bar, or the game itself (autoplay, the
// free spins, a spin asked for while another was settled).
enum class Press { Player, Key, Code };

namespace phase {

// Between spins, a win perhaps on show.
struct Idle {
    bool gambleOffered = false;  // a win waits to be gambled: GAMBLE is lit
    bool betRefused = false;     // the last bet was refused: Autoplay On waits for a spin
};

// A spin, paid or free, from its press to the end of its settlement (the feature's entry included).
struct Spinning {
    Press by = Press::Player;
    bool coinsBack = false;  // Autoplay Off was pressed during this spin: COINS and Fast Money work
    int queuedBet = 0;       // a bet button pressed from code meanwhile: it runs after this spin
    bool saveAfter = false;  // a store asked for meanwhile: done once the spin is settled
};

// The feature's dice roll.
struct Dice {};

// Between two free spins of the feature.
struct FreeSpins {};

// The feature is over; its total waits for TAKE WIN.
struct AwaitingTakeWin {};

// The gamble panel waits for a guess.
struct Gamble {
    bool controlsBack = false;  // the pay-line viewer's return gave the game's controls back over the panel
};

// A card is drawn and its banner slides.
struct Guessing {
    bool right = false;  // the guess was right: the amount at risk is still the player's
    bool controlsBack = false;
};

// A guess was lost: the panel shows it for a while before it closes.
struct GambleLost {};

}  // namespace phase

// The phase the machine is in while the player plays. Before the record is read and after the
// player has left the session's lifecycle says so, and the phase a spin hurried to its end then is
// still this one.
using PhaseState = std::variant<phase::Idle, phase::Spinning, phase::Dice, phase::FreeSpins, phase::AwaitingTakeWin,
                                phase::Gamble, phase::Guessing, phase::GambleLost>;

// The phase's name: Starting and Leaving for the lifecycle's two ends, the others in the variant's
// order between them.
enum class Phase { Starting, Idle, Spinning, Dice, FreeSpins, AwaitingTakeWin, Gamble, Guessing, GambleLost, Leaving };
static_assert(std::variant_size_v<PhaseState> == static_cast<std::size_t>(Phase::Leaving) - 1);

inline Phase phaseOf(const PhaseState& s) { return static_cast<Phase>(s.index() + 1); }

// What stands over the machine: nothing, the pay-line viewer, or the options window.
enum class Overlay { None, Viewer, Options };

// Autoplay: off, on, or stopped because the credit ran out. Out of credit counts as off for every
// rule of the game but two: the menus stay off, and the keys wait for coins (until autoplay is
// switched on and off again, or a feature's win is collected).
enum class Autoplay {
    Off,
    On,
    OutOfCredit,         // a bet the credit could not cover ended it
    OutOfCreditCoinsIn,  // ... and coins have been put in since: the keys work again
};

// Everything the player can ask for through the windows.
enum class Command {
    // The machine's controls.
    Coins, FastMoney, Lines, Bet, AutoplayOn, AutoplayOff, Gamble, GuessColour, GuessSuit, CollectGamble,
    TakeWin, Key,
    // The menus and the pay-line viewer.
    About, Paytable, History, PayLines, Options, ReturnToGame, HoverMarker,
    // The options window.
    SelectSlot, EnterName, DeleteDetails, ConfirmOptions, CloseOptions, SetSound, SetPayoutMode, SetReelSpeed,
    SetWinCounter, ChangeScreenSize, RestoreScreenSize,
};
inline constexpr int kCommandCount = static_cast<int>(Command::RestoreScreenSize) + 1;

// What the phase does with a command that arrives now.
enum class Decision {
    Take,    // carried out at once
    Queue,   // kept, in arrival order, and decided again when the pause under way is over or the spin
             // has settled (a control gone inert by then does nothing)
    Refuse,  // the control is inert: nothing happens
};

}  // namespace kivra
