#include "cli/coilcalc.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A closed pipe is a failed write that coilcalc reports (exit status 3), not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return coil::cli::run_coilcalc(args, std::cout, std::cerr);
}
