#pragma once
// A study chart on paper and in files: drawn into a rectangle with the list of its halted points
// below it, and written as SVG or PNG (the study window's export and coilcalc --plot).
#include "chart/study_chart.h"

#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// Draws the chart into the rectangle and, when there are halted points, their list below it.
void render_study_chart(StudyChart& chart, QPainter& painter, const QRectF& target);

// The chart as a file: .svg (through Qt SVG) or .png, size in pixels; the chart is laid out
// for that size. Returns an empty string, or why the file could not be written.
QString write_study_chart(StudyChart& chart, const QString& path, QSize size = QSize(1000, 700));
