// SPDX-License-Identifier: GPL-3.0-or-later
// The gamble: the panel opened on a win, each guess with its card and banner, collecting, and the
// wait after a lost guess.
#include "core/money.h"
#include "session/session.h"

namespace kivra {

namespace {

// A banner slides down the gamble panel in this many moves of 16 ms (about 0.8 s).
constexpr int kBannerMoves = 48;
constexpr int kBannerMoveMs = 16;

}  // namespace

void Session::showGambleCaptions() {
    Display& d = view_.display();
    d.atRisk = "At Risk  " + coinText(gamble_.atrisk);
    if (const auto two = mul32(gamble_.atrisk, 2)) d.colourWin = "Black/Red Win = " + coinText(*two);
    if (const auto four = mul32(gamble_.atrisk, 4)) d.suitWin = "Suit Win = " + coinText(*four);
}

void Session::openGambleNow() {
    play(Sound::clicksound);
    Display& d = view_.display();
    d.card = 5;
    view_.hideCovers();
    for (Timeline::TimerId id : {timers_.lineFlash, timers_.scatters, timers_.cabinet, timers_.winCounter})
        timeline_.stop(id);
    enter(phase::Gamble{});
    d.winBannerShown = false;
    d.loseBannerShown = false;
    gamble_.open(result_.spinwin, feature_, record_);
    history_.gambleOpened(gamble_.atrisk);
    view_.showWin(gamble_.atrisk);
    d.winsShown = true;
    showGambleCaptions();
    refreshCreditMeters();
    save();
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
            Display& d = session->view_.display();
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

void Session::guessNow(Guess g) {
    const bool controlsBack = in<phase::Gamble>() && in<phase::Gamble>()->controlsBack;
    play(Sound::clicksound);
    Display& d = view_.display();
    d.winBannerShown = false;
    d.atRisk = "At Risk  " + coinText(gamble_.atrisk);
    const Card card = gamble_.drawCard(services_.random());
    d.history = gamble_.history;
    d.card = static_cast<int>(card);

    const GuessRule rule = judgeGuess(g, card);
    // One guess at a time: the next waits for this one's banner.
    enter(phase::Guessing{rule.right, controlsBack});
    if (rule.right) {
        play(rule.sound);
        gamble_.win(rule.multiplier);
        history_.guessed(g, card, gamble_.atrisk);
        showGambleCaptions();
        save();
        slideBanner(true, [this, controlsBack] {
            if (in<phase::Guessing>()) enter(phase::Gamble{controlsBack});
        });
        return;
    }
    history_.guessed(g, card, gamble_.atrisk);
    save();  // the amount at risk is gone from here on
    play(Sound::buzzsound);
    slideBanner(false, [this] {
        Display& d = view_.display();
        d.winsShown = false;
        d.atRisk = "No Win  ";
        if (in<phase::Guessing>()) enter(phase::GambleLost{});
        timeline_.pauseAfterPending(3000, [this] {
            refreshCreditMeters();
            view_.showNoWin(" ");
            closeGamble();
        });
    });
}

void Session::collectGambleNow() {
    gamble_.collect(record_);
    history_.gambleCollected(gamble_.atrisk);
    play(Sound::winsound7);
    refreshCreditMeters();
    view_.showWin(gamble_.atrisk);
    closeGamble();
    save();
}

void Session::closeGamble() {
    enter(phase::Idle{});
    view_.askFocus(FocusTarget::Window);
}

}  // namespace kivra
