#ifndef VK_MODEL_POLYFILL_H
#define VK_MODEL_POLYFILL_H

#include "model/color_link.h"
#include "model/gradient.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointF>

// A filled region of a figure whose boundary runs through the tips of some of its segments, in
// order, with a fill paint and an optional stroked outline. Figures hold polyfills by value, so
// copying is written by hand (it copies every field, never the object identity).
//
// Paints: the first stop of `gradient` mirrors `color` and the first stop of `strokeGradient`
// mirrors `strokeColor`; a link is on only while its paint comes from a palette swatch.
class Polyfill : public QObject
{
public:
    Polyfill();
    Polyfill(const Polyfill& other);
    Polyfill& operator=(const Polyfill& other);
    ~Polyfill() override;

    void addSegmentId(int id) { segmentIds.append(id); }
    QList<int> getSegmentIds() const { return segmentIds; }

    const GradientData& getGradient() const;
    QColor getColor() const;
    bool getUseGradient() const;
    int getGradientDirection() const;
    QColor getGradientColor() const;
    const GradientData& getStrokeGradient() const;

    void setColor(const QColor& c);
    void setGradient(const GradientData& paint);
    void setGradientColor(const QColor& c);
    void setGradientDirection(int preset);
    void setUseGradient(bool on);
    void setStrokeGradient(const GradientData& paint);
    void applyLinkedFillPaint(const QString& swatchId, const GradientData& paint);
    void applyLinkedStrokeOutline(const QString& swatchId, const GradientData& paint);
    void materializeFillPaint(const GradientData& paint);
    void materializeStrokeOutline(const GradientData& paint);

    QList<int> segmentIds; // tips bounding the region in order; -1 is the figure's root joint
    QList<QPointF> points; // second and later boundary points (canvas), rebuilt
    QPointF startPoint{0.0, 0.0}; // first boundary point (canvas), rebuilt
    QPainterPath path;            // fill path, rebuilt
    int id = -1;
    QColor color{0, 100, 200};
    QColor strokeColor{0, 0, 0};
    GradientData strokeGradient{QColor(0, 0, 0)};
    ColorLink strokeLink;
    int strokeWidth = 3; // multiplied by the figure's scale when drawn
    int drawOrder = 0;   // draw-order code read when the markers are rebuilt
    bool strokePath = false;
    GradientData gradient{QColor(0, 100, 200)};
    QColor gradientColor{0, 0, 0}; // second colour kept while the fill is solid
    ColorLink gradientLink;

private:
    void copyFieldsFrom(const Polyfill& other);
};

#endif // VK_MODEL_POLYFILL_H
