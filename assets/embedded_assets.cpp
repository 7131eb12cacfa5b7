#include "embedded_assets.h"

#include <QtCore/qglobal.h>
#include <QtCore/QDir>

static void initAll() {
    Q_INIT_RESOURCE(fonts);
    Q_INIT_RESOURCE(art_symbols);
    Q_INIT_RESOURCE(art_ui);
    Q_INIT_RESOURCE(sounds);
}

namespace kivra {

void initEmbeddedAssets() {
    static const bool done = [] {
        initAll();
        return true;
    }();
    (void)done;
}

}  // namespace kivra
