// What the built coilcalc answers to the mistakes a new user makes: a name mistyped or in the
// wrong case, a --set forgotten, full-width digits in a sweep, a case file that sets nothing,
// a chart into a folder that is not there.
#include "cli/plot.h"
#include "tests/support/coilcalc_process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using coil::test_support::Finished;
using coil::test_support::run;

const std::string sampleOld = std::string(COIL_SOURCE_DIR) + "/cases/sample-old.case";

struct Folder {
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                 ("coilcalc-mistakes-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string write(const std::string& name, const std::string& content) const {
        std::ofstream(path / name, std::ios::binary) << content;
        return (path / name).string();
    }
};

struct Mistake {
    const char* name;
    std::vector<std::string> args;
    std::string message; // all of standard error
};

void PrintTo(const Mistake& m, std::ostream* os) {
    *os << m.name;
}

class CommandLineMistake : public ::testing::TestWithParam<Mistake> {};

// Refused with status 2 before anything runs, the message saying what was meant.
TEST_P(CommandLineMistake, IsRefusedSayingWhatWasMeant) {
    const Finished done = run(GetParam().args);
    EXPECT_EQ(done.status, 2);
    EXPECT_EQ(done.out, "");
    EXPECT_EQ(done.err, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CommandLineMistake,
    ::testing::Values(
        Mistake{"OneLetterTooMany",
                {"--set", "Vaff=3"},
                "coilcalc: --set Vaff=3: unknown name \"Vaff\" (did you mean \"Vaf\"?)\n"},
        Mistake{"WrongCase",
                {"--set", "vaf=3"},
                "coilcalc: --set vaf=3: unknown name \"vaf\" (names are case-sensitive: "
                "\"Vaf\")\n"},
        Mistake{"ControlInLowerCase",
                {"--set", "edit27=50"},
                "coilcalc: --set edit27=50: unknown name \"edit27\" (names are case-sensitive: "
                "\"EDIT27\")\n"},
        Mistake{"TwoLettersOff",
                {"--sweep", "PasCod=1,2"},
                "coilcalc: --sweep PasCod=1,2: unknown name \"PasCod\" (did you mean "
                "\"PassCode\"?)\n"},
        Mistake{
            "NothingNear", {"--set", "Tube=5"}, "coilcalc: --set Tube=5: unknown name \"Tube\"\n"},
        Mistake{"ForgottenSet",
                {"--set", "Nh=4", "Vaf=2.5", sampleOld},
                "coilcalc: Vaf=2.5 needs its own --set: --set Vaf=2.5 (each --set takes one "
                "NAME=TEXT)\n"},
        Mistake{"ForgottenSetAfterTheCaseFile",
                {sampleOld, "--set", "Nh=4", "Phi=50"},
                "coilcalc: Phi=50 needs its own --set: --set Phi=50 (each --set takes one "
                "NAME=TEXT)\n"},
        Mistake{"ForgottenSweep",
                {"--sweep", "Vaf=1,2", "Nh=2:6:2"},
                "coilcalc: Nh=2:6:2 needs its own --sweep: --sweep Nh=2:6:2 (each --sweep takes "
                "one NAME=VALUES)\n"},
        Mistake{"FullWidthColonIsNoRange",
                {"--sweep", "Vaf=１：３：１"},
                "coilcalc: --sweep Vaf=１：３：１: \"１：３：１\" is not a number\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The values of options, flags before them, and a case file named like an assignment are no
// forgotten --set.
TEST(ForgottenSet, IsNoOptionsValueNorAFileOfThatName) {
    const Finished swept = run({"--jsonl", "--sweep", "Vaf=1,2", "--no-header", "--set", "Nh=4",
                                "--timing", "--sweep=Phi=50", sampleOld});
    EXPECT_EQ(swept.status, 0) << swept.err;
    EXPECT_EQ(swept.err, "");
    const Folder folder;
    folder.write("Nh=4", "TL = 600\n");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    const Finished named = run({"Nh=4"});
    std::filesystem::current_path(before);
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, run({"--set", "TL=600"}).out);
}

// A name in a case file is met the same way, with the file and line.
TEST(CaseFileMistake, NamesTheNearestField) {
    const Folder folder;
    const std::string file = folder.write("typo.case", "TL = 600\nNvv = 4\n");
    const Finished done = run({file});
    EXPECT_EQ(done.status, 2);
    EXPECT_EQ(done.err, "coilcalc: " + file + ":2: unknown name \"Nvv\" (did you mean \"Nv\"?)\n");
}

// Full-width digits, point and signs, as a Japanese input method types them, read in a sweep
// as in --set and case files: the same cases, echoed in ASCII in the CSV and the JSON lines.
TEST(FullWidthSweep, ReadsAsItsAsciiFormAndIsEchoedInAscii) {
    for (const char* format : {"--no-header", "--jsonl"}) {
        SCOPED_TRACE(format);
        const Finished ascii = run({"--sweep", "Vaf=1,2.5", "--sweep", "Phi=40:60:10", format});
        const Finished wide =
            run({"--sweep", "Vaf=１，２．５", "--sweep", "Phi=４０:６０:１０", format});
        ASSERT_EQ(ascii.status, 0) << ascii.err;
        EXPECT_EQ(wide.status, 2) << "a full-width comma is no separator: " << wide.err;
        const Finished listed =
            run({"--sweep", "Vaf=１,２．５", "--sweep", "Phi=４０:６０:１０", format});
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_EQ(listed.err, "");
        EXPECT_EQ(listed.out, ascii.out);
    }
    const Finished signs = run({"--sweep", "Ts=－５,＋５", "--no-header"});
    EXPECT_EQ(signs.status, 0) << signs.err;
    EXPECT_EQ(signs.out, run({"--sweep", "Ts=-5,+5", "--no-header"}).out);
}

// A file with nothing in it, or comments only, runs the defaults of its unit system: said on
// standard error, the run and its status as without the file.
TEST(EmptyCaseFile, IsSaidToSetNoField) {
    const Folder folder;
    const Finished plain = run({});
    ASSERT_EQ(plain.status, 0);
    for (const auto& [name, content] :
         {std::pair{"empty.case", ""}, {"comments.case", "# a coil\n\n   # to come\n"}}) {
        const std::string file = folder.write(name, content);
        const Finished done = run({file});
        EXPECT_EQ(done.status, 0) << name;
        EXPECT_EQ(done.out, plain.out) << name;
        EXPECT_EQ(done.err, "coilcalc: " + file +
                                ": the case file sets no field: every field holds the default of "
                                "its unit system\n");
    }
    const std::string file = folder.write("empty-sweep.case", "");
    const Finished sweep = run({file, "--sweep", "Vaf=1,2"});
    EXPECT_EQ(sweep.status, 0);
    EXPECT_NE(sweep.err.find(": the case file sets no field"), std::string::npos) << sweep.err;
}

// A chart into a folder that is not there is refused before the sweep runs: no CSV.
TEST(PlotFolder, ThatCannotTakeTheChartIsRefusedBeforeTheSweep) {
    if (!coil::cli::plot_available()) GTEST_SKIP() << "built without charts";
    const Folder folder;
    const std::string notAFolder = folder.write("plain.txt", "x");
    const std::string missing = (folder.path / "none").string();
    for (const auto& [file, message] :
         {std::pair{missing + "/phi.svg", "the folder \"" + missing + "\" does not exist"},
          {notAFolder + "/phi.png", "\"" + notAFolder + "\" is not a folder"}}) {
        const Finished done = run({"--sweep", "Phi=0:100:5", "--plot", file});
        EXPECT_EQ(done.status, 2) << done.err;
        EXPECT_EQ(done.out, "");
        EXPECT_EQ(done.err, "coilcalc: --plot " + file + ": " + message + "\n");
    }
    if (::geteuid() != 0) {
        const std::filesystem::path locked = folder.path / "locked";
        std::filesystem::create_directories(locked);
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
        const std::string file = (locked / "phi.svg").string();
        const Finished done = run({"--sweep", "Phi=0:100:5", "--plot", file});
        EXPECT_EQ(done.status, 2);
        EXPECT_EQ(done.out, "");
        EXPECT_EQ(done.err, "coilcalc: --plot " + file + ": the folder \"" + locked.string() +
                                "\" cannot be written: Permission denied\n");
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    }
}

} // namespace
