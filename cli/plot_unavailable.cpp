#include "cli/plot.h"

// A build without Qt has no chart code.
namespace coil::cli {

bool plot_available() {
    return false;
}

std::string write_plot(const StudyData&, const std::string& path) {
    return path + ": this coilcalc was built without charts (COIL_BUILD_UI=OFF)";
}

} // namespace coil::cli
