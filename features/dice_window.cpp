// The dice bonus on screen.
#include <QLabel>

#include "core/kivra_window.h"
#include "features/dice_bonus.h"

namespace kivra {

// The dice list holds the eight tumbling pictures at 1..8 and face f at 8 + f, which is how a
// landed face is drawn below.
void Kivra::loadDicePictures() {
    for (int i = 1; i <= 8; ++i) dice[i] = artPixmap(QStringLiteral("die_tumble_%1").arg(i));
    for (int f = 1; f <= 6; ++f) dice[8 + f] = artPixmap(QStringLiteral("die_face_%1").arg(f));
}

void Kivra::tmrdice_Timer() {
    pannomoney->hide();                                                  // 1
    Timerrespin->stop();
    Timerwincounter->stop();
    // The dice state in st_ advances before anything is drawn; the returned step alone picks the
    // picture and the place.
    const DiceTick tick = diceTick(st_, platform_.random());             // 2
    freedice->show();                                                    // 3
    const DiePathStep& path = diePathStep(tick.step);                    // 4
    freedice->setPicture(dice[path.picture], path.picture);
    freedice->move(px(path.left), px(path.top));
    if (path.click) PlaySoundBuffer(Sound::clicksound);
    // Steps 1 to 7 only move the tumbling die; step 8 lands one and shows its face in its own
    // slot.
    if (tick.step < 8) return;
    PlaySoundBuffer(Sound::diesound6);
    dicepick[tick.die]->setPicture(dice[tick.face + 8], tick.face + 8);  // 6
    dicepick[tick.die]->show();
    // Indexed by face 1..6; entry 0 only fills the slot so the face indexes directly.
    static constexpr Sound kFaceSounds[7] = {Sound::diesound1, Sound::diesound1, Sound::diesound2, Sound::diesound3,
                                             Sound::diesound4, Sound::diesound5, Sound::diesound6};
    PlaySoundBuffer(kFaceSounds[tick.face]);
    // The running sum of the faces landed so far, without the one that the award adds.
    const QString awarded = QStringLiteral(" Freespins Awarded =   ") + QString::number(tick.total);  // 7
    spinsleft->show();
    spinsleft->move(px(5500), spinsleft->y());
    spinsleft->setText(awarded);
    // Only after the sixth die: the tumbling die goes, the dice timer stops and the game is saved
    // before the award text gives way to the spins still to play.
    if (!tick.finished) return;                                          // 8
    freedice->hide();
    tmrdice->stop();
    platform_.doEvents();
    spinsleft->setText(awarded);
    autosave();
    platform_.pause(3000);
    spinsleft->move(px(3000), spinsleft->y());
    spinsleft->setText(QStringLiteral(" Freespins Remaining =   ") +
                       QString::number(st_.freespinsawarded - st_.freespinsplayed));
    // The faces are cleared so the next throw's total starts from zero.
    for (int i = 1; i <= 6; ++i) {
        st_.dicevalue[i] = 0;
        dicepick[i]->hide();
    }
    // Restarting the respin timer resumes the free spins after the dice.
    Timerrespin->start();
    platform_.doEvents();
    PlaySoundBuffer(Sound::freespinloopsound, true);
}

}  // namespace kivra
