/*
 * Loads and saves a player's record in a settings store, one section per slot, named "player" plus
 * the slot number. Each stored number passes through convertStoredValue before a field takes it.
 * That step reads decimal text, rounds it and checks that it fits the field's width. Loading at
 * startup reads slot 1 over the values already held, while loading a chosen slot clears the fields
 * first. Saving writes ten keys and then syncs. A separate "notice" section holds one flag.
 */
#include "players/player_record.h"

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
    // The whole trimmed text must be consumed, so "1-2" (which parses as 1, then stops) and "1e"
    // give nothing, as do "inf" and "0x10", which fail the character check.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    // For example, " +2.5 " gives 2, and "3.5" gives 4; "40000" read at 16 bits rounds fine but
    // fails the range check below.
    const double rounded = std::nearbyint(value);  // halves to the even neighbour
    const double lo = bits == 16 ? -32768.0 : -2147483648.0;
    const double hi = bits == 16 ? 32767.0 : 2147483647.0;
    if (rounded < lo || rounded > hi) return std::nullopt;
    return static_cast<i32>(rounded);
}

std::string sectionForSlot(int slot) { return "player" + std::to_string(slot); }

// Any other text, such as "7", "12" or "", maps to slot 1, so saves always land in player1 to
// player6.
int slotNumber(const std::string& currentplayer) {
    if (currentplayer.size() == 1 && currentplayer[0] >= '1' && currentplayer[0] <= '6') return currentplayer[0] - '0';
    return 1;
}

namespace {

// Reads one numeric key into its value; returns false when the stored text is unreadable.
template <class T>
bool readNumber(SettingsStore& store, const std::string& section, std::string_view key, T& into) {
    const auto text = store.read(section, std::string(key));
    if (!text) return false;
    // The range follows the field's size: a 2-byte field is checked as 16-bit and a 4-byte one as
    // 32-bit. On failure `into` keeps its value.
    const auto value = convertStoredValue(*text, sizeof(T) * 8);
    if (!value) return false;
    into = static_cast<T>(*value);
    return true;
}

// Reads the nine numbers in the save order; `onUnreadable` runs for each one that cannot be read,
// when it is met, and reading goes on with the next.
template <class OnUnreadable>
void readNumbers(SettingsStore& store, const std::string& section, SharedValues& sv, OnUnreadable onUnreadable) {
    auto read = [&](std::size_t key, auto& into) {
        if (!readNumber(store, section, kRecordKeys[key], into)) onUnreadable();
    };
    read(0, sv.soundonoff);
    read(1, sv.machinepay);
    read(2, sv.winroll);
    read(3, sv.reelspeed);
    read(4, sv.amountinvested);
    read(5, sv.wager);
    read(6, sv.total);
    read(7, sv.bank);
    read(8, sv.games);
}

}  // namespace

void loadPlayerRecordAtStartup(SharedValues& sv, SettingsStore& store) {
    // Fields are not cleared here, so a missing or unreadable key leaves the value sv already
    // held; only machinepay is given a default before reading.
    sv.currentplayer = "1";
    sv.machinepay = 4;
    const std::string section = sectionForSlot(1);
    readNumbers(store, section, sv, [] {});
    sv.playername = store.read(section, "currentplayer").value_or("");
    // A stored pay of 0 becomes 4, and a reel speed below 1 becomes 1.
    if (sv.machinepay == 0) sv.machinepay = 4;
    if (sv.reelspeed < 1) sv.reelspeed = 1;
}

void loadPlayerRecordForSlot(int slot, SharedValues& sv, SettingsStore& store) {
    sv.currentplayer = std::to_string(slot);
    sv.machinepay = 4;
    sv.winroll = 0;
    sv.reelspeed = 0;
    sv.amountinvested = 0;
    sv.wager = 0;
    sv.total = 0;
    sv.bank = 0;
    sv.games = 0;
    sv.playername.clear();
    // readNumber also fails on a missing key, so an empty slot loads as pay 4, reel speed 1 and
    // every other number 0. soundonoff is not reset and keeps its earlier value.
    const std::string section = sectionForSlot(slot);
    // An unreadable number gives reel speed 1 at that point; a "reelspeed" read after it still
    // counts.
    readNumbers(store, section, sv, [&sv] { sv.reelspeed = 1; });
    sv.playername = store.read(section, "currentplayer").value_or("");
}

bool savePlayerRecord(const SharedValues& sv, SettingsStore& store, std::optional<i32> storedBank) {
    // When storedBank is given, it is saved in place of sv.bank.
    const std::string section = sectionForSlot(slotNumber(sv.currentplayer));
    const std::array<std::string, 10> values = {
        std::to_string(sv.soundonoff), std::to_string(sv.machinepay), std::to_string(sv.winroll),
        std::to_string(sv.reelspeed),  std::to_string(sv.amountinvested), std::to_string(sv.wager),
        std::to_string(sv.total),      std::to_string(storedBank.value_or(sv.bank)), std::to_string(sv.games),
        sv.playername};
    bool ok = true;
    // `ok` sits on the right, so every key is still written after one write fails. The result is
    // true only if all ten writes succeed.
    for (std::size_t i = 0; i < values.size(); ++i) ok = store.write(section, std::string(kRecordKeys[i]), values[i]) && ok;
    // sync runs even when a write failed.
    return store.sync() && ok;
}

std::string readSlotName(int slot, SettingsStore& store) {
    return store.read(sectionForSlot(slot), "currentplayer").value_or("");
}

// A missing value, unreadable text or a number outside the 16-bit range each give nothing.
std::optional<i16> readNoticeFlag(SettingsStore& store) {
    const auto text = store.read("notice", "autoplay");
    if (!text) return std::nullopt;
    const auto value = convertStoredValue(*text, 16);
    if (!value) return std::nullopt;
    return static_cast<i16>(*value);
}

// sync runs only when the write succeeded.
bool writeNoticeFlag(SettingsStore& store) { return store.write("notice", "autoplay", "-1") && store.sync(); }

}  // namespace kivra
