// The list at the end of `make test`: each test the last ctest run of a build skipped, with the
// reason its GTEST_SKIP gave, read from CTest's log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gathers what the command writes to standard output until the pipe ends. Standard error is not
// captured, and a pipe that cannot be opened gives an empty text.
std::string output_of(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

TEST(SkippedTests, AreListedWithTheirReasons) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folders.
    const fs::path folder =
        fs::temp_directory_path() / ("coil-skipped-tests-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "b" / "Testing" / "Temporary");
    // This folder gets no log, so the script has to take a missing one as nothing skipped.
    fs::create_directories(folder / "none");
    // The unnamed stream closes at the end of this statement, so the log is complete before the
    // script reads it. Four lines say SKIPPED but only two tests count: the summary repeats
    // Suite.NeedsATool, whose two-line reason must come out joined by a space.
    std::ofstream(folder / "b" / "Testing" / "Temporary" / "LastTest.log")
        << "[ RUN      ] Suite.Runs\n[       OK ] Suite.Runs (1 ms)\n"
           "[ RUN      ] Suite.NeedsATool\n"
           "/src/tests/a_test.cpp:12: Skipped\n"
           "xdotool is needed\n"
           "for the window\n"
           "[  SKIPPED ] Suite.NeedsATool (3 ms)\n"
           "[  SKIPPED ] 1 test, listed below:\n"
           "[  SKIPPED ] Suite.NeedsATool\n"
           "[ RUN      ] Cases/Table.Row/Root\n"
           "/src/tests/b_test.cpp:40: Skipped\n"
           "root reads every file\n"
           "[  SKIPPED ] Cases/Table.Row/Root (0 ms)\n";
    const std::string script = std::string(COIL_SOURCE_DIR) + "/scripts/skipped-tests.sh";
    const std::string b = (folder / "b").string(), none = (folder / "none").string();
    EXPECT_EQ(output_of(script + " " + b + " " + none),
              "Skipped tests (2), and why:\n"
              "  " +
                  b +
                  ": Suite.NeedsATool: xdotool is needed for the window\n"
                  "  " +
                  b + ": Cases/Table.Row/Root: root reads every file\n");
    EXPECT_EQ(output_of(script + " " + none), "No test was skipped.\n");
    fs::remove_all(folder);
}

} // namespace
