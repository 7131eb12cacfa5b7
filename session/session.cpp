// SPDX-License-Identifier: GPL-3.0-or-later
// The phases and the one table of what each does with the player's commands; start-up, leaving
// and the store.
#include "session/session.h"

#include "core/choices.h"
#include "core/money.h"
#include "session/player_record.h"

namespace kivra {

Session::Session(SessionServices& services)
    : services_(services), view_(services), history_(services.historyStore()) {
    // In the order the window has always created them: ticks due at one moment come in this order.
    timers_.autoplay = timeline_.addTimer("tmrautospin", 400, [this] { autoplayTick(); });
    timers_.lineFlash = timeline_.addTimer("tmrlineflash", 100, [this] { lineFlashTick(); });
    timers_.winCounter = timeline_.addTimer("Timerwincounter", 50, [this] { winCounterTick(); });
    timers_.scatters = timeline_.addTimer("Timerscatters", 150, [this] {
        view_.scatterTick(result_, timeline_.isActive(timers_.lineFlash));
    });
    timers_.wildBadge = timeline_.addTimer("timerwild", 100, [this] {
        view_.badgeTick(result_, timeline_.isActive(timers_.lineFlash));
    });
    timers_.cabinet = timeline_.addTimer("Timer4", 100, [this] {
        view_.cabinetTick(result_, timeline_.isActive(timers_.lineFlash));
    });
    timers_.respin = timeline_.addTimer("Timerrespin", 200, [this] { respinTick(); });
    timers_.dice = timeline_.addTimer("tmrdice", 200, [this] { diceTick(); });
}

Session::~Session() = default;

// ---------------------------------------------------------------------------------------------
// The table.

namespace {

bool optionsCommand(Command c) {
    switch (c) {
        case Command::SelectSlot:
        case Command::EnterName:
        case Command::DeleteDetails:
        case Command::ConfirmOptions:
        case Command::CloseOptions:
        case Command::SetSound:
        case Command::SetPayoutMode:
        case Command::SetReelSpeed:
        case Command::SetWinCounter:
        case Command::ChangeScreenSize:
        case Command::RestoreScreenSize: return true;
        default: return false;
    }
}

}  // namespace

bool Session::live(Command c) const {
    const Phase p = phaseOf(state_);
    const bool panel = p == Phase::Gamble || p == Phase::Guessing || p == Phase::GambleLost;
    const phase::Idle* idle = in<phase::Idle>();
    const phase::Spinning* spin = in<phase::Spinning>();
    const phase::Gamble* gamble = in<phase::Gamble>();
    // The controls of a machine at rest; the viewer's return gives them back over an open gamble.
    const bool console = !inFeature() && ((idle && autoplay_ != Autoplay::On) || (gamble && gamble->controlsBack));
    // Autoplay Off pressed while its spin runs gives COINS and Fast Money back at once.
    const bool coinsInSpin = spin && spin->coinsBack && !inFeature();
    // The four menus come back only when autoplay is switched off, not when it ran out of credit.
    const bool menus = !inFeature() && autoplay_ == Autoplay::Off;
    switch (c) {
        case Command::Coins: return console || coinsInSpin;
        case Command::Lines:
        case Command::Bet: return console;
        case Command::FastMoney: return console || coinsInSpin || panel;
        case Command::AutoplayOn: return console && !(idle && idle->betRefused);
        case Command::AutoplayOff: return !inFeature() && autoplay_ != Autoplay::Off;
        case Command::Gamble: return !inFeature() && idle && idle->gambleOffered;
        case Command::GuessColour:
        case Command::GuessSuit:
        case Command::CollectGamble: return p == Phase::Gamble || p == Phase::Guessing;
        case Command::TakeWin: return p == Phase::AwaitingTakeWin;
        case Command::Key:
            return !inFeature() &&
                   (autoplay_ == Autoplay::Off || autoplay_ == Autoplay::OutOfCreditCoinsIn) &&
                   (idle || spin || (gamble && gamble->controlsBack));
        case Command::About:
        case Command::Paytable:
        case Command::History:
        case Command::PayLines: return menus;
        case Command::Options: return menus && !panel;
        case Command::ReturnToGame:
        case Command::HoverMarker: return true;  // in the viewer (above)
        default: return overlay_ == Overlay::Options && optionsCommand(c);
    }
}

bool Session::held() const {
    // The banner slides without letting anything else run; the other pauses that hold the game
    // (a lost guess's wait, a winning line's tick) are the timeline's. The reel animation's pauses
    // are not among them: what the spin can take while its reels turn it takes at once.
    if (in<phase::Guessing>()) return true;
    return !in<phase::Spinning>() && timeline_.pausing();
}

Decision Session::decide(Command c) const {
    if (lifecycle_ != Lifecycle::Playing) return Decision::Refuse;
    // The options window takes only its own commands, and only it takes them; the pay-line viewer
    // answers its markers and its return, and leaves an open gamble panel as it was.
    switch (overlay_) {
        case Overlay::Options: return optionsCommand(c) ? Decision::Take : Decision::Refuse;
        case Overlay::Viewer:
            if (c == Command::ReturnToGame || c == Command::HoverMarker) return Decision::Take;
            if (c != Command::GuessColour && c != Command::GuessSuit && c != Command::CollectGamble)
                return Decision::Refuse;
            break;
        case Overlay::None:
            if (c == Command::ReturnToGame || c == Command::HoverMarker) return Decision::Refuse;
            break;
    }
    if (!live(c)) return Decision::Refuse;
    // Entering the viewer or the options window, or looking back at the games played, mid-spin
    // would put one game step inside another: they wait for the spin to settle.
    if (in<phase::Spinning>() && (c == Command::PayLines || c == Command::Options || c == Command::History))
        return Decision::Queue;
    if (held()) return Decision::Queue;
    return Decision::Take;
}

Console Session::console() const {
    const auto control = [this](Command c, bool shown) { return ControlState{shown, decide(c) != Decision::Refuse}; };
    const Phase p = phaseOf(state_);
    const bool panel = p == Phase::Gamble || p == Phase::Guessing || p == Phase::GambleLost;
    const bool onShow = !viewerOn() && !inFeature();  // the game's own controls stand on the window
    Console c;
    c.bets = control(Command::Bet, onShow);
    c.lines = control(Command::Lines, onShow);
    c.coins = control(Command::Coins, onShow);
    c.fastMoney = control(Command::FastMoney, onShow);
    // Autoplay Off stands behind Autoplay On: both show when autoplay ran out of credit.
    c.autoplayOn = control(Command::AutoplayOn, onShow && autoplay_ != Autoplay::On);
    c.autoplayOff = control(Command::AutoplayOff, onShow && autoplay_ != Autoplay::Off);
    c.gamble = control(Command::Gamble, onShow);
    c.takeWin = control(Command::TakeWin, p == Phase::AwaitingTakeWin);
    c.returnToGame = control(Command::ReturnToGame, viewerOn());
    c.about = control(Command::About, !viewerOn());
    c.paytable = control(Command::Paytable, !viewerOn());
    c.history = control(Command::History, !viewerOn());
    c.payLines = control(Command::PayLines, !viewerOn());
    c.options = control(Command::Options, !viewerOn());
    c.colourChoices = control(Command::GuessColour, panel);
    c.suits = control(Command::GuessSuit, panel);
    c.gamblePanelShown = panel;
    c.reelsShown = !viewerOn();
    c.markersEnabled = viewerOn();
    c.currentWinShown = inFeature();
    c.keysTaken = decide(Command::Key) != Decision::Refuse;
    c.mainEnabled = overlay_ != Overlay::Options;
    return c;
}

// ---------------------------------------------------------------------------------------------
// Commands: at once, later, or not at all.

Decision Session::command(Command c, int arg) {
    const Decision d = decide(c);
    if (d == Decision::Take) {
        carryOut(c, arg);
    } else if (d == Decision::Queue) {
        waiting_.emplace_back(c, arg);
        scheduleWaiting();
    }
    return d;
}

void Session::scheduleWaiting() {
    if (waiting_.empty() || waitingScheduled_) return;
    waitingScheduled_ = true;
    // Work posted runs once no pause holds the game: when the pause under way is over.
    timeline_.post([this] {
        waitingScheduled_ = false;
        runWaiting();
    });
}

void Session::runWaiting() {
    while (!waiting_.empty()) {
        const auto [c, arg] = waiting_.front();
        const Decision d = decide(c);
        if (d == Decision::Queue) return;  // still waiting: the next change of phase looks again
        waiting_.pop_front();
        if (d == Decision::Take) carryOut(c, arg);
    }
}

void Session::carryOut(Command c, int arg) {
    switch (c) {
        case Command::Coins:
            view_.display().notEnoughCredit = false;
            if (addChecked(record_.bank, 20)) history_.coinsInserted(20);
            addChecked(record_.amountinvested, 20);
            refreshCreditMeters();
            view_.askFocus(FocusTarget::Window);
            if (autoplay_ == Autoplay::OutOfCredit) autoplay_ = Autoplay::OutOfCreditCoinsIn;  // the keys work again
            storeWhenSettled();  // coins put in during a spin are stored with its win, balanced
            return;
        case Command::FastMoney:
            play(Sound::clicksound);
            if (addChecked(record_.bank, 5000)) history_.coinsInserted(5000);
            view_.display().notEnoughCredit = false;
            addChecked(record_.amountinvested, 5000);
            refreshCreditMeters();
            storeWhenSettled();
            return;
        case Command::Lines: {
            if (arg < 1 || arg > static_cast<int>(kLineChoices.size())) return;
            bet_.linesplayed = static_cast<i16>(kLineChoices[arg - 1]);
            view_.lineDisplay().markersSetOut();
            view_.hideCovers();
            return;
        }
        case Command::Bet: pressBetFrom(arg, Press::Player); return;
        case Command::Key: keyPressed(arg); return;
        case Command::AutoplayOn: autoplayOn(); return;
        case Command::AutoplayOff: autoplayOff(); return;
        case Command::Gamble: openGambleNow(); return;
        case Command::GuessColour:
        case Command::GuessSuit: guessNow(static_cast<Guess>(arg)); return;
        case Command::CollectGamble: collectGambleNow(); return;
        case Command::TakeWin: collectFeature(); return;
        case Command::About:
            play(Sound::clicksound);
            opening_ = Opening::About;
            return;
        case Command::Paytable:
            play(Sound::clicksound);
            view_.display().notEnoughCredit = false;
            opening_ = Opening::Paytable;
            return;
        case Command::History:
            play(Sound::clicksound);
            opening_ = Opening::History;
            return;
        case Command::PayLines: enterViewerNow(); return;
        case Command::ReturnToGame: returnToGameNow(); return;
        case Command::HoverMarker:
            if (arg >= 1 && arg <= 26) view_.showLineAlone(arg == 26 ? 1 : arg);
            return;
        case Command::Options: openOptionsNow(); return;
        case Command::SelectSlot: selectSlotNow(arg); return;
        case Command::DeleteDetails: deleteDetailsNow(); return;
        case Command::ConfirmOptions: closeOptions(true); return;
        case Command::CloseOptions: closeOptions(false); return;
        case Command::SetSound:
        case Command::SetPayoutMode:
        case Command::SetReelSpeed:
        case Command::SetWinCounter: setPreference(c, arg); return;
        case Command::ChangeScreenSize: services_.changeScreenSize(800, 600); return;
        case Command::RestoreScreenSize: services_.restoreScreenSize(); return;
        case Command::EnterName: return;  // carried out by enterName, which has a name to take
    }
}

Session::Opening Session::takeOpening() { return std::exchange(opening_, Opening::None); }

// ---------------------------------------------------------------------------------------------
// The phases.

Phase Session::phase() const {
    switch (lifecycle_) {
        case Lifecycle::Starting: return Phase::Starting;
        case Lifecycle::Leaving: return Phase::Leaving;
        case Lifecycle::Playing: break;
    }
    return phaseOf(state_);
}

bool Session::gambleOpen() const {
    return in<phase::Gamble>() || in<phase::Guessing>() || in<phase::GambleLost>();
}

bool Session::gambleWinHeld() const {
    const phase::Guessing* guessing = in<phase::Guessing>();
    return in<phase::Gamble>() || (guessing && guessing->right);
}

void Session::enter(PhaseState next) {
    const Phase from = phaseOf(state_);
    const Phase to = phaseOf(next);
    // What the phase being left ran.
    if (from == Phase::Dice && to != Phase::Dice) timeline_.stop(timers_.dice);
    if (from == Phase::FreeSpins && to != Phase::FreeSpins) timeline_.stop(timers_.respin);
    state_ = std::move(next);
    // What the phase entered runs.
    switch (to) {
        case Phase::Spinning:
            // The last spin's presentation ends (a free spin's wait between spins counts on).
            for (Timeline::TimerId id : {timers_.lineFlash, timers_.scatters, timers_.cabinet, timers_.wildBadge})
                timeline_.stop(id);
            if (!feature_.freespinmode) timeline_.stop(timers_.winCounter);
            break;
        case Phase::Dice:
            if (from != Phase::Dice) timeline_.start(timers_.dice);
            break;
        case Phase::FreeSpins:
            // After the dice the free spins begin at once; after a free spin the wait between spins
            // starts the next one.
            if (from == Phase::Dice) {
                timeline_.start(timers_.respin);
                play(Sound::freespinloopsound, true);
            }
            break;
        default: break;
    }
    scheduleWaiting();
}

// ---------------------------------------------------------------------------------------------
// Start-up and leaving.

void Session::start() {
    if (lifecycle_ != Lifecycle::Starting) return;
    slot_ = 1;
    record_ = loadPlayerRecordAtStartup(services_.store());
    history_.slotChanged(1);
    lifecycle_ = Lifecycle::Playing;
    state_ = phase::Idle{};
    view_.showCaption(record_.playername, false);
    refreshCreditMeters();
    bet_ = Bet{};
    view_.lineDisplay().markersSetOut();
    play(Sound::winsound1);
    view_.askFocus(FocusTarget::FirstBet);
}

void Session::leave() {
    if (lifecycle_ != Lifecycle::Playing) return;
    play(Sound::clicksound);
    // What is under way is played to its end at once, so that the record is stored settled: a
    // spin's stake is never stored without its win. Nothing new starts: every command is refused
    // from here on.
    lifecycle_ = Lifecycle::Leaving;
    waiting_.clear();
    overlay_ = Overlay::None;
    timeline_.hurry();
    save();
    services_.restoreScreenSize();
    for (Timeline::TimerId id : {timers_.lineFlash, timers_.scatters, timers_.cabinet, timers_.wildBadge,
                                 timers_.autoplay, timers_.dice, timers_.respin, timers_.winCounter})
        timeline_.stop(id);
    services_.restoreScreenSize();
}

void Session::storeWhenSettled() {
    if (phase::Spinning* spin = in<phase::Spinning>(); spin && lifecycle_ == Lifecycle::Playing) spin->saveAfter = true;
    else save();
}

// ---------------------------------------------------------------------------------------------
// The store.

void Session::play(Sound s, bool loop) {
    if (record_.soundOn()) services_.playSound(s, loop);
}

i32 Session::storedCredit() const {
    // Money that is the player's but not yet in `bank` is stored with the credit, as collecting it
    // would: a feature's total, and an amount at risk in the gamble until a guess is lost.
    i32 credit = record_.bank;
    if (feature_.underWay()) addChecked(credit, feature_.featurewin);
    if (gambleWinHeld()) addChecked(credit, gamble_.atrisk);
    return credit;
}

void Session::save() {
    // Before the record is read the values in memory are the empty start values: storing them
    // would wipe player 1's record.
    if (lifecycle_ == Lifecycle::Starting) return;
    // An open gamble is stored as collecting it would leave the record: the credit with the amount
    // at risk, and the total with what the guesses have won so far, so that the record balances.
    PlayerRecord stored = record_;
    if (gambleWinHeld()) addChecked(stored.total, static_cast<std::int64_t>(gamble_.atrisk) - gamble_.gambledWin);
    const bool recordSaved = savePlayerRecord(stored, slot_, services_.store(), storedCredit());
    // The games played are kept at the same moments, so that after a crash the two agree; a
    // history that cannot be kept is progress lost too, and told the same way.
    const bool historySaved = history_.save();
    if (!recordSaved) saves_.saved(false, services_.store());
    else saves_.saved(historySaved, history_.storeProblem());
}

}  // namespace kivra
