// The dependency script for a user who is not root: sudo -n when sudo needs no password, plain
// sudo on a controlling terminal (it asks for the password there), and when neither can work
// (no sudo, or a password and no terminal to ask on, as under su - USER -c) the missing
// packages and the command to run, with a failing status. apt-get, sudo, dpkg-query and id are
// stand-ins on PATH that log how they were called, so nothing is installed and no password is
// needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_tool(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/bash\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

struct Setting {
    const char* name;
    const char* uid; // what `id -u` says
    bool sudoInstalled;
    bool sudoWithoutPassword; // sudo -n succeeds
    bool terminal;            // run on a pseudo-terminal
    bool controllingTerminal; // that terminal is the controlling one (not under su - USER -c)
    bool passwordAccepted;    // sudo -v succeeds
    const char* missing;      // packages dpkg-query reports as not installed
    int status;
    const char* calls;   // the log of sudo and apt-get, in order
    const char* message; // a part of standard error ("" for none expected)
};

void PrintTo(const Setting& s, std::ostream* os) {
    *os << s.name;
}

class InstallDeps : public ::testing::TestWithParam<Setting> {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("coil-install-deps-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "bin");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_P(InstallDeps, InstallsOrSaysWhatToRun) {
    const Setting& s = GetParam();
    if (s.terminal &&
        (access("/usr/bin/script", X_OK) != 0 || access("/usr/bin/setsid", X_OK) != 0))
        GTEST_SKIP() << "script and setsid (util-linux) are needed for a pseudo-terminal";
    const fs::path bin = folder_ / "bin", log = folder_ / "calls";
    // Only these tools on PATH: the script must find no sudo where none is meant to be.
    for (const char* tool : {"bash", "env", "cat"})
        fs::create_symlink(fs::path("/usr/bin") / tool, bin / tool);
    write_tool(bin / "id", std::string("echo ") + s.uid + "\n");
    write_tool(bin / "dpkg-query", "for p in " + std::string(s.missing) +
                                       "; do [[ \"${@: -1}\" == \"$p\" ]] && exit 1; done\n"
                                       "echo -n 'install ok installed'\n");
    write_tool(bin / "apt-get", "echo \"apt-get $*\" >> " + log.string() + "\n");
    if (s.sudoInstalled)
        write_tool(bin / "sudo", "echo \"sudo $*\" >> " + log.string() + "\n" +
                                     (s.sudoWithoutPassword ? "" : "[[ $1 == -n ]] && exit 1\n") +
                                     "[[ $1 == -v ]] && exit " + (s.passwordAccepted ? "0" : "1") +
                                     "\n[[ $1 == -n ]] && shift\n\"$@\"\n");

    const std::string script = std::string(COIL_SOURCE_DIR) + "/scripts/install-deps.sh";
    // su - USER -c starts its shell in a session of its own: standard input is still the
    // terminal, but there is no controlling terminal to ask for a password on.
    const std::string session = s.terminal && !s.controllingTerminal ? "/usr/bin/setsid " : "";
    std::string command =
        "PATH=" + bin.string() + " " + session + "/usr/bin/bash " + script + " --test";
    if (s.terminal)
        command = "/usr/bin/script -qec '" + command + " 2>" + (folder_ / "err").string() +
                  "' /dev/null >" + (folder_ / "out").string() + " </dev/null";
    else
        command +=
            " >" + (folder_ / "out").string() + " 2>" + (folder_ / "err").string() + " </dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << command;
    EXPECT_EQ(WEXITSTATUS(raw), s.status) << read(folder_ / "err");
    std::string calls = read(log);
    EXPECT_EQ(calls, s.calls);
    const std::string err = read(folder_ / "err");
    EXPECT_NE(err.find(s.message), std::string::npos) << err;
    if (!*s.message) {
        EXPECT_EQ(err, "");
    }
}

constexpr const char* installs_with_sudo_n =
    "sudo -n true\n"
    "sudo -n env DEBIAN_FRONTEND=noninteractive apt-get update -q\n"
    "apt-get update -q\n"
    "sudo -n env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "
    "slurm-wlm munge\n"
    "apt-get install -y -q --no-install-recommends slurm-wlm munge\n";

INSTANTIATE_TEST_SUITE_P(
    Users, InstallDeps,
    ::testing::Values(
        Setting{"AllPresent", "1000", true, false, false, false, false, "", 0, "", ""},
        Setting{"Root", "0", false, false, false, false, false, "munge", 0,
                "apt-get update -q\napt-get install -y -q --no-install-recommends munge\n", ""},
        Setting{"SudoWithoutPassword", "1000", true, true, false, false, false, "slurm-wlm munge",
                0, installs_with_sudo_n, ""},
        Setting{"SudoWithoutPasswordOnATerminal", "1000", true, true, true, true, false,
                "slurm-wlm munge", 0, installs_with_sudo_n, ""},
        Setting{"Terminal", "1000", true, false, true, true, true, "munge", 0,
                "sudo -n true\n"
                "sudo -v\n"
                "sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q\n"
                "apt-get update -q\n"
                "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "
                "--no-install-recommends munge\n"
                "apt-get install -y -q --no-install-recommends munge\n",
                ""},
        Setting{"TerminalPasswordRefused", "1000", true, false, true, true, false, "munge", 1,
                "sudo -n true\nsudo -v\n",
                "install-deps: sudo did not accept the password; install them as root with:\n"
                "  sudo apt-get update && sudo apt-get install -y --no-install-recommends munge\n"},
        Setting{"SuFromATerminal", "1000", true, false, true, false, false, "munge xvfb", 1,
                "sudo -n true\n",
                "install-deps: missing packages: xvfb munge\n"
                "install-deps: not root, and sudo needs a password that it cannot ask for here "
                "(no controlling terminal); install them as root with:\n"
                "  sudo apt-get update && sudo apt-get install -y --no-install-recommends xvfb "
                "munge\n"},
        Setting{"NoTerminalAndAPassword", "1000", true, false, false, false, false, "munge xvfb", 1,
                "sudo -n true\n",
                "install-deps: missing packages: xvfb munge\n"
                "install-deps: not root, and sudo needs a password that it cannot ask for here "
                "(no controlling terminal); install them as root with:\n"
                "  sudo apt-get update && sudo apt-get install -y --no-install-recommends xvfb "
                "munge\n"},
        Setting{"NoSudo", "1000", false, false, false, false, false, "munge", 1, "",
                "install-deps: not root and sudo is not installed"}),
    [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

} // namespace
