#include "cli/plot.h"

#include "chart/chart_file.h"

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <memory>

namespace coil::cli {

bool plot_available() {
    return true;
}

namespace {

// Qt's notes about the platform (no runtime folder, no window manager) are no business of a
// file's reader: only its errors reach standard error.
void errors_only(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "coilcalc: %s\n", message.toLocal8Bit().constData());
}

} // namespace

std::string write_plot(const StudyData& study, const std::string& path) {
    const QtMessageHandler previous = qInstallMessageHandler(errors_only);
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) {
        // A file needs no display: the chart is drawn offscreen unless told otherwise.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        static int argc = 1;
        static char name[] = "coilcalc";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    StudyChart chart(study);
    return write_study_chart(chart, QString::fromStdString(path)).toStdString();
}

} // namespace coil::cli
