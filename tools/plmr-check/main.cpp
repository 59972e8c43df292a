// plmr-check: tells an editor of a unit table file what the program will read from it.
#include "checkercli.h"

#include <iostream>

int main(int argc, char** argv) {
    return runPlmrCheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
