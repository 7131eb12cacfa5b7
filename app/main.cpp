// Kivra: a play-money video slot for the desktop.
#include <QApplication>

#include "core/desktop_platform.h"
#include "core/kivra_window.h"
#include "embedded_assets.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("kivraslot");
    QApplication::setApplicationName("kivraslot");
    QApplication::setApplicationDisplayName("Kivra");
    kivra::initEmbeddedAssets();
    kivra::registerGameFonts();

    kivra::DesktopPlatform platform;
    kivra::SharedValues shared;
    kivra::Kivra window(platform, shared);
    if (!window.load()) return 0;
    return app.exec();
}
