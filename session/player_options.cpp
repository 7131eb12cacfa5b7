// SPDX-License-Identifier: GPL-3.0-or-later
// The pay-line viewer and the options window: who is playing, their name, their details and their
// preferences, on the player's record.
#include "core/utf8.h"
#include "session/player_record.h"
#include "session/session.h"

namespace kivra {

// ---------------------------------------------------------------------------------------------
// The pay-line viewer.

void Session::enterViewerNow() {
    timeline_.stop(timers_.lineFlash);
    timeline_.stop(timers_.autoplay);
    Display& d = view_.display();
    view_.hideLines();
    d.markerShown.fill(true);
    view_.hideCovers();
    overlay_ = Overlay::Viewer;
    view_.askFocus(FocusTarget::Window);
}

void Session::returnToGameNow() {
    timeline_.start(timers_.lineFlash);
    if (autoplay_ == Autoplay::On) timeline_.start(timers_.autoplay);
    view_.hideLines();
    view_.hideCovers();
    overlay_ = Overlay::None;
    // The controls come back enabled, Autoplay On too; over an open gamble they take the amount
    // at risk with them (a bet or Autoplay On collects it first).
    if (phase::Idle* idle = in<phase::Idle>()) idle->betRefused = false;
    if (phase::Gamble* gamble = in<phase::Gamble>()) gamble->controlsBack = true;
}

// ---------------------------------------------------------------------------------------------
// The options window.

void Session::openOptionsNow() {
    play(Sound::clicksound);
    if (phase::Idle* idle = in<phase::Idle>()) idle->gambleOffered = false;
    overlay_ = Overlay::Options;
    opening_ = Opening::Options;
}

void Session::optionsShown() {
    if (overlay_ != Overlay::Options || lifecycle_ != Lifecycle::Playing) return;
    play(Sound::clicksound);
    save();
}

std::string Session::slotName(int slot) { return readSlotName(slot, services_.store()); }

void Session::selectSlotNow(int slot) {
    if (slot < 1 || slot > 6) return;
    loadPlayerRecordForSlot(slot, record_, services_.store());
    slot_ = slot;
    history_.slotChanged(slot);
    refreshCreditMeters();
    view_.showCaption(record_.playername, true);
}

NameEntry Session::enterName(const std::string& name) {
    if (decide(Command::EnterName) != Decision::Take) return NameEntry::Refused;
    if (name.empty() || utf8Characters(name) > 12) {
        services_.message("Dedir_kivra", name.empty() ? "Nothing Entered" : "Name Too Long", MsgIcon::Information,
                          MsgButtons::Ok);
        return name.empty() ? NameEntry::Nothing : NameEntry::TooLong;
    }
    record_.playername = name;
    refreshCreditMeters();
    view_.showCaption(record_.playername, true);
    save();
    return NameEntry::Accepted;
}

bool Session::deleteDetails() {
    if (decide(Command::DeleteDetails) != Decision::Take) return false;
    return deleteDetailsNow();
}

bool Session::deleteDetailsNow() {
    const MsgResult answer = services_.message("Dedir_kivra",
                                               "Are you sure you want to Delete Current Player's Details ?",
                                               MsgIcon::Critical, MsgButtons::YesNo, MsgResult::No);
    if (answer != MsgResult::Yes || overlay_ != Overlay::Options) return false;
    record_.machinepay = 4;
    record_.amountinvested = 0;
    record_.wager = 0;
    record_.total = 0;
    record_.bank = 0;
    record_.games = 0;
    history_.detailsDeleted();  // their games go with them
    save();
    Display& d = view_.display();
    d.credit.clear();
    d.creditDollars.clear();
    return true;
}

void Session::closeOptions(bool confirmed) {
    play(Sound::clicksound);
    if (confirmed) {
        // "O.K. Close and save changes": the window closes right after, and its closing stores
        // the record again.
        save();
        view_.hideCovers();
        if (record_.reelspeed == 0) record_.reelspeed = 1;
        return;
    }
    overlay_ = Overlay::None;
    view_.hideCovers();
    if (phase::Idle* idle = in<phase::Idle>()) idle->gambleOffered = false;
    if (record_.reelspeed == 0) record_.reelspeed = 1;
    save();
}

void Session::setPreference(Command c, int value) {
    switch (c) {
        case Command::SetSound: record_.soundonoff = value != 0 ? -1 : 0; break;
        case Command::SetPayoutMode: record_.machinepay = static_cast<i16>(value); break;
        case Command::SetReelSpeed: record_.reelspeed = static_cast<i16>(value); break;
        case Command::SetWinCounter: record_.winroll = value != 0 ? 1 : 0; break;
        default: break;
    }
}

}  // namespace kivra
