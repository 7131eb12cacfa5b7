// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the ui pictures of the game: the window's chrome. Usage: kivra-art-ui OUTDIR FONTFILE...
// With KIVRA_ART_REVIEW=DIR in the environment it also writes review sheets into DIR.
#include <QGuiApplication>
#include <cstdio>

#include "art_output.h"
#include "ui_pictures.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kivra-art-ui OUTDIR FONTFILE...\n");
        return 2;
    }
    if (!kivra::art::registerFonts(args.mid(2))) return 1;

    namespace ui = kivra::art::ui;
    kivra::art::ArtWriter out(args.at(1));
    bool ok = true;
    for (const auto& group : {ui::backgroundPictures(), ui::buttonPictures(), ui::markerPictures(),
                              ui::captionPictures(), ui::gamblePictures()}) {
        for (const ui::Picture& picture : group) ok &= out.add(picture.name, picture.width, picture.height, picture.paint);
    }
    ok &= out.writeQrc("art_ui.qrc");

    const QString review = qEnvironmentVariable("KIVRA_ART_REVIEW");
    if (!review.isEmpty() && !ui::writeReview(args.at(1), review)) {
        std::fprintf(stderr, "kivra-art-ui: could not write the review sheets\n");
    }
    return ok ? 0 : 1;
}
