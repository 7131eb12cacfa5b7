// SPDX-License-Identifier: GPL-3.0-or-later
// The families the game's texts are set in, and the free look-alikes embedded in the program that
// stand in for them (the game, the art generator and the tests all substitute through this table).
#pragma once

#include <array>
#include <string_view>

namespace kivra {

struct FontSubstitute {
    std::string_view family;      // as the game names it
    std::string_view substitute;  // the embedded family drawn in its place
};

inline constexpr std::array<FontSubstitute, 3> kFontSubstitutes = {{
    {"Comic Sans MS", "Comic Neue"},
    {"Times New Roman", "Liberation Serif"},
    {"MS Sans Serif", "Liberation Sans"},
}};

// The embedded font files (resource ":/fonts/<file>").
inline constexpr std::array<std::string_view, 6> kEmbeddedFontFiles = {
    "ComicNeue-Regular.otf",       "ComicNeue-Bold.otf",       "LiberationSerif-Regular.ttf",
    "LiberationSerif-Bold.ttf",    "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};

}  // namespace kivra
