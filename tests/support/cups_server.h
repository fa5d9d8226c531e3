#pragma once
// A private CUPS print server for the tests, with a cups-pdf queue as its default printer.
//
// cupsd runs on a loopback port of its own with its configuration, logs, spool and cache in a
// temporary folder; the test process reaches it through CUPS_SERVER, so the machine's own
// printers are never touched. Debian's cups-pdf backend reads its settings only from
// /etc/cups/cups-pdf.conf (the path is built in), so cupsd runs in a mount namespace of its own
// (unshare --mount) in which a folder with a private cups-pdf.conf is mounted over /etc/cups:
// cupsd, its filters and the backend see it, nothing else on the machine does. That private
// cups-pdf.conf sends the PDFs, the backend's spool and its log into the temporary folder.
//
// The backend is installed for root only (mode 0700) and the mount namespace needs root as well,
// so the server is started only as root; cupsd itself runs its filters as the lp user, which is
// why the temporary folder is made readable for others.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace coil::testing {

class PrivateCupsServer {
  public:
    static constexpr const char* queue = "coilpdf";

    PrivateCupsServer() = default;
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;
    ~PrivateCupsServer() { stop(); }

    // Starts the server and its default queue. Returns an empty string when it runs, else why it
    // cannot run here (the test is then skipped).
    std::string start() {
        if (geteuid() != 0) return "the cups-pdf backend and the mount namespace need root";
        for (const char* tool : {"cupsd", "lpadmin", "lpstat", "unshare"})
            if (find(tool).isEmpty()) return std::string(tool) + " is not installed";
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")) ||
            !QFileInfo::exists(ppd_source))
            return "printer-driver-cups-pdf is not installed";
        if (!QFileInfo(QStringLiteral("/etc/cups")).isDir()) return "/etc/cups does not exist";
        if (QProcess::execute(find("unshare"),
                              {QStringLiteral("--mount"), QStringLiteral("--propagation"),
                               QStringLiteral("private"), QStringLiteral("true")}) != 0)
            return "no mount namespace can be made here (unshare --mount failed)";

        folder_ =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/coilcups-XXXXXX"));
        if (!folder_->isValid()) return "no temporary folder";
        const QDir root(folder_->path());
        for (const char* sub : {"conf", "etc-cups", "spool", "cache", "state", "logs", "tmp", "out",
                                "anon", "pdfspool"})
            root.mkpath(QString::fromLatin1(sub));
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
        QFile::setPermissions(root.path(), open);
        QFile::setPermissions(root.filePath(QStringLiteral("tmp")),
                              open | QFileDevice::WriteGroup | QFileDevice::WriteOther);

        port_ = free_port();
        if (port_ == 0) return "no free loopback port";
        const QString dir = root.path();
        write(
            root.filePath(QStringLiteral("conf/cupsd.conf")),
            QStringLiteral("Listen 127.0.0.1:%1\n"
                           "LogLevel debug\n"
                           "Browsing No\n"
                           "WebInterface No\n"
                           "DefaultAuthType None\n"
                           "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                           "</Policy>\n")
                .arg(port_));
        write(root.filePath(QStringLiteral("conf/cups-files.conf")),
              QStringLiteral("ServerRoot %1/conf\n"
                             "RequestRoot %1/spool\n"
                             "CacheDir %1/cache\n"
                             "StateDir %1/state\n"
                             "TempDir %1/tmp\n"
                             "Printcap %1/state/printcap\n"
                             "ErrorLog %1/logs/error_log\n"
                             "AccessLog %1/logs/access_log\n"
                             "PageLog %1/logs/page_log\n"
                             "SystemGroup root\n")
                  .arg(dir));
        write(root.filePath(QStringLiteral("etc-cups/cups-pdf.conf")),
              QStringLiteral("Out %1/out\n"
                             "AnonDirName %1/anon\n"
                             "Spool %1/pdfspool\n"
                             "Log %1/logs\n"
                             "Grp lp\n"
                             "LogType 7\n")
                  .arg(dir));

        // The namespace lives as long as cupsd: sh mounts the folder, then becomes cupsd.
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.setStandardOutputFile(root.filePath(QStringLiteral("logs/cupsd.out")));
        daemon_.start(
            find("unshare"),
            {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
             QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("mount --bind \"$1\" /etc/cups && exec cupsd -f -c \"$2\" -s \"$3\""),
             QStringLiteral("sh"), root.filePath(QStringLiteral("etc-cups")),
             root.filePath(QStringLiteral("conf/cupsd.conf")),
             root.filePath(QStringLiteral("conf/cups-files.conf"))});
        if (!daemon_.waitForStarted(10000)) return "cupsd did not start";
        if (!wait_for_port()) return "cupsd does not answer on its port: " + log_tail();

        if (!add_queue()) return "lpadmin could not add the cups-pdf queue: " + log_tail();
        qputenv("CUPS_SERVER", server().toUtf8());
        return {};
    }

    // The cups-pdf queue, added as the server's default printer.
    bool add_queue() const {
        return admin({QStringLiteral("-p"), QString::fromLatin1(queue), QStringLiteral("-E"),
                      QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                      ppd_source}) &&
               admin({QStringLiteral("-d"), QString::fromLatin1(queue)});
    }
    // The queue taken away, as when a printer is removed while the program runs.
    bool remove_queue() const { return admin({QStringLiteral("-x"), QString::fromLatin1(queue)}); }

    void stop() {
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(10000)) {
                daemon_.kill();
                daemon_.waitForFinished(5000);
            }
        }
    }

    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    QString outFolder() const { return QDir(folder_->path()).filePath(QStringLiteral("out")); }

    // The ids of the queue's completed jobs, as lpstat lists them ("coilpdf-3 ...").
    QStringList completed_jobs() const {
        QProcess lpstat;
        lpstat.start(find("lpstat"), {QStringLiteral("-h"), server(), QStringLiteral("-W"),
                                      QStringLiteral("completed"), QStringLiteral("-o"),
                                      QString::fromLatin1(queue)});
        lpstat.waitForFinished(10000);
        QStringList ids;
        for (const QString& line : QString::fromUtf8(lpstat.readAllStandardOutput()).split('\n'))
            if (!line.trimmed().isEmpty()) ids << line.section(QLatin1Char(' '), 0, 0);
        return ids;
    }

    // The PDFs cups-pdf has written, once at least count of them are there and complete.
    QStringList wait_for_pdfs(int count, int timeoutMs = 60000) const {
        QElapsedTimer timer;
        timer.start();
        QStringList done;
        while (timer.elapsed() < timeoutMs) {
            if (completed_jobs().size() >= count) {
                done = QDir(outFolder())
                           .entryList({QStringLiteral("*.pdf")}, QDir::Files,
                                      QDir::Time | QDir::Reversed);
                if (done.size() >= count) return done;
            }
            QThread::msleep(200);
        }
        return done;
    }

    std::string log_tail() const {
        if (!folder_) return {};
        QFile log(QDir(folder_->path()).filePath(QStringLiteral("logs/error_log")));
        if (!log.open(QIODevice::ReadOnly)) return "(no error_log)";
        const QByteArray all = log.readAll();
        return all.right(1500).toStdString();
    }

  private:
    static constexpr auto ppd_source = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

    static QString find(const char* tool) {
        const QStringList sbin = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                  QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
        QString found = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        return found.isEmpty() ? QStandardPaths::findExecutable(QString::fromLatin1(tool), sbin)
                               : found;
    }
    static void write(const QString& path, const QString& text) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text.toUtf8());
    }
    static sockaddr_in loopback(quint16 port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    // A port the kernel hands out on 127.0.0.1, free at the moment of asking.
    static quint16 free_port() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return 0;
        sockaddr_in address = loopback(0);
        socklen_t size = sizeof address;
        quint16 port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
        close(fd);
        return port;
    }
    bool wait_for_port() {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000 && daemon_.state() == QProcess::Running) {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address = loopback(port_);
            const bool up = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address),
                                                 sizeof address) == 0;
            if (fd >= 0) close(fd);
            if (up) return true;
            QThread::msleep(100);
        }
        return false;
    }
    bool admin(QStringList args) const {
        QProcess lpadmin;
        args.prepend(server());
        args.prepend(QStringLiteral("-h"));
        lpadmin.start(find("lpadmin"), args);
        return lpadmin.waitForFinished(20000) && lpadmin.exitStatus() == QProcess::NormalExit &&
               lpadmin.exitCode() == 0;
    }

    std::unique_ptr<QTemporaryDir> folder_;
    quint16 port_ = 0;
    QProcess daemon_;
};

} // namespace coil::testing
