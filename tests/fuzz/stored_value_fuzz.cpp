// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a value read back from the settings file, as kivra::convertStoredValue reads it.
//
// The first byte picks the width (16 or 32 bits), the rest is the stored text. The conversion must
// never throw or crash; whatever it returns lies within the width's range; plain integer text
// (blanks around, an optional sign, digits) reads as that integer when it fits and is unreadable
// when it does not; and the game's own way of writing a value (std::to_string) reads back as
// the same value.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "session/player_record.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view text, int bits) {
    std::fprintf(stderr, "stored value %d bits \"%.*s\": %s\n", bits, static_cast<int>(text.size()), text.data(), what);
    std::abort();
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The integer written in plain text, or nothing when the text is not plain integer text; `fits`
// tells whether it lies within [lo, hi].
struct Plain {
    bool plain = false;
    bool fits = false;
    std::int64_t value = 0;
};

Plain plainInteger(std::string_view text, std::int64_t lo, std::int64_t hi) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return {};
    for (char c : text)
        if (c < '0' || c > '9') return {};
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    Plain p;
    p.plain = true;
    if (text.size() > 12) return p;  // far outside 32 bits
    std::int64_t magnitude = 0;
    for (char c : text) magnitude = magnitude * 10 + (c - '0');
    p.value = negative ? -magnitude : magnitude;
    p.fits = p.value >= lo && p.value <= hi;
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int bits = (data[0] & 1) ? 32 : 16;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::int64_t lo = bits == 16 ? -32768 : -2147483648LL;
    const std::int64_t hi = bits == 16 ? 32767 : 2147483647LL;

    const std::optional<kivra::i32> value = kivra::convertStoredValue(text, bits);
    if (value && (*value < lo || *value > hi)) fail("result outside the width", text, bits);

    const Plain plain = plainInteger(text, lo, hi);
    if (plain.plain && plain.fits && value != std::optional<kivra::i32>(static_cast<kivra::i32>(plain.value)))
        fail("plain integer within range did not read as itself", text, bits);
    if (plain.plain && !plain.fits && value) fail("plain integer out of range was read", text, bits);

    if (value) {
        const std::string written = std::to_string(*value);
        if (kivra::convertStoredValue(written, bits) != value) fail("the value as the game writes it reads differently", text, bits);
    }
    return 0;
}
