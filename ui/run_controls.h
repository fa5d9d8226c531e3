#pragma once
// The foot of the settings of each of the study window's modes: 実行 and 中止 side by side, the
// progress bar and the status line below them, named for the tests and the screenshot scripts.
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct RunControls {
    QPushButton* run = nullptr;
    QPushButton* stop = nullptr; // disabled until a calculation runs
    QProgressBar* progress = nullptr;
    QLabel* status = nullptr;
};

// The controls under `parent`, added to `layout`, with the object names given in the order
// run, stop, progress, status.
RunControls add_run_controls(QWidget* parent, QVBoxLayout* layout, const QString& runName,
                             const QString& stopName, const QString& progressName,
                             const QString& statusName);

// The status line's text; a problem is shown in red.
void show_status(QLabel* status, const QString& text, bool problem);
