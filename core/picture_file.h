// SPDX-License-Identifier: GPL-3.0-or-later
// How the game's pictures are embedded in the program: a 16-byte header, then the pixels exactly
// as the window draws them, row after row from the top, four bytes each as a 32-bit word in the
// machine's byte order (0xAARRGGBB), with no padding. The program's resources compress the file;
// reading one back is a copy, where a PNG would be decoded pixel by pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kivra {

enum class PictureFormat : std::uint32_t {
    Opaque = 1,          // every pixel fully opaque (alpha 0xFF)
    Premultiplied = 2,   // see-through pixels, colour premultiplied by alpha
};

struct PictureFileHeader {
    char magic[4] = {'K', 'P', 'I', 'X'};
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PictureFormat format = PictureFormat::Opaque;
};
static_assert(sizeof(PictureFileHeader) == 16);

constexpr std::size_t kPictureHeaderBytes = sizeof(PictureFileHeader);
constexpr std::uint32_t kLargestPictureSide = 8192;

// The header of a picture file of `size` bytes, or false when the bytes are not one (wrong mark,
// an unknown format, a size that does not match, absurd sides).
inline bool readPictureHeader(const unsigned char* bytes, std::size_t size, PictureFileHeader& header) {
    if (bytes == nullptr || size < kPictureHeaderBytes) return false;
    std::memcpy(&header, bytes, kPictureHeaderBytes);
    if (std::memcmp(header.magic, "KPIX", 4) != 0) return false;
    if (header.format != PictureFormat::Opaque && header.format != PictureFormat::Premultiplied) return false;
    if (header.width == 0 || header.height == 0 || header.width > kLargestPictureSide ||
        header.height > kLargestPictureSide)
        return false;
    return size == kPictureHeaderBytes + std::size_t{header.width} * header.height * 4;
}

}  // namespace kivra
