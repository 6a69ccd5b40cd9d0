#ifndef VK_MODEL_DRAWING_STROKE_H
#define VK_MODEL_DRAWING_STROKE_H

#include "model/color_link.h"
#include "model/fill_paint_data.h"
#include "model/fill_texture_settings.h"
#include "model/gradient.h"
#include "model/stroke_brush_settings.h"
#include "model/thick_cubic.h"

#include <QColor>
#include <QString>

#include <vector>

// Corner join of a stroke's outline.
enum StrokeJoinStyle {
    StrokeJoinRound = 0,
    StrokeJoinMiter = 1,
    StrokeJoinBevel = 2,
};

// One vector stroke of ink placed on a segment: a chain of spans with pressure, optional
// overrides of colour, brush, thickness and fill, a stable id and the hole contours of a filled
// shape. Each override is a value and a flag; the value means something only while its flag (for
// the colour and the fill paint also their palette link) is on, so a default stroke takes
// everything from the segment and figure that hold it.
struct DrawingStroke
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    DrawingStroke();
    DrawingStroke(const DrawingStroke& other);
    DrawingStroke(DrawingStroke&& other) noexcept;
    DrawingStroke& operator=(const DrawingStroke& other);
    DrawingStroke& operator=(DrawingStroke&& other) noexcept;
    ~DrawingStroke();

    std::vector<ThickCubic> curves;
    QColor color; // invalid until the stroke gets its own colour
    ColorLink colorLink;
    bool hasColor = false;
    StrokeBrushSettings brush;
    bool hasBrush = false;
    double thickness = 0.0;
    bool hasThickness = false;
    QString id; // a UUID text; empty for strokes that never received one
    bool filled = false;
    bool closed = false;
    int joinStyle = StrokeJoinRound;
    GradientData fillGradient{QColor(0, 0, 0)};
    ColorLink fillLink;
    bool hasFillGradient = false;
    FillTextureSettings fillTexture;
    bool hasFillTexture = false;
    int fillPaintMode = FillPaintSolid;
    bool hasFillPaintMode = false;
    std::vector<std::vector<ThickCubic>> holeContours; // each a closed chain of spans
};

// Moves every point of the strokes' outlines and holes, control points included, through `map`
// (QPointF to QPointF); `strokes` is any list of DrawingStroke.
template <typename Strokes, typename Map>
void mapDrawingStrokePoints(Strokes& strokes, const Map& map)
{
    const auto mapChain = [&map](std::vector<ThickCubic>& chain) {
        for (ThickCubic& c : chain) {
            c.p0 = map(c.p0);
            c.cp1 = map(c.cp1);
            c.cp2 = map(c.cp2);
            c.p3 = map(c.p3);
        }
    };
    for (DrawingStroke& stroke : strokes) {
        mapChain(stroke.curves);
        for (std::vector<ThickCubic>& hole : stroke.holeContours)
            mapChain(hole);
    }
}

#endif // VK_MODEL_DRAWING_STROKE_H
