#include "chart/study_curve.h"

#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QPixmap>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>
#include <cmath>

StudyChart::MarkerLayer::MarkerLayer(StudyChart& owner)
    : QGraphicsItem(owner.chart_), owner_(owner) {
    setZValue(1000);
    setAcceptHoverEvents(true);
}
QRectF StudyChart::MarkerLayer::boundingRect() const {
    return owner_.chart_->plotArea();
}
void StudyChart::MarkerLayer::changed() {
    prepareGeometryChange();
    update();
}

void StudyChart::MarkerLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF area = owner_.chart_->plotArea().adjusted(-1, -1, 1, 1);
    const QPen ring(QColor(0xff, 0x8c, 0x00), 2);
    painter->save();
    painter->setClipRect(area);
    const bool onScreen = owner_.columns_ > 0;
    const QRectF plot = owner_.chart_->plotArea();
    // Markers overlap by half: one of each kind in a cell of half a marker shows the same.
    const qreal cellSide = std::max<qreal>(1, std::floor(owner_.markerSize_ / 2));
    const int cellsWide = std::max(1, static_cast<int>(plot.width() / cellSide) + 3);
    const int cellsHigh = std::max(1, static_cast<int>(plot.height() / cellSide) + 3);
    std::vector<unsigned char> cells;
    for (const auto& c : owner_.curves_) {
        if (c->markers.empty()) continue;
        const qreal radius = owner_.markerSize_ / 2;
        const QPen dryPen(c->colour, 1), wetPen(c->colour, 1.5);
        QPointF last(-1e9, -1e9);
        bool lastWet = false;
        // On screen the markers are placed straight from the axes' ranges, which is what
        // the chart's own mapping does for value axes, only quicker; a cell of half a
        // marker gets one marker of each kind and one warning ring at most. A file keeps
        // the chart's own mapping and a marker for every point that moved a pixel.
        const double xMin = owner_.axisX_->min(), xMax = owner_.axisX_->max();
        const double yMin = c->axisY->min(), yMax = c->axisY->max();
        const double xScale = xMax > xMin ? plot.width() / (xMax - xMin) : 0;
        const double yScale = yMax > yMin ? plot.height() / (yMax - yMin) : 0;
        if (onScreen) cells.assign(static_cast<size_t>(cellsWide) * cellsHigh, 0);
        // Each marker on screen is a copy of one small picture of its kind, drawn once:
        // copying is far quicker than drawing tens of thousands of smooth circles.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        const qreal side = std::ceil(owner_.markerSize_ + 4);
        const qreal ringSide = std::ceil(2 * (radius + 4) + 4);
        const auto picture = [ratio](qreal width, const QPen& pen, const QBrush& brush, qreal r) {
            QPixmap sprite(QSize(qCeil(width * ratio), qCeil(width * ratio)));
            sprite.setDevicePixelRatio(ratio);
            sprite.fill(Qt::transparent);
            QPainter draw(&sprite);
            draw.setRenderHint(QPainter::Antialiasing);
            draw.setPen(pen);
            draw.setBrush(brush);
            draw.drawEllipse(QPointF(width / 2, width / 2), r, r);
            draw.end();
            return sprite;
        };
        QPixmap sprites[2], ringSprite;
        if (onScreen) {
            sprites[0] = picture(side, dryPen, QBrush(c->colour), radius);
            sprites[1] = picture(side, wetPen, QBrush(Qt::white), radius);
            ringSprite = picture(ringSide, ring, Qt::NoBrush, radius + 4);
        }
        for (const auto& m : c->markers) {
            if (onScreen) {
                const QPointF at(plot.left() + (m.value.x() - xMin) * xScale,
                                 plot.bottom() - (m.value.y() - yMin) * yScale);
                if (!area.contains(at)) continue;
                const int cx = static_cast<int>((at.x() - area.left()) / cellSide);
                const int cy = static_cast<int>((at.y() - area.top()) / cellSide);
                unsigned char& cell =
                    cells[static_cast<size_t>(std::clamp(cy, 0, cellsHigh - 1) * cellsWide +
                                              std::clamp(cx, 0, cellsWide - 1))];
                const unsigned char kind = m.wet ? 2 : 1;
                const bool marker = !(cell & kind);
                const bool circled = m.flagged && !(cell & 4);
                if (!marker && !circled) continue;
                cell |= kind | (m.flagged ? 4 : 0);
                // On whole pixels, where a copy needs no smoothing.
                const QPoint centre(qRound(at.x()), qRound(at.y()));
                if (marker)
                    painter->drawPixmap(centre - QPoint(qRound(side / 2), qRound(side / 2)),
                                        sprites[m.wet ? 1 : 0]);
                if (circled)
                    painter->drawPixmap(centre - QPoint(qRound(ringSide / 2), qRound(ringSide / 2)),
                                        ringSprite);
                continue;
            }
            const QPointF at = owner_.chart_->mapToPosition(m.value, c->segments.front());
            if (!area.contains(at)) continue;
            // A marker on the pixel of the one before it would not show.
            if (std::fabs(at.x() - last.x()) < 1 && std::fabs(at.y() - last.y()) < 1 &&
                m.wet == lastWet && !m.flagged)
                continue;
            last = at;
            lastWet = m.wet;
            painter->setPen(m.wet ? wetPen : dryPen);
            painter->setBrush(m.wet ? QBrush(Qt::white) : QBrush(c->colour));
            painter->drawEllipse(at, radius, radius);
            if (m.flagged) {
                painter->setPen(ring);
                painter->setBrush(Qt::NoBrush);
                painter->drawEllipse(at, radius + 4, radius + 4);
            }
        }
    }
    painter->restore();
}

std::pair<int, int> StudyChart::MarkerLayer::nearest(const QPointF& at) const {
    const qreal reach = std::max<qreal>(6, owner_.markerSize_);
    std::pair<int, int> best{-1, -1};
    qreal bestDistance = reach;
    for (size_t k = 0; k < owner_.curves_.size(); ++k) {
        const Curve& c = *owner_.curves_[k];
        for (const auto& m : c.markers) {
            const QPointF p = owner_.chart_->mapToPosition(m.value, c.segments.front());
            const qreal distance = std::hypot(p.x() - at.x(), p.y() - at.y());
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = {static_cast<int>(k) % owner_.study_.curves(), m.position};
            }
        }
    }
    return best;
}

void StudyChart::MarkerLayer::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    const auto found = nearest(event->pos());
    if (found == shown_) return;
    if (shown_.second >= 0 && owner_.onHover) owner_.onHover(shown_.first, shown_.second, false);
    shown_ = found;
    if (found.second >= 0 && owner_.onHover) owner_.onHover(found.first, found.second, true);
}
void StudyChart::MarkerLayer::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    if (shown_.second >= 0 && owner_.onHover) owner_.onHover(shown_.first, shown_.second, false);
    shown_ = {-1, -1};
}
