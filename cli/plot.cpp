#include "cli/plot.h"

#include "ui/study_chart.h"

#include <QApplication>
#include <QByteArray>
#include <memory>

namespace coil::cli {

bool plot_available() {
    return true;
}

std::string write_plot(const StudyData& study, const std::string& path) {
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
