#include "embedded_assets.h"

#include <QResource>

extern "C" {
extern const unsigned char kivra_rcc_fonts[];
extern const unsigned char kivra_rcc_art_symbols[];
extern const unsigned char kivra_rcc_art_ui[];
extern const unsigned char kivra_rcc_sounds[];
extern const unsigned char kivra_rcc_device_sounds[];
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

}  // namespace kivra
