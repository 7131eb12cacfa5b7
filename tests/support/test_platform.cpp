#include "support/test_platform.h"

namespace kivra::test {

TestPlatform::TestPlatform() { reopenStore(); }
TestPlatform::~TestPlatform() = default;

QString TestPlatform::storeFile() const { return dir_.filePath("kivraslot.conf"); }

void TestPlatform::reopenStore() {
    store_.reset();
    store_ = std::make_unique<QSettingsStore>(storeFile());
}

void TestPlatform::pause(int ms) {
    now += ms;
    pauses.push_back(ms);
    if (onPause) onPause(ms);
}

void TestPlatform::doEvents() {
    ++doEventsCalls;
    if (onDoEvents) {
        auto hook = onDoEvents;  // the hook may replace itself
        hook();
    }
}

void TestPlatform::playSound(const SoundBuffer& buffer, bool loop) { played.push_back({buffer.resource, loop}); }

MsgResult TestPlatform::messageBox(QWidget*, const QString& title, const QString& text, MsgIcon icon,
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

std::vector<int> TestPlatform::playedResources() const {
    std::vector<int> r;
    for (const Played& p : played) r.push_back(p.resource);
    return r;
}

void TestPlatform::clearRecords() {
    pauses.clear();
    played.clear();
    boxes.clear();
    doEventsCalls = 0;
}

}  // namespace kivra::test
