// Contact sheets of every generated mouth style at every cue and of every eye style at three
// blinks, written as test artefacts for a person to look at. The checks here only make sure each
// cell was drawn; the numbers are tested elsewhere.
#include "face/generated_eye.h"
#include "face/mouth_pose.h"
#include "face/mouth_strokes.h"

#include "common/test_support.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace {

// Side of a grid cell in sheet pixels. A mouth takes one cell; an eye takes two across and one
// down.
constexpr int kCell = 120;

// A plain rendering of mouth strokes: spans filled with their fill paint, then stroked at their
// width times the mean pressure of each span.
void paintMouthStrokes(QPainter& painter, const std::vector<DrawingStroke>& strokes)
{
    for (const DrawingStroke& s : strokes) {
        // front() on an empty vector is undefined, so a stroke without spans has to be skipped
        // before the path starts.
        if (s.curves.empty())
            continue;
        // Only the first p0 is used, so the fill is right only if each span starts where the one
        // before it ended.
        QPainterPath path(s.curves.front().p0);
        for (const ThickCubic& c : s.curves)
            path.cubicTo(c.cp1, c.cp2, c.p3);
        if (s.closed)
            path.closeSubpath();
        if (s.filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(s.fillGradient.primaryColor());
            painter.drawPath(path);
        }
        // drawPath also fills with the current brush, so without this reset a span would be filled
        // across its chord as well as stroked.
        painter.setBrush(Qt::NoBrush);
        // A QPen has one width for a whole path, so each span is drawn alone to let the width
        // change; round caps cover the joins.
        for (const ThickCubic& c : s.curves) {
            QPainterPath span(c.p0);
            span.cubicTo(c.cp1, c.cp2, c.p3);
            // Pressures of 0.5 and 1.0 on a thickness of 2 give a pen 1.5 wide.
            const double pressure = (c.pressure0 + c.pressure1) / 2.0;
            painter.setPen(
                QPen(s.color, s.thickness * pressure, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(span);
        }
    }
}

// Counts the pixels that are not the paper colour. That colour is written out here and in both
// fill calls, and the three must agree or blank cells would count as inked.
int inkedPixels(const QImage& image, const QRect& cell)
{
    int n = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            n += image.pixel(x, y) != qRgb(236, 226, 214) ? 1 : 0;
    return n;
}

} // namespace

TEST(FaceContactSheet, EveryMouthStyleAtEveryCue)
{
    const QStringList cues{"ai", "e", "o", "u", "fv", "l", "mbp", "wq", "etc", "rest"};
    const int styles = 11; // 0 the contour mouth, 1..10 the designs
    QImage sheet(kCell * cues.size(), kCell * styles, QImage::Format_RGB32);
    sheet.fill(QColor(236, 226, 214));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int style = 0; style < styles; ++style) {
        for (int c = 0; c < cues.size(); ++c) {
            MouthPose pose;
            ASSERT_TRUE(mouthPoseForCue(cues[c], &pose));
            GeneratedMouthLook look = defaultGeneratedMouthLook(style);
            look.accents = true;
            // The translate and the scale of 120 / 60 = 2 apply to the mouth alone; restore brings
            // back sheet pixels for the label.
            painter.save();
            painter.translate(c * kCell, style * kCell);
            painter.scale(kCell / 60.0, kCell / 60.0);
            paintMouthStrokes(painter, generatedMouthStrokes(style, pose, look, 60.0));
            painter.restore();
            painter.setPen(Qt::darkGray);
            painter.drawText(QRect(c * kCell + 4, style * kCell + 2, kCell, 14),
                             QStringLiteral("%1 %2").arg(style).arg(cues[c]));
        }
    }
    painter.end();
    // The label box ends 16 pixels below the top of the cell, so counting starts at 20; otherwise
    // the text alone could pass for a mouth.
    for (int style = 0; style < styles; ++style)
        for (int c = 0; c < cues.size(); ++c)
            EXPECT_GT(inkedPixels(sheet, QRect(c * kCell, style * kCell + 20, kCell, kCell - 20)),
                      20)
                << style << " " << cues[c].toStdString();
    ASSERT_TRUE(sheet.save(vktest::artefactPath(QStringLiteral("generated_mouths.png"))));
}

TEST(FaceContactSheet, EveryEyeStyleOpenHalfAndShut)
{
    const std::vector<EyeStyle> styles{EyeStyle::Lids, EyeStyle::Flatten, EyeStyle::Pixel};
    const std::vector<double> blinks{0.0, 0.5, 1.0};
    const int columns = int(blinks.size()) * 2; // single, then pair
    QImage sheet(kCell * 2 * columns, kCell * int(styles.size()), QImage::Format_RGB32);
    sheet.fill(QColor(236, 226, 214));
    QPainter painter(&sheet);
    for (std::size_t s = 0; s < styles.size(); ++s) {
        // Runs on across both placements, so a pair at blink 0.5 is in column 4 and starts at x =
        // 960.
        int column = 0;
        for (EyePlacement placement : {EyePlacement::Single, EyePlacement::Pair}) {
            for (double blink : blinks) {
                const QRectF cell(column * 2 * kCell, s * kCell, 2 * kCell, kCell);
                paintGeneratedEye(painter, cell.adjusted(4, 4, -4, -4), styles[s], placement,
                                  defaultGeneratedEyeLook(), blink, 0.4);
                ++column;
            }
        }
    }
    painter.end();
    for (std::size_t s = 0; s < styles.size(); ++s)
        for (int column = 0; column < columns; ++column)
            EXPECT_GT(inkedPixels(sheet, QRect(column * 2 * kCell, s * kCell, 2 * kCell, kCell)),
                      100);
    ASSERT_TRUE(sheet.save(vktest::artefactPath(QStringLiteral("generated_eyes.png"))));
}
