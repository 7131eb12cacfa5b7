// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop_platform.h"

#include "core/fonts.h"
#include "platform/message_box.h"
#include "platform/sdl_sound.h"

#include <QApplication>
#include <QResource>
#include <QLocale>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef KIVRA_HAVE_XRANDR
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>
#endif

namespace kivra {

struct DesktopPlatform::Output {
    SdlSoundOutput output;
};

// The display mode the game replaced, so that exactly that mode is put back.
struct DesktopPlatform::ReplacedMode {
    unsigned long crtc = 0;
    unsigned long mode = 0;
    int x = 0, y = 0;
    unsigned short rotation = 0;
    std::vector<unsigned long> outputs;
};

namespace {

// The game's one generator: seeded from the operating system's entropy, or from KIVRA_SEED (a
// whole number) when it is set, so that a session can be replayed draw for draw when looking into
// a fault. Anything else in KIVRA_SEED is ignored.
Xoshiro256 initialGenerator() {
    const char* text = std::getenv("KIVRA_SEED");
    if (text && *text >= '0' && *text <= '9') {
        errno = 0;
        char* end = nullptr;
        const unsigned long long seed = std::strtoull(text, &end, 10);
        if (errno == 0 && end && *end == '\0') return Xoshiro256(seed);
    }
    return Xoshiro256::fromEntropy();
}

}  // namespace

DesktopPlatform::DesktopPlatform() : rng_(initialGenerator()) {}
DesktopPlatform::~DesktopPlatform() {
    delete notice_.data();  // one still showing as the game ends
    restoreScreenSize();
}

DesktopPlatform::Output& DesktopPlatform::soundOutput() {
    if (!output_) {
        output_ = std::make_unique<Output>();
        if (!output_->output.available()) std::fputs("kivra: no sound device, playing silently\n", stderr);
    }
    return *output_;
}

const DesktopPlatform::SoundImage& DesktopPlatform::soundImage(Sound sound) {
    SoundImage& image = sounds_[static_cast<std::size_t>(resourceNumber(sound) - 100)];
    if (image.data == nullptr) {
        // The sounds are part of the program, in the device's format, stored uncompressed to be
        // played where they lie. A resource that cannot be read so stays silent.
        const QResource resource(QStringLiteral(":/sounds/device/RESOURCE_ID_%1.wav").arg(resourceNumber(sound)));
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
            image.data = resource.data();
            image.size = static_cast<std::size_t>(resource.size());
        }
    }
    return image;
}

void DesktopPlatform::loadSounds() {
    // Opening the device and finding every sound: nothing needs converting before it plays.
    soundOutput();
    for (const SoundFormat& f : kSoundCatalogue) soundImage(f.sound);
}

void DesktopPlatform::playSound(Sound sound, bool loop) {
    const SoundImage& image = soundImage(sound);
    if (image.size == 0) return;
    soundOutput().output.playLasting(image.data, image.size, loop);
}

MsgResult DesktopPlatform::message(const std::string& title, const std::string& text, MsgIcon icon,
                                   MsgButtons buttons, MsgResult defaultButton) {
    const auto box = makeMessageBox(title, text, icon, buttons, defaultButton, messageOwner());
    const QMessageBox::StandardButton answer = waitForAnswer(*box);
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    return answer == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

void DesktopPlatform::notify(const std::string& title, const std::string& text, MsgIcon icon) {
    if (notice_) notice_->close();
    QMessageBox* box = makeMessageBox(title, text, icon, MsgButtons::Ok, MsgResult::Ok, noticeOwner()).release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    notice_ = box;
    box->show();
}

void DesktopPlatform::letSoundFinish(std::chrono::milliseconds limit) {
    if (output_) output_->output.finish(limit);
}

char32_t DesktopPlatform::decimalSeparator() const {
    const QString sep = QLocale::system().decimalPoint();
    return sep.isEmpty() ? U'.' : sep.at(0).unicode();
}

int DesktopPlatform::logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchX()) : 0;
}

#ifdef KIVRA_HAVE_XRANDR
namespace {

Display* x11Display() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;  // Wayland and the rest
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// X errors during a mode change are answered by leaving the display as it is, never by ending the
// game (the default handler exits).
int ignoreXError(Display*, XErrorEvent*) { return 0; }

class XErrorGuard {
public:
    explicit XErrorGuard(Display* d) : d_(d), old_(XSetErrorHandler(ignoreXError)) {}
    ~XErrorGuard() {
        XSync(d_, False);
        XSetErrorHandler(old_);
    }

private:
    Display* d_;
    int (*old_)(Display*, XErrorEvent*);
};

}  // namespace

void DesktopPlatform::changeScreenSize(int width, int height) {
    Display* d = x11Display();
    if (!d) return;
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(d, &eventBase, &errorBase)) return;
    XErrorGuard guard(d);
    const Window root = DefaultRootWindow(d);
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, root);
    if (!res) return;
    RROutput output = XRRGetOutputPrimary(d, root);
    XRROutputInfo* out = output ? XRRGetOutputInfo(d, res, output) : nullptr;
    for (int i = 0; (!out || !out->crtc) && i < res->noutput; ++i) {
        if (out) XRRFreeOutputInfo(out);
        output = res->outputs[i];
        out = XRRGetOutputInfo(d, res, output);
    }
    if (out && out->crtc) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, res, out->crtc);
        RRMode wanted = 0;
        for (int m = 0; m < out->nmode && !wanted; ++m)
            for (int k = 0; k < res->nmode; ++k)
                if (res->modes[k].id == out->modes[m] && static_cast<int>(res->modes[k].width) == width &&
                    static_cast<int>(res->modes[k].height) == height)
                    wanted = res->modes[k].id;
        if (crtc && wanted && wanted != crtc->mode) {
            if (!replaced_) {
                replaced_ = std::make_unique<ReplacedMode>();
                replaced_->crtc = out->crtc;
                replaced_->mode = crtc->mode;
                replaced_->x = crtc->x;
                replaced_->y = crtc->y;
                replaced_->rotation = crtc->rotation;
                replaced_->outputs.assign(crtc->outputs, crtc->outputs + crtc->noutput);
            }
            std::vector<RROutput> outputs(crtc->outputs, crtc->outputs + crtc->noutput);
            if (XRRSetCrtcConfig(d, res, out->crtc, CurrentTime, crtc->x, crtc->y, wanted, crtc->rotation,
                                 outputs.data(), static_cast<int>(outputs.size())) != RRSetConfigSuccess &&
                replaced_ && replaced_->mode == crtc->mode) {
                replaced_.reset();  // nothing was replaced after all
            }
        }
        if (crtc) XRRFreeCrtcInfo(crtc);
    }
    if (out) XRRFreeOutputInfo(out);
    XRRFreeScreenResources(res);
}

void DesktopPlatform::restoreScreenSize() {
    if (!replaced_) return;  // we replaced no mode: there is nothing to put back
    Display* d = x11Display();
    if (!d) return;
    {
        XErrorGuard guard(d);
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, DefaultRootWindow(d));
        if (res) {
            std::vector<RROutput> outputs(replaced_->outputs.begin(), replaced_->outputs.end());
            XRRSetCrtcConfig(d, res, replaced_->crtc, CurrentTime, replaced_->x, replaced_->y, replaced_->mode,
                             replaced_->rotation, outputs.data(), static_cast<int>(outputs.size()));
            XRRFreeScreenResources(res);
        }
    }
    replaced_.reset();
}
#else
void DesktopPlatform::changeScreenSize(int, int) {}
void DesktopPlatform::restoreScreenSize() {}
#endif

#ifdef KIVRA_HAVE_XRANDR
namespace {

// On X11 a task bar ties a window to its launcher entry by the window's class, or by the desktop
// file it names; Qt gives the window the application's name ("kivraslot") as its class and names
// no desktop file. Every window of the game is named after its launcher entry as it is made,
// before it is shown.
class LauncherNameOnX11 : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::PlatformSurface ||
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() != QPlatformSurfaceEvent::SurfaceCreated)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        Display* d = x11Display();
        if (!window || !d) return false;
        const QByteArray name = QGuiApplication::desktopFileName().toUtf8();
        const auto id = static_cast<Window>(window->winId());
        // Instance and class, each ended by a zero.
        const QByteArray wmClass = name + '\0' + name + '\0';
        XChangeProperty(d, id, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(wmClass.constData()), static_cast<int>(wmClass.size()));
        const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
        for (const char* property : {"_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"})
            XChangeProperty(d, id, XInternAtom(d, property, False), utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(name.constData()), static_cast<int>(name.size()));
        XFlush(d);
        return false;
    }
};

}  // namespace
#endif

bool bringWindowForward(QWindow* window) {
#ifdef KIVRA_HAVE_XRANDR
    Display* d = x11Display();
    if (!d || !window) return false;
    const auto id = static_cast<Window>(window->winId());
    const Window root = DefaultRootWindow(d);
    XRaiseWindow(d, id);
    // A window manager is asked as a pager asks it (the request comes from the player, who started
    // the game again), so that it does not take it for a program stealing the focus ...
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = id;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    // ... and without one the keyboard is given to the window directly.
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool managed = XGetWindowProperty(d, root, XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                                            XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
                         items > 0;
    if (data) XFree(data);
    if (!managed) XSetInputFocus(d, id, RevertToParent, CurrentTime);
    XFlush(d);
    return true;
#else
    (void)window;
    return false;
#endif
}

void nameTheProgram() {
    QCoreApplication::setOrganizationName("kivraslot");
    QCoreApplication::setApplicationName("kivraslot");
    QGuiApplication::setDesktopFileName("kivra");
#ifdef KIVRA_HAVE_XRANDR
    static LauncherNameOnX11* naming = nullptr;
    if (!naming && qApp && x11Display()) {
        naming = new LauncherNameOnX11(qApp);
        qApp->installEventFilter(naming);
    }
#endif
}

void registerGameFonts() {
    for (std::string_view file : kEmbeddedFontFiles) {
        // Stored uncompressed, a font is read where it lies in the program, page by page as
        // glyphs are needed, rather than copied whole into memory.
        const QString path = QStringLiteral(":/fonts/") + QLatin1String(file.data(), file.size());
        const QResource resource(path);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
        else
            QFontDatabase::addApplicationFont(path);
    }
    for (const FontSubstitute& f : kFontSubstitutes)
        QFont::insertSubstitution(QLatin1String(f.family.data(), f.family.size()),
                                  QLatin1String(f.substitute.data(), f.substitute.size()));
}

}  // namespace kivra
