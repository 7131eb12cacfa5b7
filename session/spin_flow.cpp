// SPDX-License-Identifier: GPL-3.0-or-later
// Spins, the free-spin feature and autoplay: from a bet button's press to the settled spin, the
// dice, the free spins one after another and the feature's take win.
#include <memory>

#include "core/choices.h"
#include "core/money.h"
#include "features/free_spins.h"
#include "session/player_record.h"
#include "session/session.h"
#include "wins/settlement.h"

namespace kivra {

namespace {

constexpr const char* kAutoplayNotice =
    " ..............PLEASE READ.................\r"
    " When you use this function all other Functions are\r"
    "   unavailable to you until you turn the Autoplay OFF \r"
    " To turn Autoplay OFF Click on the Autoplayoff button.\r"
    "  \r"
    "  This message will not appear again";

constexpr std::array<Sound, 7> kFaceSounds = {Sound::diesound1, Sound::diesound1, Sound::diesound2, Sound::diesound3,
                                              Sound::diesound4, Sound::diesound5, Sound::diesound6};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Bets and the space bar.

void Session::pressCurrentBet(Press from) { pressBetFrom(betButtonFor(bet_.betperline), from); }

void Session::pressBetFrom(int button, Press from) {
    if (lifecycle_ != Lifecycle::Playing || button < 1 || button > static_cast<int>(kBetChoices.size())) return;
    // No spin turns under the options window: it would be paid to whichever player is chosen there.
    if (overlay_ == Overlay::Options) return;
    if (phase::Spinning* spin = in<phase::Spinning>()) {
        // A press from code (the space bar, autoplay) while a spin is settled runs after it.
        if (from != Press::Player) spin->queuedBet = button;
        return;
    }
    if (in<phase::Gamble>()) {
        // Only where the viewer's return gave the bet buttons back: the win at risk is collected
        // first, so that no spin starts with it still on the table.
        collectGambleNow();
        startSpin(button, from);
        return;
    }
    if (in<phase::Idle>() || in<phase::FreeSpins>()) startSpin(button, from);
    // The dice roll, the feature's end, the gamble's banner: a press from code does nothing then.
}

i32 Session::creditForNextSpin() const {
    // Over an open gamble a bet collects the amount at risk before it checks the credit.
    i32 credit = record_.bank;
    if (in<phase::Gamble>()) addChecked(credit, gamble_.atrisk);
    return credit;
}

void Session::keyPressed(int keyAscii) {
    if (bet_.stake() > creditForNextSpin()) {
        play(Sound::buzzsound);
        view_.display().notEnoughCredit = true;
        view_.askFocus(FocusTarget::Window);
        return;
    }
    // A key while a key's spin is being dispatched is ignored; one while another spin runs asks
    // for the next spin, which starts when this one has been settled. Any other key starts nothing.
    const phase::Spinning* spin = in<phase::Spinning>();
    if (spin && spin->by == Press::Key) return;
    if (keyAscii == 32) pressCurrentBet(Press::Key);
}

bool Session::refuseStake() {
    if (bet_.stake() <= record_.bank) {
        view_.display().notEnoughCredit = false;
        return false;
    }
    play(Sound::buzzsound);
    view_.display().notEnoughCredit = true;
    // The controls come back and Autoplay On waits for a spin; this is how autoplay ends when the
    // money runs out (its timer runs on, and the menus and keys stay off until coins go in).
    if (autoplay_ == Autoplay::On) autoplay_ = Autoplay::OutOfCredit;
    if (phase::Idle* idle = in<phase::Idle>()) idle->betRefused = true;
    return true;
}

void Session::startSpin(int button, Press from) {
    const bool free = feature_.freespinmode;
    if (!free) {
        play(Sound::clicksound);
        view_.restartForPaidSpin();
        feature_.featurecarry = 0;
        gamble_.atrisk = 0;
        feature_.featurewin = 0;
        if (!feature_.spinsPending()) {
            // The new bet stays even when the credit refuses it.
            bet_.betperline = static_cast<i16>(kBetChoices[button - 1]);
            if (refuseStake()) return;
        }
    }
    enter(phase::Spinning{from});
    Display& d = view_.display();
    if (!free) {
        d.win = "Good Luck";
        d.winDollars = " ";
        d.lastBet = coinText(bet_.stake());
        refreshCreditMeters();
    }
    view_.clearPreviousSpin();
    if (record_.reelspeed == 0) record_.reelspeed = 1;
    // The stop selection and the pays, drawn again as long as the payout mode sets a winning result
    // aside: only the surviving result is animated, booked and shown.
    const i32 creditBefore = record_.bank;
    result_ = free ? drawAndSettleFreeSpin(reels_, bet_, record_, feature_, services_.random())
                   : drawAndSettlePaidSpin(reels_, bet_, record_, services_.random());
    // The result that stood, as the reels will show it (with the reels its WILDs hold).
    if (free) history_.freeSpinSettled(bet_, reels_, result_);
    else history_.paidSpinSettled(record_, bet_, reels_, result_, creditBefore);
    view_.lineDisplay().newResult(bet_.linesplayed);
    if (result_.spinwin > 0) view_.counter().winToCount();
    if (free) view_.badge().badgeFrame = result_.firstBadgeFrame;
    if (!free) refreshCreditMeters();  // the stake is taken, the win not yet paid
    std::vector<AnimationStep> plan = reelAnimationPlan(result_, reels_, free, record_.reelspeed);
    releaseHolds(reels_);
    playReelAnimation(std::move(plan), [this] { presentResult(); });
}

void Session::playReelAnimation(std::vector<AnimationStep> steps, std::function<void()> then) {
    // Moves and sounds run at once; each pause holds the game, and the plan goes on after it. The
    // pause under way holds the plan and the plan holds nothing of its own, so that a session let
    // go of in the middle of it lets go of the plan too.
    struct Plan {
        std::vector<AnimationStep> steps;
        std::size_t next = 0;
        std::function<void()> then;
    };
    struct Run {
        Session* session;
        std::shared_ptr<Plan> plan;
        void operator()() const {
            while (plan->next < plan->steps.size()) {
                const AnimationStep& s = plan->steps[plan->next++];
                switch (s.kind) {
                    case AnimationStep::Move: session->view_.display().reelTop[s.reel] = s.top; break;
                    case AnimationStep::Play: session->play(s.sound); break;
                    case AnimationStep::Pause: session->timeline_.pause(s.ms, *this); return;
                }
            }
            auto done = std::move(plan->then);
            if (done) done();
        }
    };
    Run{this, std::make_shared<Plan>(Plan{std::move(steps), 0, std::move(then)})}();
}

// ---------------------------------------------------------------------------------------------
// The end of a spin.

void Session::presentResult() {
    if (!timeline_.isActive(timers_.dice) && !feature_.freespinmode) {
        if (const auto size = winSize(result_.spinwin)) {
            view_.setAutoplayWait(size->autoplaywait);
            play(size->sound);
        } else {
            view_.counter().countstep = 0;
        }
        if (record_.winroll == 1) view_.addAutoplayWait(10);
    }
    if (result_.spinwin < 1) view_.setTicks(25);  // autoplay may spin again at once
    if (result_.scattercount > 1) timeline_.start(timers_.scatters);
    if (result_.scattercount >= 3) {
        featureEntry([this] { finishSettlement(); });
        return;
    }
    finishSettlement();
}

void Session::finishSettlement() {
    // What the spin was asked meanwhile (the feature's dice may have taken over from it already).
    const phase::Spinning* spinning = in<phase::Spinning>();
    const phase::Spinning spin = spinning ? *spinning : phase::Spinning{};
    for (int line = 1; line <= bet_.linesplayed && line <= kLineCount; ++line) {
        if (result_.wildonline[line] > 0 && feature_.freespinsplayed == 0) timeline_.start(timers_.cabinet);
        if (result_.wildonline[line] > 0) timeline_.start(timers_.wildBadge);
        if (result_.matchlength[line] >= 2) timeline_.start(timers_.lineFlash);
    }
    if (feature_.freespinmode) {
        freeSpinEnd();
        endSpin(spin);
        return;
    }
    addChecked(record_.bank, result_.spinwin);
    save();
    if (result_.spinwin < 1) view_.showNoWin("");
    else timeline_.start(timers_.winCounter);
    endSpin(spin);
}

void Session::endSpin(const phase::Spinning& spin) {
    view_.lineDisplay().markersSetOut();
    // A spin asked for meanwhile (the space bar) comes first: it was asked for before anything
    // kept for the end of this spin (a menu), which then waits for that spin in turn.
    if (spin.queuedBet != 0) timeline_.post([this, next = spin.queuedBet] { pressBetFrom(next, Press::Code); });
    if (in<phase::Spinning>()) {
        // The gamble is offered after a paid spin that won, unless autoplay runs on or a feature
        // waits for its take win.
        const bool offer = result_.spinwin > 0 && feature_.freespinsawarded < 1 && autoplay_ != Autoplay::On;
        if (feature_.freespinmode) enter(phase::FreeSpins{});
        else if (feature_.freespinsawarded > 0) enter(phase::AwaitingTakeWin{});
        else enter(phase::Idle{offer, false});
    }
    if (spin.saveAfter) save();
    if (spin.queuedBet != 0) return;
    // Autoplay after a spin without a win: the next spin at once, a free one too (after a win the
    // autoplay timer, or the free spins' own timer, waits for the presentation).
    const auto mayPress = [this] {
        return autoplay_ == Autoplay::On && (in<phase::Idle>() || in<phase::FreeSpins>());
    };
    if (result_.spinwin > 0 || !mayPress()) return;
    timeline_.post([this, mayPress] {
        if (mayPress()) pressCurrentBet(Press::Code);
    });
}

// ---------------------------------------------------------------------------------------------
// The free-spin feature.

void Session::featureEntry(std::function<void()> then) {
    play(Sound::featuresound);
    enterFeature(feature_, result_.spinwin);
    timeline_.stop(timers_.autoplay);
    Display& d = view_.display();
    d.win = coinText(feature_.featurewin);
    d.winDollars = view_.dollars(result_.spinwin);
    d.currentWin = coinText(result_.spinwin);
    // The spin that brought the feature is stored now, with its win in the feature's total: a
    // crash before the dice have rolled loses only the free spins not yet played.
    save();
    // The dice start rolling once the entry's pause is over.
    enter(phase::Dice{});
    timeline_.pauseAfterPending(2000, std::move(then));
}

void Session::freeSpinEnd() {
    Display& d = view_.display();
    d.spinsLeftShown = true;
    if (feature_.freespinsplayed > 0 && result_.scattercount < 3)
        d.spinsLeft = "     Freespins Remaining  " + coinText(feature_.freespinsawarded - feature_.freespinsplayed - 1);
    const bool complete = countFreeSpin(feature_, result_.scattercount);
    save();
    if (!complete) {
        timeline_.start(timers_.winCounter);
        return;
    }
    d.spinsLeft = "Freespins Completed          ";
    if (autoplay_ == Autoplay::On) {
        timeline_.start(timers_.autoplay);
        enter(phase::AwaitingTakeWin{});
        collectFeature();
        timeline_.start(timers_.winCounter);
        return;
    }
    d.win = coinText(feature_.featurewin);
    d.winDollars = view_.dollars(result_.spinwin);
    d.currentWin = coinText(result_.spinwin);
    enter(phase::AwaitingTakeWin{});
    view_.askFocus(FocusTarget::TakeWin);
}

void Session::collectFeature() {
    play(Sound::clicksound);
    play(Sound::winsound10);
    view_.counter().reset();
    view_.setTicks(0);
    view_.showWin(feature_.featurewin);
    takeFeatureWin(feature_, record_);
    history_.featureTaken();
    refreshCreditMeters();
    save();
    view_.display().spinsLeftShown = false;
    if (autoplay_ == Autoplay::On) {
        enter(phase::Idle{});
        return;  // autoplay goes on
    }
    // A collected feature gives everything back, the menus too after autoplay ran out; its total
    // may be gambled.
    autoplay_ = Autoplay::Off;
    timeline_.stop(timers_.autoplay);
    enter(phase::Idle{true, false});
    view_.askFocus(FocusTarget::CurrentBet);
}

void Session::diceTick() {
    Display& d = view_.display();
    d.notEnoughCredit = false;
    timeline_.stop(timers_.respin);
    timeline_.stop(timers_.winCounter);
    const DiceTick tick = dice_.tick(feature_, services_.random());
    const DiePathStep& path = diePathStep(tick.step);
    d.dieShown = true;
    d.diePicture = path.picture;
    d.dieLeft = path.left;
    d.dieTop = path.top;
    if (path.click) play(Sound::clicksound);
    if (tick.step < 8) return;
    play(Sound::diesound6);
    d.diceFace[tick.die] = tick.face;
    play(kFaceSounds[tick.face]);
    d.spinsLeftShown = true;
    d.spinsLeftLeft = layout::kSpinsLeft.left;
    d.spinsLeft = " Freespins Awarded =   " + coinText(tick.total);
    if (!tick.finished) return;
    d.dieShown = false;
    timeline_.stop(timers_.dice);
    history_.diceThrown(dice_);
    save();
    timeline_.pauseAfterPending(3000, [this] {
        Display& d = view_.display();
        d.spinsLeftLeft = layout::kSpinsLeftRemainingX;
        d.spinsLeft = " Freespins Remaining =   " + coinText(feature_.freespinsawarded - feature_.freespinsplayed);
        dice_.dicevalue.fill(0);
        d.diceFace.fill(0);
        if (in<phase::Dice>()) enter(phase::FreeSpins{});
    });
}

void Session::respinTick() {
    if (view_.ticks() <= 20) return;
    view_.display().currentWin.clear();
    view_.setTicks(0);
    pressCurrentBet(Press::Code);
}

// ---------------------------------------------------------------------------------------------
// The presentation timers that change what the game does next.

void Session::lineFlashTick() {
    if (!view_.lineFlashTick(result_, bet_.linesplayed)) {
        timeline_.stop(timers_.lineFlash);
        return;
    }
    // Each line tick lets what is due run, then holds the game a while: the other presentation
    // timers tick at most once meanwhile.
    timeline_.holdAfterPending(150);
}

void Session::winCounterTick() {
    const CounterTick tick = view_.winCounterTick(result_, feature_, record_.winroll != 0);
    switch (tick.kind) {
        case CounterTick::Counting:
        case CounterTick::FreeSpinWait: break;
        case CounterTick::Complete:
            refreshCreditMeters();
            timeline_.stop(timers_.winCounter);
            break;
        case CounterTick::FreeSpinWaitOver:
            timeline_.stop(timers_.winCounter);
            timeline_.start(timers_.respin);
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Autoplay.

void Session::autoplayOn() {
    if (const auto flag = readNoticeFlag(services_.store())) noticeFlag_ = *flag;
    if (noticeFlag_ == 0)
        services_.message("Dedir_Kivra", kAutoplayNotice, MsgIcon::Information, MsgButtons::Ok);
    noticeFlag_ = -1;
    saves_.saved(writeNoticeFlag(services_.store()), services_.store());
    // The game may have been left while the notice showed, and its clock ran meanwhile.
    if (lifecycle_ != Lifecycle::Playing || !live(Command::AutoplayOn)) return;
    // Over an open gamble (the viewer's return gave the controls back) the amount at risk is
    // collected first, as a bet press does.
    if (in<phase::Gamble>()) collectGambleNow();
    timeline_.start(timers_.autoplay);
    autoplay_ = Autoplay::On;
    pressCurrentBet(Press::Code);
}

void Session::autoplayOff() {
    autoplay_ = Autoplay::Off;
    if (phase::Spinning* spin = in<phase::Spinning>()) spin->coinsBack = true;
    timeline_.stop(timers_.autoplay);
    view_.askFocus(FocusTarget::CurrentBet);
}

void Session::autoplayTick() {
    if (autoplay_ != Autoplay::On || view_.ticks() < view_.autoplayWait()) return;
    if (!in<phase::Idle>() || feature_.freespinmode) return;  // the next spin starts when this one has ended
    view_.setTicks(0);
    view_.setAutoplayWait(0);
    pressCurrentBet(Press::Code);
}

}  // namespace kivra
