// Sweeps: decimal ranges, the order of the product, halted rows, and the same bytes whatever
// the number of jobs.
#include "app/case_file.h"
#include "cli/coilcalc.h"
#include "app/sweep.h"
#include "tests/support/coilcalc_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using coil::test_support::CliRun;
using coil::test_support::coilcalc;

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        size_t start = 0;
        for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            cells.push_back(line.substr(start, comma - start));
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

std::vector<std::string> range_values(const char* from, const char* to, const char* step) {
    const auto range = coil::parse_range(from, to, step, "test");
    std::vector<std::string> values;
    for (long long i = 0; i < range.count; ++i)
        values.push_back(range.text(i));
    return values;
}

struct RangeCase {
    const char *from, *to, *step;
    std::vector<std::string> values;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.from << ":" << c.to << ":" << c.step;
}

class CoilcalcDecimalRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(CoilcalcDecimalRanges, CountInDecimalText) {
    const auto& c = GetParam();
    EXPECT_EQ(range_values(c.from, c.to, c.step), c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CoilcalcDecimalRanges,
    ::testing::Values(
        // 0.1 added three times in float gives 0.30000001: decimal counting gives 0.3.
        RangeCase{"0", "0.3", "0.1", {"0", "0.1", "0.2", "0.3"}},
        RangeCase{"0.7", "1", "0.1", {"0.7", "0.8", "0.9", "1"}},
        RangeCase{"1", "2", "0.25", {"1", "1.25", "1.5", "1.75", "2"}},
        RangeCase{"0.1", "0.35", "0.1", {"0.1", "0.2", "0.3"}}, // TO not hit: not passed
        RangeCase{"5", "1", "-2", {"5", "3", "1"}},
        RangeCase{"-0.2", "0.2", "0.1", {"-0.2", "-0.1", "0", "0.1", "0.2"}},
        RangeCase{"7", "7", "1", {"7"}},
        RangeCase{"1e-4", "3E-4", "0.0001", {"0.0001", "0.0002", "0.0003"}},
        RangeCase{"+2", "4.0", "1.", {"2", "3", "4"}},
        RangeCase{"1e3", "3000", "1e3", {"1000", "2000", "3000"}}));

TEST(CoilcalcDecimalRangeErrors, RefuseWhatCannotBeCounted) {
    const char* bad[][3] = {
        {"0", "1", "0"},     {"0", "1", "-0.1"}, {"1", "0", "0.1"},
        {"a", "1", "1"},     {"0", "1", "0.1x"}, {"0", "", "1"},
        {"1e", "2", "1"},    {".", "1", "1"},    {"0", "1234567890123456789", "1"},
        {"1e-30", "1", "1"},
    };
    for (const auto& row : bad)
        EXPECT_THROW(coil::parse_range(row[0], row[1], row[2], "t"), coil::UsageError)
            << row[0] << ":" << row[1] << ":" << row[2];
}

TEST(CoilcalcSweepItems, ListsRangesAndNames) {
    const auto list = coil::parse_sweep("Nh = 1, 2 ,,3");
    EXPECT_EQ(list.name, "Nh");
    EXPECT_EQ(list.control, "EDIT2");
    EXPECT_EQ(list.values, (std::vector<std::string>{"1", "2", "", "3"}));
    const auto range = coil::parse_sweep("EDIT5=1 : 2 : 0.5");
    ASSERT_EQ(range.size(), 3);
    EXPECT_EQ(range.value(1), "1.5");
    // One colon, or a comma, makes it a list of texts.
    EXPECT_EQ(coil::parse_sweep("TL=1:2").values, std::vector<std::string>{"1:2"});
    EXPECT_EQ(coil::parse_sweep("TL=1:2:1,3").size(), 2);
    EXPECT_THROW(coil::parse_sweep("Foo=1,2"), coil::UsageError);
    EXPECT_THROW(coil::parse_sweep("TL"), coil::UsageError);
}

TEST(CoilcalcSweep, RowsFollowTheProductFirstSweepOutermost) {
    const CliRun run =
        coilcalc({"--sweep", "Nh=2,4", "--sweep", "EDIT3=4:8:4", "--sweep", "Vaf=1.5,2.5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = csv_rows(run.out);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"Nh",  "EDIT3", "Vaf", "outcome", "Q",   "Q1",   "Q2",
                                        "T2L", "Twp",   "NHA", "NHC",     "Wg",  "Wcon", "Dpa",
                                        "Dps", "Eta",   "Ha",  "Kid",     "Kiw", "halt"}));
    const char* expected[][3] = {{"2", "4", "1.5"}, {"2", "4", "2.5"}, {"2", "8", "1.5"},
                                 {"2", "8", "2.5"}, {"4", "4", "1.5"}, {"4", "4", "2.5"},
                                 {"4", "8", "1.5"}, {"4", "8", "2.5"}};
    for (size_t i = 0; i < 8; ++i) {
        const auto& row = rows[i + 1];
        ASSERT_EQ(row.size(), rows[0].size());
        EXPECT_EQ((std::vector<std::string>(row.begin(), row.begin() + 3)),
                  (std::vector<std::string>(expected[i], expected[i] + 3)));
        EXPECT_EQ(row[3], "result");
        EXPECT_EQ(row.back(), "");
    }

    // A row holds the numbers of the same case run alone.
    const auto single = nlohmann::json::parse(
        coilcalc({"--set", "Nh=4", "--set", "Nv=4", "--set", "Vaf=2.5", "--json"}).out);
    const auto& row = rows[6];
    for (size_t column = 4; column + 1 < rows[0].size(); ++column) {
        const float fromJson = single["result"][rows[0][column]].get<float>();
        EXPECT_EQ(std::stof(row[column]), fromJson) << rows[0][column];
    }
}

TEST(CoilcalcSweep, HaltedCasesHaveEmptyValuesAndTheirKind) {
    const CliRun run =
        coilcalc({"--set", "PassCode=3", "--sweep", "Nh=2,3", "--sweep", "TL=500,", "--jobs", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = csv_rows(run.out);
    ASSERT_EQ(rows.size(), 5u);
    const struct {
        const char* outcome;
        const char* halt;
    } expected[] = {{"result", ""},
                    {"halt", "missing-input"},
                    {"halt", "row-count"},
                    {"halt", "missing-input"}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& row = rows[i + 1];
        ASSERT_EQ(row.size(), 19u);
        EXPECT_EQ(row[2], expected[i].outcome) << i;
        EXPECT_EQ(row.back(), expected[i].halt) << i;
        for (size_t column = 3; column + 1 < row.size(); ++column)
            EXPECT_EQ(row[column].empty(), std::string(expected[i].outcome) == "halt") << i;
    }
    EXPECT_EQ(rows[2][1], ""); // the emptied field's text
}

TEST(CoilcalcSweep, SameBytesWhateverTheJobs) {
    // Enough cases for several blocks of parallel work, built-in refrigerants and halts mixed.
    const std::vector<std::string> sweep{"--units", "si",           "--sweep", "RefCode=1,2,3,4",
                                         "--sweep", "Nh=1:6:1",     "--sweep", "Vaf=0.5:3:0.5",
                                         "--sweep", "PassCode=1,3", "--sweep", "Phi=40,80"};
    auto with_jobs = [&](const char* jobs) {
        auto args = sweep;
        args.insert(args.end(), {"--jobs", jobs});
        return coilcalc(args);
    };
    const CliRun one = with_jobs("1"), four = with_jobs("4");
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(csv_rows(one.out).size(), 1u + 4 * 6 * 6 * 2 * 2);
    EXPECT_EQ(one.out, four.out);
    EXPECT_NE(one.out.find(",row-count\n"), std::string::npos);
}

TEST(CoilcalcSweep, TimingAddsASecondsColumnAndLeavesTheRestAsItWas) {
    const std::vector<std::string> sweep{"--sweep", "Nh=2,3", "--sweep", "TL=500,", "--jobs", "2"};
    auto timed = sweep;
    timed.push_back("--timing");
    const CliRun plain = coilcalc(sweep), withTiming = coilcalc(timed);
    ASSERT_EQ(withTiming.status, 0) << withTiming.err;
    const auto plainRows = csv_rows(plain.out), rows = csv_rows(withTiming.out);
    ASSERT_EQ(rows.size(), plainRows.size());
    EXPECT_EQ(rows[0].back(), "seconds");
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), plainRows[i].size() + 1) << i;
        EXPECT_EQ(std::vector<std::string>(rows[i].begin(), rows[i].end() - 1), plainRows[i]);
        // a plain decimal, halted cases included
        if (i > 0) {
            EXPECT_EQ(rows[i].back().find_first_not_of("0123456789."), std::string::npos);
        }
    }
}

TEST(CoilcalcSweep, UsageErrors) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--sweep", "Nope=1,2"},
             {"--sweep", "TL=1:2:0"},
             {"--sweep", "TL=1,2", "--sweep", "EDIT1=3"}, // one field swept twice
             {"--sweep", "UnitSys=1,2", "--units", "si"},
             {"--sweep", "TL=1,2", "--report"},
             {"--sweep", "TL=1,2", "--jobs", "0"},
             {"--timing"}}) { // timing is a column of a sweep
        const CliRun run = coilcalc(args);
        EXPECT_EQ(run.status, coil::cli::exit_usage) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST(CoilcalcSweep, OfTheUnitSystemTakesEachSystemsDefaults) {
    const CliRun sweep = coilcalc({"--sweep", "UnitSys=1,2"});
    ASSERT_EQ(sweep.status, 0);
    const auto rows = csv_rows(sweep.out);
    ASSERT_EQ(rows.size(), 3u);
    // Both default sets describe the same coil; each must run as a result.
    EXPECT_EQ(rows[1][1], "result");
    EXPECT_EQ(rows[2][1], "result");
    const auto si = nlohmann::json::parse(coilcalc({"--units", "si", "--json"}).out);
    EXPECT_EQ(std::stof(rows[2][2]), si["result"]["Q"].get<float>());
}

} // namespace
