// SPDX-License-Identifier: GPL-3.0-or-later
#include "embedded_assets.h"

#include <QResource>
#include <algorithm>
#include <utility>

#include "platform/resident_pages.h"

extern "C" {
// Start and one-past-end markers of the five embedded resource blobs; only the starts go to
// QResource, while the ends serve only to bound the whole embedded range.
extern const unsigned char kivra_rcc_fonts[], kivra_rcc_fonts_end[];
extern const unsigned char kivra_rcc_art_symbols[], kivra_rcc_art_symbols_end[];
extern const unsigned char kivra_rcc_art_ui[], kivra_rcc_art_ui_end[];
extern const unsigned char kivra_rcc_sounds[], kivra_rcc_sounds_end[];
extern const unsigned char kivra_rcc_device_sounds[], kivra_rcc_device_sounds_end[];
}

namespace kivra {

namespace {

const std::pair<const unsigned char*, const unsigned char*> kBlobs[] = {
    {kivra_rcc_fonts, kivra_rcc_fonts_end},
    {kivra_rcc_art_symbols, kivra_rcc_art_symbols_end},
    {kivra_rcc_art_ui, kivra_rcc_art_ui_end},
    {kivra_rcc_sounds, kivra_rcc_sounds_end},
    {kivra_rcc_device_sounds, kivra_rcc_device_sounds_end}};

}  // namespace


void initEmbeddedAssets() {
    // A function-local static is initialised exactly once, even with concurrent callers, so
    // registration and setEmbeddedData happen on the first call only and later calls return at
    // once.
    static const bool done = [] {
        for (const unsigned char* data : {kivra_rcc_fonts, kivra_rcc_art_symbols, kivra_rcc_art_ui, kivra_rcc_sounds,
                                          kivra_rcc_device_sounds})
            QResource::registerResource(data);
        // The files lie together in the program's read-only data, one after the other.
        const unsigned char* begin = kBlobs[0].first;
        const unsigned char* end = kBlobs[0].second;
        // Taking the lowest start and the highest end covers every blob whatever order the linker
        // placed them in.
        for (const auto& [b, e] : kBlobs) {
            begin = std::min(begin, b);
            end = std::max(end, e);
        }
        setEmbeddedData(begin, end);
        return true;
    }();
    (void)done;
}

}  // namespace kivra
