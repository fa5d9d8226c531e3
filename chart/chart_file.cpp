#include "chart/chart_file.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The fonts an SVG viewer other than Qt's is asked for: the Japanese Gothic the window uses,
// then the Japanese fonts other systems have, and any sans-serif font last.
constexpr const char* svg_font_families =
    "IPAPGothic, 'IPA PGothic', 'Noto Sans CJK JP', 'Source Han Sans JP', 'Hiragino Sans', "
    "'Yu Gothic', Meiryo, sans-serif";

// Qt's SVG writes each run of a text that one font and one script draw as a <text> of its own,
// placed by Qt's measure of the runs before it ("Φ ", "に", "対", "する ", "Q, Q2"), in its
// generic "Sans Serif": another viewer measures otherwise, and shows gaps or overlaps in a
// fallback font. Each text drawn at once (the runs one group holds on one baseline, left to
// right) becomes one <text> at the first run's place, and every font is asked for by the list
// above.
QByteArray svg_with_whole_texts(const QByteArray& svg) {
    struct Text {
        QXmlStreamAttributes attributes; // all but x
        QString x;
        QString content;
    };
    QByteArray out;
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    QXmlStreamWriter writer(&out);
    std::optional<Text> pending;
    QString pendingSpace; // blanks between two runs, written only when they do not join
    const auto flush = [&] {
        if (pending) {
            writer.writeStartElement(QStringLiteral("text"));
            for (const QXmlStreamAttribute& attribute : pending->attributes) {
                writer.writeAttribute(attribute.qualifiedName().toString(),
                                      attribute.value().toString());
                if (attribute.qualifiedName() == QLatin1String("xml:space"))
                    writer.writeAttribute(QStringLiteral("x"), pending->x);
            }
            writer.writeCharacters(pending->content);
            writer.writeEndElement();
            pending.reset();
        }
        if (!pendingSpace.isEmpty()) writer.writeCharacters(pendingSpace);
        pendingSpace.clear();
    };
    const auto attributes_of = [](const QXmlStreamAttributes& given, QString* x) {
        QXmlStreamAttributes kept;
        for (const QXmlStreamAttribute& attribute : given) {
            const QString name = attribute.qualifiedName().toString();
            if (name == QLatin1String("x") && x) {
                *x = attribute.value().toString();
                continue;
            }
            kept.append(name, name == QLatin1String("font-family")
                                  ? QString::fromLatin1(svg_font_families)
                                  : attribute.value().toString());
        }
        return kept;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument(reader.documentVersion().toString(),
                                      reader.isStandaloneDocument());
            break;
        case QXmlStreamReader::DTD:
            writer.writeDTD(reader.text().toString());
            break;
        case QXmlStreamReader::StartElement:
            if (reader.qualifiedName() == QLatin1String("text")) {
                Text run;
                run.attributes = attributes_of(reader.attributes(), &run.x);
                run.content = reader.readElementText();
                const auto same = [](const QXmlStreamAttributes& a, const QXmlStreamAttributes& b) {
                    if (a.size() != b.size()) return false;
                    for (qsizetype k = 0; k < a.size(); ++k)
                        if (a[k].qualifiedName() != b[k].qualifiedName() ||
                            a[k].value() != b[k].value())
                            return false;
                    return true;
                };
                if (pending && same(pending->attributes, run.attributes) &&
                    run.x.toDouble() > pending->x.toDouble()) {
                    pending->content += run.content;
                    pendingSpace.clear();
                } else {
                    flush();
                    pending = std::move(run);
                }
                break;
            }
            flush();
            writer.writeStartElement(reader.qualifiedName().toString());
            writer.writeAttributes(attributes_of(reader.attributes(), nullptr));
            break;
        case QXmlStreamReader::EndElement:
            flush();
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (pending && reader.isWhitespace()) {
                pendingSpace += reader.text();
                break;
            }
            flush();
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
            flush();
            writer.writeComment(reader.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            flush();
            writer.writeProcessingInstruction(reader.processingInstructionTarget().toString(),
                                              reader.processingInstructionData().toString());
            break;
        case QXmlStreamReader::EndDocument:
            flush();
            writer.writeEndDocument();
            break;
        default:
            break;
        }
    }
    // Qt's own output always reads; anything else is written as it came.
    return reader.hasError() ? svg : out;
}

} // namespace

void draw_chart(QChart* chart, QPainter& painter, const QRectF& target,
                const std::function<void()>& laidOut) {
    std::unique_ptr<QGraphicsScene> scene;
    if (!chart->scene()) {
        scene = std::make_unique<QGraphicsScene>();
        scene->addItem(chart);
    }
    if (scene) {
        chart->setGeometry(QRectF(QPointF(0, 0), target.size()));
        if (laidOut) laidOut();
    }
    chart->scene()->render(&painter, target, chart->sceneBoundingRect());
    if (scene) scene->removeItem(chart);
}

void render_study_chart(StudyChart& study, QPainter& painter, const QRectF& target) {
    const QStringList halts = study.haltLines();
    // At most a dozen lines of halted points below the chart; the rest counted.
    constexpr int shown = 12;
    QStringList lines;
    if (!halts.isEmpty()) {
        lines << QCoreApplication::translate("StudyChart", "計算が中断した点 (%1 点):")
                     .arg(halts.size());
        for (int i = 0; i < std::min<int>(shown, static_cast<int>(halts.size())); ++i)
            lines << QStringLiteral("  ") + halts[i];
        if (halts.size() > shown)
            lines << QCoreApplication::translate("StudyChart", "  ほか %1 点")
                         .arg(halts.size() - shown);
    }
    const QFontMetricsF metrics(painter.font());
    const qreal listHeight = lines.isEmpty() ? 0 : metrics.lineSpacing() * lines.size() + 8;
    const QRectF chartRect(target.left(), target.top(), target.width(),
                           std::max<qreal>(100, target.height() - listHeight));

    painter.fillRect(target, Qt::white);
    // A chart drawn into a scene of its own is laid out for the rectangle first.
    draw_chart(study.chart(), painter, chartRect, [&study] { study.update(); });

    painter.setPen(Qt::black);
    qreal y = chartRect.bottom() + 4 + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPointF(target.left() + 12, y), line);
        y += metrics.lineSpacing();
    }
}

QString write_chart_file(const QString& path, QSize size, const QString& svgTitle,
                         const std::function<void(QPainter&, const QRectF&)>& draw) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    if (suffix == QLatin1String("svg")) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(svgTitle);
        QPainter painter(&svg);
        draw(painter, QRectF(QPointF(0, 0), size));
        painter.end();
        bytes = svg_with_whole_texts(bytes);
    } else if (suffix == QLatin1String("png")) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            draw(painter, QRectF(QPointF(0, 0), size));
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return QCoreApplication::translate("StudyChart", "PNG を作れませんでした");
    } else {
        return QStringLiteral("%1: the chart is written as .svg or .png").arg(path);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    return {};
}

QString write_study_chart(StudyChart& chart, const QString& path, QSize size) {
    return write_chart_file(path, size,
                            QCoreApplication::translate("StudyChart", "パラメータスタディ"),
                            [&chart](QPainter& painter, const QRectF& target) {
                                render_study_chart(chart, painter, target);
                            });
}
