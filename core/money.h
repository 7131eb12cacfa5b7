// SPDX-License-Identifier: GPL-3.0-or-later
// Checked arithmetic on the game's 16- and 32-bit values, and the coin and dollar texts.
//
// The game never wraps a value: a step whose result would not fit its width is skipped and the
// value keeps what it had.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace kivra {

template <class T>
constexpr bool fits(std::int64_t v) {
    return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

// target += delta, unless the result would not fit; returns whether it was done.
template <class T>
bool addChecked(T& target, std::int64_t delta) {
    const std::int64_t sum = static_cast<std::int64_t>(target) + delta;
    if (!fits<T>(sum)) return false;
    target = static_cast<T>(sum);
    return true;
}

template <class T>
bool subChecked(T& target, std::int64_t delta) {
    return addChecked(target, -delta);
}

// Products formed in 16- and 32-bit arithmetic: empty when they overflow.
inline std::optional<std::int16_t> mul16(std::int64_t a, std::int64_t b) {
    const std::int64_t p = a * b;
    if (!fits<std::int16_t>(p)) return std::nullopt;
    return static_cast<std::int16_t>(p);
}
inline std::optional<std::int32_t> mul32(std::int64_t a, std::int64_t b) {
    const std::int64_t p = a * b;
    if (!fits<std::int32_t>(p)) return std::nullopt;
    return static_cast<std::int32_t>(p);
}

// Coins as plain decimal digits: 1250 gives "1250".
std::string coinText(std::int64_t coins);

// "$ " followed by coins / 100 as the shortest decimal text, with the given decimal separator:
// 1250 gives "$ 12.5", 1200 "$ 12", 5 "$ 0.05". Done in whole numbers.
std::string dollarText(std::int64_t coins, char32_t decimalSeparator = U'.');

}  // namespace kivra
