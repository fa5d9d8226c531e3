#pragma once
// coilcalc run in this process on a command line: its exit status and both streams as texts.
#include "cli/coilcalc.h"

#include <sstream>
#include <string>
#include <vector>

namespace coil::test_support {

struct CliRun {
    int status;
    std::string out, err;
};

inline CliRun coilcalc(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = coil::cli::run_coilcalc(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace coil::test_support
