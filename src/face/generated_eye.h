#ifndef VK_FACE_GENERATED_EYE_H
#define VK_FACE_GENERATED_EYE_H

#include "model/thick_cubic.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <vector>

class QPainter;
class QPainterPath;

// Eyes drawn by the program from a design, a placement and a look. All geometry lives in a
// square layout space of side `unit` with y growing downwards.

enum class EyeStyle : int {
    Lids = 0,    // elliptic eye; an upper and a lower lid close over it
    Flatten = 1, // elliptic eye that flattens to a line when it blinks
    Pixel = 2,   // blocky eye of square cells
};

enum class EyePlacement : int {
    Single = 0,
    Pair = 1, // two eyes side by side sharing one pupil look
};

struct GeneratedEyeLook
{
    double thickness = 1.5;  // outline width in hundredths of the layout square's side
    double eyeSize = 0.9;    // how much of the unit the eye fills
    double eyeShape = 0.6;   // 0 wide, 0.5 round, 1 tall
    double spacing = 0.55;   // pair only: distance between the eye centres over the unit
    double pupilSize = 1.0;  // 4 fills the eye
    double pupilShape = 0.5; // 0 wide, 0.5 round, 1 tall slit
    double irisSize = 1.0;
    bool showIris = true;
    bool showShine = true;
    QColor lineColor = QColor(42, 32, 28);
    QColor scleraColor = QColor(255, 252, 246);
    QColor irisColor = QColor(72, 118, 168);
    QColor pupilColor = QColor(22, 16, 14);
    QColor lidColor = QColor(214, 156, 128);
    QColor shineColor = QColor(255, 255, 255);

    // Brings the seven numbers into their ranges; colours and flags stay.
    void clampSettings();

    bool operator==(const GeneratedEyeLook&) const = default;
};

GeneratedEyeLook defaultGeneratedEyeLook();

struct EyeGeometry
{
    double cx = 0.0;
    double cy = 0.0;
    double rx = 0.0;
    double ry = 0.0;
    double irisRx = 0.0;
    double irisRy = 0.0;
    double pupilRx = 0.0;
    double pupilRy = 0.0;
    int side = 0; // -1 left eye of a pair, 0 single eye, 1 right eye of a pair
};

struct EyeLayout
{
    double unit = 1.0;
    std::vector<EyeGeometry> eyes; // left before right
};

struct PixelEyeCell
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool edge = false;   // near the rim
    bool middle = false; // on the eye's horizontal midline

    QRectF rect() const { return QRectF(x, y, width, height); }
};

// One lid in its own box from (0, 0) to (width, height), with the bone that carries it.
struct GeneratedLidShape
{
    std::vector<ThickCubic> spans; // closed outline of four spans
    double width = 0.0;
    double height = 0.0;
    QPointF pivot;         // middle of the lid edge
    QPointF pivotFraction; // the pivot over the box
    QPointF tipFraction;   // far end of the lid's bone over the box
    QPointF tipOffset;     // pivot to far end
};

EyeLayout layoutGeneratedEyes(const GeneratedEyeLook& look, EyePlacement placement, double size);
std::vector<ThickCubic> eyeEllipseSpans(const QPointF& centre, double rx, double ry);
std::vector<PixelEyeCell> pixelEyeCells(const EyeGeometry& eye);
// angle -1..1 tilts the lid edge; 0 is level. The right eye of a pair slants the other way.
GeneratedLidShape generatedLidShape(const EyeGeometry& eye, bool upper, double angle);
// Fills, then outlines with round caps and joins; a colour that does not show is skipped.
void fillAndOutlinePath(QPainter& painter, const QPainterPath& path, const QColor& fill,
                        const QColor& line, double width);
// Paints the eyes fitted into the rectangle. blink 0 open .. 1 shut; lookX -1 (pupils at the
// left) .. 1 (right).
void paintGeneratedEye(QPainter& painter, const QRectF& rect, EyeStyle style,
                       EyePlacement placement, const GeneratedEyeLook& look, double blink,
                       double lookX);

#endif // VK_FACE_GENERATED_EYE_H
