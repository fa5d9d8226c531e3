#pragma once
// A private single-node Slurm cluster for the tests: munged, slurmctld and slurmd on this
// machine, with their key, socket, configuration, state, spool and logs in a temporary folder
// and ports of their own, so the machine's own Slurm and MUNGE (if any) are never touched. The
// clients (sbatch, sinfo, scancel) find it through SLURM_CONF, which start() sets for this
// process and its children.
//
// The daemons run in the foreground as children of the test; stop() ends each one by its
// process id. Process tracking by /proc (proctrack/linuxproc) and no task plugin need neither
// cgroups nor a system service. slurmd runs the jobs as the submitting user and switches users
// only as root, so the cluster is started only as root.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace coil::testing {

class PrivateSlurm {
  public:
    static constexpr const char* node = "coilnode";
    static constexpr const char* partition = "coiltest";

    PrivateSlurm() = default;
    PrivateSlurm(const PrivateSlurm&) = delete;
    PrivateSlurm& operator=(const PrivateSlurm&) = delete;
    ~PrivateSlurm() { stop(); }

    // Starts the three daemons and waits until the node takes jobs. Returns an empty string
    // when the cluster runs, else why it cannot run here (the test is then skipped, or fails
    // when the tools are there but the cluster does not come up: see ready()).
    std::string start() {
        if (geteuid() != 0) return "the private Slurm runs its daemons as root; not root";
        for (const char* tool : {"munged", "slurmctld", "slurmd", "sbatch", "scancel", "sinfo"}) {
            if (find(tool).empty())
                return std::string(tool) +
                       " is not installed (scripts/install-deps.sh --test installs slurm-wlm "
                       "and munge)";
        }
        toolsFound_ = true;

        char pattern[] = "/tmp/coilslurm-XXXXXX";
        if (!mkdtemp(pattern)) return "no temporary folder";
        folder_ = pattern;
        // munged wants every folder above its socket open to all for execute.
        chmod(folder_.c_str(), 0755);
        for (const char* sub : {"munge", "state", "spool", "logs"})
            std::filesystem::create_directory(folder_ / sub);
        chmod((folder_ / "munge").c_str(), 0755);

        const auto key = folder_ / "munge" / "munge.key";
        {
            std::ifstream random("/dev/urandom", std::ios::binary);
            std::string bytes(1024, '\0');
            random.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            std::ofstream(key, std::ios::binary) << bytes;
        }
        chmod(key.c_str(), 0600);

        const int controllerPort = free_port(), nodePort = free_port();
        if (controllerPort == 0 || nodePort == 0) return "no free loopback port";
        char host[256] = {};
        gethostname(host, sizeof host - 1);
        std::string shortHost(host);
        shortHost = shortHost.substr(0, shortHost.find('.'));

        const auto dir = folder_.string();
        config_ = folder_ / "slurm.conf";
        std::ofstream(config_)
            << "ClusterName=coiltest\n"
            << "SlurmctldHost=" << shortHost << "(127.0.0.1)\n"
            << "SlurmctldPort=" << controllerPort << "\n"
            << "SlurmdPort=" << nodePort << "\n"
            << "SlurmUser=root\nSlurmdUser=root\n"
            << "AuthType=auth/munge\nCredType=cred/munge\n"
            << "AuthInfo=socket=" << dir << "/munge/munge.socket\n"
            << "ProctrackType=proctrack/linuxproc\nTaskPlugin=task/none\n"
            << "JobAcctGatherType=jobacct_gather/none\n"
            << "AccountingStorageType=accounting_storage/none\nJobCompType=jobcomp/none\n"
            << "SchedulerType=sched/builtin\nSelectType=select/cons_tres\n"
            << "SelectTypeParameters=CR_CPU\nMpiDefault=none\nReturnToService=2\n"
            << "StateSaveLocation=" << dir << "/state\n"
            << "SlurmdSpoolDir=" << dir << "/spool\n"
            << "SlurmctldPidFile=" << dir << "/slurmctld.pid\n"
            << "SlurmdPidFile=" << dir << "/slurmd.pid\n"
            << "SlurmctldLogFile=" << dir << "/logs/slurmctld.log\n"
            << "SlurmdLogFile=" << dir << "/logs/slurmd.log\n"
            << "NodeName=" << node << " NodeHostname=" << shortHost
            << " NodeAddr=127.0.0.1 CPUs=4 State=UNKNOWN\n"
            << "PartitionName=" << partition << " Nodes=" << node
            << " Default=YES MaxTime=INFINITE State=UP\n";
        setenv("SLURM_CONF", config_.c_str(), 1);

        const auto socket = folder_ / "munge" / "munge.socket";
        if (!spawn({find("munged"), "--foreground", "--socket=" + socket.string(),
                    "--key-file=" + key.string(), "--pid-file=" + dir + "/munge/munged.pid",
                    "--log-file=" + dir + "/logs/munged.log",
                    "--seed-file=" + dir + "/munge/munged.seed"},
                   "munged"))
            return {};
        if (!wait_until([&] { return std::filesystem::exists(socket); }, 10)) {
            failure_ = "munged made no socket: " + log("munged.out");
            return {};
        }
        if (!spawn({find("slurmctld"), "-D", "-i", "-f", config_.string()}, "slurmctld") ||
            !spawn({find("slurmd"), "-D", "-N", node, "-f", config_.string()}, "slurmd"))
            return {};
        if (!wait_until([&] { return node_state() == "idle"; }, 60))
            failure_ = "the node did not become idle (state \"" + node_state() +
                       "\"): " + log("slurmctld.out") + log("slurmd.out");
        return {};
    }

    // Whether the cluster came up; when not, failure() says why.
    bool ready() const { return toolsFound_ && failure_.empty() && !daemons_.empty(); }
    const std::string& failure() const { return failure_; }
    const std::filesystem::path& folder() const { return folder_; }

    // Every daemon ended by its process id, the last started first.
    void stop() {
        for (auto it = daemons_.rbegin(); it != daemons_.rend(); ++it) {
            kill(it->pid, SIGTERM);
            int status = 0;
            if (!wait_until([&] { return waitpid(it->pid, &status, WNOHANG) == it->pid; }, 15)) {
                kill(it->pid, SIGKILL);
                waitpid(it->pid, &status, 0);
            }
        }
        daemons_.clear();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
            folder_.clear();
        }
        unsetenv("SLURM_CONF");
    }

  private:
    struct Daemon {
        std::string name;
        pid_t pid;
    };

    static std::string find(const char* tool) {
        for (const char* dir : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
            const std::string path = std::string(dir) + "/" + tool;
            if (access(path.c_str(), X_OK) == 0) return path;
        }
        return {};
    }

    static int free_port() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        int port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
        close(fd);
        return port;
    }

    template <class Condition> static bool wait_until(Condition condition, int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return condition();
    }

    // A daemon in the foreground, its output in logs/NAME.out.
    bool spawn(const std::vector<std::string>& args, const std::string& name) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = (folder_ / "logs" / (name + ".out")).string();
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<char*> argv;
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            failure_ = name + " could not be started";
            return false;
        }
        daemons_.push_back({name, pid});
        return true;
    }

    std::string log(const std::string& name) const {
        std::ifstream in(folder_ / "logs" / name);
        std::stringstream text;
        text << in.rdbuf();
        std::string all = text.str();
        return "\n--- " + name + ":\n" + (all.size() > 3000 ? all.substr(all.size() - 3000) : all);
    }

    std::string node_state() const {
        const std::string command = find("sinfo") + " -h -o %t -n " + node + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {};
        char buffer[64] = {};
        const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
        pclose(pipe);
        std::string state(buffer, n);
        while (!state.empty() && (state.back() == '\n' || state.back() == ' '))
            state.pop_back();
        return state;
    }

    std::filesystem::path folder_, config_;
    std::vector<Daemon> daemons_;
    std::string failure_;
    bool toolsFound_ = false;
};

} // namespace coil::testing
