// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/player_record.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/money.h"

namespace kivra {

std::optional<i32> convertStoredValue(std::string_view text, int bits) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // Only plain decimal numbers (with an optional fraction and exponent) are read.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);  // halves to the even neighbour
    const double lo = bits == 16 ? -32768.0 : -2147483648.0;
    const double hi = bits == 16 ? 32767.0 : 2147483647.0;
    if (rounded < lo || rounded > hi) return std::nullopt;
    return static_cast<i32>(rounded);
}

std::string sectionForSlot(int slot) { return "player" + std::to_string(slot); }

namespace {

// Reads one numeric key into its value; returns false when the stored text is unreadable.
template <class T>
bool readNumber(SettingsStore& store, const std::string& section, std::string_view key, T& into) {
    const auto text = store.read(section, std::string(key));
    if (!text) return false;
    const auto value = convertStoredValue(*text, sizeof(T) * 8);
    if (!value) return false;
    into = static_cast<T>(*value);
    return true;
}

// Reads the nine numbers in the save order; `onUnreadable` runs for each one that cannot be read,
// when it is met, and reading goes on with the next.
template <class OnUnreadable>
void readNumbers(SettingsStore& store, const std::string& section, PlayerRecord& record, OnUnreadable onUnreadable) {
    auto read = [&](std::size_t key, auto& into) {
        if (!readNumber(store, section, kRecordKeys[key], into)) onUnreadable();
    };
    read(0, record.soundonoff);
    read(1, record.machinepay);
    read(2, record.winroll);
    read(3, record.reelspeed);
    read(4, record.amountinvested);
    read(5, record.wager);
    read(6, record.total);
    read(7, record.bank);
    read(8, record.games);
}

}  // namespace

PlayerRecord loadPlayerRecordAtStartup(SettingsStore& store) {
    PlayerRecord record;
    const std::string section = sectionForSlot(1);
    readNumbers(store, section, record, [] {});
    record.playername = store.read(section, "currentplayer").value_or("");
    if (record.machinepay == 0) record.machinepay = 4;
    if (record.reelspeed < 1) record.reelspeed = 1;
    return record;
}

void loadPlayerRecordForSlot(int slot, PlayerRecord& record, SettingsStore& store) {
    PlayerRecord fresh;  // payout 4, everything else 0 and no name ...
    fresh.soundonoff = record.soundonoff;  // ... but the sound as the last player had it
    record = fresh;
    const std::string section = sectionForSlot(slot);
    // An unreadable number gives reel speed 1 at that point; a "reelspeed" read after it still
    // counts.
    readNumbers(store, section, record, [&record] { record.reelspeed = 1; });
    record.playername = store.read(section, "currentplayer").value_or("");
}

bool savePlayerRecord(const PlayerRecord& record, int slot, SettingsStore& store, std::optional<i32> storedBank) {
    const std::string section = sectionForSlot(slot);
    const std::array<std::string, 10> values = {
        std::to_string(record.soundonoff),     std::to_string(record.machinepay),
        std::to_string(record.winroll),        std::to_string(record.reelspeed),
        std::to_string(record.amountinvested), std::to_string(record.wager),
        std::to_string(record.total),          std::to_string(storedBank.value_or(record.bank)),
        std::to_string(record.games),          record.playername};
    bool ok = true;
    for (std::size_t i = 0; i < values.size(); ++i) ok = store.write(section, std::string(kRecordKeys[i]), values[i]) && ok;
    return store.sync() && ok;
}

std::string readSlotName(int slot, SettingsStore& store) {
    return store.read(sectionForSlot(slot), "currentplayer").value_or("");
}

std::optional<i16> readNoticeFlag(SettingsStore& store) {
    const auto text = store.read("notice", "autoplay");
    if (!text) return std::nullopt;
    const auto value = convertStoredValue(*text, 16);
    if (!value) return std::nullopt;
    return static_cast<i16>(*value);
}

bool writeNoticeFlag(SettingsStore& store) { return store.write("notice", "autoplay", "-1") && store.sync(); }

}  // namespace kivra
