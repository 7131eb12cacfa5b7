// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a whole settings file, as a player or a crash might leave kivraslot.conf.
//
// The bytes are written as kivraslot.conf; the game's start-up load and the load of each of the
// six slots read it through kivra::QSettingsStore; every slot is saved again and the file is read
// back from disk. Nothing may crash or hang; every number loaded is what the stored text reads as
// at the key's width (or the value the load starts from when it is unreadable); start-up never
// leaves payout mode 0 or a reel speed below 1; in a slot, an unreadable number sets reel speed 1
// where it is met (a readable reel speed after it still counts); saving to the (writable) file reports success; and what was saved reads back equal.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

#include "session/player_record.h"
#include "platform/qsettings_store.h"

namespace {

using kivra::i32;
using kivra::PlayerRecord;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "settings file: %s\n", what.c_str());
    std::abort();
}

// The record's numbers: key, width, and the field it loads into.
struct NumberKey {
    const char* key;
    int bits;
    i32 (*get)(const PlayerRecord&);
};
const std::array<NumberKey, 9> kNumbers = {{
    {"soundonoff", 16, [](const PlayerRecord& s) -> i32 { return s.soundonoff; }},
    {"machinepay", 16, [](const PlayerRecord& s) -> i32 { return s.machinepay; }},
    {"winroll", 16, [](const PlayerRecord& s) -> i32 { return s.winroll; }},
    {"reelspeed", 16, [](const PlayerRecord& s) -> i32 { return s.reelspeed; }},
    {"amountinvested", 32, [](const PlayerRecord& s) -> i32 { return s.amountinvested; }},
    {"wager", 32, [](const PlayerRecord& s) -> i32 { return s.wager; }},
    {"total", 32, [](const PlayerRecord& s) -> i32 { return s.total; }},
    {"bank", 32, [](const PlayerRecord& s) -> i32 { return s.bank; }},
    {"games", 32, [](const PlayerRecord& s) -> i32 { return s.games; }},
}};

bool sameRecord(const PlayerRecord& a, const PlayerRecord& b) {
    for (const NumberKey& n : kNumbers)
        if (n.get(a) != n.get(b)) return false;
    return a.playername == b.playername;
}

// The stored text of a number at its width, or nothing when it is missing or unreadable.
std::optional<i32> storedNumber(kivra::SettingsStore& store, const std::string& section, const char* key, int bits) {
    const std::optional<std::string> text = store.read(section, key);
    return text ? kivra::convertStoredValue(*text, bits) : std::nullopt;
}

// Checks a slot's numbers against what the store holds: each is the stored text's value at its
// width, or `start`'s value when unreadable (the keys in `floored` are checked by the caller).
// Returns whether any was unreadable.
bool checkNumbers(kivra::SettingsStore& store, const std::string& section, const PlayerRecord& loaded,
                  const PlayerRecord& start, const char* when, std::initializer_list<std::string> floored) {
    bool unreadable = false;
    for (const NumberKey& n : kNumbers) {
        const std::optional<i32> value = storedNumber(store, section, n.key, n.bits);
        if (!value) unreadable = true;
        if (std::find(floored.begin(), floored.end(), n.key) != floored.end()) continue;
        const i32 expected = value ? *value : n.get(start);
        if (n.get(loaded) != expected)
            fail(std::string(when) + ", " + section + "/" + n.key + ": loaded " + std::to_string(n.get(loaded)) +
                 ", expected " + std::to_string(expected));
    }
    return unreadable;
}

// A folder on a memory file system when there is one: every run writes files.
QString scratchTemplate() {
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/kivra-fuzz-XXXXXX");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Qt's warnings about values it cannot make sense of would flood the fuzzer's output.
    static const bool quiet = (qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}), true);
    (void)quiet;
    static QTemporaryDir scratch(scratchTemplate());
    static long run = 0;
    // A new folder every run: Qt keeps the files it has read in a cache by their path.
    const QString folder = scratch.filePath(QString::number(run++));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/kivraslot.conf");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) fail("cannot write the scratch file");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    std::array<PlayerRecord, 7> saved;
    {
        kivra::QSettingsStore store(path);

        // Start-up: slot 1 over the start values, then the floors.
        const PlayerRecord startup = kivra::loadPlayerRecordAtStartup(store);
        PlayerRecord start;
        start.machinepay = 4;
        checkNumbers(store, "player1", startup, start, "start-up", {"machinepay", "reelspeed"});
        const i32 pay = storedNumber(store, "player1", "machinepay", 16).value_or(4);
        const i32 speed = storedNumber(store, "player1", "reelspeed", 16).value_or(0);
        if (startup.machinepay == 0) fail("start-up left payout mode 0");
        if (startup.machinepay != (pay == 0 ? 4 : pay)) fail("start-up payout mode " + std::to_string(startup.machinepay));
        if (startup.reelspeed < 1) fail("start-up left reel speed " + std::to_string(startup.reelspeed));
        if (startup.reelspeed != std::max<i32>(speed, 1)) fail("start-up reel speed " + std::to_string(startup.reelspeed));
        if (startup.playername != store.read("player1", "currentplayer").value_or("")) fail("start-up name");

        // Each slot chosen in the options window, with the sound of the player before.
        PlayerRecord sv = startup;
        for (int slot = 1; slot <= 6; ++slot) {
            const PlayerRecord before = sv;
            kivra::loadPlayerRecordForSlot(slot, sv, store);
            const std::string section = kivra::sectionForSlot(slot);
            PlayerRecord reset;
            reset.soundonoff = before.soundonoff;
            reset.machinepay = 4;
            checkNumbers(store, section, sv, reset, "slot load", {"reelspeed"});
            // An unreadable number sets reel speed 1 where it is met, in the keys' stored order: a
            // readable "reelspeed" after it still counts.
            std::optional<i32> speed;
            for (const NumberKey& n : kNumbers) {
                const std::optional<i32> value = storedNumber(store, section, n.key, n.bits);
                if (std::string(n.key) == "reelspeed") speed = value.value_or(1);
                else if (!value) speed = 1;
            }
            if (sv.reelspeed != speed.value_or(1))
                fail(section + ": reel speed " + std::to_string(sv.reelspeed) + ", expected " +
                     std::to_string(speed.value_or(1)));
            if (sv.playername != store.read(section, "currentplayer").value_or("")) fail(section + ": name");
            // The file is writable: whatever Qt thought of the text it read, the save succeeds and
            // must say so.
            if (!kivra::savePlayerRecord(sv, slot, store)) fail(section + ": the save reported a failure");
            saved[slot] = sv;
        }
    }

    // Read the saved file afresh from its bytes on disk, under a path Qt has not seen.
    const QString copy = folder + QStringLiteral("/reloaded.conf");
    if (!QFile::copy(path, copy)) fail("cannot copy the saved file");
    {
        kivra::QSettingsStore store(copy);
        for (int slot = 1; slot <= 6; ++slot) {
            PlayerRecord back;
            back.soundonoff = static_cast<kivra::i16>(saved[slot].soundonoff + 1);  // must be read, not kept
            kivra::loadPlayerRecordForSlot(slot, back, store);
            if (!sameRecord(back, saved[slot])) fail(kivra::sectionForSlot(slot) + " did not read back as saved");
        }
        const PlayerRecord startup = kivra::loadPlayerRecordAtStartup(store);
        PlayerRecord expected = saved[1];
        if (expected.machinepay == 0) expected.machinepay = 4;
        if (expected.reelspeed < 1) expected.reelspeed = 1;
        if (!sameRecord(startup, expected)) fail("start-up after the save differs from slot 1 as saved");
    }
    QDir(folder).removeRecursively();
    return 0;
}
