#include "chart/chart_style.h"

#include <QChart>
#include <QLegend>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

void set_up_chart(QChart* chart) {
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->setBackgroundRoundness(0);
}

void fit_chart_axis(QValueAxis* axis, double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high)) return;
    if (low == high) {
        const double room = std::max(1.0, std::fabs(low) * 0.1);
        low -= room;
        high += room;
    }
    const double span = high - low;
    const double rough = span / 6;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) break;
    }
    const double room = span * 0.03;
    // Each change of an axis lays out every line again: only what changes is set.
    if (axis->tickType() != QValueAxis::TicksDynamic) axis->setTickType(QValueAxis::TicksDynamic);
    if (axis->tickAnchor() != 0) axis->setTickAnchor(0);
    if (axis->tickInterval() != step) axis->setTickInterval(step);
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    const QString format = QStringLiteral("%.%1f").arg(decimals);
    if (axis->labelFormat() != format) axis->setLabelFormat(format);
    if (axis->min() != low - room || axis->max() != high + room)
        axis->setRange(low - room, high + room);
}
