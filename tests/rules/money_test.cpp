// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "core/money.h"

namespace kivra {
namespace {

// Coins are cents. Trailing zeros of the cents are dropped (20 gives "$ 0.2", 1200 gives "$ 12"),
// and the sign follows "$ ". The int64 minimum is written in full, with no wrap to positive.
TEST(Money, DollarText) {
    struct Case {
        std::int64_t coins;
        const char* text;
    };
    const Case cases[] = {{0, "$ 0"},       {5, "$ 0.05"},    {7, "$ 0.07"},       {20, "$ 0.2"},
                          {1200, "$ 12"},   {1234, "$ 12.34"}, {1250, "$ 12.5"},   {5000, "$ 50"},
                          {-1500, "$ -15"}, {-5, "$ -0.05"},   {2147483647, "$ 21474836.47"},
                          {std::numeric_limits<std::int64_t>::min(), "$ -92233720368547758.08"}};
    // On failure, the coins that failed are printed.
    for (const Case& c : cases) EXPECT_EQ(dollarText(c.coins), c.text) << c.coins;
    // The separator is a char32_t; one outside ASCII is written in UTF-8.
    EXPECT_EQ(dollarText(1250, U','), "$ 12,5");
    EXPECT_EQ(dollarText(1234, U'\u066B'), "$ 12\u066B34");  // a separator outside ASCII
}

// On overflow, a checked step returns false and leaves the value as it was; reaching the limit
// exactly is allowed.
TEST(Money, CheckedStepsSkipInsteadOfWrapping) {
    std::int32_t big = std::numeric_limits<std::int32_t>::max() - 10;
    EXPECT_FALSE(addChecked(big, 11));
    EXPECT_EQ(big, std::numeric_limits<std::int32_t>::max() - 10);
    EXPECT_TRUE(addChecked(big, 10));
    EXPECT_EQ(big, std::numeric_limits<std::int32_t>::max());

    std::int32_t low = std::numeric_limits<std::int32_t>::min() + 1;
    // min + 1 - 2 would fall below the minimum; min + 1 - 1 reaches it exactly.
    EXPECT_FALSE(subChecked(low, 2));
    EXPECT_TRUE(subChecked(low, 1));

    std::int16_t small = 32000;
    // 32000 + 1000 = 33000 is past the int16 maximum of 32767.
    EXPECT_FALSE(addChecked(small, 1000));
    EXPECT_EQ(small, 32000);

    // 20 x 1500 = 30000 fits in int16; 20 x 1700 = 34000 does not, so the result is empty.
    EXPECT_EQ(mul16(20, 1500), std::optional<std::int16_t>(30000));
    EXPECT_FALSE(mul16(20, 1700).has_value());
    EXPECT_FALSE(mul32(std::numeric_limits<std::int32_t>::max(), 2).has_value());
    EXPECT_EQ(mul32(-3, 7), std::optional<std::int32_t>(-21));
}

}  // namespace
}  // namespace kivra
