#include "embedded_assets.h"

#include <QResource>
#include <utility>

#include "platform/resident_pages.h"

extern "C" {
extern const unsigned char kivra_rcc_fonts[], kivra_rcc_fonts_end[];
extern const unsigned char kivra_rcc_art_symbols[], kivra_rcc_art_symbols_end[];
extern const unsigned char kivra_rcc_art_ui[], kivra_rcc_art_ui_end[];
extern const unsigned char kivra_rcc_sounds[], kivra_rcc_sounds_end[];
extern const unsigned char kivra_rcc_device_sounds[], kivra_rcc_device_sounds_end[];
}

namespace kivra {

void initEmbeddedAssets() {
    static const bool done = [] {
        for (const unsigned char* data : {kivra_rcc_fonts, kivra_rcc_art_symbols, kivra_rcc_art_ui, kivra_rcc_sounds,
                                          kivra_rcc_device_sounds})
            QResource::registerResource(data);
        return true;
    }();
    (void)done;
}

void releaseEmbeddedAssetPages() {
    const std::pair<const unsigned char*, const unsigned char*> blobs[] = {
        {kivra_rcc_fonts, kivra_rcc_fonts_end},
        {kivra_rcc_art_symbols, kivra_rcc_art_symbols_end},
        {kivra_rcc_art_ui, kivra_rcc_art_ui_end},
        {kivra_rcc_sounds, kivra_rcc_sounds_end},
        {kivra_rcc_device_sounds, kivra_rcc_device_sounds_end}};
    for (const auto& [begin, end] : blobs) releaseResidentPages(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace kivra
