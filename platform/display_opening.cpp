// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_opening.h"

#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace kivra {

namespace {

// From construction until opened(), every Qt log message goes to holdMessage, which stores it in a
// mutex-guarded list instead of printing it. A fatal message instead ends the process at once with
// status 1 through _exit, after one line on stderr: the no-display line when neither DISPLAY nor
// WAYLAND_DISPLAY is set or any held or current message mentions "display", otherwise the first
// line of Qt's own message. opened(), which the destructor also calls, puts back the previous
// handler and replays the held messages to it in order.
struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler previous = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::lock_guard<std::mutex> lock(heldMutex);
    if (type == QtFatalMsg) {
        // Qt cannot go on: say why in the game's one line, unless what failed was plainly not the
        // display (no platform plugin at all, with a display at hand).
        bool aboutDisplay = std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
        // Any earlier held message that mentions a display also counts, since Qt may explain the
        // failure before the fatal message itself.
        for (const HeldMessage& m : held) aboutDisplay = aboutDisplay || m.text.contains("display", Qt::CaseInsensitive);
        aboutDisplay = aboutDisplay || text.contains("display", Qt::CaseInsensitive);
        const std::string line = aboutDisplay
                                     ? DisplayOpening::noDisplayLine()
                                     : "kivra: the desktop could not be opened: " +
                                           text.section('\n', 0, 0).trimmed().toStdString() + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        ::_exit(1);  // nothing has been read or written yet: there is nothing to put away
    }
    held.push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                    context.function ? context.function : "", context.line, text});
}

}  // namespace

std::string DisplayOpening::noDisplayLine() {
    auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        // An empty value is reported as not set, so DISPLAY set to nothing reads "DISPLAY is not
        // set".
        return value && *value ? std::string(variable) + "=" + value : std::string(variable) + " is not set";
    };
    return "kivra: no display could be opened (" + named("DISPLAY") + ", " + named("WAYLAND_DISPLAY") +
           "): the game needs a desktop to show its window\n";
}

DisplayOpening::DisplayOpening() { previous = qInstallMessageHandler(holdMessage); }

DisplayOpening::~DisplayOpening() { opened(); }

void DisplayOpening::opened() {
    // holding_ makes a second call do nothing, such as the destructor's after an explicit
    // opened().
    if (!holding_) return;
    holding_ = false;
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> messages;
    {
        std::lock_guard<std::mutex> lock(heldMutex);
        // The list is swapped out under the lock, so the replay below runs without holding the
        // mutex.
        messages.swap(held);
    }
    for (const HeldMessage& m : messages) {
        // Empty strings become null pointers again, undoing how holdMessage stored null context
        // fields.
        const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                         m.function.empty() ? nullptr : m.function.c_str(),
                                         m.category.empty() ? nullptr : m.category.c_str());
        // When previous is null, the held messages are not passed on.
        if (previous) previous(m.type, context, m.text);
    }
}

}  // namespace kivra
