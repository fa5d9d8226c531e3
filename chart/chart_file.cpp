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

#include <algorithm>
#include <memory>

void render_study_chart(StudyChart& study, QPainter& painter, const QRectF& target) {
    QChart* chart = study.chart();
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

    std::unique_ptr<QGraphicsScene> scene;
    if (!chart->scene()) {
        scene = std::make_unique<QGraphicsScene>();
        scene->addItem(chart);
    }
    if (scene) {
        chart->setGeometry(QRectF(QPointF(0, 0), chartRect.size()));
        study.update();
    }
    painter.fillRect(target, Qt::white);
    chart->scene()->render(&painter, chartRect, chart->sceneBoundingRect());
    if (scene) scene->removeItem(chart);

    painter.setPen(Qt::black);
    qreal y = chartRect.bottom() + 4 + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPointF(target.left() + 12, y), line);
        y += metrics.lineSpacing();
    }
}

QString write_study_chart(StudyChart& chart, const QString& path, QSize size) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    if (suffix == QLatin1String("svg")) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QCoreApplication::translate("StudyChart", "パラメータスタディ"));
        QPainter painter(&svg);
        render_study_chart(chart, painter, QRectF(QPointF(0, 0), size));
        painter.end();
    } else if (suffix == QLatin1String("png")) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            render_study_chart(chart, painter, QRectF(QPointF(0, 0), size));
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
