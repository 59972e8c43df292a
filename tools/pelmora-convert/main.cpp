// pelmora-convert: converts a value into every unit of its dimension, without the window.
#include "convertcli.h"

#include <iostream>

int main(int argc, char** argv) {
    return runPelmoraConvert(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
