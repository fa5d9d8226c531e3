#pragma once
// A study chart on paper and in files: drawn into a rectangle with the list of its halted points
// below it, and written as SVG or PNG (the study window's export and coilcalc --plot). Any other
// chart of the program is written the same way.
#include "chart/study_chart.h"

#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>

class QChart;
class QPainter;

// Draws a chart into the rectangle. A chart not yet in a scene is put into one of its own for
// the drawing, laid out for the rectangle's size, and `laidOut` (if given) is called then.
void draw_chart(QChart* chart, QPainter& painter, const QRectF& target,
                const std::function<void()>& laidOut = {});

// Draws the chart into the rectangle and, when there are halted points, their list below it.
void render_study_chart(StudyChart& chart, QPainter& painter, const QRectF& target);

// The chart as a file: .svg (through Qt SVG) or .png, size in pixels; the chart is laid out
// for that size. Returns an empty string, or why the file could not be written.
QString write_study_chart(StudyChart& chart, const QString& path, QSize size = QSize(1000, 700));

// A picture as a file: .svg (through Qt SVG, titled svgTitle, each text drawn at once one
// <text> in the window's font list) or .png on white, size in pixels, drawn by `draw` into the
// whole of it. Returns an empty string, or why the file could not be written.
QString write_chart_file(const QString& path, QSize size, const QString& svgTitle,
                         const std::function<void(QPainter&, const QRectF&)>& draw);
