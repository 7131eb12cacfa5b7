// SPDX-License-Identifier: GPL-3.0-or-later
// The header of the game's picture files: a file is only taken as a picture when every part of
// the header agrees with its size.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/picture_file.h"

namespace kivra {
namespace {

// Builds a picture file with a 4-byte mark and then width, height and format as 4-byte values in
// host byte order at offsets 4, 8 and 12. The remaining header bytes stay zero, and 4 bytes follow
// per pixel. The pixel count is passed apart from width and height, so sizes that disagree can be
// built.
std::vector<unsigned char> file(const char* magic, std::uint32_t w, std::uint32_t h, std::uint32_t format, std::size_t pixels) {
    std::vector<unsigned char> bytes(kPictureHeaderBytes + pixels * 4);
    std::memcpy(bytes.data(), magic, 4);
    std::memcpy(bytes.data() + 4, &w, 4);
    std::memcpy(bytes.data() + 8, &h, 4);
    std::memcpy(bytes.data() + 12, &format, 4);
    return bytes;
}

// One row of the table: a label for failure messages, the file's bytes, and whether the reader
// should accept them.
struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool picture;
};

TEST(PictureFile, IsReadOnlyWhenHeaderAndSizeAgree) {
    // Most rows change one thing from the accepted opaque 3x2 file. In the 65536 by 65536 row the
    // pixel count, 2^32, wraps to 0 in 32-bit arithmetic and so matches the zero pixel bytes
    // given, yet it must still be refused.
    const Case cases[] = {
        {"opaque 3x2", file("KPIX", 3, 2, 1, 6), true},
        {"premultiplied 1x1", file("KPIX", 1, 1, 2, 1), true},
        {"another mark", file("KPIY", 3, 2, 1, 6), false},
        {"an unknown format", file("KPIX", 3, 2, 3, 6), false},
        {"format zero", file("KPIX", 3, 2, 0, 6), false},
        {"a pixel short", file("KPIX", 3, 2, 1, 5), false},
        {"a pixel over", file("KPIX", 3, 2, 1, 7), false},
        {"no width", file("KPIX", 0, 2, 1, 0), false},
        {"no height", file("KPIX", 3, 0, 1, 0), false},
        {"a side too long to be ours", file("KPIX", 9000, 1, 1, 9000), false},
        {"both sides far too long", file("KPIX", 65536, 65536, 1, 0), false},
        {"only a header's worth, cut short", std::vector<unsigned char>(15, 'K'), false},
    };
    for (const Case& c : cases) {
        PictureFileHeader header;
        EXPECT_EQ(readPictureHeader(c.bytes.data(), c.bytes.size(), header), c.picture) << c.what;
    }
    PictureFileHeader header;
    // A null buffer of length zero is refused like any file too short for a header.
    EXPECT_FALSE(readPictureHeader(nullptr, 0, header));
    const auto good = file("KPIX", 3, 2, 2, 6);
    // On success the header is filled in, and the stored format 2 comes back as Premultiplied.
    ASSERT_TRUE(readPictureHeader(good.data(), good.size(), header));
    EXPECT_EQ(header.width, 3u);
    EXPECT_EQ(header.height, 2u);
    EXPECT_EQ(header.format, PictureFormat::Premultiplied);
}

}  // namespace
}  // namespace kivra
