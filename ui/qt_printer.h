#pragma once
// Printing through Qt PrintSupport. Both prints go to the system's default printer; a system
// without one gets PDF files in the given folder instead, named after the start of the program
// and never written over an existing file. With a printer, each printed report is a job of its
// own, sent when it is printed. Without one, the reports of a program run share one PDF file,
// written anew after every report (beside it, then renamed over it): at every moment it holds
// every report printed so far, however the program ends.
#include "app/printer.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QWidget;

class QtPrinter : public coil::Printer {
  public:
    // window: the main input form, whose image the hard copy prints. folder: where the PDF files
    // go when there is no printer. started: the start of the program, part of those file names.
    QtPrinter(QWidget& window, QString folder, QDateTime started);
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    coil::PrintOutcome print_window_hardcopy() override;
    coil::PrintOutcome print_report(const std::vector<std::string>& lines) override;
    void finish() override;

    // Where PDF files made from now on go: the folder of the open design. The print document,
    // once open, stays in its file.
    void setFolder(const QString& folder) { folder_ = folder; }
    const QString& folder() const { return folder_; }

    // The PDF file of the print document, once the first report went to one (else empty).
    QString reportFile() const;

  private:
    struct Document;

    QWidget& window_;
    QString folder_;
    QString stamp_; // start of the program as yyyyMMdd-HHmmss
    int hardcopies_ = 0;
    std::unique_ptr<Document> document_;
};

// Creates a new, empty file named stem + ".pdf" in folder, or stem-2.pdf, stem-3.pdf, ... when
// that name is taken, so that no existing file is ever opened for writing. Returns its path, or
// an empty string with the reason in error.
QString reserve_new_pdf(const QString& folder, const QString& stem, QString* error);
