// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/session.h"

#include <algorithm>

#include "core/choices.h"
#include "core/money.h"
#include "core/pay_lines.h"
#include "features/free_spins.h"
#include "session/player_record.h"
#include "wins/settlement.h"
#include "wins/win_lines.h"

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

// A banner slides down the gamble panel in this many moves of 16 ms (about 0.8 s).
constexpr int kBannerMoves = 48;
constexpr int kBannerMoveMs = 16;

std::string number(std::int64_t n) { return coinText(n); }

// How many characters a name has (not bytes: a name may hold any letters).
std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

Session::Session(SessionServices& services) : services_(services) {
    // In the order the window has always created them: ticks due at one moment come in this order.
    timers_.autoplay = timeline_.addTimer("tmrautospin", 400, [this] { autoplayTick(); });
    timers_.lineFlash = timeline_.addTimer("tmrlineflash", 100, [this] { lineFlashTick(); });
    timers_.winCounter = timeline_.addTimer("Timerwincounter", 50, [this] { winCounterTick(); });
    timers_.scatters = timeline_.addTimer("Timerscatters", 150, [this] { scatterTick(); });
    timers_.wildBadge = timeline_.addTimer("timerwild", 100, [this] { badgeTick(); });
    timers_.cabinet = timeline_.addTimer("Timer4", 100, [this] { cabinetTick(); });
    timers_.respin = timeline_.addTimer("Timerrespin", 200, [this] { respinTick(); });
    timers_.dice = timeline_.addTimer("tmrdice", 200, [this] { diceTick(); });
}

Session::~Session() = default;

// ---------------------------------------------------------------------------------------------
// The one place where the phase decides what the player may do, and what the controls show.

bool Session::allows(Command c) const {
    const bool idle = phase_ == Phase::Idle && !optionsOpen_;
    const bool gambleOpen = phase_ == Phase::Gamble || phase_ == Phase::Guessing || phase_ == Phase::GambleLost;
    // The controls of a machine at rest; the viewer's return gives them back over an open gamble.
    const bool console = !viewer_ && !inFeature() &&
                         ((idle && autoplay_ != Autoplay::On) || (phase_ == Phase::Gamble && controlsBackInGamble_));
    const bool menus = !viewer_ && !inFeature() && autoplay_ == Autoplay::Off && !optionsOpen_ &&
                       phase_ != Phase::Leaving && phase_ != Phase::Starting;
    // Autoplay Off pressed while its spin runs gives COINS and Fast Money back at once.
    const bool coinsInSpin =
        phase_ == Phase::Spinning && coinsBackInSpin_ && !viewer_ && !inFeature() && !optionsOpen_;
    switch (c) {
        case Command::Coins: return console || coinsInSpin;
        case Command::Lines:
        case Command::Bet: return console;
        case Command::FastMoney: return console || coinsInSpin || (gambleOpen && !viewer_ && !optionsOpen_);
        case Command::AutoplayOn: return console && !betRefused_;
        case Command::AutoplayOff:
            return !viewer_ && !inFeature() && autoplay_ != Autoplay::Off && !optionsOpen_ && phase_ != Phase::Leaving;
        case Command::Gamble: return !viewer_ && !inFeature() && gambleOffered_ && !optionsOpen_ && phase_ == Phase::Idle;
        case Command::Guess:
        case Command::CollectGamble: return phase_ == Phase::Gamble && !optionsOpen_;
        case Command::TakeWin: return phase_ == Phase::AwaitingTakeWin && !optionsOpen_;
        case Command::About:
        case Command::Paytable: return menus && !feature_.freespinmode;
        case Command::PayLines: return menus && phase_ != Phase::Spinning;
        case Command::Options: return menus && phase_ == Phase::Idle;
        case Command::ReturnToGame: return viewer_;
    }
    return false;
}

Console Session::console() const {
    Console c;
    const bool onShow = !viewer_ && !inFeature();  // the game's own controls stand on the window
    c.bets = {onShow, allows(Command::Bet)};
    c.lines = {onShow, allows(Command::Lines)};
    c.coins = {onShow, allows(Command::Coins)};
    c.fastMoney = {onShow, allows(Command::FastMoney)};
    // Autoplay Off stands behind Autoplay On: both show when autoplay ran out of credit.
    c.autoplayOn = {onShow && autoplay_ != Autoplay::On, allows(Command::AutoplayOn)};
    c.autoplayOff = {onShow && autoplay_ != Autoplay::Off, true};
    c.gamble = {onShow, allows(Command::Gamble)};
    c.takeWin = {phase_ == Phase::AwaitingTakeWin, allows(Command::TakeWin)};
    c.returnToGame = {viewer_, true};
    c.gameMenus = {!viewer_, !inFeature() && autoplay_ == Autoplay::Off};
    c.reelsShown = !viewer_;
    c.markersEnabled = viewer_;
    c.gamblePanelShown = gambleOpen_;
    c.gambleChoicesEnabled = phase_ == Phase::Gamble || phase_ == Phase::Guessing;
    c.currentWinShown = inFeature();
    const bool keysWaitForCoins = autoplay_ == Autoplay::OutOfCredit && !coinsSinceOutOfCredit_;
    c.keysTaken = !viewer_ && !inFeature() && autoplay_ != Autoplay::On && !keysWaitForCoins &&
                  (phase_ == Phase::Idle || phase_ == Phase::Spinning ||
                   (phase_ == Phase::Gamble && controlsBackInGamble_));
    c.mainEnabled = !optionsOpen_;
    return c;
}

// ---------------------------------------------------------------------------------------------
// Start-up and leaving.

void Session::start() {
    if (phase_ != Phase::Starting) return;
    slot_ = 1;
    record_ = loadPlayerRecordAtStartup(services_.store());
    setPhase(Phase::Idle);
    showCaption(false);
    refreshCreditMeters();
    bet_ = Bet{};
    lineDisplay_.markersSetOut();
    play(Sound::winsound1);
    askFocus(FocusTarget::FirstBet);
}

void Session::leave() {
    if (phase_ == Phase::Leaving || phase_ == Phase::Starting) return;
    play(Sound::clicksound);
    // What is under way is played to its end at once, so that the record is stored settled: a
    // spin's stake is never stored without its win.
    phase_ = Phase::Leaving;
    timeline_.hurry();
    save();
    services_.restoreScreenSize();
    for (Timeline::TimerId id : {timers_.lineFlash, timers_.scatters, timers_.cabinet, timers_.wildBadge,
                                 timers_.autoplay, timers_.dice, timers_.respin, timers_.winCounter})
        timeline_.stop(id);
    services_.restoreScreenSize();
}

void Session::storeWhenSettled() {
    if (phase_ == Phase::Spinning) saveAfterSpin_ = true;
    else save();
}

// ---------------------------------------------------------------------------------------------
// Credit, lines and bet.

bool Session::insertCoins() {
    if (!allows(Command::Coins)) return false;
    display_.notEnoughCredit = false;
    addChecked(record_.bank, 20);
    addChecked(record_.amountinvested, 20);
    refreshCreditMeters();
    askFocus(FocusTarget::Window);
    coinsSinceOutOfCredit_ = true;  // the space bar works again after autoplay ran out
    storeWhenSettled();  // coins put in during a spin are stored with its win, balanced
    return true;
}

bool Session::fastMoney() {
    if (!allows(Command::FastMoney)) return false;
    play(Sound::clicksound);
    addChecked(record_.bank, 5000);
    display_.notEnoughCredit = false;
    addChecked(record_.amountinvested, 5000);
    refreshCreditMeters();
    storeWhenSettled();
    return true;
}

bool Session::chooseLines(int button) {
    if (!allows(Command::Lines) || button < 1 || button > static_cast<int>(kLineChoices.size())) return false;
    bet_.linesplayed = static_cast<i16>(kLineChoices[button - 1]);
    lineDisplay_.markersSetOut();
    hideCovers();
    return true;
}

bool Session::pressBet(int button) {
    if (!allows(Command::Bet)) return false;
    return pressBetFrom(button, Press::Player);
}

void Session::pressCurrentBet(Press from) { pressBetFrom(betButtonFor(bet_.betperline), from); }

bool Session::pressBetFrom(int button, Press from) {
    if (button < 1 || button > static_cast<int>(kBetChoices.size())) return false;
    switch (phase_) {
        case Phase::Idle:
        case Phase::FreeSpins:
            startSpin(button, from);
            return true;
        case Phase::Gamble:
            // Only where the viewer's return gave the bet buttons back: the win at risk is
            // collected first, so that no spin starts with it still on the table.
            if (!controlsBackInGamble_) return false;
            collectGamble();
            startSpin(button, from);
            return true;
        case Phase::Spinning:
            // A press from code (the space bar, autoplay) while a spin is settled runs after it.
            if (from != Press::Player) queuedBet_ = button;
            return false;
        default:
            return false;  // the dice roll, the feature waits, the game is being left ...
    }
}

bool Session::pressKey(int keyAscii) {
    if (!console().keysTaken) return false;
    if (feature_.freespinmode) return false;
    if (bet_.stake() > record_.bank) {
        play(Sound::buzzsound);
        display_.notEnoughCredit = true;
        askFocus(FocusTarget::Window);
        return true;
    }
    // A key while a key's spin is being dispatched is ignored; one while another spin runs asks
    // for the next spin, which starts when this one has been settled.
    if (phase_ == Phase::Spinning && spinByKey_) return true;
    addChecked(keyguard_, 1);
    if (keyguard_ > 1) return true;
    if (keyAscii == 32) pressCurrentBet(Press::Key);
    keyguard_ = 0;  // any other key starts nothing
    return true;
}

void Session::startSpin(int button, Press from) {
    spinByKey_ = from == Press::Key;
    if (!feature_.freespinmode) {
        play(Sound::clicksound);
        presentationTicks_ = 0;
        scatters_.frame = 0;
        badge_ = {};
        cabinet_ = {};
        lineDisplay_.linecursor = 0;
        feature_.featurecarry = 0;
        gamble_.atrisk = 0;
        feature_.featurewin = 0;
        counter_.countvalue = 0;
        if (!feature_.spinsPending()) {
            // The new bet stays even when the credit refuses it.
            bet_.betperline = static_cast<i16>(kBetChoices[button - 1]);
            if (bet_.stake() > record_.bank) {
                play(Sound::buzzsound);
                display_.notEnoughCredit = true;
                // The controls come back and Autoplay On waits for a spin; this is how autoplay
                // ends when the money runs out.
                betRefused_ = true;
                if (autoplay_ == Autoplay::On) {
                    autoplay_ = Autoplay::OutOfCredit;
                    coinsSinceOutOfCredit_ = false;
                }
                return;
            }
            display_.notEnoughCredit = false;
        }
    }
    setPhase(Phase::Spinning);
    coinsBackInSpin_ = false;
    timeline_.stop(timers_.lineFlash);
    timeline_.stop(timers_.scatters);
    timeline_.stop(timers_.cabinet);
    gambleOffered_ = false;
    if (!feature_.freespinmode) {
        display_.win = "Good Luck";
        display_.winDollars = " ";
        display_.lastBet = number(bet_.stake());
        refreshCreditMeters();
        timeline_.stop(timers_.winCounter);
    }
    clearPreviousSpin();
    if (record_.reelspeed == 0) record_.reelspeed = 1;
    // The stop selection and the pays, drawn again as long as the payout mode sets a winning result
    // aside: only the surviving result is animated, booked and shown.
    result_ = feature_.freespinmode
                  ? drawAndSettleFreeSpin(reels_, bet_, record_, feature_, services_.random())
                  : drawAndSettlePaidSpin(reels_, bet_, record_, services_.random());
    lineDisplay_.newResult(bet_.linesplayed);
    if (result_.spinwin > 0) counter_.winToCount();
    if (feature_.freespinmode) badge_.badgeFrame = result_.firstBadgeFrame;
    if (!feature_.freespinmode) refreshCreditMeters();  // the stake is taken, the win not yet paid
    playReelAnimation(reelAnimationPlan(result_, reels_, feature_.freespinmode, record_.reelspeed),
                      [this] { presentResult(); });
}

void Session::clearPreviousSpin() {
    gambleOffered_ = false;
    display_.notEnoughCredit = false;
    for (Timeline::TimerId id : {timers_.lineFlash, timers_.scatters, timers_.cabinet, timers_.wildBadge})
        timeline_.stop(id);
    timeline_.stop(timers_.respin);
    // Line 1's right-hand marker too: a display stopped on a lit tick of line 1 leaves both its
    // markers hidden, and that one would stay hidden spin after spin.
    display_.markerShown.fill(true);
    lineDisplay_.markersSetOut();
    for (LineSegment& s : display_.segments) s.shown = false;
    for (Cover& c : display_.covers) c = Cover{};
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
                    case AnimationStep::Move: session->display_.reelTop[s.reel] = s.top; break;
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

void Session::presentResult() {
    if (!timeline_.isActive(timers_.dice) && !feature_.freespinmode) {
        if (const auto size = winSize(result_.spinwin)) {
            autoplayWait_ = size->autoplaywait;
            play(size->sound);
        } else {
            counter_.countstep = 0;
        }
        if (record_.winroll == 1) addChecked(autoplayWait_, 10);
    }
    if (result_.spinwin < 1) presentationTicks_ = 25;  // autoplay may spin again at once
    if (result_.scattercount > 1) timeline_.start(timers_.scatters);
    if (result_.scattercount >= 3) {
        featureEntry([this] { finishSettlement(); });
        return;
    }
    finishSettlement();
}

void Session::finishSettlement() {
    for (int line = 1; line <= bet_.linesplayed && line <= kLineCount; ++line) {
        if (result_.wildonline[line] > 0 && feature_.freespinsplayed == 0) timeline_.start(timers_.cabinet);
        if (result_.wildonline[line] > 0) timeline_.start(timers_.wildBadge);
        if (result_.matchlength[line] >= 2) timeline_.start(timers_.lineFlash);
    }
    if (feature_.freespinmode) {
        freeSpinEnd();
        endSpin();
        return;
    }
    addChecked(record_.bank, result_.spinwin);
    save();
    if (result_.spinwin < 1) {
        display_.win = "No Win";
        display_.winDollars = "";
    } else {
        timeline_.start(timers_.winCounter);
    }
    if (result_.spinwin > 0 && feature_.freespinsawarded < 1 && autoplay_ == Autoplay::Off) gambleOffered_ = true;
    endSpin();
}

void Session::endSpin() {
    keyguard_ = 0;
    betRefused_ = false;
    lineDisplay_.markersSetOut();
    if (phase_ == Phase::Spinning) {
        if (timeline_.isActive(timers_.dice)) setPhase(Phase::Dice);
        else if (feature_.freespinmode) setPhase(Phase::FreeSpins);
        else if (feature_.freespinsawarded > 0) setPhase(Phase::AwaitingTakeWin);
        else setPhase(Phase::Idle);
    }
    if (saveAfterSpin_) {
        saveAfterSpin_ = false;
        save();
    }
    if (queuedBet_ != 0) {
        const int next = queuedBet_;
        queuedBet_ = 0;
        timeline_.post([this, next] { pressBetFrom(next, Press::Code); });
        return;
    }
    // Autoplay after a spin without a win: the next spin at once, a free one too (after a win the
    // autoplay timer, or the free spins' own timer, waits for the presentation).
    const auto mayPress = [this] {
        return autoplay_ == Autoplay::On && (phase_ == Phase::Idle || phase_ == Phase::FreeSpins);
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
    display_.win = number(feature_.featurewin);
    display_.winDollars = dollars(result_.spinwin);
    display_.currentWin = number(result_.spinwin);
    // The dice start rolling once the entry's pause is over.
    timeline_.start(timers_.dice);
    timeline_.pauseAfterPending(2000, std::move(then));
}

void Session::freeSpinEnd() {
    display_.spinsLeftShown = true;
    if (feature_.freespinsplayed > 0 && result_.scattercount < 3)
        display_.spinsLeft = "     Freespins Remaining  " +
                             number(feature_.freespinsawarded - feature_.freespinsplayed - 1);
    const bool complete = countFreeSpin(feature_, result_.scattercount);
    save();
    if (!complete) {
        timeline_.start(timers_.winCounter);
        return;
    }
    display_.spinsLeft = "Freespins Completed          ";
    if (autoplay_ == Autoplay::On) {
        timeline_.start(timers_.autoplay);
        setPhase(Phase::AwaitingTakeWin);
        takeWin();
        timeline_.start(timers_.winCounter);
        return;
    }
    display_.win = number(feature_.featurewin);
    display_.winDollars = dollars(result_.spinwin);
    display_.currentWin = number(result_.spinwin);
    setPhase(Phase::AwaitingTakeWin);
    askFocus(FocusTarget::TakeWin);
}

bool Session::takeWin() {
    if (!allows(Command::TakeWin)) return false;
    play(Sound::clicksound);
    play(Sound::winsound10);
    keyguard_ = 0;
    counter_.reset();
    presentationTicks_ = 0;
    showWin(feature_.featurewin);
    takeFeatureWin(feature_, record_);
    refreshCreditMeters();
    save();
    display_.spinsLeftShown = false;
    setPhase(Phase::Idle);
    if (autoplay_ == Autoplay::On) return true;  // autoplay goes on
    // A collected feature gives everything back, the menus too after autoplay ran out.
    autoplay_ = Autoplay::Off;
    timeline_.stop(timers_.autoplay);
    gambleOffered_ = true;
    betRefused_ = false;
    askFocus(FocusTarget::CurrentBet);
    return true;
}

void Session::diceTick() {
    display_.notEnoughCredit = false;
    timeline_.stop(timers_.respin);
    timeline_.stop(timers_.winCounter);
    const DiceTick tick = dice_.tick(feature_, services_.random());
    const DiePathStep& path = diePathStep(tick.step);
    display_.dieShown = true;
    display_.diePicture = path.picture;
    display_.dieLeft = path.left;
    display_.dieTop = path.top;
    if (path.click) play(Sound::clicksound);
    if (tick.step < 8) return;
    play(Sound::diesound6);
    display_.diceFace[tick.die] = tick.face;
    play(kFaceSounds[tick.face]);
    const std::string awarded = " Freespins Awarded =   " + number(tick.total);
    display_.spinsLeftShown = true;
    display_.spinsLeftLeft = layout::kSpinsLeft.left;
    display_.spinsLeft = awarded;
    if (!tick.finished) return;
    display_.dieShown = false;
    timeline_.stop(timers_.dice);
    save();
    timeline_.pauseAfterPending(3000, [this] {
        display_.spinsLeftLeft = layout::kSpinsLeftRemainingX;
        display_.spinsLeft = " Freespins Remaining =   " + number(feature_.freespinsawarded - feature_.freespinsplayed);
        dice_.dicevalue.fill(0);
        display_.diceFace.fill(0);
        timeline_.start(timers_.respin);
        play(Sound::freespinloopsound, true);
        if (phase_ == Phase::Dice) setPhase(Phase::FreeSpins);
    });
}

void Session::respinTick() {
    if (presentationTicks_ <= 20) return;
    display_.currentWin.clear();
    presentationTicks_ = 0;
    pressCurrentBet(Press::Code);
}

// ---------------------------------------------------------------------------------------------
// Presentation timers.

void Session::countPresentationTick() {
    // While the winning lines flash, their display counts the ticks itself.
    if (!timeline_.isActive(timers_.lineFlash)) addChecked(presentationTicks_, 1);
}

void Session::lineFlashTick() {
    addChecked(presentationTicks_, 1);
    const LineFlashTick tick = lineDisplay_.tick(result_, bet_.linesplayed);
    if (tick.stop) {
        timeline_.stop(timers_.lineFlash);
        return;
    }
    drawLinePath(tick.line, tick.segmentsVisible);
    display_.markerShown[tick.line] = tick.markersVisible;
    if (tick.line == 1) display_.markerShown[26] = tick.markersVisible;
    for (int cell = 1; cell <= 15; ++cell)
        if (tick.cover[cell] >= 0) display_.covers[cell].shown = tick.cover[cell] == 1;
    // Each line tick lets what is due run, then holds the game a while: the other presentation
    // timers tick at most once meanwhile.
    timeline_.holdAfterPending(150);
}

void Session::winCounterTick() {
    const CounterTick tick =
        counter_.tick(result_.spinwin, feature_.featurewin, feature_.freespinmode, record_.winroll != 0);
    switch (tick.kind) {
        case CounterTick::Counting: showWin(tick.shown); break;
        case CounterTick::Complete:
            showWin(tick.shown);
            refreshCreditMeters();
            timeline_.stop(timers_.winCounter);
            break;
        case CounterTick::FreeSpinWait:
            showWin(feature_.featurewin);
            display_.currentWin = number(result_.spinwin);
            break;
        case CounterTick::FreeSpinWaitOver:
            showWin(feature_.featurewin);
            timeline_.stop(timers_.winCounter);
            display_.currentWin = number(result_.spinwin);
            timeline_.start(timers_.respin);
            break;
    }
}

void Session::scatterTick() {
    countPresentationTick();
    const int frame = scatters_.next();
    for (int r = 1; r <= 5; ++r) {
        const int cell = result_.scattercell[r];
        if (cell < 1 || cell > 15) continue;
        display_.covers[cell].picture = {CoverPicture::Wheel, frame, 0};
        display_.covers[cell].shown = true;
    }
}

void Session::cabinetTick() {
    countPresentationTick();
    const int frame = cabinet_.next();
    for (int r = 2; r <= 4; ++r) {
        const int cell = result_.wildcell[r];
        if (cell >= 1 && cell <= 15) display_.covers[cell].picture = {CoverPicture::Cabinet, frame, 0};
    }
}

void Session::badgeTick() {
    countPresentationTick();
    const WildBadgeFrame f = badge_.next(result_.spinwin, result_.multiplier);
    if (!f.draw) return;
    for (int r = 2; r <= 4; ++r) {
        const int cell = result_.wildcell[r];
        if (cell >= 1 && cell <= 15) display_.covers[cell].picture = {CoverPicture::CabinetWithBadge, f.cabinet, f.badge};
    }
}

// ---------------------------------------------------------------------------------------------
// Autoplay.

bool Session::switchAutoplayOn() {
    if (!allows(Command::AutoplayOn)) return false;
    if (const auto flag = readNoticeFlag(services_.store())) noticeFlag_ = *flag;
    if (noticeFlag_ == 0)
        services_.message("Dedir_Kivra", kAutoplayNotice, MsgIcon::Information, MsgButtons::Ok);
    noticeFlag_ = -1;
    saves_.saved(writeNoticeFlag(services_.store()), services_.store());
    if (phase_ != Phase::Idle) return true;  // the game was left while the notice showed
    timeline_.start(timers_.autoplay);
    autoplay_ = Autoplay::On;
    pressCurrentBet(Press::Code);
    return true;
}

bool Session::switchAutoplayOff() {
    if (!allows(Command::AutoplayOff)) return false;
    autoplay_ = Autoplay::Off;
    if (phase_ == Phase::Spinning) coinsBackInSpin_ = true;
    timeline_.stop(timers_.autoplay);
    askFocus(FocusTarget::CurrentBet);
    return true;
}

void Session::autoplayTick() {
    if (autoplay_ != Autoplay::On || presentationTicks_ < autoplayWait_) return;
    if (phase_ != Phase::Idle || feature_.freespinmode) return;  // the next spin starts when this one has ended
    presentationTicks_ = 0;
    autoplayWait_ = 0;
    pressCurrentBet(Press::Code);
}

// ---------------------------------------------------------------------------------------------
// The gamble.

bool Session::gambleWinHeld() const { return gambleOpen_ && !gambleLost_; }

void Session::showGambleCaptions() {
    display_.atRisk = "At Risk  " + number(gamble_.atrisk);
    if (const auto two = mul32(gamble_.atrisk, 2)) display_.colourWin = "Black/Red Win = " + number(*two);
    if (const auto four = mul32(gamble_.atrisk, 4)) display_.suitWin = "Suit Win = " + number(*four);
}

bool Session::openGamble() {
    if (!allows(Command::Gamble)) return false;
    play(Sound::clicksound);
    display_.card = 5;
    hideCovers();
    for (Timeline::TimerId id : {timers_.lineFlash, timers_.scatters, timers_.cabinet, timers_.winCounter})
        timeline_.stop(id);
    gambleOffered_ = false;
    gambleLost_ = false;
    controlsBackInGamble_ = false;
    gambleOpen_ = true;
    setPhase(Phase::Gamble);
    display_.winBannerShown = false;
    display_.loseBannerShown = false;
    gamble_.open(result_.spinwin, feature_, record_);
    showWin(gamble_.atrisk);
    display_.winsShown = true;
    showGambleCaptions();
    refreshCreditMeters();
    save();
    return true;
}

void Session::slideBanner(bool win, std::function<void()> then) {
    // Each move of the banner is followed by a pause that asks for the next one: nothing holds the
    // slide but the pause under way.
    struct Move {
        Session* session;
        bool win;
        int k;
        std::function<void()> then;
        void operator()() const {
            Display& d = session->display_;
            const int top = layout::gamble::kBannerSlideFrom +
                            (layout::gamble::kBannerSlideTo - layout::gamble::kBannerSlideFrom) * k / kBannerMoves;
            (win ? d.winBannerShown : d.loseBannerShown) = true;
            (win ? d.winBannerTop : d.loseBannerTop) = top;
            (win ? d.winBannerLeft : d.loseBannerLeft) = layout::gamble::kBannerSlideLeft;
            session->timeline_.pause(kBannerMoveMs, [next = *this]() mutable {
                if (next.k < kBannerMoves) {
                    ++next.k;
                    next();
                    return;
                }
                if (next.then) next.then();
            });
        }
    };
    Move{this, win, 0, std::move(then)}();
}

bool Session::guess(Guess g) {
    if (!allows(Command::Guess)) return false;
    setPhase(Phase::Guessing);  // one guess at a time
    play(Sound::clicksound);
    display_.winBannerShown = false;
    display_.atRisk = "At Risk  " + number(gamble_.atrisk);
    const Card card = gamble_.drawCard(services_.random());
    display_.history = gamble_.history;
    display_.card = static_cast<int>(card);

    const GuessRule rule = judgeGuess(g, card);
    if (rule.right) {
        play(rule.sound);
        gamble_.win(rule.multiplier);
        showGambleCaptions();
        save();
        slideBanner(true, [this] {
            if (phase_ == Phase::Guessing) setPhase(Phase::Gamble);
        });
        return true;
    }
    gambleLost_ = true;  // the amount at risk is gone from here on
    save();
    play(Sound::buzzsound);
    slideBanner(false, [this] {
        display_.winsShown = false;
        display_.atRisk = "No Win  ";
        if (phase_ == Phase::Guessing) setPhase(Phase::GambleLost);
        timeline_.pauseAfterPending(3000, [this] {
            refreshCreditMeters();
            display_.win = "No Win";
            display_.winDollars = " ";
            closeGamble();
        });
    });
    return true;
}

bool Session::collectGamble() {
    if (!allows(Command::CollectGamble)) return false;
    gamble_.collect(record_);
    play(Sound::winsound7);
    refreshCreditMeters();
    showWin(gamble_.atrisk);
    closeGamble();
    save();
    return true;
}

void Session::closeGamble() {
    gambleOpen_ = false;
    gambleOffered_ = false;
    controlsBackInGamble_ = false;
    gambleLost_ = false;
    betRefused_ = false;
    if (phase_ != Phase::Leaving) setPhase(Phase::Idle);
    askFocus(FocusTarget::Window);
}

// ---------------------------------------------------------------------------------------------
// Menus, the pay-line viewer and the options window.

bool Session::openAbout() {
    if (!allows(Command::About)) return false;
    play(Sound::clicksound);
    return true;
}

bool Session::openPaytable() {
    if (!allows(Command::Paytable)) return false;
    play(Sound::clicksound);
    display_.notEnoughCredit = false;
    return true;
}

bool Session::enterViewer() {
    if (!allows(Command::PayLines)) return false;
    timeline_.stop(timers_.lineFlash);
    timeline_.stop(timers_.autoplay);
    for (LineSegment& s : display_.segments) s.shown = false;
    display_.markerShown.fill(true);
    hideCovers();
    viewer_ = true;
    askFocus(FocusTarget::Window);
    return true;
}

void Session::hoverMarker(int index) {
    if (!viewer_ || index < 1 || index > 26) return;
    const int line = index == 26 ? 1 : index;
    drawLinePath(line, true);
    for (std::size_t i = lineLook(line).segments.size() + 1; i <= 6; ++i) display_.segments[i].shown = false;
}

bool Session::returnToGame() {
    if (!allows(Command::ReturnToGame)) return false;
    timeline_.start(timers_.lineFlash);
    if (autoplay_ == Autoplay::On) timeline_.start(timers_.autoplay);
    for (LineSegment& s : display_.segments) s.shown = false;
    hideCovers();
    viewer_ = false;
    betRefused_ = false;
    if (phase_ == Phase::Gamble) controlsBackInGamble_ = true;
    return true;
}

bool Session::openOptions() {
    if (!allows(Command::Options)) return false;
    play(Sound::clicksound);
    gambleOffered_ = false;
    optionsOpen_ = true;
    return true;
}

void Session::optionsShown() {
    play(Sound::clicksound);
    save();
}

std::string Session::slotName(int slot) { return readSlotName(slot, services_.store()); }

void Session::selectSlot(int slot) {
    if (slot < 1 || slot > 6) return;
    loadPlayerRecordForSlot(slot, record_, services_.store());
    slot_ = slot;
    refreshCreditMeters();
    showCaption(true);
}

NameEntry Session::enterName(const std::string& name) {
    if (name.empty() || characters(name) > 12) {
        services_.message("Dedir_kivra", name.empty() ? "Nothing Entered" : "Name Too Long", MsgIcon::Information,
                          MsgButtons::Ok);
        return name.empty() ? NameEntry::Nothing : NameEntry::TooLong;
    }
    record_.playername = name;
    refreshCreditMeters();
    showCaption(true);
    save();
    return NameEntry::Accepted;
}

bool Session::deleteDetails() {
    const MsgResult answer = services_.message("Dedir_kivra",
                                               "Are you sure you want to Delete Current Player's Details ?",
                                               MsgIcon::Critical, MsgButtons::YesNo, MsgResult::No);
    if (answer != MsgResult::Yes) return false;
    record_.machinepay = 4;
    record_.amountinvested = 0;
    record_.wager = 0;
    record_.total = 0;
    record_.bank = 0;
    record_.games = 0;
    saves_.saved(savePlayerRecord(record_, slot_, services_.store()), services_.store());
    display_.credit.clear();
    display_.creditDollars.clear();
    return true;
}

void Session::confirmOptions() {
    play(Sound::clicksound);
    save();
    optionsOpen_ = false;
    hideCovers();
    if (record_.reelspeed == 0) record_.reelspeed = 1;
}

void Session::optionsClosed() {
    play(Sound::clicksound);
    optionsOpen_ = false;
    hideCovers();
    gambleOffered_ = false;
    if (record_.reelspeed == 0) record_.reelspeed = 1;
    save();
}

void Session::setSound(bool on) { record_.soundonoff = on ? -1 : 0; }
void Session::setPayoutMode(int machinepay) { record_.machinepay = static_cast<i16>(machinepay); }
void Session::setReelSpeed(int reelspeed) { record_.reelspeed = static_cast<i16>(reelspeed); }
void Session::setWinCounter(bool countUp) { record_.winroll = countUp ? 1 : 0; }
void Session::changeScreenSize() { services_.changeScreenSize(800, 600); }
void Session::restoreScreenSize() { services_.restoreScreenSize(); }

// ---------------------------------------------------------------------------------------------
// Helpers.

void Session::setPhase(Phase p) {
    if (phase_ == Phase::Leaving) return;  // once left, nothing comes back
    phase_ = p;
}

void Session::play(Sound s, bool loop) {
    if (record_.soundOn()) services_.playSound(s, loop);
}

std::string Session::dollars(i32 coins) const { return dollarText(coins, services_.decimalSeparator()); }

void Session::refreshCreditMeters() {
    display_.credit = number(record_.bank);
    display_.creditDollars = dollars(record_.bank);
}

void Session::showCaption(bool upperCase) {
    display_.caption = "Current Player       " + (upperCase ? upper(record_.playername) : record_.playername);
}

void Session::showWin(i32 coins) {
    display_.win = number(coins);
    display_.winDollars = dollars(coins);
}

void Session::drawLinePath(int line, bool shown) {
    const LineLook& look = lineLook(line);
    int i = 1;
    for (const Segment& s : look.segments) {
        display_.segments[i] = {s.x1, s.y1, s.x2, s.y2, look.rgb, shown};
        ++i;
    }
}

void Session::hideCovers() {
    for (Cover& c : display_.covers) c.shown = false;
}

void Session::askFocus(FocusTarget target) {
    display_.focus = target;
    ++display_.focusRequests;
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
    if (phase_ == Phase::Starting) return;
    // An open gamble is stored as collecting it would leave the record: the credit with the amount
    // at risk, and the total with what the guesses have won so far, so that the record balances.
    PlayerRecord stored = record_;
    if (gambleWinHeld()) addChecked(stored.total, static_cast<std::int64_t>(gamble_.atrisk) - gamble_.gambledWin);
    saves_.saved(savePlayerRecord(stored, slot_, services_.store(), storedCredit()), services_.store());
}

}  // namespace kivra
