// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_platform.h"

namespace kivra::test {

TestPlatform::TestPlatform() { reopenStore(); }
TestPlatform::~TestPlatform() = default;

QString TestPlatform::storeFile() const { return dir_.filePath("kivraslot.conf"); }

void TestPlatform::reopenStore() {
    store_.reset();
    store_ = std::make_unique<QSettingsStore>(storeFile());
}

MsgResult TestPlatform::message(const std::string& title, const std::string& text, MsgIcon icon,
                                MsgButtons buttons, MsgResult defaultButton) {
    boxes.push_back({title, text, icon, buttons, defaultButton});
    if (whileBoxShows) {
        auto hook = whileBoxShows;  // the hook may replace itself
        hook();
    }
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    if (answers.empty()) return MsgResult::No;
    const MsgResult a = answers.front();
    answers.pop_front();
    return a;
}

std::vector<Sound> TestPlatform::playedSounds() const {
    std::vector<Sound> s;
    for (const Played& p : played) s.push_back(p.sound);
    return s;
}

void TestPlatform::clearRecords() {
    played.clear();
    boxes.clear();
}

}  // namespace kivra::test
