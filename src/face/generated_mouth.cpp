/*
 * Supplies, limits and compares the looks of the generated mouth designs. A built-in look begins
 * with the struct's member defaults; the style's case then sets thickness, line and fill, and
 * sometimes one more colour, so brush, accents and the other numbers stay at their defaults. The
 * functions share no changing state.
 */
#include "face/generated_mouth.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor kInk(20, 16, 18);

// The bound is absolute and inclusive. A NaN makes the test false, so a look holding one does not
// even match itself.
bool near(double a, double b)
{
    return std::fabs(a - b) <= 0.0001;
}

} // namespace

bool generatedMouthLookEquals(const GeneratedMouthLook& a, const GeneratedMouthLook& b)
{
    // Each member of the struct has a term here. A new member without one would let looks that
    // differ only in it pass as equal, and the project file would then drop that difference.
    return near(a.thickness, b.thickness) && near(a.exaggerate, b.exaggerate) &&
           near(a.maxOpen, b.maxOpen) && near(a.upperLift, b.upperLift) && near(a.taper, b.taper) &&
           near(a.smirk, b.smirk) && near(a.mood, b.mood) && a.line == b.line && a.fill == b.fill &&
           a.inside == b.inside && a.teeth == b.teeth && a.tongue == b.tongue &&
           a.brush == b.brush && a.accents == b.accents;
}

GeneratedMouthLook defaultGeneratedMouthLook(int style)
{
    GeneratedMouthLook look;
    // Ink with alpha 0, fully transparent: the fill of the Line design and the line of the Led
    // design.
    const QColor clearInk(20, 16, 18, 0);
    switch (style) {
    case GeneratedMouthLine:
        look.thickness = 1.375;
        look.line = kInk;
        look.fill = clearInk;
        break;
    case GeneratedMouthBean:
        look.thickness = 1.375;
        look.line = kInk;
        look.fill = kInk;
        break;
    case GeneratedMouthToothy:
        look.thickness = 2.25;
        look.line = kInk;
        look.fill = QColor(72, 20, 30);
        break;
    case GeneratedMouthGrimfang:
        look.thickness = 2.25;
        look.line = kInk;
        look.fill = QColor(58, 12, 22);
        look.teeth = QColor(246, 242, 220);
        break;
    case GeneratedMouthTriangle:
        look.thickness = 1.5;
        look.line = QColor(48, 26, 30);
        look.fill = QColor(150, 42, 54);
        look.tongue = QColor(236, 118, 128);
        break;
    case GeneratedMouthBig:
        look.thickness = 2.0;
        look.line = kInk;
        look.fill = QColor(36, 8, 14);
        look.tongue = QColor(214, 70, 92);
        break;
    case GeneratedMouthCartoonLips:
        look.thickness = 1.5;
        look.line = kInk;
        look.fill = QColor(214, 36, 58);
        look.inside = QColor(34, 10, 14);
        break;
    case GeneratedMouthStitched:
        look.thickness = 1.75;
        look.line = QColor(44, 32, 30);
        look.fill = kInk;
        break;
    case GeneratedMouthPixel:
        look.thickness = 1.0;
        look.line = kInk;
        look.fill = QColor(40, 200, 120);
        break;
    case GeneratedMouthLed:
        look.thickness = 0.75;
        look.line = clearInk;
        look.fill = QColor(60, 220, 255);
        break;
    default:
        break;
    }
    return look;
}

void clampGeneratedMouthLook(GeneratedMouthLook& look)
{
    // The built-in looks already lie inside these ranges, so clamping one leaves it equal to its
    // default. A mood of -1.7 becomes -1.0.
    look.thickness = std::clamp(look.thickness, 0.5, 40.0);
    look.exaggerate = std::clamp(look.exaggerate, 0.2, 3.0);
    look.maxOpen = std::clamp(look.maxOpen, 0.05, 1.0);
    look.upperLift = std::clamp(look.upperLift, 0.0, 1.0);
    look.taper = std::clamp(look.taper, 0.0, 1.0);
    look.smirk = std::clamp(look.smirk, 0.0, 2.0);
    look.mood = std::clamp(look.mood, -1.0, 1.0);
}
