// The cooling-coil calculator's desktop program.
#include "ui/program.h"
#include "ui/window_language.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A termination signal (logout, shutdown, Ctrl+C in the terminal) ends the program as closing
// the main window does, so the print document is finished and no printed report is lost. The
// handler only writes one byte; the event loop does the rest.
int signalPipe[2] = {-1, -1};

void on_termination_signal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

void end_on_termination_signals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
        QApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Where QSettings keeps the recent files: ~/.config/coilcalc/coilgui.conf.
    QApplication::setOrganizationName(QStringLiteral("coilcalc"));
    QApplication::setApplicationName(QStringLiteral("coilgui"));
    QApplication::setApplicationVersion(QStringLiteral(COIL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("直交流型熱交換器（クーラー） 計算プログラム: the cooling-coil calculator's "
                       "window. A design file given opens at start-up in place of the "
                       "unit-system dialog."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("design"),
                                 QStringLiteral("a design file (*.case) to open"),
                                 QStringLiteral("[design.case]"));
    const QCommandLineOption langOption(
        QStringLiteral("lang"),
        QStringLiteral("the window's language, ja or en; without it the choice saved by "
                       "Help > Language, else English for an English locale and Japanese for "
                       "every other"),
        QStringLiteral("ja|en"));
    parser.addOption(langOption);
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        qCritical("coilgui: one design file at most (see coilgui --help)");
        return 2;
    }
    std::optional<coil::Language> commandLine;
    if (parser.isSet(langOption)) {
        commandLine = coil::language_from_code(parser.value(langOption).toStdString());
        if (!commandLine) {
            qCritical("coilgui: --lang is ja or en (see coilgui --help)");
            return 2;
        }
    }
    const QSettings settings;
    const coil::Language language =
        window_language::at_start(commandLine, settings, window_language::environment_locale());

    // The main input form alone decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    end_on_termination_signals(app);
    Program program({files.value(0), {}, language});
    return QApplication::exec();
}
