// Synthesises the game's sounds. Usage: kivra-soundgen OUTDIR
#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::filesystem::create_directories(argv[1]);
    std::ofstream qrc(std::filesystem::path(argv[1]) / "sounds.qrc");
    qrc << "<RCC>\n  <qresource prefix=\"/sounds\">\n  </qresource>\n</RCC>\n";
    return qrc ? 0 : 1;
}
