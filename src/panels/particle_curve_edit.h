#pragma once

#include "model/particle_curve.h"

#include <QWidget>

class QComboBox;
class ParticleCurveCanvas;

// Shapes one particle curve: a combo of named shapes above a small canvas whose points the user
// drags, adds (double-click) and removes (right-click). The editor owns the curve; its owner reads
// it back whenever curveChanged fires.
class ParticleCurveEdit : public QWidget
{
    Q_OBJECT
public:
    explicit ParticleCurveEdit(QWidget* parent = nullptr);

    // Shows `curve` without emitting: the owner loads its emitter through here.
    void setCurve(const ParticleCurve& curve);
    const ParticleCurve& curve() const { return m_curve; }

    // Stores a curve edited on the canvas; emits curveChanged only when it differs.
    void setCurveFromCanvas(const ParticleCurve& curve);

    QComboBox* presetCombo() const { return m_combo; }
    ParticleCurveCanvas* canvas() const { return m_canvas; }

    // The combo row of the "Custom" entry.
    static constexpr int kCustomRow = 6;

signals:
    void curveChanged();

private:
    void syncPresetCombo();
    void onPresetActivated(int row);

    ParticleCurve m_curve;
    QComboBox* m_combo = nullptr;
    ParticleCurveCanvas* m_canvas = nullptr;
};

// The drawing area of the curve editor. The plot is the widget inset by 6 pixels; the editable
// points are the stored curve's, or the two ends of the linear ramp when it has fewer than two.
class ParticleCurveCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit ParticleCurveCanvas(ParticleCurveEdit* editor);

    static constexpr int kInset = 6;
    static constexpr int kMaxPoints = 8;

    QList<QPointF> workingPoints() const;
    // Widget position of a curve point.
    QPointF toWidget(const QPointF& point) const;
    int pointIndexAt(const QPointF& pos) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double plotWidth() const { return width() - 2 * kInset; }
    double plotHeight() const { return height() - 2 * kInset; }
    double curveX(double px) const;
    double curveY(double py) const;
    void commitPoints(const QList<QPointF>& points);

    ParticleCurveEdit* m_editor = nullptr;
    int m_dragged = -1;
    int m_hovered = -1;
};
