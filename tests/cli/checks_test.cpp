// What the engineering checks find, as coilcalc shows it: "warnings" in the JSON, the messages
// on standard error, the codes in the sweep CSV; and what they leave alone: the listing, the
// report and the exit status.
#include "cli/coilcalc.h"
#include "tests/support/coilcalc_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using coil::test_support::CliRun;
using coil::test_support::coilcalc;

std::string case_file(const char* name) {
    return std::string(COIL_SOURCE_DIR) + "/cases/" + name;
}

// The published six-row R134a coil: rated 5.9 kW at 24 degC / 50 %, all dry by this model at
// 3726 kcal/h (4.33 kW) with its tube wall below the inlet dew point.
TEST(SixRowCoil, IsAllDryWithItsWallBelowTheDewPoint) {
    const CliRun run = coilcalc({case_file("six-row-r134a.case"), "--json"});
    ASSERT_EQ(run.status, coil::cli::exit_result) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    const auto& result = json["result"];
    EXPECT_EQ(result["NHC"].get<float>(), 0);
    EXPECT_NEAR(result["Q"].get<float>(), 3726.0f, 0.05f);

    ASSERT_EQ(json["warnings"].size(), 1u) << json["warnings"].dump();
    const auto& w = json["warnings"][0];
    EXPECT_EQ(w["code"], "partly-wet");
    EXPECT_EQ(w["severity"], "警告");
    // Old engineering units: degC as the listing shows them (the result set holds Twd in K).
    const float Twd = w["figures"]["Twd"].get<float>(), Twp = w["figures"]["Twp"].get<float>();
    EXPECT_EQ(Twd, result["Twd"].get<float>() - 273.0f);
    EXPECT_EQ(Twp, result["Twp"].get<float>());
    EXPECT_NEAR(Twd, 12.51f, 0.01f);
    EXPECT_NEAR(Twp, 12.95f, 0.01f);
    EXPECT_LT(w["figures"]["Tcd"].get<float>(), Twp);
    EXPECT_EQ(w["units"]["Twd"], "℃");
    const std::string message = w["message"];
    EXPECT_NE(message.find("Twd=12.51℃"), std::string::npos) << message;
    EXPECT_NE(message.find("Twp=12.95℃"), std::string::npos) << message;
}

TEST(SixRowCoil, WarningsGoToStandardErrorAndChangeNothingElse) {
    for (const char* output : {"--report", "--accuracy", "--boxes", ""}) {
        std::vector<std::string> args{case_file("six-row-r134a.case")};
        if (*output) args.push_back(output);
        const CliRun plain = coilcalc(args);
        args.push_back("--warnings");
        const CliRun warned = coilcalc(args);
        EXPECT_EQ(warned.status, plain.status) << output;
        EXPECT_EQ(warned.out, plain.out) << output;
        EXPECT_EQ(plain.err, "");
        EXPECT_EQ(
            warned.err.rfind("警告 partly-wet: 全列乾きと判定されたが、管壁温度Twd=12.51℃", 0), 0u)
            << warned.err;
        EXPECT_EQ(std::count(warned.err.begin(), warned.err.end(), '\n'), 1) << warned.err;
    }
}

TEST(SampleCases, GiveNoWarnings) {
    for (const char* name : {"sample-old.case", "sample-si.case"}) {
        const CliRun json = coilcalc({case_file(name), "--json"});
        ASSERT_EQ(json.status, coil::cli::exit_result) << name;
        EXPECT_EQ(nlohmann::json::parse(json.out)["warnings"], nlohmann::json::array()) << name;
        const CliRun warned = coilcalc({case_file(name), "--warnings"});
        EXPECT_EQ(warned.err, "") << name;
    }
}

TEST(HaltedRun, HasNoWarnings) {
    const CliRun run = coilcalc({"--set", "Vaf=", "--json", "--warnings"});
    EXPECT_EQ(run.status, coil::cli::exit_halt);
    EXPECT_EQ(nlohmann::json::parse(run.out)["warnings"], nlohmann::json::array());
    // Standard error has the halt's own line alone.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.find("警告"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("注意"), std::string::npos) << run.err;
}

TEST(SweepCsv, EndsWithTheCodesOfEachCase) {
    const CliRun run =
        coilcalc({case_file("six-row-r134a.case"), "--sweep", "X=0.26,0.95", "--sweep", "Phi=50,90",
                  "--sweep", "Vaf=1.98,3", "--sweep", "TL=731,", "--jobs", "2"});
    ASSERT_EQ(run.status, coil::cli::exit_result) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> last;
    for (std::string line; std::getline(lines, line);)
        last.push_back(line.substr(line.rfind(',') + 1));
    EXPECT_EQ(last, (std::vector<std::string>{
                        "warnings",
                        "partly-wet", // all dry at 50 %
                        "",           // the halt of an empty TL
                        "partly-wet",
                        "", // 3 m/s, still all dry
                        "",
                        "", // 90 %: a wet zone
                        "carry-over",
                        "", // wet fins at 3 m/s
                        "partly-wet+quality-range",
                        "", // X outside the form's range
                        "partly-wet+quality-range",
                        "",
                        "quality-range",
                        "",
                        "carry-over+quality-range",
                        "",
                    }));
}

TEST(SweepJsonLines, CarryTheWarningsOfEachCase) {
    const CliRun run = coilcalc({case_file("six-row-r134a.case"), "--sweep", "Phi=50,90",
                                 "--sweep", "TL=731,", "--jsonl"});
    ASSERT_EQ(run.status, coil::cli::exit_result) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> codes;
    for (std::string line; std::getline(lines, line);) {
        std::string joined;
        const auto parsed = nlohmann::json::parse(line);
        for (const auto& w : parsed["warnings"])
            joined += (joined.empty() ? "" : "+") + w["code"].get<std::string>();
        codes.push_back(joined);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"partly-wet", "", "", ""}));
}

TEST(WarningsOption, IsForOneCase) {
    const CliRun run = coilcalc({"--sweep", "Nh=2,3", "--warnings"});
    EXPECT_EQ(run.status, coil::cli::exit_usage);
    EXPECT_NE(run.err.find("--warnings"), std::string::npos) << run.err;
}

} // namespace
