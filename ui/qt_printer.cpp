#include "ui/qt_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QWidget>

#include <vector>

using coil::PrintOutcome;

namespace {

// The fixed-pitch Gothic font keeps the columns of the report lines aligned: a full-width
// character takes exactly two half-width cells.
constexpr const char* report_font = "IPAGothic";
constexpr int report_point_size = 10;
constexpr qreal margin_mm = 15.0;

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

PrintOutcome went_to_printer(const QString& name) {
    return {true,
            utf8(QCoreApplication::translate("QtPrinter", "印刷先：プリンター %1").arg(name))};
}

// The file lies beside the open design, wherever that is: the full path says where.
PrintOutcome went_to_file(const QString& path) {
    return {true, utf8(QCoreApplication::translate("QtPrinter", "印刷先：%1")
                           .arg(QDir::toNativeSeparators(path)))};
}

PrintOutcome failed(const QString& reason) {
    return {false,
            utf8(QCoreApplication::translate("QtPrinter", "印刷できません：%1").arg(reason))};
}

// Either the default printer of the system or, when it has none, a new PDF file in the folder.
// Returns an empty string on success, else the reason.
QString direct(QPrinter& printer, const QString& folder, const QString& stem, QString* file,
               QString* printerName) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        printer.setPrinterName(info.printerName());
        if (!printer.isValid())
            return QCoreApplication::translate("QtPrinter", "プリンター %1 が使えません")
                .arg(info.printerName());
        *printerName = info.printerName();
        return {};
    }
    QString error;
    const QString path = reserve_new_pdf(folder, stem, &error);
    if (path.isEmpty()) return error;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    *file = path;
    return {};
}

} // namespace

QString reserve_new_pdf(const QString& folder, const QString& stem, QString* error) {
    const QDir dir(folder);
    for (int n = 1; n < 10000; ++n) {
        const QString name =
            n == 1 ? stem + QStringLiteral(".pdf") : QStringLiteral("%1-%2.pdf").arg(stem).arg(n);
        QFile file(dir.filePath(name));
        // NewOnly fails when the name exists, so an earlier file is never opened for writing,
        // not even by a second program started in the same second.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file.fileName();
        if (!file.exists()) break; // not a taken name: the folder does not let us write
    }
    if (error)
        *error = QCoreApplication::translate("QtPrinter", "PDFファイルを作れません（%1）")
                     .arg(QDir::toNativeSeparators(folder));
    return {};
}

// The report document of the program run: either a printer, to which each report goes as a
// job of its own, or a PDF file that holds every report printed so far.
struct QtPrinter::Document {
    QString printerName; // empty when the document is a PDF file
    QString file;
    std::vector<std::string> lines; // of every report in the file
};

QtPrinter::QtPrinter(QWidget& window, QString folder, QDateTime started)
    : window_(window), folder_(std::move(folder)),
      stamp_(started.toString(QStringLiteral("yyyyMMdd-HHmmss"))) {}

QtPrinter::~QtPrinter() {
    finish();
}

QString QtPrinter::reportFile() const {
    return document_ ? document_->file : QString();
}

PrintOutcome QtPrinter::print_window_hardcopy() {
    // The window as it stands: text area, controls and their texts.
    const QPixmap image = window_.grab();

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("coilcalc hard copy"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(margin_mm, margin_mm, margin_mm, margin_mm),
                           QPageLayout::Millimeter);
    QString file, printerName;
    const QString error = direct(printer, folder_, QStringLiteral("coilcalc-hardcopy-") + stamp_,
                                 &file, &printerName);
    if (!error.isEmpty()) return failed(error);

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (!file.isEmpty()) QFile::remove(file);
        return failed(
            printerName.isEmpty()
                ? QCoreApplication::translate("QtPrinter", "PDFファイルに書けません（%1）")
                      .arg(QDir::toNativeSeparators(file))
                : QCoreApplication::translate("QtPrinter", "プリンター %1 が使えません")
                      .arg(printerName));
    }
    // One page, scaled to fit and kept in proportion.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), fitted), image);
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        return failed(
            printerName.isEmpty()
                ? QCoreApplication::translate("QtPrinter", "PDFファイルに書けません（%1）")
                      .arg(QDir::toNativeSeparators(file))
                : QCoreApplication::translate("QtPrinter", "プリンター %1 が使えません")
                      .arg(printerName));
    return printerName.isEmpty() ? went_to_file(file) : went_to_printer(printerName);
}

namespace {

// The report lines one below the other in the fixed-pitch font, a new page whenever one is
// full; a report brings no page break of its own. False when a new page cannot be started.
bool paint_report_lines(QPagedPaintDevice& device, QPainter& painter,
                        const std::vector<std::string>& lines) {
    QFont font{QString::fromLatin1(report_font)};
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(report_point_size);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const qreal lineHeight = metrics.lineSpacing();
    const qreal pageHeight = device.pageLayout().paintRectPixels(device.logicalDpiY()).height();
    qreal y = 0; // top of the next line on the current page
    for (const std::string& line : lines) {
        if (y > 0 && y + lineHeight > pageHeight) {
            if (!device.newPage()) return false;
            y = 0;
        }
        painter.drawText(QPointF(0, y + metrics.ascent()),
                         QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        y += lineHeight;
    }
    return true;
}

QPageLayout report_page_layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(margin_mm, margin_mm, margin_mm, margin_mm),
                       QPageLayout::Millimeter);
}

QString cannot_write(const QString& file) {
    return QCoreApplication::translate("QtPrinter", "PDFファイルに書けません（%1）")
        .arg(QDir::toNativeSeparators(file));
}

// The whole document written anew into a temporary file beside the PDF and renamed over it:
// whatever ends the program, the file is the last complete document, never a half-written
// one. Returns an empty string on success, else the reason.
QString write_pdf(const QString& path, const std::vector<std::string>& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return cannot_write(path);
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("coilcalc report"));
        writer.setCreator(QStringLiteral("coilgui"));
        writer.setResolution(1200);
        writer.setPageLayout(report_page_layout());
        QPainter painter;
        if (!painter.begin(&writer)) return cannot_write(path);
        const bool painted = paint_report_lines(writer, painter, lines);
        painter.end();
        if (!painted) return QCoreApplication::translate("QtPrinter", "改ページできません");
    }
    if (!file.commit()) return cannot_write(path);
    return {};
}

} // namespace

PrintOutcome QtPrinter::print_report(const std::vector<std::string>& lines) {
    if (!document_) {
        // The first report decides where the reports of this program run go: the default
        // printer, or a new PDF file when there is none.
        auto doc = std::make_unique<Document>();
        QPrinter probe(QPrinter::HighResolution);
        const QString error = direct(probe, folder_, QStringLiteral("coilcalc-report-") + stamp_,
                                     &doc->file, &doc->printerName);
        if (!error.isEmpty()) return failed(error);
        document_ = std::move(doc);
    }
    Document& doc = *document_;

    if (doc.printerName.isEmpty()) {
        std::vector<std::string> all = doc.lines;
        all.insert(all.end(), lines.begin(), lines.end());
        const QString error = write_pdf(doc.file, all);
        if (!error.isEmpty()) {
            // Nothing was announced yet under a name reserved for the first report.
            if (doc.lines.empty()) {
                QFile::remove(doc.file);
                document_.reset();
            }
            return failed(error);
        }
        doc.lines = std::move(all);
        return went_to_file(doc.file);
    }

    // A printer: each report is a job of its own, handed over now, so a report the text area
    // calls printed is at the printer even if the program then ends without a word.
    if (QPrinterInfo::printerInfo(doc.printerName).isNull())
        return failed(QCoreApplication::translate("QtPrinter", "プリンター %1 が見つかりません")
                          .arg(doc.printerName));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("coilcalc report"));
    printer.setPrinterName(doc.printerName);
    printer.setPageLayout(report_page_layout());
    const QString unusable =
        QCoreApplication::translate("QtPrinter", "プリンター %1 が使えません").arg(doc.printerName);
    if (!printer.isValid()) return failed(unusable);
    QPainter painter;
    if (!painter.begin(&printer)) return failed(unusable);
    const bool painted = paint_report_lines(printer, painter, lines);
    painter.end();
    if (!painted) return failed(QCoreApplication::translate("QtPrinter", "改ページできません"));
    if (printer.printerState() == QPrinter::Error) return failed(unusable);
    return went_to_printer(doc.printerName);
}

void QtPrinter::finish() {
    // Every report is already in its file or at its printer.
    document_.reset();
}
