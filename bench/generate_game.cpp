// Writes a synthetic game folder for measuring the load at scale:
//   inveditor_generate_game OUT_FOLDER [--items N] [--modifiers M] [--save-bytes S]
// S takes a suffix K, M or G (powers of 1024). Prints the game folder and the
// save's path, one per line.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "bench/options.h"
#include "bench/synthetic_game.h"

int main(int argc, char** argv) {
    bench::GameShape shape;
    try {
        const std::vector<std::string> out =
            bench::OptionParser(
                "usage: inveditor_generate_game OUT_FOLDER [--items N] [--modifiers M] "
                "[--save-bytes S]")
                .Size("--items", shape.items)
                .Size("--modifiers", shape.modifiers)
                .Size("--save-bytes", shape.saveBytes)
                .Parse(argc, argv, 1);
        const bench::GamePaths paths = bench::WriteSyntheticGame(out[0], shape);
        std::cout << paths.gameFolder << "\n" << paths.savePath << "\n";
    } catch (const bench::UsageError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "inveditor_generate_game: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
