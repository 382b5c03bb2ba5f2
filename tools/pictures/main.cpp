// ov_halve: writes a PNG at half its width and height, for the screen
// pictures of the documentation (scripts/screen-pictures).
//   ov_halve IN.png OUT.png

#include <exception>
#include <iostream>

#include "tools/pictures/halve.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ov_halve IN.png OUT.png\n";
        return 2;
    }
    try {
        ov::pictures::halve(ov::placeholder::Bitmap::loadPng(argv[1])).savePng(argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "ov_halve: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
