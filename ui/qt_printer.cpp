#include "ui/qt_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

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
    return {true, utf8(QStringLiteral("印刷先：プリンター %1").arg(name))};
}

// The file lies in the working directory of the start; its name alone keeps the line short
// enough for the free left part of the text area.
PrintOutcome went_to_file(const QString& path) {
    return {true, utf8(QStringLiteral("印刷先：%1").arg(QFileInfo(path).fileName()))};
}

PrintOutcome failed(const QString& reason) {
    return {false, utf8(QStringLiteral("印刷できません：%1").arg(reason))};
}

// Either the default printer of the system or, when it has none, a new PDF file in the folder.
// Returns an empty string on success, else the reason.
QString direct(QPrinter& printer, const QString& folder, const QString& stem, QString* file,
               QString* printerName) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        printer.setPrinterName(info.printerName());
        if (!printer.isValid())
            return QStringLiteral("プリンター %1 が使えません").arg(info.printerName());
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
        *error =
            QStringLiteral("PDFファイルを作れません（%1）").arg(QDir::toNativeSeparators(folder));
    return {};
}

struct QtPrinter::Document {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QString printerName; // empty when the document is a PDF file
    QString file;
    QFont font{QString::fromLatin1(report_font)};
    qreal lineHeight = 0;
    qreal ascent = 0;
    qreal pageHeight = 0;
    qreal y = 0; // top of the next line on the current page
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
        return failed(printerName.isEmpty()
                          ? QStringLiteral("PDFファイルに書けません（%1）")
                                .arg(QDir::toNativeSeparators(file))
                          : QStringLiteral("プリンター %1 が使えません").arg(printerName));
    }
    // One page, scaled to fit and kept in proportion.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), fitted), image);
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        return failed(printerName.isEmpty()
                          ? QStringLiteral("PDFファイルに書けません（%1）")
                                .arg(QDir::toNativeSeparators(file))
                          : QStringLiteral("プリンター %1 が使えません").arg(printerName));
    return printerName.isEmpty() ? went_to_file(file) : went_to_printer(printerName);
}

PrintOutcome QtPrinter::print_report(const std::vector<std::string>& lines) {
    if (!document_) {
        auto doc = std::make_unique<Document>();
        doc->printer.setDocName(QStringLiteral("coilcalc report"));
        doc->printer.setPageSize(QPageSize(QPageSize::A4));
        doc->printer.setPageOrientation(QPageLayout::Portrait);
        doc->printer.setPageMargins(QMarginsF(margin_mm, margin_mm, margin_mm, margin_mm),
                                    QPageLayout::Millimeter);
        const QString error =
            direct(doc->printer, folder_, QStringLiteral("coilcalc-report-") + stamp_, &doc->file,
                   &doc->printerName);
        if (!error.isEmpty()) return failed(error);
        if (!doc->painter.begin(&doc->printer)) {
            if (!doc->file.isEmpty()) QFile::remove(doc->file);
            return failed(doc->printerName.isEmpty()
                              ? QStringLiteral("PDFファイルに書けません（%1）")
                                    .arg(QDir::toNativeSeparators(doc->file))
                              : QStringLiteral("プリンター %1 が使えません").arg(doc->printerName));
        }
        doc->font.setStyleHint(QFont::TypeWriter);
        doc->font.setFixedPitch(true);
        doc->font.setPointSize(report_point_size);
        doc->painter.setFont(doc->font);
        const QFontMetricsF metrics(doc->font, &doc->printer);
        doc->lineHeight = metrics.lineSpacing();
        doc->ascent = metrics.ascent();
        doc->pageHeight =
            doc->printer.pageLayout().paintRectPixels(doc->printer.resolution()).height();
        document_ = std::move(doc);
    } else if (!document_->printerName.isEmpty() &&
               QPrinterInfo::printerInfo(document_->printerName).isNull()) {
        // The queue of the open document went away: say so rather than print into nothing.
        return failed(QStringLiteral("プリンター %1 が見つかりません").arg(document_->printerName));
    }

    Document& doc = *document_;
    // Appended below the last report, a new page whenever one is full; the report brings no
    // page break of its own.
    for (const std::string& line : lines) {
        if (doc.y > 0 && doc.y + doc.lineHeight > doc.pageHeight) {
            if (!doc.printer.newPage()) return failed(QStringLiteral("改ページできません"));
            doc.y = 0;
        }
        doc.painter.drawText(QPointF(0, doc.y + doc.ascent),
                             QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        doc.y += doc.lineHeight;
    }
    return doc.printerName.isEmpty() ? went_to_file(doc.file) : went_to_printer(doc.printerName);
}

void QtPrinter::finish() {
    if (!document_) return;
    // Closing the painter writes the PDF file, or hands the whole document to the printer.
    if (document_->painter.isActive()) document_->painter.end();
    if (document_->printer.printerState() == QPrinter::Error)
        qWarning("coilgui: the print document could not be finished");
    document_.reset();
}
