#pragma once
// The range of a value axis of the goal seek's and the selection's charts: a little room on both
// sides of the values, on round ticks, and none below zero for values that are not negative.
#include <QValueAxis>

#include <algorithm>
#include <cmath>

inline void fit_value_axis(QValueAxis* axis, double low, double high) {
    const bool positive = low >= 0;
    const double margin = high > low ? 0.04 * (high - low) : std::max(1.0, std::fabs(high) * 0.05);
    axis->setRange(low - margin, high + margin);
    axis->applyNiceNumbers();
    if (positive && axis->min() < 0 && axis->tickCount() > 2) {
        const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        const int below = static_cast<int>(std::lround(-axis->min() / step));
        axis->setTickCount(axis->tickCount() - below);
        axis->setMin(axis->min() + below * step);
    }
}
