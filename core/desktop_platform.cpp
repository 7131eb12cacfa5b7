/*
 * Supplies the game's platform services on a Qt desktop. Pausing paints pending updates and syncs
 * with the display before sleeping, doEvents runs the event loop once, and message boxes translate
 * the game's icons, buttons and answers to QMessageBox. Sound playback and screen-size changes do
 * nothing here. registerGameFonts loads bundled fonts and maps the family names the game asks for
 * onto them.
 */
#include "core/desktop_platform.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <thread>

namespace kivra {

struct DesktopPlatform::Sound {};

// Each platform seeds its random source from entropy and starts its clock at construction.
DesktopPlatform::DesktopPlatform() : rng_(Xoshiro256::fromEntropy()) { clock_.start(); }
DesktopPlatform::~DesktopPlatform() = default;

void DesktopPlatform::pause(int ms) {
    // Paint what moved and hand it to the display before the thread sleeps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QGuiApplication::sync();
    // A zero or negative pause still paints and syncs but does not sleep.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void DesktopPlatform::doEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void DesktopPlatform::playSound(const SoundBuffer&, bool) {}

MsgResult DesktopPlatform::messageBox(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                                      MsgButtons buttons, MsgResult defaultButton) {
    QString shown = text;
    // The game's texts break lines with '\r', as in the autoplay notice, and the box needs '\n'.
    shown.replace('\r', '\n');
    QMessageBox box(icon == MsgIcon::Critical ? QMessageBox::Critical : QMessageBox::Information, title, shown,
                    buttons == MsgButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, parent);
    if (buttons == MsgButtons::YesNo)
        box.setDefaultButton(defaultButton == MsgResult::Yes ? QMessageBox::Yes : QMessageBox::No);
    const int answer = box.exec();
    // An Ok box always reports Ok, whatever closed it.
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    return answer == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

int DesktopPlatform::logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen this reports 0.
    return screen ? qRound(screen->logicalDotsPerInchX()) : 0;
}

void DesktopPlatform::changeScreenSize(int, int) {}
void DesktopPlatform::restoreScreenSize() {}

void registerGameFonts() {
    for (const char* file : {"ComicNeue-Regular.otf", "ComicNeue-Bold.otf", "LiberationSerif-Regular.ttf",
                             "LiberationSerif-Bold.ttf", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + file);
    // These substitutions let widgets that name the original families render with the bundled
    // fonts.
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

}  // namespace kivra
