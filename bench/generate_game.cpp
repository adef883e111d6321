// Writes a synthetic game folder for measuring the load at scale:
//   inveditor_generate_game OUT_FOLDER [--items N] [--modifiers M] [--save-bytes S]
// S takes a suffix K, M or G (powers of 1024). Prints the game folder and the
// save's path, one per line.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "bench/synthetic_game.h"

namespace {

std::int64_t SizeOf(std::string_view text) {
    std::size_t used = 0;
    const long long n = std::stoll(std::string(text), &used);
    std::int64_t unit = 1;
    const std::string_view suffix = text.substr(used);
    if (suffix == "K") unit = 1024;
    if (suffix == "M") unit = std::int64_t{1024} * 1024;
    if (suffix == "G") unit = std::int64_t{1024} * 1024 * 1024;
    if (!suffix.empty() && unit == 1) throw std::invalid_argument("unknown size suffix");
    return n * unit;
}

int Usage() {
    std::cerr << "usage: inveditor_generate_game OUT_FOLDER [--items N] [--modifiers M] "
                 "[--save-bytes S]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') return Usage();
    bench::GameShape shape;
    const std::string out = argv[1];
    try {
        for (int i = 2; i < argc; i += 2) {
            const std::string_view option = argv[i];
            if (i + 1 >= argc) return Usage();
            const std::string_view value = argv[i + 1];
            if (option == "--items") {
                shape.items = SizeOf(value);
            } else if (option == "--modifiers") {
                shape.modifiers = SizeOf(value);
            } else if (option == "--save-bytes") {
                shape.saveBytes = SizeOf(value);
            } else {
                return Usage();
            }
        }
        const bench::GamePaths paths = bench::WriteSyntheticGame(out, shape);
        std::cout << paths.gameFolder << "\n" << paths.savePath << "\n";
    } catch (const std::exception& e) {
        std::cerr << "inveditor_generate_game: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
