#include "cli/coilcalc.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return coil::cli::run_coilcalc(args, std::cout, std::cerr);
}
