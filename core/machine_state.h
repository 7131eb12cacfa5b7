// The machine's state: the main window's state record and the values it shares with the
// options window and the settings store. Arrays keep the game's own index base: `winline[1]` is
// line 1, `held[2]` is reel 2, `dicevalue[1]` is die 1; element 0 is unused.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/pay_lines.h"
#include "core/symbols.h"

namespace kivra {

using i16 = std::int16_t;
using i32 = std::int32_t;

// The current player's record and the other values shared across windows.
struct SharedValues {
    i32 bank = 0;            // the player's credit, in coins
    i32 amountinvested = 0;  // coins inserted so far
    i32 games = 0;           // paid spins played
    i32 wager = 0;           // coins staked in total
    i32 total = 0;           // coins won in total
    i16 winroll = 0;         // 1 = count wins up, 0 = show at once
    i16 reelspeed = 0;       // 1, 2, 4, 8 or 10
    i16 machinepay = 4;      // payout mode: 4 "Realistic", 3 "Loose", 1 "Dream Machine !!"
    i16 soundonoff = 0;      // -1 = sounds on, 0 = off
    std::string currentplayer = "1";  // slot "1" to "6"
    std::string playername;           // the current player's name
    i32 screendpi = 0;
    i16 loopindex = 0;  // shared by the marker loops; the win-line display's blink phase
};

struct MachineState {
    i16 linesplayed = 25;
    i16 betperline = 1;
    i16 keyguard = 0;
    i32 spinwin = 0;

    // linecode[paying symbol index 0..9][line 1..25]
    std::array<std::array<i16, kLineCount + 1>, kPayingSymbolCount> linecode{};
    std::array<i16, kLineCount + 1> wildonline{};
    i16 scattercount = 0;
    std::array<i16, kReelCount + 1> scattercell{};
    std::array<i16, kReelCount + 1> wildcell{};
    std::array<i32, kReelCount + 1> reeltop{};
    std::array<i16, 5> holdpending{};  // reels 2, 3, 4
    std::array<i16, 5> held{};         // reels 2, 3, 4
    std::array<i16, kLineCount + 1> matchlength{};
    std::array<i16, kLineCount + 1> winline{};
    i16 linecursor = 0;
    i16 presentationticks = 0;
    i16 autoplaywait = 0;
    i16 autoplaystate = 0;  // 0 off, 10 on
    i16 freespinmode = 0;   // -1 while a feature runs
    i16 freespinsawarded = 0;
    i16 freespinsplayed = 0;
    i32 featurewin = 0;
    i32 featurecarry = 0;
    i16 multiplier = 0;
    i16 multiplierframe = 0;
    i16 multiplierlastframe = 0;
    i16 scatterframe = 0;
    i16 wildframe = 0;
    i16 timer4frame = 0;
    i32 atrisk = 0;
    i32 countvalue = 0;
    i16 countstep = 0;
    i16 flashstep = 0;
    std::array<i16, 7> dicevalue{};

    // Values the handlers keep from one call to the next.
    i16 pauseticks = 0;        // ticks of the win counter's wait between free spins (0 to 21)
    i16 scatterdirection = 0;  // 1 while the scatter wheels tilt back, 0 while they tilt forward
    i16 dicestep = 0;          // step of the die in the air, 1 to 8; 0 between dice
    i16 dicethrown = 0;        // dice thrown so far in this throw, 0 to 6
    i16 gamblecards = 0;       // cards drawn in the gamble: 1 to 10, then 6 to 10 over and over
    i16 noticeflag = 0;        // the autoplay notice flag (-1 once shown)

    // Kept from one spin to the next by the reel routines: the stop each reel rests on
    // (0 before the first spin, when every picture stands at the top of its frame).
    std::array<i16, kReelCount + 1> currentstop{};

    bool inFreeSpins() const { return freespinmode == -1; }
    i32 stake() const { return static_cast<i32>(betperline) * linesplayed; }
};

}  // namespace kivra
