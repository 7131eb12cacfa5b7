// SPDX-License-Identifier: GPL-3.0-or-later
// The gamble: a win risked on the colour of a card (double) or its suit (four times), with a
// history of the last five cards.
#pragma once

#include <array>

#include "core/game_types.h"
#include "features/feature_rules.h"
#include "core/random.h"
#include "core/sound_catalogue.h"

namespace kivra {

enum class Card { Hearts = 1, Clubs = 2, Diamonds = 3, Spades = 4 };

enum class Guess { Red, Black, Hearts, Clubs, Diamonds, Spades };

// The suit-bet button for index 1..4: hearts, clubs, diamonds, spades.
Guess suitGuess(int index);

struct GuessRule {
    bool right;
    int multiplier;  // 2 for a colour, 4 for a suit
    Sound sound;     // played when right
};
GuessRule judgeGuess(Guess guess, Card card);

// The history row of small suit signs: five buttons `historypic`(1..5) standing in five slots.
struct GambleHistory {
    std::array<int, 6> picture{};  // per button: picture 6..9 of the card list, 0 for none yet
    std::array<bool, 6> visible{};
    std::array<int, 6> slot{0, 1, 2, 3, 4, 5};  // per button: the slot it stands in, 1 leftmost

    // Records the card drawn as card number `gamblecards` (1..10): the first five fill their own
    // slots, later cards rotate the buttons so that the newest stands rightmost.
    void record(int gamblecards, int historypicture);
};

// The gamble's own state: the amount at risk, the cards drawn so far and their history.
struct Gamble {
    i32 atrisk = 0;
    i32 gambledWin = 0;     // the win being gambled: collecting counts only what the guesses add
    i16 gamblecards = 0;    // cards drawn: 1 to 10, then 6 to 10 over and over; never reset
    GambleHistory history;  // outlives the panel: the next opening shows earlier cards

    // Opening: the amount at risk is the spin's win, or the feature total carried after take win;
    // it leaves the credit. Returns false when the credit could not give it (nothing changes
    // then, and nothing is at risk).
    bool open(i32 spinwin, Feature& feature, PlayerRecord& record);
    // Draws a card (counting `gamblecards` and recording the history).
    Card drawCard(RandomSource& rng);
    // A right guess multiplies the amount at risk; a product that would overflow leaves it as it
    // was (returns false then).
    bool win(int multiplier);
    // Collect: the amount at risk goes back into the credit, and the statistics count it as won
    // in place of the win that was gambled.
    void collect(PlayerRecord& record);
};

}  // namespace kivra
