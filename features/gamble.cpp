// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/gamble.h"

#include "core/money.h"

namespace kivra {

// Any index other than 1 to 3, 4 included, gives spades.
Guess suitGuess(int index) {
    switch (index) {
        case 1: return Guess::Hearts;
        case 2: return Guess::Clubs;
        case 3: return Guess::Diamonds;
        default: return Guess::Spades;
    }
}

// Hearts and diamonds count as red, and clubs and spades as black. The last return is reached only
// for a Guess outside the enumerators, and it counts as a wrong guess.
GuessRule judgeGuess(Guess guess, Card card) {
    const bool red = card == Card::Hearts || card == Card::Diamonds;
    switch (guess) {
        case Guess::Red: return {red, 2, Sound::winsound8};
        case Guess::Black: return {!red, 2, Sound::winsound3};
        case Guess::Hearts: return {card == Card::Hearts, 4, Sound::winsound12};
        case Guess::Clubs: return {card == Card::Clubs, 4, Sound::winsound11};
        case Guess::Diamonds: return {card == Card::Diamonds, 4, Sound::winsound11};
        case Guess::Spades: return {card == Card::Spades, 4, Sound::winsound7};
    }
    return {false, 1, Sound::buzzsound};
}

// For cards 6 to 10, n = gamblecards - 5 is the button that gets the new picture. For card 7, n is
// 2, and k = 1..5 sets buttons 3, 4, 5, 1 and 2 to slots 1 to 5, so button 2 stands in slot 5, the
// rightmost.
void GambleHistory::record(int gamblecards, int historypicture) {
    if (gamblecards >= 1 && gamblecards <= 5) {
        picture[gamblecards] = historypicture;
        visible[gamblecards] = true;
        return;
    }
    if (gamblecards < 6 || gamblecards > 10) return;
    const int n = gamblecards - 5;
    for (int k = 1; k <= 5; ++k) {
        const int button = (n + k - 1) % 5 + 1;  // n + 1, n + 2, ... counting past 5 back to 1
        slot[button] = k;
    }
    picture[n] = historypicture;
    visible[n] = true;
}

// A positive featurecarry replaces the spin's win, and it is zeroed before the bank check,
// whichever way that check goes.
bool Gamble::open(i32 spinwin, Feature& feature, PlayerRecord& record) {
    i32 amount = spinwin;
    if (feature.featurecarry > 0) amount = feature.featurecarry;
    feature.featurecarry = 0;
    if (!subChecked(record.bank, amount)) {
        atrisk = 0;
        return false;
    }
    atrisk = amount;
    // The feature's total is already in the statistics from its spins, as is the spin's win.
    gambledWin = amount;
    return true;
}

// The count wraps from 11 back to 6, so the history keeps rotating; suit c is recorded as picture
// c + 5.
Card Gamble::drawCard(RandomSource& rng) {
    gamblecards = static_cast<i16>(gamblecards + 1);
    const int c = drawWhole(rng, 4);
    if (gamblecards > 10) gamblecards = 6;
    history.record(gamblecards, c + 5);
    return static_cast<Card>(c);
}

bool Gamble::win(int multiplier) {
    const auto product = mul32(atrisk, multiplier);
    if (!product) return false;
    atrisk = *product;
    return true;
}

// total gains atrisk minus gambledWin. A win of 50 doubled twice to 200 adds 150, because the 50
// was counted already.
void Gamble::collect(PlayerRecord& record) {
    addChecked(record.bank, atrisk);
    addChecked(record.total, static_cast<std::int64_t>(atrisk) - gambledWin);
}

}  // namespace kivra
