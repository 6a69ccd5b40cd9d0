/*
 * Checks how a drawing stroke is written to XML and read back, alone and inside a segment. Helpers
 * turn a stroke into text, read text into a stroke, and wrap loose child elements in a stroke
 * element so a test can spell out just the input it cares about. Round trips compare the fields
 * and then write again, because a file that is loaded and saved must keep the same text. Other
 * tests pin down which defaults are left out and what malformed input becomes. The last test holds
 * the two ways of writing curves against each other on random strokes.
 */
#include "brushes/stroke_brush_resolved.h"
#include "project/drawing_strokes_xml.h"
#include "project/segments_xml.h"

#include "common/test_support.h"
#include "textures/brush_textures.h"

#include <QBuffer>
#include <QPixmap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Writing into a string gives the writer no device, so curves go out element by element here. The
// position becomes the number in the element name: 3 gives DrawingStroke3.
QString strokeXml(const DrawingStroke& stroke, int position = 0)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeDrawingStrokeElement(writer, stroke, position);
    return out;
}

// Keeps the reader's return value beside the stroke: false means the element held no curve of the
// stroke's own, whatever else was in it.
struct ReadStroke
{
    DrawingStroke stroke;
    bool hasCurves = false;
};

ReadStroke strokeFromXml(const QString& xml)
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    ReadStroke read;
    read.hasCurves = readDrawingStrokeElement(reader, read.stroke);
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // The reader has to finish on the stroke's end tag, or a caller looping over siblings would
    // lose its place.
    EXPECT_TRUE(reader.isEndElement());
    return read;
}

ReadStroke strokeFromChildren(const QString& children)
{
    return strokeFromXml(QStringLiteral("<DrawingStroke0>%1</DrawingStroke0>").arg(children));
}

// The shortest usable curve, appended because a stroke without curves reads as none. Coordinates
// left out are 0, so it runs from (0, 0) to (4, 0).
const QString kOneCubic = QStringLiteral("<Cubic0><P3X>4</P3X></Cubic0>");

// Control points sit off the ends by different amounts in x and y, so a mixed-up coordinate shows:
// (0, 0) to (10, 5) gives (1, 2) and (9, 3). Pressures stay at 1 and corners at their defaults
// until a test sets them.
ThickCubic cubicFrom(double x0, double y0, double x3, double y3)
{
    ThickCubic c;
    c.p0 = QPointF(x0, y0);
    c.cp1 = QPointF(x0 + 1.0, y0 + 2.0);
    c.cp2 = QPointF(x3 - 1.0, y3 - 2.0);
    c.p3 = QPointF(x3, y3);
    return c;
}

// Compares field by field so a failure names the field that was lost. A field added to the stroke
// needs a line here too, or the round trips will not notice when it goes missing. Values are
// compared exactly.
void expectSameStroke(const DrawingStroke& a, const DrawingStroke& b)
{
    EXPECT_EQ(a.curves, b.curves);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.colorLink, b.colorLink);
    EXPECT_EQ(a.hasColor, b.hasColor);
    EXPECT_EQ(a.brush, b.brush);
    EXPECT_EQ(a.hasBrush, b.hasBrush);
    EXPECT_EQ(a.thickness, b.thickness);
    EXPECT_EQ(a.hasThickness, b.hasThickness);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.filled, b.filled);
    EXPECT_EQ(a.closed, b.closed);
    EXPECT_EQ(a.joinStyle, b.joinStyle);
    EXPECT_EQ(a.fillGradient, b.fillGradient);
    EXPECT_EQ(a.fillLink, b.fillLink);
    EXPECT_EQ(a.hasFillGradient, b.hasFillGradient);
    EXPECT_EQ(a.fillTexture, b.fillTexture);
    EXPECT_EQ(a.hasFillTexture, b.hasFillTexture);
    EXPECT_EQ(a.fillPaintMode, b.fillPaintMode);
    EXPECT_EQ(a.hasFillPaintMode, b.hasFillPaintMode);
    EXPECT_EQ(a.holeContours, b.holeContours);
}

TEST(DrawingStrokesXmlTest, FirstStrokeOfOneCurveWritesOneCubicOfEightCoordinates)
{
    DrawingStroke stroke;
    stroke.curves.push_back(cubicFrom(0.0, 0.5, 10.0, 1234.5678));
    // Coordinates carry six significant digits: 1234.5678 becomes 1234.57, and the control point
    // at 1232.5678 becomes 1232.57. Pressures and corners at their defaults write no element.
    EXPECT_EQ(strokeXml(stroke),
              QStringLiteral("<DrawingStroke0><Cubic0>"
                             "<P0X>0</P0X><P0Y>0.5</P0Y><CP1X>1</CP1X><CP1Y>2.5</CP1Y>"
                             "<CP2X>9</CP2X><CP2Y>1232.57</CP2Y><P3X>10</P3X><P3Y>1234.57</P3Y>"
                             "</Cubic0></DrawingStroke0>"));
}

struct PressureCase
{
    const char* children;
    // In order along the curve, so p1 is the pressure at the far end and comes last. The case rows
    // fill these by position.
    double p0, cp1, cp2, p1;
};

TEST(DrawingStrokesXmlTest, MissingControlPressuresRunEvenlyBetweenTheEnds)
{
    // A missing end pressure counts as 1, and a missing control pressure lies one or two thirds of
    // the way between the ends: 0.2 and 0.8 give 0.4 and 0.6. In the fifth row the far end, 0.7,
    // comes after a control pressure, and the first control becomes 1 - 0.3 / 3 = 0.9. The gaps
    // can therefore be filled only once the whole cubic has been read.
    const PressureCase cases[] = {
        {"", 1.0, 1.0, 1.0, 1.0},
        {"<Pressure0>0.2</Pressure0><Pressure1>0.8</Pressure1>", 0.2, 0.4, 0.6, 0.8},
        {"<Pressure0>0.4</Pressure0>", 0.4, 0.6, 0.8, 1.0},
        {"<Pressure0>0.2</Pressure0><Pressure1>0.8</Pressure1><PressureCp1>0.9</PressureCp1>", 0.2,
         0.9, 0.6, 0.8},
        {"<PressureCp2>0.1</PressureCp2><Pressure1>0.7</Pressure1>", 1.0, 0.9, 0.1, 0.7},
        {"<PressureCp1>0.3</PressureCp1><PressureCp2>0.5</PressureCp2>", 1.0, 0.3, 0.5, 1.0},
    };
    for (const PressureCase& c : cases) {
        const ReadStroke read = strokeFromChildren(
            QStringLiteral("<Cubic0>%1</Cubic0>").arg(QString::fromLatin1(c.children)));
        ASSERT_TRUE(read.hasCurves) << c.children;
        const ThickCubic& cubic = read.stroke.curves.front();
        EXPECT_DOUBLE_EQ(cubic.pressure0, c.p0) << c.children;
        // Thirds are not exact in binary, so control pressures get a small tolerance.
        EXPECT_NEAR(cubic.pressureCp1, c.cp1, 1e-12) << c.children;
        EXPECT_NEAR(cubic.pressureCp2, c.cp2, 1e-12) << c.children;
        EXPECT_DOUBLE_EQ(cubic.pressure1, c.p1) << c.children;
    }
}

TEST(DrawingStrokesXmlTest, ControlPressuresOfOneBesideOtherEndPressuresSurvive)
{
    DrawingStroke stroke;
    ThickCubic c = cubicFrom(0, 0, 5, 5);
    // A control pressure of 1 cannot simply be left out here. The reader would fill the gap from
    // the ends, and 0.5 to 0.25 would give about 0.417 and 0.333 instead of 1 and 1.
    c.pressure0 = 0.5;
    c.pressure1 = 0.25; // pressureCp1 and pressureCp2 stay at exactly 1
    stroke.curves.push_back(c);
    // The far end stays at 1, so the line gives 0.25 + 0.75 / 3 = 0.5 and then 0.75. These values
    // come back the same whether they are written or filled in.
    ThickCubic even = cubicFrom(5, 5, 9, 9); // control pressures on the line between the ends
    even.pressure0 = 0.25;
    even.pressureCp1 = 0.5;
    even.pressureCp2 = 0.75;
    stroke.curves.push_back(even);
    const QString written = strokeXml(stroke);
    const ReadStroke read = strokeFromXml(written);
    ASSERT_EQ(read.stroke.curves.size(), 2u);
    EXPECT_EQ(read.stroke.curves[0], c);
    EXPECT_EQ(read.stroke.curves[1], even);
    EXPECT_EQ(strokeXml(read.stroke), written);
}

TEST(DrawingStrokesXmlTest, FlagsReadByTheirOwnTests)
{
    struct FlagCase
    {
        const char* element;
        const char* text;
        bool expected;
    };
    // Filled and Closed are true only for the word "true", in upper or lower case; "yes", "1" and
    // empty text give false. The tint flag leans the other way: "yes" and even empty text turn it
    // on, and "false" turns it off. Sharing one parser between them would change how existing
    // files read.
    const FlagCase cases[] = {
        {"Filled", "true", true},
        {"Filled", "TRUE", true},
        {"Filled", "yes", false},
        {"Filled", "1", false},
        {"Closed", "True", true},
        {"Closed", "", false},
        {"FillTextureTintWithFillColor", "yes", true},
        {"FillTextureTintWithFillColor", "", true},
        {"FillTextureTintWithFillColor", "false", false},
    };
    for (const FlagCase& c : cases) {
        const QString element = QString::fromLatin1(c.element);
        const ReadStroke read = strokeFromChildren(
            QStringLiteral("<%1>%2</%1>").arg(element, QString::fromLatin1(c.text)) + kOneCubic);
        bool value = false;
        if (element == QLatin1String("Filled"))
            value = read.stroke.filled;
        else if (element == QLatin1String("Closed"))
            value = read.stroke.closed;
        else {
            value = read.stroke.fillTexture.tintWithFillColor;
            // The element's presence marks the fill texture as set, even when its text is "false".
            EXPECT_TRUE(read.stroke.hasFillTexture);
        }
        EXPECT_EQ(value, c.expected) << c.element << " " << c.text;
    }
}

TEST(DrawingStrokesXmlTest, StrokeWithoutCurvesReadsAsNone)
{
    EXPECT_FALSE(strokeFromChildren(QStringLiteral("<Color>#ff102030</Color>"
                                                   "<Thickness>4</Thickness>"))
                     .hasCurves);
    EXPECT_FALSE(strokeFromChildren(QString()).hasCurves);
    // A hole contour holds no curve of the stroke itself.
    EXPECT_FALSE(
        strokeFromChildren(QStringLiteral("<HoleContour0>%1</HoleContour0>").arg(kOneCubic))
            .hasCurves);
}

TEST(DrawingStrokesXmlTest, BrushElementsSetTheBrushOnlyWhenTheyParse)
{
    // The id and the number disagree on purpose. The id decides: "stamp/grass" is index 103, the 7
    // is ignored, and every other setting is that brush's default.
    const ReadStroke textureOnly = strokeFromChildren(
        QStringLiteral("<BrushTexture kind=\"builtin-stamp\" id=\"stamp/grass\">7</BrushTexture>") +
        kOneCubic);
    EXPECT_TRUE(textureOnly.stroke.hasBrush);
    EXPECT_EQ(textureOnly.stroke.brush, StrokeBrushSettings::defaultsForIndex(103));

    const ReadStroke unknown =
        strokeFromChildren(QStringLiteral("<BrushSparkle>2</BrushSparkle>") + kOneCubic);
    // A name that merely starts like a brush element must not switch the brush on.
    EXPECT_FALSE(unknown.stroke.hasBrush);
    EXPECT_EQ(unknown.stroke.brush, StrokeBrushSettings());

    const ReadStroke unparsable =
        strokeFromChildren(QStringLiteral("<BrushSpacing>wide</BrushSpacing>") + kOneCubic);
    EXPECT_FALSE(unparsable.stroke.hasBrush);
    EXPECT_FALSE(unparsable.stroke.brush.hasSpacing);

    // A malformed repeat is passed over: the good value before it holds.
    const ReadStroke repeated = strokeFromChildren(
        QStringLiteral("<BrushSpacing>0.4</BrushSpacing><BrushSpacing>wide</BrushSpacing>") +
        kOneCubic);
    EXPECT_TRUE(repeated.stroke.hasBrush);
    EXPECT_TRUE(repeated.stroke.brush.hasSpacing);
    EXPECT_DOUBLE_EQ(repeated.stroke.brush.spacing, 0.4);

    // One override that parses is enough to give the stroke a brush, even with no texture element.
    const ReadStroke jitter = strokeFromChildren(
        QStringLiteral("<BrushWidthJitterAmount>0.3</BrushWidthJitterAmount>") + kOneCubic);
    EXPECT_TRUE(jitter.stroke.hasBrush);
    EXPECT_TRUE(jitter.stroke.brush.hasWidthJitterAmount);
}

TEST(DrawingStrokesXmlTest, BrushOverridesAtTheBrushDefaultAreLeftOut)
{
    DrawingStroke stroke;
    stroke.curves.push_back(cubicFrom(0, 0, 1, 1));
    stroke.hasBrush = true;
    stroke.brush.index = 103; // "Grass": spacing 0.6, count per step 1
    stroke.brush.hasSpacing = true;
    // Differs from the default 0.6 by 0.0000005, which is close enough to count as the default, so
    // no spacing element is written.
    stroke.brush.spacing = 0.6000005;
    stroke.brush.hasCountPerStep = true;
    stroke.brush.countPerStep = 1;
    stroke.brush.hasTileScale = true;
    stroke.brush.tileScale = 128.0;
    stroke.brush.hasWidthJitterAmount = true; // drawn, so saved: "Grass" has no width jitter
    stroke.brush.widthJitterAmount = 0.5;
    const QString plain = strokeXml(stroke);
    // The match runs from the texture to the first cubic without a gap, so it also proves that
    // spacing, count per step and tile scale were left out between them.
    EXPECT_TRUE(plain.contains(
        QStringLiteral("<BrushTexture kind=\"builtin-stamp\" id=\"stamp/grass\">103</BrushTexture>"
                       "<BrushWidthJitterAmount>0.5</BrushWidthJitterAmount><Cubic0>")))
        << plain.toStdString();
    // Cleared so that the next match can again run unbroken from the texture to the first cubic.
    stroke.brush.hasWidthJitterAmount = false;

    // 0.61 and 3 now differ from the defaults and have to appear, in this fixed order. The tile
    // scale is still 128 and still stays out.
    stroke.brush.spacing = 0.61;
    stroke.brush.countPerStep = 3;
    stroke.brush.hasEndFade = true;
    stroke.brush.endFade = 0.25;
    const QString changed = strokeXml(stroke);
    EXPECT_TRUE(changed.contains(QStringLiteral("</BrushTexture><BrushSpacing>0.61</BrushSpacing>"
                                                "<BrushCountPerStep>3</BrushCountPerStep>"
                                                "<BrushEndFade>0.25</BrushEndFade><Cubic0>")))
        << changed.toStdString();
}

TEST(DrawingStrokesXmlTest, BrushOverridesReadBackExactlyOnLargeTiles)
{
    // A 256-pixel user tile repeats at 256 by default; an explicit 128 must survive the save.
    QPixmap tile(256, 64);
    tile.fill(Qt::gray);
    const int index =
        BrushTextures::registerUserTile(tile, -1, QStringLiteral("Wide"), 256, 64, false);
    // A negative index means the tile was not registered. Stopping here keeps the test from
    // describing some other brush.
    ASSERT_GE(index, 0);
    DrawingStroke stroke;
    stroke.curves.push_back(cubicFrom(0, 0, 1, 1));
    stroke.hasBrush = true;
    stroke.brush.index = index;
    stroke.brush.hasTileScale = true;
    stroke.brush.tileScale = 128.0;
    stroke.brush.hasSpacing = true;
    stroke.brush.spacing = 0.123456789012345; // more digits than six keep
    const QString written = strokeXml(stroke);
    const ReadStroke back = strokeFromXml(written);
    EXPECT_TRUE(back.stroke.brush.hasTileScale) << written.toStdString();
    EXPECT_EQ(resolvedTileScale(back.stroke.brush), 128.0);
    // Exact equality holds because brush numbers are written with enough digits to restore the
    // same double, unlike coordinates, which keep six.
    EXPECT_EQ(back.stroke.brush.spacing, 0.123456789012345);
    // At the tile's own size nothing is written.
    stroke.brush.tileScale = 256.0;
    EXPECT_FALSE(strokeXml(stroke).contains(QStringLiteral("TileScale")));
    // Registered tiles are shared by the whole process, so this one is removed before other tests
    // see it.
    BrushTextures::unregisterUserTile(index);
}

TEST(DrawingStrokesXmlTest, FillTextureAndPaintModeAtTheirDefaultsWriteNothing)
{
    DrawingStroke stroke;
    stroke.curves.push_back(cubicFrom(0, 0, 1, 1));
    stroke.hasFillTexture = true;
    stroke.fillTexture.scale = 64.0; // index 0: no texture, so no settings either
    stroke.hasFillPaintMode = true;
    stroke.fillPaintMode = 0;
    const QString written = strokeXml(stroke);
    EXPECT_FALSE(written.contains(QStringLiteral("FillTexture")));
    EXPECT_FALSE(written.contains(QStringLiteral("FillPaintMode")));
    // The flag itself does not survive: a paint mode of 0 writes nothing, so the stroke comes back
    // without one. The value is the same, but code must not count on the flag after loading.
    EXPECT_FALSE(strokeFromXml(written).stroke.hasFillPaintMode);
}

TEST(DrawingStrokesXmlTest, EmptyHoleContoursKeepTheirNumbers)
{
    DrawingStroke stroke;
    stroke.curves.push_back(cubicFrom(0, 0, 10, 0));
    // The empty contour in the middle writes no element, yet the third keeps its place and becomes
    // HoleContour2. The number in the name is the position in the list, not a count of what was
    // written.
    stroke.holeContours = {
        {cubicFrom(1, 1, 2, 2)}, {}, {cubicFrom(3, 3, 4, 4), cubicFrom(4, 4, 5, 5)}};
    const QString written = strokeXml(stroke);
    EXPECT_TRUE(written.contains(QStringLiteral("<HoleContour0><Cubic0>")));
    EXPECT_FALSE(written.contains(QStringLiteral("HoleContour1")));
    EXPECT_TRUE(written.contains(QStringLiteral("<HoleContour2><Cubic0>")));
    const ReadStroke read = strokeFromXml(written);
    // The reader appends what it finds and does not leave room for missing numbers. Three contours
    // therefore come back as two, and the old third now sits at position 1.
    ASSERT_EQ(read.stroke.holeContours.size(), 2u);
    EXPECT_EQ(read.stroke.holeContours[0], stroke.holeContours[0]);
    EXPECT_EQ(read.stroke.holeContours[1], stroke.holeContours[2]);
}

TEST(DrawingStrokesXmlTest, HoleContoursReadPointsOnly)
{
    // Exercises what a hole ignores: a foreign child, pressure and corner elements inside its
    // cubic, a contour without curves, and the jump in numbers from 1 to 5.
    const ReadStroke read = strokeFromChildren(
        kOneCubic +
        QStringLiteral(
            "<HoleContour0><Note>x</Note><Cubic0><P0X>2</P0X><Pressure0>0.1</Pressure0>"
            "<CornerP0>true</CornerP0></Cubic0></HoleContour0>"
            "<HoleContour1/><HoleContour5><Cubic0><P3Y>7</P3Y></Cubic0></HoleContour5>"));
    ASSERT_EQ(read.stroke.holeContours.size(), 2u);
    // Only the start point is set. Equality with this otherwise default cubic shows that the 0.1
    // pressure and the corner flag in the text were not taken over.
    ThickCubic first;
    first.p0 = QPointF(2, 0);
    EXPECT_EQ(read.stroke.holeContours[0], std::vector<ThickCubic>{first});
    EXPECT_EQ(read.stroke.holeContours[1].front().p3, QPointF(0, 7));
}

TEST(DrawingStrokesXmlTest, UnknownChildrenAreSkippedWhereverTheyAre)
{
    // A skipped element must go with everything inside it. Otherwise the cubic within Future would
    // count as a third curve, and the inner P0X of 50 would overwrite the 1 that came before it.
    const ReadStroke read = strokeFromChildren(
        QStringLiteral("<Future><Cubic0><P0X>99</P0X></Cubic0></Future>"
                       "<Cubic0><P0X>1</P0X><Tilt><P0X>50</P0X></Tilt><P0Y>2</P0Y></Cubic0>"
                       "<Cubic1><P0X>3</P0X></Cubic1><StrokeId>abc</StrokeId>"));
    ASSERT_EQ(read.stroke.curves.size(), 2u);
    EXPECT_EQ(read.stroke.curves[0].p0, QPointF(1, 2));
    EXPECT_EQ(read.stroke.curves[1].p0, QPointF(3, 0));
    EXPECT_EQ(read.stroke.id, QStringLiteral("abc"));
}

TEST(DrawingStrokesXmlTest, ColourAndNumbersFromTheFileAreChecked)
{
    // The link is read from the attributes and does not depend on the text: a colour that fails to
    // parse leaves the stroke without a colour but still tied to its swatch.
    const ReadStroke badColour = strokeFromChildren(
        QStringLiteral("<Color linked=\"true\" swatchId=\"s1\">no colour</Color>") + kOneCubic);
    EXPECT_FALSE(badColour.stroke.hasColor);
    EXPECT_TRUE(badColour.stroke.colorLink.linked);
    EXPECT_EQ(badColour.stroke.colorLink.swatchId, QStringLiteral("s1"));

    // None of these may reach the geometry as an infinite or undefined number; 1e400 is plain
    // digits but too large for a double.
    for (const char* text : {"inf", "nan", "1e400", "-inf"}) {
        const ReadStroke read = strokeFromChildren(
            QStringLiteral("<Thickness>%1</Thickness><Cubic0><P0X>%1</P0X><Pressure0>%1"
                           "</Pressure0></Cubic0>")
                .arg(QString::fromLatin1(text)));
        EXPECT_FALSE(read.stroke.hasThickness) << text;
        ASSERT_TRUE(read.hasCurves);
        EXPECT_EQ(read.stroke.curves[0].p0, QPointF(0, 0)) << text;
        // A pressure that is present but not finite becomes 0, whereas a missing one would be 1.
        EXPECT_EQ(read.stroke.curves[0].pressure0, 0.0) << text;
    }
    const ReadStroke wordThickness =
        strokeFromChildren(QStringLiteral("<Thickness>thick</Thickness>") + kOneCubic);
    // Text that is no number at all is treated differently from "inf" or "nan": the thickness
    // counts as set, with the value 0.
    EXPECT_TRUE(wordThickness.stroke.hasThickness);
    EXPECT_EQ(wordThickness.stroke.thickness, 0.0);
}

// Sets values that must all be written, so that anything dropped on the way shows up in the
// comparison. Numbers are chosen to fit in six significant digits, such as 3.25, because a longer
// one could come back rounded and fail the exact check.
DrawingStroke richStroke()
{
    DrawingStroke s;
    s.id = QStringLiteral("6f1c2d9e-1111-4222-8333-944445555666");
    s.color = QColor(10, 20, 30, 200);
    s.hasColor = true;
    s.colorLink = ColorLink{true, QStringLiteral("swatch-7")};
    s.hasBrush = true;
    s.brush.index = 102;
    // Overrides equal to the brush's default are left out and lose their flag on reading, so both
    // of these must differ from what brush 102 has by itself.
    s.brush.hasAngleOffset = true;
    s.brush.angleOffset = 45.0;
    s.brush.hasOrientationMode = true;
    s.brush.orientationMode = 0;
    s.hasThickness = true;
    s.thickness = 3.25;
    s.filled = true;
    s.closed = true;
    s.joinStyle = StrokeJoinBevel;
    s.hasFillGradient = true;
    s.fillGradient = GradientData::twoColor(QColor(255, 0, 0), QColor(0, 0, 255), 2);
    s.hasFillPaintMode = true;
    s.fillPaintMode = FillPaintGradient;
    s.hasFillTexture = true;
    // Must not be 0: that index means no texture, and the settings below would then not be written
    // either.
    s.fillTexture.index = 4;
    s.fillTexture.scale = 64.0;
    s.fillTexture.scaleX = 2.0;
    s.fillTexture.rotation = 30.0;
    s.fillTexture.tintWithFillColor = true;
    s.fillTexture.contrast = 1.5;
    ThickCubic a = cubicFrom(0, 0, 10, 5);
    // Neither control pressure lies on the line between the ends, which would give about 0.417 and
    // 0.583. Both need their own element, including the one at exactly 1.
    a.pressure0 = 0.25;
    a.pressureCp1 = 0.5;
    a.pressureCp2 = 1.0;
    a.pressure1 = 0.75;
    a.cornerP3 = true;
    ThickCubic b = cubicFrom(10, 5, 20, -5);
    b.cornerP0 = true;
    s.curves = {a, b};
    // Holes here must contain curves, since an empty contour does not come back.
    s.holeContours = {{cubicFrom(2, 1, 3, 2), cubicFrom(3, 2, 2, 1)}};
    return s;
}

TEST(DrawingStrokesXmlTest, PressuresAHairFromOneWriteTheSameBytesAfterReadingBack)
{
    // A drawn stroke can hold a pressure a hair under 1: it is written as "1", so reading the
    // file and saving it again must write the same text, not drop the element.
    const double nearOne = 1.0 - 1e-12;
    struct Case
    {
        double p0, cp1, cp2, p1;
    };
    // Each row puts the near-one value in a different place. The last matters most: with ends of
    // 0.5 and 0.25, leaving out control pressures that print as "1" would bring them back as about
    // 0.417 and 0.333.
    const Case cases[] = {
        {1.0, nearOne, 1.0, 1.0},
        {1.0, 1.0, nearOne, 1.0},
        {nearOne, 1.0, 1.0, 1.0},
        {1.0, 1.0, 1.0, nearOne},
        {nearOne, nearOne, nearOne, nearOne},
        {0.5, nearOne, nearOne, 0.25},
    };
    for (const Case& k : cases) {
        DrawingStroke stroke;
        ThickCubic c = cubicFrom(0, 0, 5, 5);
        c.pressure0 = k.p0;
        c.pressureCp1 = k.cp1;
        c.pressureCp2 = k.cp2;
        c.pressure1 = k.p1;
        stroke.curves.push_back(c);
        const QString written = strokeXml(stroke);
        const ReadStroke read = strokeFromXml(written);
        ASSERT_EQ(read.stroke.curves.size(), 1u);
        EXPECT_EQ(strokeXml(read.stroke), written) << written.toStdString();
        // Loose enough for the 1e-12 lost in printing, yet far too tight for a value filled in
        // from the ends.
        EXPECT_NEAR(read.stroke.curves[0].pressureCp1, k.cp1, 1e-9);
        EXPECT_NEAR(read.stroke.curves[0].pressureCp2, k.cp2, 1e-9);
    }
}

TEST(DrawingStrokesXmlTest, RichStrokeReadsBackEqualAndWritesTheSameBytes)
{
    const DrawingStroke stroke = richStroke();
    // The position is not part of the stroke. It shows only in the element name, so the second
    // write has to be given 3 again.
    const QString written = strokeXml(stroke, 3);
    EXPECT_TRUE(written.startsWith(QStringLiteral("<DrawingStroke3><StrokeId>")));
    const ReadStroke read = strokeFromXml(written);
    ASSERT_TRUE(read.hasCurves);
    expectSameStroke(read.stroke, stroke);
    // Comparing the text as well catches a written value that the field comparison does not cover.
    EXPECT_EQ(strokeXml(read.stroke, 3), written);
}

TEST(DrawingStrokesXmlTest, SegmentsCarryTheirStrokesAndDropStrokesWithoutCurves)
{
    Segment segment;
    segment.id = 1;
    segment.inkLocalSpace = true;
    segment.inkRestBounds = QRectF(0, 0, 20, 10);
    segment.drawingStrokes.push_back(richStroke());
    DrawingStroke second;
    second.curves.push_back(cubicFrom(1, 1, 2, 2));
    segment.drawingStrokes.push_back(second);

    QString out;
    QXmlStreamWriter writer(&out);
    writeSegmentElement(writer, segment, 0);
    // These two matches fix the place of strokes within a segment: after the ink bounds, before
    // the length, numbered by their position in the list.
    EXPECT_TRUE(out.contains(QStringLiteral("</InkRestBoundsH><DrawingStroke0>")));
    EXPECT_TRUE(out.contains(QStringLiteral("</DrawingStroke1><Length>")));

    // Works on a copy because replace changes the string in place, and the untouched text is
    // needed for the last comparison. The added third stroke has a thickness but no curve, so it
    // has to vanish on reading.
    const QString withEmpty = QString(out).replace(
        QStringLiteral("<Length>"), QStringLiteral("<DrawingStroke2><Thickness>2</Thickness>"
                                                   "</DrawingStroke2><Length>"));
    QXmlStreamReader reader(withEmpty);
    ASSERT_TRUE(reader.readNextStartElement());
    Figure figure;
    // The segment is added to the figure rather than returned, which is why the size is checked
    // before the first entry is used.
    readSegmentElement(reader, figure);
    ASSERT_EQ(figure.segments.size(), 1u);
    const Segment& read = figure.segments[0];
    ASSERT_EQ(read.drawingStrokes.size(), 2u);
    expectSameStroke(read.drawingStrokes[0], richStroke());
    expectSameStroke(read.drawingStrokes[1], second);

    QString again;
    QXmlStreamWriter rewriter(&again);
    writeSegmentElement(rewriter, read, 0);
    // The dropped stroke leaves no trace, so saving again gives the text from before it was
    // inserted.
    EXPECT_EQ(again, out);
}

} // namespace

// A writer with a device gets a stroke's spans as bytes made at once; a writer without one (here,
// into a string) writes them element by element. The two give the same text for random strokes:
// spans with and without pressures and corners, hole contours with gaps, strokes without spans.
TEST(DrawingStrokesXmlTest, SpansWrittenAsBytesAreTheElementWritersText)
{
    // The fixed seed repeats the same strokes on each run of the same build, so the run number in
    // a failure is enough to find the stroke again.
    std::mt19937 random(62);
    std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
    std::uniform_real_distribution<double> pressure(0.0, 2.0);
    std::uniform_int_distribution<int> spanCount(0, 12);
    std::bernoulli_distribution often(0.3);
    const auto span = [&] {
        // C++ does not fix the order in which these arguments draw their numbers, so another
        // compiler may build other curves. That does no harm, because both writers get the same
        // stroke. The last coordinate is rounded to quarters, which mixes short decimals such as
        // 12.25 with long ones.
        ThickCubic c = cubicFrom(coordinate(random), coordinate(random), coordinate(random),
                                 std::round(coordinate(random) * 4) / 4);
        if (often(random))
            c.pressure0 = pressure(random);
        if (often(random))
            c.pressureCp1 = pressure(random);
        if (often(random))
            c.pressureCp2 = 1.0;
        if (often(random))
            c.pressure1 = pressure(random);
        c.cornerP0 = often(random);
        c.cornerP3 = often(random);
        return c;
    };
    for (int run = 0; run < 300; ++run) {
        DrawingStroke stroke;
        // The id contains characters that XML has to escape, so both outputs must escape them
        // alike.
        if (often(random))
            stroke.id = QStringLiteral("s<%1>&").arg(run);
        stroke.hasThickness = often(random);
        stroke.thickness = coordinate(random);
        stroke.filled = often(random);
        // Both bounds count: 0 gives strokes without curves, and 11 or 12 curves reach names with
        // two-digit numbers such as Cubic10.
        const int spans = spanCount(random);
        for (int i = 0; i < spans; ++i)
            stroke.curves.push_back(span());
        // The empty middle contour makes both writers skip from HoleContour0 to HoleContour2.
        if (often(random))
            stroke.holeContours = {{span(), span()}, {}, {span()}};

        const QString byElement = strokeXml(stroke, run);
        QByteArray byBytes;
        // A buffer gives the writer a device, which selects the path that makes bytes at once. It
        // has to be open for writing before the writer uses it.
        QBuffer buffer(&byBytes);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&buffer);
        writeDrawingStrokeElement(writer, stroke, run);
        // QXmlStreamWriter leaves a start tag open until something follows it, so equal text also
        // shows that the stroke's own tag was closed before its curves arrived.
        EXPECT_EQ(QString::fromUtf8(byBytes), byElement) << "run " << run;
    }
}
