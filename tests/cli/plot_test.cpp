// coilcalc --sweep ... --plot: the chart file beside the CSV, and the command lines it refuses.
#include "cli/plot.h"
#include "tests/support/coilcalc_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using coil::test_support::coilcalc;

const std::string sample = std::string(COIL_SOURCE_DIR) + "/cases/sample-old.case";

// A folder of this test process under the temp dir, removed with everything in it when the
// process ends.
struct PlotFolder {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("coilcalc-plot-" + std::to_string(::getpid()));
    PlotFolder() { std::filesystem::create_directories(path); }
    ~PlotFolder() {
        // The overload that takes an error code does not throw when removal fails; an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The folder is made on the first call and shared by later ones until the process exits normally,
// so tests that write files need distinct names.
std::string temp_path(const std::string& name) {
    static const PlotFolder folder;
    return (folder.path / name).string();
}

// Binary mode keeps the bytes as written, which the PNG signature check needs. A file that cannot
// be opened reads as an empty string, so the caller's comparison fails instead of an exception
// being thrown.
std::string read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(CoilcalcPlot, HumiditySweepWritesAnSvgBesideTheSameCsv) {
    // Checked before temp_path, so a skipped test creates no folder.
    if (!coil::cli::plot_available()) GTEST_SKIP() << "built without the desktop program";
    const std::string svg = temp_path("phi.svg");
    const auto plotted =
        coilcalc({sample, "--sweep", "Phi=0:100:5", "--plot", svg, "--y", "Q,Q2"});
    ASSERT_EQ(plotted.status, 0) << plotted.err;
    // The second run has neither --plot nor --y: drawing a chart must leave standard output
    // unchanged to the byte.
    EXPECT_EQ(plotted.out, coilcalc({sample, "--sweep", "Phi=0:100:5"}).out);
    const std::string text = read(svg);
    ASSERT_NE(text.find("<svg"), std::string::npos);
    // 2 lines of 21 points: 42 markers, filled (all dry) or white (wet zone), both kinds; the
    // legend's three keys, and rings around the points the checks find something in.
    EXPECT_GT(count(text, "fill=\"#ffffff\""), 0u);
    // A lower bound, since the rings are circles too and add to the 45.
    EXPECT_GE(count(text, "<circle"), 42u + 3u);
}

TEST(CoilcalcPlot, PngIsAPng) {
    if (!coil::cli::plot_available()) GTEST_SKIP() << "built without the desktop program";
    const std::string png = temp_path("vaf.png");
    // Five Vaf values for each of two Nh counts, with Q and T2L in different units: a third unit
    // is refused below.
    const auto plotted = coilcalc({sample, "--sweep", "Vaf=1:3:0.5", "--sweep", "Nh=2,4",
                                   "--plot", png, "--y", "Q,T2L"});
    ASSERT_EQ(plotted.status, 0) << plotted.err;
    EXPECT_EQ(read(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// The name becomes the test's suffix, so it must be unique in the list and hold only letters,
// digits or underscores. The message is a fragment looked for anywhere in standard error.
struct Refusal {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class CoilcalcPlotRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(CoilcalcPlotRefuses, WithStatusTwoBeforeAnyCase) {
    if (!coil::cli::plot_available()) GTEST_SKIP() << "built without the desktop program";
    std::vector<std::string> args{sample};
    // Only an argument that is exactly FILE is replaced, when the test runs; chart.pdf goes
    // through as it stands, because its ending is what gets refused.
    for (const auto& arg : GetParam().args)
        args.push_back(arg == "FILE" ? temp_path("refused.svg") : arg);
    const auto run = coilcalc(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// The limits are tried one step past: eleven Nh values against ten, three swept inputs against
// two.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CoilcalcPlotRefuses,
    ::testing::Values(
        Refusal{"NotSvgOrPng", {"--sweep", "Phi=0:100:50", "--plot", "chart.pdf"}, "FILE.svg"},
        Refusal{"UnknownResult", {"--sweep", "Phi=0:100:50", "--plot", "FILE", "--y", "Qx"},
                "unknown result"},
        Refusal{"ThreeUnits",
                {"--sweep", "Phi=0:100:50", "--plot", "FILE", "--y", "Q,T2L,Wg"},
                "two units"},
        Refusal{"ThreeSweptInputs",
                {"--sweep", "Phi=0,50", "--sweep", "Nh=2,4", "--sweep", "Vaf=1,2", "--plot",
                 "FILE"},
                "at most one more"},
        Refusal{"FamilyOfElevenValues",
                {"--sweep", "Phi=0,50", "--sweep", "Nh=1,2,3,4,5,6,7,8,9,10,11", "--plot",
                 "FILE"},
                "at most 10 values"},
        Refusal{"SweptUnitSystem", {"--sweep", "UnitSys=1,2", "--plot", "FILE"}, "UnitSys"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
