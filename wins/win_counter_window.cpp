// The win counter on screen.
#include <QLabel>

#include "core/kivra_window.h"
#include "wins/win_counter.h"

namespace kivra {

void Kivra::Timerwincounter_Timer() {
    // Pending events may stop the timer, so it is checked again afterwards before ticking.
    platform_.doEvents();
    if (!Timerwincounter->isActive()) return;  // stopped by what ran meanwhile
    const CounterTick tick = winCounterTick(st_, sv_);
    switch (tick.kind) {
        case CounterTick::Counting:
            LABWIN->setText(QString::number(tick.shown));
            lblwin->setText(dollars(tick.shown));
            break;
        // Only the final tick refreshes the credit meters and stops the timer; counting ticks just
        // update the win meters.
        case CounterTick::Complete:
            LABWIN->setText(QString::number(tick.shown));
            lblwin->setText(dollars(tick.shown));
            refreshCreditMeters();
            Timerwincounter->stop();
            break;
        // The meters show st_.featurewin read from state, alongside the spin's own win.
        case CounterTick::FreeSpinWait:
            LABWIN->setText(QString::number(st_.featurewin));
            lblwin->setText(dollars(st_.featurewin));
            Lblcurrentwin->setText(QString::number(st_.spinwin));
            break;
        // The next free spin starts only after takewin is disabled and pending events are
        // processed.
        case CounterTick::FreeSpinWaitOver:
            LABWIN->setText(QString::number(st_.featurewin));
            lblwin->setText(dollars(st_.featurewin));
            Timerwincounter->stop();
            Lblcurrentwin->setText(QString::number(st_.spinwin));
            takewin->setEnabled(false);
            platform_.doEvents();
            Timerrespin->start();
            break;
    }
}

}  // namespace kivra
