#ifndef VK_FACE_GENERATED_MOUTH_H
#define VK_FACE_GENERATED_MOUTH_H

#include "model/stroke_brush_settings.h"

#include <QColor>

// The generated mouth designs: 1..10 are offered to the user; 0 is the contour mouth and 11 draws
// like 0 without building contours from the pose.
enum GeneratedMouthStyle : int {
    GeneratedMouthContour = 0,
    GeneratedMouthLine = 1,
    GeneratedMouthBean = 2,
    GeneratedMouthToothy = 3,
    GeneratedMouthGrimfang = 4,
    GeneratedMouthTriangle = 5,
    GeneratedMouthBig = 6,
    GeneratedMouthCartoonLips = 7,
    GeneratedMouthStitched = 8,
    GeneratedMouthPixel = 9,
    GeneratedMouthLed = 10,
    GeneratedMouthContourLive = 11,
};

// The user's colours and shaping settings for one generated mouth design.
struct GeneratedMouthLook
{
    double thickness = 1.1;
    QColor line = QColor(146, 34, 44);
    QColor fill = QColor(192, 54, 66);
    QColor inside = QColor(20, 16, 18);
    QColor teeth = QColor(250, 250, 244);
    QColor tongue = QColor(222, 96, 112);
    StrokeBrushSettings brush;
    double exaggerate = 1.0;
    double maxOpen = 1.0;
    double upperLift = 0.0;
    double taper = 0.0;
    bool accents = false;
    double smirk = 1.0;
    double mood = 0.0;

    bool operator==(const GeneratedMouthLook&) const = default;
};

// Doubles within 0.0001, colours, brush settings and the accents flag exactly: the test by which
// the project file leaves out a look equal to its style's default.
bool generatedMouthLookEquals(const GeneratedMouthLook& a, const GeneratedMouthLook& b);

// The built-in look of a style; 0, 11 and any value outside 1..10 give the base look.
GeneratedMouthLook defaultGeneratedMouthLook(int style);

// Brings the numbers of a look into the ranges the drawing uses; colours, brush and accents stay.
void clampGeneratedMouthLook(GeneratedMouthLook& look);

#endif // VK_FACE_GENERATED_MOUTH_H
