// scripts/slurm-sweep.sh on a real Slurm: a private single-node cluster on this machine runs
// the sweep as a job array of four shards; the merged file is the single run's bytes, so is a
// selection's with its best candidates, and a failing task fails the script with that task's
// message.
#include "tests/support/slurm_cluster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    int status;
    std::string out, err;
};

// A command line for the shell, its streams into files of the folder.
Outcome run_command(const std::string& command, const fs::path& folder) {
    const fs::path out = folder / "run.out", err = folder / "run.err";
    const int raw =
        std::system((command + " >" + out.string() + " 2>" + err.string() + " </dev/null").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(out), read(err)};
}

const std::string coilcalc = std::string(COIL_BINARY_DIR) + "/cli/coilcalc";
const std::string script = std::string(COIL_SOURCE_DIR) + "/scripts/slurm-sweep.sh";
// Both refrigerant sources, halts among the cases (odd rows with the third pass arrangement).
const std::string sweep = "--set PassCode=3 --sweep Nh=1:6:1 --sweep Vaf=0.5:4:0.25 "
                          "--sweep RefCode=1,3 --sweep Phi=40,90 --jobs 2";

class SlurmSweep : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string why = cluster_.start();
        if (!why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(cluster_.ready()) << cluster_.failure();
        work_ = cluster_.folder() / "work";
        fs::create_directory(work_);
    }

    Outcome sweep_on_slurm(const std::string& caseFile, const fs::path& merged,
                           const std::string& arguments = sweep) {
        return run_command("COILCALC=" + coilcalc + " " + script + " --shards 4 --out " +
                               merged.string() + " --partition " +
                               coil::testing::PrivateSlurm::partition + " -- " + caseFile + " " +
                               arguments,
                           work_);
    }

    coil::testing::PrivateSlurm cluster_;
    fs::path work_;
};

TEST_F(SlurmSweep, FourShardsMergedAreTheSingleRunByteForByte) {
    const std::string caseFile = std::string(COIL_SOURCE_DIR) + "/cases/sample-old.case";
    const Outcome single = run_command(coilcalc + " " + caseFile + " " + sweep, work_);
    ASSERT_EQ(single.status, 0) << single.err;

    const fs::path merged = work_ / "merged.csv";
    const Outcome slurm = sweep_on_slurm(caseFile, merged);
    ASSERT_EQ(slurm.status, 0) << slurm.err;
    EXPECT_EQ(slurm.err, "");
    const std::string bytes = read(merged);
    EXPECT_EQ(bytes.size(), single.out.size());
    EXPECT_TRUE(bytes == single.out) << "the merged file differs from the single run";
    EXPECT_NE(bytes.find(",row-count"), std::string::npos); // halted cases among them
    // The work folder of the parts is gone once they are merged.
    for (const auto& entry : fs::directory_iterator(work_))
        EXPECT_EQ(entry.path().filename().string().find(".slurm-"), std::string::npos)
            << entry.path();
}

TEST_F(SlurmSweep, FourShardsOfASelectionMergedAreTheSingleRunByteForByte) {
    const std::string caseFile = std::string(COIL_SOURCE_DIR) + "/cases/sample-old.case";
    // Halted cases among the grid, a bound, a rank in descending order and one not in the CSV.
    for (const std::string& selection :
         {sweep + " --select --require 'Q>=2kW' --require 'Dpa<=12mmAq' --rank Af --top 7",
          sweep + " --select --require 'T2L<=20C' --rank -Q"}) {
        const Outcome single = run_command(coilcalc + " " + caseFile + " " + selection, work_);
        ASSERT_EQ(single.status, 0) << single.err;
        const fs::path merged = work_ / "selection.csv";
        const Outcome slurm = sweep_on_slurm(caseFile, merged, selection);
        ASSERT_EQ(slurm.status, 0) << slurm.err;
        EXPECT_EQ(slurm.err, "");
        EXPECT_TRUE(read(merged) == single.out) << "the merged selection differs: " << selection;
        EXPECT_GT(std::count(single.out.begin(), single.out.end(), '\n'), 3) << selection;
    }
}

TEST_F(SlurmSweep, AFailingTaskFailsTheScriptWithItsMessage) {
    // A case file that was there and is gone when the tasks run.
    const fs::path gone = work_ / "gone.case";
    fs::copy_file(std::string(COIL_SOURCE_DIR) + "/cases/sample-old.case", gone);
    fs::remove(gone);
    const fs::path merged = work_ / "merged.csv";
    const Outcome slurm = sweep_on_slurm(gone.string(), merged);
    EXPECT_EQ(slurm.status, 1);
    EXPECT_FALSE(fs::exists(merged));
    EXPECT_NE(slurm.err.find("tasks of job"), std::string::npos) << slurm.err;
    EXPECT_NE(slurm.err.find("slurm-sweep: log of task 1:\ncoilcalc: " + gone.string() +
                             ": cannot read the case file"),
              std::string::npos)
        << slurm.err;
}

} // namespace
