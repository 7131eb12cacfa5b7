// Paints the symbols pictures of the game. Usage: kivra-art-symbols OUTDIR FONTFILE...
#include <QGuiApplication>

#include "art_output.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    kivra::art::registerFonts(args.mid(2));
    kivra::art::ArtWriter out(args.at(1));
    return out.writeQrc("art_symbols.qrc") ? 0 : 1;
}
