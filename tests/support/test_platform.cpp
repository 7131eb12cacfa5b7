// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_platform.h"

#include <QApplication>

#include "platform/message_box.h"

namespace kivra::test {

// The store is opened at once, so store() works as soon as the platform exists; dir_ is declared
// before store_ and history_, so the temporary folder is made first.
TestPlatform::TestPlatform() { reopenStore(); }
TestPlatform::~TestPlatform() = default;

QString TestPlatform::storeFile() const { return dir_.filePath("kivraslot.conf"); }

void TestPlatform::reopenStore() {
    // The old store is destroyed before the new one reads the same file, as the next run of the
    // game would find it.
    store_.reset();
    store_ = std::make_unique<QSettingsStore>(storeFile());
}

MsgResult TestPlatform::message(const std::string& title, const std::string& text, MsgIcon icon,
                                MsgButtons buttons, MsgResult defaultButton) {
    // Every message is recorded first, whether or not it is also shown, hooked or answered.
    boxes.push_back({title, text, icon, buttons, defaultButton});
    if (onShownBox) show(makeMessageBox(title, text, icon, buttons, defaultButton, messageOwner()));
    if (whileBoxShows) {
        auto hook = whileBoxShows;  // the hook may replace itself
        hook();
    }
    // An OK-only box answers Ok and leaves the queue alone; any other box takes the next queued
    // answer, or No once the queue is empty.
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    if (answers.empty()) return MsgResult::No;
    const MsgResult a = answers.front();
    answers.pop_front();
    return a;
}

void TestPlatform::notify(const std::string& title, const std::string& text, MsgIcon icon) {
    notices.push_back({title, text, icon, MsgButtons::Ok, MsgResult::Ok});
    if (onShownBox) show(makeMessageBox(title, text, icon, MsgButtons::Ok, MsgResult::Ok, noticeOwner()));
}

// Only reached when onShownBox is set: events are processed so the box is laid out and painted
// before the hook sees it, and the box is destroyed on return.
void TestPlatform::show(std::unique_ptr<QMessageBox> box) {
    box->show();
    QApplication::processEvents();
    onShownBox(*box);
    box->close();
}

std::vector<Sound> TestPlatform::playedSounds() const {
    std::vector<Sound> s;
    for (const Played& p : played) s.push_back(p.sound);
    return s;
}

// Answers, hooks, screen changes and restores are kept.
void TestPlatform::clearRecords() {
    played.clear();
    boxes.clear();
    notices.clear();
}

}  // namespace kivra::test
