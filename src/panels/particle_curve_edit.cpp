/*
 * Edits one particle curve through a combo of preset shapes and a canvas of draggable points. The
 * editor holds the single stored curve, and the canvas reads it afresh for each gesture and
 * repaint. Canvas edits pass through commitPoints to setCurveFromCanvas, which stores the curve,
 * matches the combo row to it and emits curveChanged. A preset choice goes the other way: the
 * editor replaces the curve, repaints the canvas and emits, while setCurve does the same work
 * silently. A curve with fewer than two stored points stands for the straight ramp.
 */
#include "panels/particle_curve_edit.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

ParticleCurveEdit::ParticleCurveEdit(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_combo = new QComboBox(this);
    // The order is a contract: rows 0 to 5 are passed to presetCurve as they stand, and "Custom"
    // must sit at kCustomRow, 6.
    m_combo->addItems({tr("Linear"), tr("Ease Out"), tr("Ease In"), tr("Fade In && Out"),
                       tr("Hold, Then Change"), tr("Pulse"), tr("Custom")});
    layout->addWidget(m_combo);
    m_canvas = new ParticleCurveCanvas(this);
    layout->addWidget(m_canvas);
    // activated fires only for a choice made by the user, so selecting a row from code does not
    // replace the curve.
    connect(m_combo, &QComboBox::activated, this, &ParticleCurveEdit::onPresetActivated);
    m_combo->setCurrentIndex(0);
}

void ParticleCurveEdit::setCurve(const ParticleCurve& curve)
{
    m_curve = curve;
    syncPresetCombo();
    m_canvas->update();
}

void ParticleCurveEdit::setCurveFromCanvas(const ParticleCurve& curve)
{
    // A drag held against a limit commits the same points again and again; stopping here keeps
    // those from emitting.
    if (curve == m_curve)
        return;
    m_curve = curve;
    syncPresetCombo();
    emit curveChanged();
}

void ParticleCurveEdit::syncPresetCombo()
{
    int row = kCustomRow;
    // The first equal preset wins. Once a dragged point makes the curve differ from all six, the
    // row stays on "Custom".
    for (int r = 0; r < kCustomRow; ++r) {
        if (m_curve == presetCurve(r)) {
            row = r;
            break;
        }
    }
    // The earlier blocking state is put back, not simply false, so a caller that had already
    // blocked the combo keeps it blocked.
    const bool blocked = m_combo->blockSignals(true);
    m_combo->setCurrentIndex(row);
    m_combo->blockSignals(blocked);
}

void ParticleCurveEdit::onPresetActivated(int row)
{
    if (row < 0 || row >= kCustomRow)
        return; // "Custom" names whatever the user drew; choosing it changes nothing
    m_curve = presetCurve(row);
    m_canvas->update();
    emit curveChanged();
}

ParticleCurveCanvas::ParticleCurveCanvas(ParticleCurveEdit* editor)
    : QWidget(editor), m_editor(editor)
{
    setMinimumHeight(64);
    setMaximumHeight(64);
    // Without tracking, move events arrive only while a button is held, and points would not light
    // up under the pointer.
    setMouseTracking(true);
    setToolTip(tr("Bottom = start value, top = end value, across = particle life.\n"
                  "Drag points to shape the curve. Double-click adds a point, right-click "
                  "removes one."));
}

QList<QPointF> ParticleCurveCanvas::workingPoints() const
{
    const QList<QPointF>& points = m_editor->curve().points;
    if (points.size() >= 2)
        return points;
    // These two ends give the user something to grab on a linear curve; they are not stored until
    // an edit commits them.
    return {QPointF(0, 0), QPointF(1, 1)};
}

QPointF ParticleCurveCanvas::toWidget(const QPointF& point) const
{
    const double pw = plotWidth();
    const double ph = plotHeight();
    // Widget y grows downwards, so the value is subtracted. At the fixed height of 64 the plot is
    // 52 high: value 0 lands on y 58 and value 1 on y 6.
    return QPointF(kInset + point.x() * pw, kInset + ph - point.y() * ph);
}

double ParticleCurveCanvas::curveX(double px) const
{
    // Inverse of toWidget for x. The floor of 1 avoids dividing by zero or a negative width in a
    // very narrow widget. Positions outside the plot give results outside 0 to 1, so callers clamp
    // them.
    return (px - kInset) / std::max(plotWidth(), 1.0);
}

double ParticleCurveCanvas::curveY(double py) const
{
    return (plotHeight() + kInset - py) / std::max(plotHeight(), 1.0);
}

int ParticleCurveCanvas::pointIndexAt(const QPointF& pos) const
{
    const QList<QPointF> points = workingPoints();
    int best = -1;
    // The grab radius is 8 pixels, wider than the drawn dot. The comparison is strict, so the
    // nearest point wins and a tie goes to the lower index.
    double bestDistance = 8.0;
    for (int i = 0; i < points.size(); ++i) {
        const QPointF offset = pos - toWidget(points[i]);
        const double distance = std::hypot(offset.x(), offset.y());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

namespace {
// Unlike std::clamp, this is defined when the bounds cross, which happens in a drag between
// neighbours less than 0.02 apart: values under low give low, the rest give high.
double curveClamp(double value, double low, double high)
{
    // A value below the lower bound takes it; otherwise the smaller of the value and the upper.
    return value < low ? low : std::min(value, high);
}
} // namespace

void ParticleCurveCanvas::mousePressEvent(QMouseEvent* event)
{
    const int i = pointIndexAt(event->position());
    QList<QPointF> points = workingPoints();
    if (event->button() == Qt::RightButton) {
        // The first and last points cannot be removed, so two points always remain; the test also
        // rejects -1, a click on no point.
        if (i > 0 && i < points.size() - 1) {
            points.removeAt(i);
            commitPoints(points);
        }
    } else if (event->button() == Qt::LeftButton && i >= 0) {
        m_dragged = i;
        update();
    }
}

void ParticleCurveCanvas::mouseReleaseEvent(QMouseEvent*)
{
    // The button is not looked at: releasing any of them ends the drag.
    m_dragged = -1;
    update();
}

void ParticleCurveCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    QList<QPointF> points = workingPoints();
    if (points.size() >= kMaxPoints || pointIndexAt(event->position()) >= 0)
        return;
    // Staying within 0.01 to 0.99 keeps the new point between ends at 0 and 1, so the sort below
    // leaves those ends first and last.
    const double x = curveClamp(curveX(event->position().x()), 0.01, 0.99);
    const double y = curveClamp(curveY(event->position().y()), 0.0, 1.0);
    points.append(QPointF(x, y));
    std::stable_sort(points.begin(), points.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    commitPoints(points);
}

void ParticleCurveCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // With no drag running, a move only updates the highlight, and repaints only when the point
    // under the pointer changes.
    if (m_dragged < 0) {
        const int hovered = pointIndexAt(event->position());
        if (hovered != m_hovered) {
            m_hovered = hovered;
            update();
        }
        return;
    }
    QList<QPointF> points = workingPoints();
    const int n = points.size();
    const int d = m_dragged;
    // A right-click removal or setCurve can shorten the list during a drag, leaving the held index
    // past its end.
    if (d >= n)
        return;
    const double y = curveClamp(curveY(event->position().y()), 0.0, 1.0);
    // The end points move only vertically, pinned to x 0 and 1. An inner point stops 0.01 short of
    // its neighbours: between points at 0.2 and 0.6 it can travel from 0.21 to 0.59.
    double x = 0.0;
    if (d == 0)
        x = 0.0;
    else if (d == n - 1)
        x = 1.0;
    else
        x = curveClamp(curveX(event->position().x()), points[d - 1].x() + 0.01,
                       points[d + 1].x() - 0.01);
    points[d] = QPointF(x, y);
    commitPoints(points);
}

void ParticleCurveCanvas::leaveEvent(QEvent*)
{
    m_hovered = -1;
    update();
}

namespace {
// The tolerance is relative, which cannot work against zero: the smaller magnitude would be 0 and
// only an exact match would pass. Zero therefore gets an absolute limit.
bool curveFuzzyIs(double value, double target)
{
    if (target == 0.0)
        return std::abs(value) <= 1e-12;
    return std::abs(value - target) * 1e12 <= std::min(std::abs(value), std::abs(target));
}
} // namespace

// Two points at (0, 0) and (1, 1) are stored as a default-constructed curve instead. Kept as
// explicit points they would be drawn with smoothstep easing rather than as a straight line.
void ParticleCurveCanvas::commitPoints(const QList<QPointF>& points)
{
    ParticleCurve curve;
    const bool linearEnds = points.size() == 2 && curveFuzzyIs(points[0].x(), 0) &&
                            curveFuzzyIs(points[0].y(), 0) && curveFuzzyIs(points[1].x(), 1) &&
                            curveFuzzyIs(points[1].y(), 1);
    if (!linearEnds)
        curve.points = points;
    m_editor->setCurveFromCanvas(curve);
    // setCurveFromCanvas does not repaint the canvas, so it is done here.
    update();
}

void ParticleCurveCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Base));

    const double pw = plotWidth();
    const double ph = plotHeight();
    painter.setPen(QPen(pal.color(QPalette::Mid), 0.5));
    painter.setBrush(Qt::NoBrush);
    for (int k = 1; k <= 3; ++k) {
        const double x = kInset + pw * k / 4.0;
        painter.drawLine(QPointF(x, kInset), QPointF(x, kInset + ph));
    }
    painter.drawLine(QPointF(kInset, kInset + ph / 2.0), QPointF(kInset + pw, kInset + ph / 2.0));
    painter.drawRect(QRectF(kInset, kInset, pw, ph));

    // The line follows the stored curve with the smoothstep rule the emitter applies.
    const QList<QPointF>& stored = m_editor->curve().points;
    QPolygonF line;
    for (int i = 0; i <= 64; ++i) {
        const double t = i / 64.0;
        double v = t;
        if (stored.size() >= 2) {
            if (t <= stored.first().x()) {
                v = stored.first().y();
            } else if (t >= stored.last().x()) {
                v = stored.last().y();
            } else {
                // Finds the segment whose right end is the first point at or beyond t; the bound
                // keeps b on a valid index.
                int b = 1;
                while (b < stored.size() - 1 && stored[b].x() < t)
                    ++b;
                const QPointF& pa = stored[b - 1];
                const QPointF& pb = stored[b];
                // Points at practically the same x form a step: the later value is taken, and the
                // division below is avoided.
                if (pb.x() - pa.x() <= 1e-9) {
                    v = pb.y();
                } else {
                    const double s = (t - pa.x()) / (pb.x() - pa.x());
                    // From (0, 0) to (1, 1) at t = 0.25 this gives 0.0625 * 2.5 = 0.15625, where a
                    // straight line would give 0.25.
                    v = pa.y() + (pb.y() - pa.y()) * s * s * (3 - 2 * s);
                }
            }
        }
        line << QPointF(kInset + t * pw, kInset + ph - v * ph);
    }
    painter.setPen(QPen(pal.color(QPalette::Highlight), 1.6));
    painter.drawPolyline(line);

    const QList<QPointF> points = workingPoints();
    painter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int i = 0; i < points.size(); ++i) {
        // m_hovered is not updated during a drag, so the dragged point is tested separately to
        // stay lit.
        const bool lit = i == m_hovered || i == m_dragged;
        painter.setBrush(lit ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
        painter.drawEllipse(toWidget(points[i]), 3.5, 3.5);
    }
}
