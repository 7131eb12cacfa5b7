// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/history_window.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "core/choices.h"
#include "core/money.h"
#include "core/reel_strips.h"
#include "views/art.h"
#include "views/controls.h"
#include "wins/win_lines.h"

namespace kivra {

namespace {

// The window's plan, in pixels: a page over most of it, the buttons along the foot.
constexpr int kWidth = 640;
// Pixel plan for the fixed 640 by 480 dialog. The reel window is five 60-pixel cells wide (300)
// and three high (180), and the step panel sits to its right from x 346.
constexpr int kHeight = 480;
constexpr int kCell = 60;                                   // one reel cell
constexpr QRect kReels{24, 122, 5 * kCell, 3 * kCell};      // the reel window
constexpr QRect kPanel{346, 114, 272, 196};                 // what the step paid or drew
constexpr QRect kSummary{16, 336, 608, 58};                 // the game's feature and gamble
constexpr int kStepRow = 400;                               // the step buttons
constexpr int kFootRow = 440;                               // Previous, close, Next

const QColor kGold(255, 210, 74);
const QColor kPaleGold(255, 236, 170);
const QColor kText(242, 236, 255);
const QColor kDim(170, 160, 200);
const QColor kWon(90, 230, 120);
const QColor kLost(255, 90, 90);

QFont serif(qreal points, bool bold = true) { return gameFont("Times New Roman", points, bold); }
QFont sans(qreal points, bool bold = false) { return gameFont("MS Sans Serif", points, bold); }
QFont comic(qreal points, bool bold = true) { return gameFont("Comic Sans MS", points, bold); }

// Formats a coin amount through the core's coinText.
QString coins(std::int64_t n) { return QString::fromStdString(coinText(n)); }

QString symbolText(Symbol s) {
    const std::string_view n = symbolName(s);
    // The length is passed explicitly because a string_view need not end in a terminating zero.
    return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size()));
}

QString when(const std::string& iso) {
    const QString text = QString::fromStdString(iso);
    const QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    // Times that fail to parse as ISO are shown as stored rather than dropped.
    return t.isValid() ? t.toString("ddd d MMM yyyy  HH:mm:ss") : text;
}

QString cardWords(Card c) {
    switch (c) {
        // Only the four aces have words; any other card gives an empty string.
        case Card::Hearts: return "ace of hearts";
        case Card::Clubs: return "ace of clubs";
        case Card::Diamonds: return "ace of diamonds";
        case Card::Spades: return "ace of spades";
    }
    return {};
}

QString guessWords(Guess g) { return QString::fromLatin1(guessName(g).data()).toUpper(); }

// What a lost gamble lost: the amount at risk when the losing card was drawn.
std::int64_t amountLost(const GambleRecord& gb) {
    // The losing guess is the last one, so what was lost is the amount at risk before it. For
    // example, with 10 risked, a win to 20 and then a loss, this returns the first guess's 20.
    // With a single losing guess, it returns the 10 risked at opening.
    return gb.guesses.size() > 1 ? gb.guesses[gb.guesses.size() - 2].atrisk : gb.risked;
}

// The spin a step shows on the reels: the free spin itself, the spin that brought the dice, or for
// the gamble the spin whose win is at risk.
const SpinRecord& spinOf(const GameRecord& g, const HistoryStep& s) {
    // Feature steps index into the feature's records. Callers reach the Dice and FreeSpin cases
    // only when the game has a feature, since historySteps makes those steps only then.
    switch (s.kind) {
        case HistoryStep::Kind::FreeSpin: return g.feature->spins[s.index];
        case HistoryStep::Kind::Dice: {
            // after counts the free spins played before the throw. After 0, the dice came from the
            // paid spin; after 3, they came from spins[2].
            const int after = g.feature->throws[s.index].after;
            return after == 0 ? g.spin : g.feature->spins[after - 1];
        }
        case HistoryStep::Kind::Gamble:
            // The gamble stakes the latest win: the last free spin if the feature played any,
            // otherwise the paid spin.
            return g.feature && !g.feature->spins.empty() ? g.feature->spins.back() : g.spin;
        case HistoryStep::Kind::PaidSpin: break;
    }
    return g.spin;
}

}  // namespace

std::vector<HistoryStep> historySteps(const GameRecord& game) {
    using K = HistoryStep::Kind;
    // Steps run in play order: the paid spin first, then dice thrown after 0 spins, then each free
    // spin followed by any throws recorded after it. For example, throws after 0 and 2 with three
    // spins give Paid, Dice 0, Free 0, Free 1, Dice 1, Free 2. A throw whose after is outside
    // 0..spins never appears.
    std::vector<HistoryStep> steps{{K::PaidSpin, 0}};
    if (game.feature) {
        const FeatureRecord& f = *game.feature;
        auto throwsAfter = [&](int spins) {
            for (std::size_t t = 0; t < f.throws.size(); ++t)
                if (f.throws[t].after == spins) steps.push_back({K::Dice, static_cast<int>(t)});
        };
        throwsAfter(0);
        for (std::size_t i = 0; i < f.spins.size(); ++i) {
            steps.push_back({K::FreeSpin, static_cast<int>(i)});
            throwsAfter(static_cast<int>(i) + 1);
        }
    }
    if (game.gamble) {
        // A gamble opened but with no card drawn still gets one step, marked by index -1, which
        // panel and stepCaption treat as "no card".
        if (game.gamble->guesses.empty()) steps.push_back({K::Gamble, -1});
        for (std::size_t i = 0; i < game.gamble->guesses.size(); ++i) steps.push_back({K::Gamble, static_cast<int>(i)});
    }
    return steps;
}

// ---------------------------------------------------------------------------------------------
// The page: everything drawn from the game and step on show.

class HistoryPage : public QWidget {
public:
    // The page covers the dialog down to just above the step buttons. It takes keyboard focus, and
    // since it does not handle keys, Qt passes them up to the dialog's keyPressEvent.
    explicit HistoryPage(HistoryWindow* window) : QWidget(window), w_(window) {
        setObjectName("historypage");
        setGeometry(0, 0, kWidth, kStepRow - 4);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        header(p);
        const GameRecord* g = w_->currentGame();
        if (!g) {
            p.setPen(kPaleGold);
            p.setFont(comic(14));
            p.drawText(QRect(0, 150, kWidth, 80), Qt::AlignCenter,
                       "No games have been played\nby this player yet.");
            return;
        }
        // A current game always has steps, because historySteps starts every list with the paid
        // spin and showGame resets step_ to 0.
        const HistoryStep& step = *w_->currentStep();
        facts(p, *g);
        reels(p, spinOf(*g, step), step);
        panel(p, *g, step);
        summary(p, *g);
    }

private:
    void header(QPainter& p) {
        p.setPen(kGold);
        p.setFont(serif(20));
        p.drawText(QRect(20, 6, 360, 40), Qt::AlignLeft | Qt::AlignVCenter, "Game Recall");
        // Marked as recall, so that nobody takes it for the game itself.
        const QRect badge(214, 16, 84, 22);
        p.setBrush(QColor(176, 18, 44));
        p.setPen(QPen(QColor(212, 175, 55), 1.5));
        p.drawRoundedRect(badge, 6, 6);
        p.setPen(QColor(255, 246, 216));
        p.setFont(sans(9, true));
        p.drawText(badge, Qt::AlignCenter, "RECALL");
        p.setPen(kPaleGold);
        p.setFont(comic(12));
        // The caption on the right is "Game n of m", or the player's name when there are no games.
        p.drawText(QRect(300, 6, 320, 40), Qt::AlignRight | Qt::AlignVCenter, w_->gameCaption());
        p.setPen(QPen(QColor(138, 106, 16), 1));
        p.drawLine(16, 48, kWidth - 16, 48);
    }

    void facts(QPainter& p, const GameRecord& g) {
        p.setFont(sans(9));
        p.setPen(kText);
        const QString mode = QString::fromLatin1(payoutModeName(g.machinepay).data());
        const QString player = g.player.empty() ? QString("(no name)") : QString::fromStdString(g.player);
        p.drawText(QRect(20, 52, 600, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   when(g.time) + "     Player: " + player + "     Payout: " + mode);
        p.drawText(QRect(20, 70, 600, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QString("%1 lines x %2 coins     Stake %3     Credit before %4     after %5%6")
                       .arg(g.lines)
                       .arg(g.betperline)
                       .arg(coins(g.stake), coins(g.creditbefore), coins(g.creditafter),
                            g.coinsin > 0 ? "     Coins put in before it " + coins(g.coinsin) : QString()));
        // The unfinished-game warning sits in the 20 pixels just above the summary box.
        if (!g.finished) {
            const QRect banner(kSummary.left(), kSummary.top() - 20, kSummary.width(), 18);
            p.fillRect(banner, QColor(120, 10, 30));
            p.setPen(QColor(255, 220, 120));
            p.setFont(sans(9, true));
            p.drawText(banner, Qt::AlignCenter, "UNFINISHED: the game ended before this game was over; shown as last stored");
        }
        p.setFont(comic(11));
        p.setPen(kGold);
        p.drawText(QRect(kReels.left(), 96, kReels.width(), 22),
                   Qt::AlignLeft | Qt::AlignBottom, w_->stepCaption());
    }

    // QRect::center of a 60-pixel cell lands on left + 29, and the 1-pixel nudge moves it to the
    // true middle at left + 30.
    QPoint cellCentre(int reel, Row row) const { return HistoryWindow::reelCell(reel, row).center() + QPoint(1, 1); }

    // Each symbol is decoded once at the screen's device pixel ratio, scaled to one cell, and kept
    // for the page's lifetime.
    const QPixmap& symbolPicture(Symbol s) {
        QPixmap& pm = symbols_[static_cast<std::size_t>(s)];
        if (pm.isNull()) {
            const qreal ratio = devicePixelRatioF();
            pm = art::symbol(s, ratio).scaled(QSize(kCell, kCell) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            pm.setDevicePixelRatio(ratio);
        }
        return pm;
    }

    void reels(QPainter& p, const SpinRecord& spin, const HistoryStep& step) {
        // Three nested fills form a dark gold rim, a bright gold rim and the pale reel face.
        p.fillRect(kReels.adjusted(-6, -6, 6, 6), QColor(138, 106, 16));
        p.fillRect(kReels.adjusted(-3, -3, 3, 3), QColor(255, 210, 74));
        p.fillRect(kReels, QColor(250, 246, 236));
        for (int reel = 1; reel <= kReelCount; ++reel) {
            const int stop = spin.stops[reel - 1];
            for (Row row : {Row::Top, Row::Middle, Row::Bottom}) {
                const QPoint c = cellCentre(reel, row);
                const QRect cell(c.x() - kCell / 2, c.y() - kCell / 2, kCell, kCell);
                // A stop outside 1..kStops draws no symbol and leaves the cell blank.
                if (stop >= 1 && stop <= kStops) p.drawPixmap(cell.topLeft(), symbolPicture(symbolAtStop(reel, stop, row)));
            }
            if (reel > 1) {
                p.setPen(QPen(QColor(138, 106, 16), 1));
                const int x = kReels.left() + (reel - 1) * kCell;
                p.drawLine(x, kReels.top(), x, kReels.bottom());
            }
            // HELD marks are drawn only on free-spin steps, even if the record holds a reel on
            // another step.
            if (spin.held[reel - 1] && step.kind == HistoryStep::Kind::FreeSpin) {
                const QRect r(kReels.left() + (reel - 1) * kCell, kReels.top(), kCell, kReels.height());
                p.fillRect(r, QColor(255, 210, 74, 60));
                p.setPen(QPen(QColor(255, 180, 0), 3));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(1, 1, -2, -2));
                const QRect tag(r.left() + 8, r.bottom() - 16, kCell - 16, 14);
                p.fillRect(tag, QColor(176, 18, 44));
                p.setPen(QColor(255, 246, 216));
                p.setFont(sans(7, true));
                p.drawText(tag, Qt::AlignCenter, "HELD");
            }
        }
        // The winning lines over the reels, in their colours, each as far as its run goes on.
        for (const PaidLine& line : spin.paidlines) {
            // Line numbers outside 1..kLineCount are skipped rather than looked up.
            if (line.line < 1 || line.line > kLineCount) continue;
            const QColor colour = QColor::fromRgb(lineColour(line.line));
            QPainterPath path;
            // The path runs from 6 pixels left of the reels through the centre of the line's cell
            // on each reel, to 6 pixels past the right edge.
            path.moveTo(kReels.left() - 6, cellCentre(1, rowOf(line.line, 1)).y());
            for (int reel = 1; reel <= kReelCount; ++reel) path.lineTo(cellCentre(reel, rowOf(line.line, reel)));
            path.lineTo(kReels.right() + 6, cellCentre(kReelCount, rowOf(line.line, kReelCount)).y());
            p.setBrush(Qt::NoBrush);
            // A wider, half-transparent black stroke goes under the coloured one so the line
            // stands out on any symbol.
            p.setPen(QPen(QColor(0, 0, 0, 120), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
            p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
            // Boxes mark only the first count cells, the run that paid.
            for (int reel = 1; reel <= line.count && reel <= kReelCount; ++reel) {
                const QPoint c = cellCentre(reel, rowOf(line.line, reel));
                p.setPen(QPen(colour, 2));
                p.drawRect(QRect(c.x() - kCell / 2 + 2, c.y() - kCell / 2 + 2, kCell - 4, kCell - 4));
            }
        }
    }

    void row(QPainter& p, int& y, const QString& left, const QString& right, const QColor& colour = kText,
             const QColor& swatch = QColor()) {
        // Rows stop once y passes 34 pixels above the panel's foot. That keeps clear the rule at
        // bottom - 32 and the total beneath it.
        if (y > kPanel.bottom() - 34) return;
        int x = kPanel.left() + 10;
        if (swatch.isValid()) {
            p.fillRect(QRect(x, y + 4, 10, 10), swatch);
            x += 16;
        }
        p.setPen(colour);
        // When there is an amount, the left text stops 90 pixels short of the edge to leave an
        // 80-pixel right-aligned column.
        const int textRight = right.isEmpty() ? kPanel.right() - 10 : kPanel.right() - 90;
        p.drawText(QRect(x, y, textRight - x, 18), Qt::AlignLeft | Qt::AlignVCenter, left);
        if (!right.isEmpty()) p.drawText(QRect(kPanel.right() - 90, y, 80, 18), Qt::AlignRight | Qt::AlignVCenter, right);
        y += 18;
    }

    void panelFrame(QPainter& p) {
        p.setBrush(QColor(20, 12, 40, 220));
        p.setPen(QPen(QColor(212, 175, 55), 1.5));
        p.drawRoundedRect(kPanel, 8, 8);
    }

    void total(QPainter& p, const QString& label, const QString& amount, const QColor& colour) {
        p.setPen(QPen(QColor(138, 106, 16), 1));
        p.drawLine(kPanel.left() + 10, kPanel.bottom() - 32, kPanel.right() - 10, kPanel.bottom() - 32);
        p.setFont(comic(13));
        p.setPen(colour);
        p.drawText(QRect(kPanel.left() + 10, kPanel.bottom() - 30, kPanel.width() - 20, 26),
                   Qt::AlignLeft | Qt::AlignVCenter, label);
        p.drawText(QRect(kPanel.left() + 10, kPanel.bottom() - 30, kPanel.width() - 20, 26),
                   Qt::AlignRight | Qt::AlignVCenter, amount);
    }

    void panel(QPainter& p, const GameRecord& g, const HistoryStep& step) {
        panelFrame(p);
        int y = kPanel.top() + 8;
        p.setFont(sans(9));
        switch (step.kind) {
            case HistoryStep::Kind::PaidSpin:
            case HistoryStep::Kind::FreeSpin: {
                const SpinRecord& s = spinOf(g, step);
                // Up to seven lines are listed. An eighth is shown as itself rather than as "and 1
                // more", while ten lines show seven and then "and 3 more lines". row's own height
                // limit can still cut the list shorter.
                const int shown = 7;
                int n = 0;
                for (const PaidLine& l : s.paidlines) {
                    if (++n > shown && s.paidlines.size() > static_cast<std::size_t>(shown + 1)) {
                        row(p, y, QString("and %1 more lines").arg(s.paidlines.size() - shown), "", kDim);
                        break;
                    }
                    row(p, y, QString("Line %1   %2 x%3").arg(l.line).arg(symbolText(l.symbol)).arg(l.count),
                        coins(l.pay), kText, QColor::fromRgb(lineColour(l.line)));
                }
                // A scatter row appears when scatters paid or when two or more landed.
                if (s.scatterpay > 0 || s.scatters >= 2)
                    row(p, y, QString("SCATTER x%1").arg(s.scatters), coins(s.scatterpay), kPaleGold);
                if (step.kind == HistoryStep::Kind::FreeSpin)
                    row(p, y, "Multiplier", QString("x%1").arg(s.multiplier), s.multiplier > 1 ? kGold : kDim);
                if (s.paidlines.empty() && s.scatterpay == 0) row(p, y, "Nothing paid", "", kDim);
                // Three or more scatters start the feature on the paid spin, or bring the dice
                // again on a free spin.
                if (s.scatters >= 3)
                    row(p, y, step.kind == HistoryStep::Kind::PaidSpin ? "The free spins begin" : "The dice again", "", kGold);
                total(p, s.win > 0 ? "Win" : "No Win", s.win > 0 ? coins(s.win) : QString(), s.win > 0 ? kGold : kDim);
                break;
            }
            case HistoryStep::Kind::Dice: {
                const DiceRecord& d = g.feature->throws[step.index];
                const int size = 38;
                // Six 38-pixel dice with 4-pixel gaps take 252 pixels. Inside the 272-pixel panel
                // they start 10 pixels in.
                const int left = kPanel.left() + (kPanel.width() - 6 * (size + 4)) / 2;
                for (int i = 0; i < 6; ++i) {
                    // Faces use the same picture numbering as the game's dice view: face plus 8.
                    const QPixmap face = art::die(8 + d.faces[i]);
                    p.drawPixmap(QRect(left + i * (size + 4), y + 10, size, size), face);
                }
                y += 60;
                p.setFont(sans(9));
                row(p, y, "Faces", QString("%1 %2 %3 %4 %5 %6")
                                       .arg(d.faces[0]).arg(d.faces[1]).arg(d.faces[2])
                                       .arg(d.faces[3]).arg(d.faces[4]).arg(d.faces[5]));
                if (d.after == 0) {
                    row(p, y, QString("%1 free spins").arg(d.total()), "", kPaleGold);
                } else {
                    // A throw after a free spin is the retrigger, and it grants its total plus one
                    // more spin.
                    row(p, y, QString("Three SCATTERs in free spin %1").arg(d.after), "", kPaleGold);
                    row(p, y, QString("%1 more free spins").arg(d.total() + 1), "", kPaleGold);
                }
                total(p, "Total", QString::number(d.total()), kGold);
                break;
            }
            case HistoryStep::Kind::Gamble: {
                const GambleRecord& gb = *g.gamble;
                row(p, y, "At risk when opened", coins(gb.risked));
                // Index -1 is the gamble that was opened with no card drawn.
                if (step.index < 0) {
                    row(p, y, "No card drawn", "", kDim);
                    if (gb.collected) total(p, "Collected", coins(*gb.collected), kGold);
                    else total(p, "Open", coins(gb.risked), kPaleGold);
                    break;
                }
                const GuessRecord& q = gb.guesses[step.index];
                const QRect cardRect(kPanel.left() + 12, y + 4, 66, 101);
                p.drawPixmap(cardRect, art::card(static_cast<int>(q.card)));
                p.setFont(sans(9));
                const int textLeft = cardRect.right() + 10;
                auto line = [&](int dy, const QString& text, const QColor& c, const QFont& f) {
                    p.setFont(f);
                    p.setPen(c);
                    p.drawText(QRect(textLeft, y + dy, kPanel.right() - 10 - textLeft, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
                };
                line(4, cardWords(q.card), kText, sans(9));
                line(24, "Guess " + guessWords(q.guess), kText, sans(9, true));
                line(46, q.won ? "WON" : "LOST", q.won ? kWon : kLost, comic(14));
                line(72, "At risk after " + coins(q.atrisk), kText, sans(9));
                // Only the last card shows how the gamble ended. Earlier cards show their place,
                // so card 1 of 3 reads "Next card 2 of 3".
                const bool last = step.index + 1 == static_cast<int>(gb.guesses.size());
                if (last && gb.collected) {
                    // lost() decides between the loss, measured by amountLost, and the collected
                    // amount.
                    if (gb.lost()) total(p, "Lost", coins(amountLost(gb)), kLost);
                    else total(p, "Collected", coins(*gb.collected), kGold);
                } else if (last) {
                    total(p, "Still at risk", coins(q.atrisk), kPaleGold);
                } else {
                    total(p, "Next card", QString("%1 of %2").arg(step.index + 2).arg(gb.guesses.size()), kDim);
                }
                break;
            }
        }
    }

    void summary(QPainter& p, const GameRecord& g) {
        p.setBrush(QColor(20, 12, 40, 200));
        p.setPen(QPen(QColor(138, 106, 16), 1));
        p.drawRoundedRect(kSummary, 6, 6);
        p.setFont(sans(9));
        int y = kSummary.top() + 2;
        auto line = [&](const QString& text, const QColor& c) {
            p.setPen(c);
            p.drawText(QRect(kSummary.left() + 10, y, kSummary.width() - 20, 18), Qt::AlignLeft | Qt::AlignVCenter, text);
            y += 18;
        };
        // The summary covers the whole game in three lines, whatever the step on show.
        QString spin = "Paid spin: " + (g.spin.win > 0 ? "won " + coins(g.spin.win) : QString("no win"));
        line(spin, kText);
        if (g.feature) {
            const FeatureRecord& f = *g.feature;
            QStringList dice;
            for (const DiceRecord& d : f.throws)
                dice << (d.after == 0 ? QString::number(d.total())
                                      : QString("%1 + 1 at free spin %2").arg(d.total()).arg(d.after));
            line(QString("Feature: dice %1; %2 free spins; total %3; %4")
                     .arg(dice.isEmpty() ? QString("not thrown") : dice.join(", "))
                     .arg(f.spins.size())
                     .arg(coins(f.total))
                     .arg(f.taken.empty() ? QString("not taken") : "taken " + when(f.taken)),
                 kPaleGold);
        } else {
            line("No feature", kDim);
        }
        if (g.gamble) {
            const GambleRecord& gb = *g.gamble;
            // A gamble with nothing collected is still open. Otherwise it is either lost, measured
            // by amountLost, or collected.
            QString end = !gb.collected ? QString("still open")
                          : gb.lost()   ? "lost " + coins(amountLost(gb))
                                        : "collected " + coins(*gb.collected);
            line(QString("Gamble: %1 at risk, %2 card%3, %4")
                     .arg(coins(gb.risked))
                     .arg(gb.guesses.size())
                     .arg(gb.guesses.size() == 1 ? "" : "s")
                     .arg(end),
                 kPaleGold);
        } else {
            line("No gamble", kDim);
        }
    }

    HistoryWindow* w_;
    std::array<QPixmap, kSymbolCount> symbols_;
};

// ---------------------------------------------------------------------------------------------

namespace {

// Buttons never take focus, so the page keeps it and the arrow keys keep browsing.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setFont(comic(9.75, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);  // the arrow keys go through the games, not the buttons
    return b;
}

}  // namespace

HistoryWindow::HistoryWindow(GameHistory history, const QString& playerName, QWidget* parent)
    : QDialog(parent), history_(std::move(history)), playerName_(playerName) {
    // The dialog deletes itself when closed and keeps one fixed size, since the whole plan is in
    // pixels.
    setObjectName("kivrahistory");
    setWindowTitle("Kivra  Game History");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    page_ = new HistoryPage(this);
    btnstepback = button(this, "btnstepback", "< Step", QRect(kReels.left(), kStepRow, 90, 26));
    btnstepon = button(this, "btnstepon", "Step >", QRect(kReels.right() - 89, kStepRow, 90, 26));
    btnprevious = button(this, "btnprevious", "< Previous", QRect(20, kFootRow, 130, 28));
    btnclosehistory = button(this, "btnclosehistory", "Close History", QRect((kWidth - 160) / 2, kFootRow, 160, 28));
    btnnext = button(this, "btnnext", "Next >", QRect(kWidth - 150, kFootRow, 130, 28));
    // The pages run from the newest game, "Game 1", to the oldest: Next goes back in time.
    connect(btnprevious, &QPushButton::clicked, this, [this] { showGame(game_ - 1); });
    connect(btnnext, &QPushButton::clicked, this, [this] { showGame(game_ + 1); });
    connect(btnstepback, &QPushButton::clicked, this, [this] { showStep(step_ - 1); });
    connect(btnstepon, &QPushButton::clicked, this, [this] { showStep(step_ + 1); });
    connect(btnclosehistory, &QPushButton::clicked, this, &QDialog::close);
    // Starts at the newest game. showGame also copes with an empty history.
    showGame(0);
    page_->setFocus();
}

QRect HistoryWindow::reelCell(int reel, Row row) {
    // The row's integer value counts cells down from the top. Reel 3 with row value 1 gives (144,
    // 182, 60, 60).
    return {kReels.left() + (reel - 1) * kCell, kReels.top() + static_cast<int>(row) * kCell, kCell, kCell};
}

const GameRecord* HistoryWindow::currentGame() const {
    // Out-of-range indexes, including any index into an empty history, give null instead of
    // touching the vector.
    if (game_ < 0 || game_ >= gameCount()) return nullptr;
    return &history_.games[static_cast<std::size_t>(game_)];
}

const HistoryStep* HistoryWindow::currentStep() const {
    if (step_ < 0 || step_ >= stepCount()) return nullptr;
    return &steps_[static_cast<std::size_t>(step_)];
}

QString HistoryWindow::gameCaption() const {
    // With no games there is no count to show, so the player's name stands in the caption.
    if (gameCount() == 0) return playerName_.isEmpty() ? QString() : playerName_;
    return QString("Game %1 of %2").arg(game_ + 1).arg(gameCount());
}

QString HistoryWindow::stepCaption() const {
    const GameRecord* g = currentGame();
    const HistoryStep* s = currentStep();
    if (!g || !s) return {};
    // The step count is added only when the game has more than one step.
    const QString of = stepCount() > 1 ? QString("   (step %1 of %2)").arg(step_ + 1).arg(stepCount()) : QString();
    switch (s->kind) {
        case HistoryStep::Kind::PaidSpin: return "Paid spin" + of;
        case HistoryStep::Kind::Dice:
            return (g->feature->throws[s->index].after == 0 ? QString("The dice") : QString("The dice again")) + of;
        case HistoryStep::Kind::FreeSpin:
            return QString("Free spin %1 of %2").arg(s->index + 1).arg(g->feature->spins.size()) + of;
        case HistoryStep::Kind::Gamble:
            if (s->index < 0) return "Gamble" + of;
            return QString("Gamble: card %1 of %2").arg(s->index + 1).arg(g->gamble->guesses.size()) + of;
    }
    return {};
}

void HistoryWindow::showGame(int index) {
    // With no games, everything is reset and the page redrawn whatever index was asked for, so the
    // page shows its empty message.
    if (gameCount() == 0) {
        game_ = 0;
        steps_.clear();
        step_ = 0;
        refresh();
        return;
    }
    // Indexes past either end are ignored, so pressing Previous or Next at the ends does nothing.
    if (index < 0 || index >= gameCount()) return;
    game_ = index;
    // The steps are rebuilt for the new game, and each game opens at its paid spin.
    steps_ = historySteps(*currentGame());
    step_ = 0;
    refresh();
}

void HistoryWindow::showStep(int index) {
    // End on an empty step list asks for -1, which this check ignores.
    if (index < 0 || index >= stepCount()) return;
    step_ = index;
    refresh();
}

void HistoryWindow::refresh() {
    // The buttons are enabled only where a move would succeed. The step buttons are hidden when a
    // game has a single step.
    btnprevious->setEnabled(game_ > 0);
    btnnext->setEnabled(game_ + 1 < gameCount());
    btnstepback->setEnabled(step_ > 0);
    btnstepon->setEnabled(step_ + 1 < stepCount());
    btnstepback->setVisible(stepCount() > 1);
    btnstepon->setVisible(stepCount() > 1);
    page_->update();
}

void HistoryWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        // Left and Right move between games, and Up, Down, Home and End move between the steps of
        // the game on show. Any other key goes to QDialog, so Escape still closes.
        case Qt::Key_Left: showGame(game_ - 1); return;   // newer
        case Qt::Key_Right: showGame(game_ + 1); return;  // older
        case Qt::Key_Up: showStep(step_ - 1); return;
        case Qt::Key_Down: showStep(step_ + 1); return;
        case Qt::Key_Home: showStep(0); return;
        case Qt::Key_End: showStep(stepCount() - 1); return;
        default: QDialog::keyPressEvent(event);
    }
}

void HistoryWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A vertical gradient and two gold frames make up the dialog's background, and the page paints
    // over it as a child.
    QLinearGradient felt(0, 0, 0, kHeight);
    felt.setColorAt(0, QColor(42, 29, 72));
    felt.setColorAt(1, QColor(18, 12, 34));
    p.fillRect(rect(), felt);
    p.setPen(QPen(QColor(212, 175, 55), 2));
    p.drawRect(rect().adjusted(3, 3, -4, -4));
    p.setPen(QPen(QColor(138, 106, 16), 1));
    p.drawRect(rect().adjusted(7, 7, -8, -8));
}

}  // namespace kivra
