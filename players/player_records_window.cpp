// Keeping the current player's record in the store while the game runs.
#include "core/kivra_window.h"
#include "core/money.h"
#include "players/player_record.h"

namespace kivra {

i32 Kivra::storedCredit() const {
    // Money that is the player's but not yet in `bank` is stored with the credit, as collecting it
    // would: a running feature's total, and an amount at risk in the gamble until a guess is lost.
    i32 credit = sv_.bank;
    if (featureRunning()) addChecked(credit, st_.featurewin);
    if (gambleWinHeld()) addChecked(credit, st_.atrisk);
    return credit;
}

void Kivra::autosave() {
    // Before the record is read the values in memory are the empty start values: storing them
    // would wipe player 1's record.
    if (!recordRead_) return;
    // An open gamble is stored as collecting it would leave the record: the credit with the amount
    // at risk, and the total with what the guesses have won so far, so that the record balances.
    SharedValues record = sv_;
    if (gambleWinHeld()) addChecked(record.total, static_cast<std::int64_t>(st_.atrisk) - st_.spinwin);
    savePlayerRecord(record, platform_.store(), storedCredit());
}

void Kivra::saveWhenSettled() {
    if (spinRunning()) {
        saveAfterSpin_ = true;  // play_Click saves once the spin has returned
        return;
    }
    autosave();
}

}  // namespace kivra
