// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/x11_client.h"

#include <dlfcn.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>

namespace kivra::test {

// The few Xlib calls the tests make, looked up in the library.
struct X11Client::Xlib {
    // Null when dlopen failed; the destructor unloads only a loaded library.
    void* library = nullptr;
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    Status (*sendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*freeData)(void*) = nullptr;
    int (*getInputFocus)(Display*, Window*, int*) = nullptr;
    int (*setInputFocus)(Display*, Window, int, Time) = nullptr;

    // Looks the name up in the loaded library and casts it to the pointer's own type; false when
    // the symbol is missing.
    template <class F>
    bool find(F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(library, name));
        return f != nullptr;
    }
};

// Each failing step sets failure_ and returns with display_ still null, so every later call gives
// its empty result.
X11Client::X11Client(const QString& display) {
    x_ = new Xlib;
    x_->library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x_->library) {
        failure_ = "libX11.so.6 cannot be loaded";
        return;
    }
    // The && chain stops at the first missing symbol.
    const bool found = x_->find(x_->openDisplay, "XOpenDisplay") && x_->find(x_->closeDisplay, "XCloseDisplay") &&
                       x_->find(x_->internAtom, "XInternAtom") && x_->find(x_->sendEvent, "XSendEvent") &&
                       x_->find(x_->flush, "XFlush") && x_->find(x_->sync, "XSync") &&
                       x_->find(x_->getWindowProperty, "XGetWindowProperty") && x_->find(x_->freeData, "XFree") &&
                       x_->find(x_->getInputFocus, "XGetInputFocus") && x_->find(x_->setInputFocus, "XSetInputFocus");
    if (!found) {
        failure_ = "libX11.so.6 lacks a call the tests make";
        return;
    }
    display_ = x_->openDisplay(display.toLocal8Bit().constData());
    if (!display_) failure_ = "the display " + display.toStdString() + " cannot be opened";
}

// The display is closed before the library is unloaded, since XCloseDisplay lives in that library.
X11Client::~X11Client() {
    if (display_) x_->closeDisplay(static_cast<Display*>(display_));
    if (x_->library) dlclose(x_->library);
    delete x_;
}

// The result only says whether the event was sent, not whether the window closed.
bool X11Client::askToClose(unsigned long window) {
    if (!display_) return false;
    auto* d = static_cast<Display*>(display_);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = x_->internAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(x_->internAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool sent = x_->sendEvent(d, window, False, NoEventMask, &e) != 0;
    // XSync waits until the server has handled the event, so it is delivered before the test goes
    // on.
    x_->sync(d, False);
    return sent;
}

namespace {

// Reads the whole property from offset 0 without deleting it, asking for up to 1 << 24 four-byte
// units. Nothing comes back without a display or when the call fails; an empty result also comes
// back when the property is missing (type None) or its format is not the one asked for.
template <class Item, class Lib>
std::optional<std::vector<Item>> property(Lib* x, void* display, unsigned long window, const char* name, int format) {
    if (!display) return std::nullopt;
    auto* d = static_cast<Display*>(display);
    Atom type = 0;
    int gotFormat = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (x->getWindowProperty(d, window, x->internAtom(d, name, False), 0, 1 << 24, False, AnyPropertyType, &type,
                             &gotFormat, &items, &after, &data) != Success)
        return std::nullopt;
    std::optional<std::vector<Item>> out;
    if (type != None && gotFormat == format) {
        // Xlib hands 32-bit items back as longs.
        const Item* first = reinterpret_cast<const Item*>(data);
        out = std::vector<Item>(first, first + items);
    }
    // The buffer Xlib handed back is freed on every path after a successful read.
    if (data) x->freeData(data);
    return out;
}

}  // namespace

// Format 8: each item is one byte, copied into the QByteArray.
std::optional<QByteArray> X11Client::textProperty(unsigned long window, const char* name) {
    const auto bytes = property<char>(x_, display_, window, name, 8);
    if (!bytes) return std::nullopt;
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

// Format 32: the items are read as unsigned longs, as Xlib hands them back.
std::optional<std::vector<unsigned long>> X11Client::numbersProperty(unsigned long window, const char* name) {
    return property<unsigned long>(x_, display_, window, name, 32);
}

// 0 without a display; the revert state is read and dropped.
unsigned long X11Client::focus() {
    if (!display_) return 0;
    Window w = 0;
    int revert = 0;
    x_->getInputFocus(static_cast<Display*>(display_), &w, &revert);
    return w;
}

// The focus goes to None, and the sync makes the change take effect before the call returns.
void X11Client::dropFocus() {
    if (!display_) return;
    x_->setInputFocus(static_cast<Display*>(display_), None, RevertToNone, CurrentTime);
    x_->sync(static_cast<Display*>(display_), False);
}

}  // namespace kivra::test
