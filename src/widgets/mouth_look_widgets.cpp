/*
 * Draws two read-only displays of mouth poses: a strip of generated mouths, one per sound, and a
 * meter with four bars. Each has a setter that stores its data and asks for a repaint, and a
 * paintEvent that reads just what was stored. The strip does the costly part, building strokes, in
 * setLook, so resizing only rescales them.
 */
#include "widgets/mouth_look_widgets.h"

#include "face/mouth_setup_rules.h"
#include "face/mouth_strokes.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

// This order is shared: setLook builds m_mouths in it, and paintEvent uses one index for both
// m_mouths and kLabels.
const char* const MouthLookPreview::kCues[9] = {"rest", "mbp", "other", "e", "ai",
                                                "o",    "u",   "fv",    "l"};
// The macro only marks the texts for translation. The lookup happens while painting, so the
// context there must stay the same as here.
const char* const MouthLookPreview::kLabels[9] = {
    QT_TRANSLATE_NOOP("LipSyncPopup", "Rest"),  QT_TRANSLATE_NOOP("LipSyncPopup", "M B P"),
    QT_TRANSLATE_NOOP("LipSyncPopup", "K S T"), QT_TRANSLATE_NOOP("LipSyncPopup", "Eh"),
    QT_TRANSLATE_NOOP("LipSyncPopup", "Ah"),    QT_TRANSLATE_NOOP("LipSyncPopup", "Oh"),
    QT_TRANSLATE_NOOP("LipSyncPopup", "Oo W"),  QT_TRANSLATE_NOOP("LipSyncPopup", "F V"),
    QT_TRANSLATE_NOOP("LipSyncPopup", "L")};

MouthLookPreview::MouthLookPreview(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(540, 78);
    setToolTip(QCoreApplication::translate("LipSyncPopup",
                                           "How this mouth draws each sound with the settings "
                                           "above."));
}

void MouthLookPreview::setLook(int style, const GeneratedMouthLook& look, bool openClosedOnly)
{
    m_mouths.clear();
    for (const char* cue : kCues) {
        MouthPose pose;
        mouthPoseForCue(QString::fromLatin1(cue), &pose);
        if (openClosedOnly) {
            // Drops all the cue's own pose values, so nothing but the opening differs between the
            // sounds.
            pose = MouthPose();
            pose.open = mouthCueIsClosed(QString::fromLatin1(cue)) ? 0.0 : 0.85;
        }
        // paintEvent divides the cell width by the same 60 and centres on 30, so these numbers
        // change together.
        m_mouths.push_back(generatedMouthStrokes(style, pose, look, 60.0));
    }
    update();
}

void MouthLookPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double cell = w / 9.0;
    const double drawing = h - 16.0;
    // The tighter of height and width decides, with a tenth left as margin. At 540 x 78 the cell
    // is 60 and the drawing area 62 high, so the scale is 0.9 * min(1.36, 1) = 0.9.
    const double scale = 0.9 * std::min(drawing / 45.6, cell / 60.0);
    // A width of half a pixel on screen, expressed in the unscaled units the pens use: 0.5 / 0.9
    // is about 0.56.
    const double thinnest = scale > 0.0 ? 0.5 / scale : 0.5;
    // Zero until setLook has run, and then neither cells nor labels are drawn.
    const int count = std::min<int>(9, int(m_mouths.size()));
    for (int i = 0; i < count; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(236, 230, 222));
        painter.drawRoundedRect(QRectF(i * cell + 2.0, 0.0, cell - 4.0, h - 16.0), 4.0, 4.0);
        painter.save();
        // Puts the point (30, 30) of the mouth in the middle of the cell's drawing area: at scale
        // 0.9 the first cell shifts by (3, 4), and 30 * 0.9 + 3 = 30.
        painter.translate(i * cell + cell / 2.0 - 30.0 * scale, drawing / 2.0 - 30.0 * scale);
        painter.scale(scale, scale);
        for (const DrawingStroke& stroke : m_mouths[std::size_t(i)]) {
            if (stroke.curves.empty())
                continue;
            // Just the first curve's start is used; the others continue from the previous end,
            // which keeps the outline in one piece for filling.
            QPainterPath path(stroke.curves.front().p0);
            for (const ThickCubic& c : stroke.curves)
                path.cubicTo(c.cp1, c.cp2, c.p3);
            if (stroke.filled) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(stroke.fillGradient.primaryColor());
                painter.drawPath(path);
            }
            if (stroke.thickness > 0.0 && stroke.color.isValid() && stroke.color.alpha() > 0) {
                // One pen per curve, so that a tapered line keeps its taper.
                painter.setBrush(Qt::NoBrush);
                for (const ThickCubic& c : stroke.curves) {
                    // The mean pressure of the two ends times the thickness: 0.4 and 0.8 at
                    // thickness 3 give 1.8.
                    const double width =
                        std::max((c.pressure0 + c.pressure1) * stroke.thickness * 0.5, thinnest);
                    painter.setPen(QPen(stroke.color, width, Qt::SolidLine, Qt::RoundCap));
                    QPainterPath piece(c.p0);
                    piece.cubicTo(c.cp1, c.cp2, c.p3);
                    painter.drawPath(piece);
                }
            }
        }
        painter.restore();
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(i * cell, h - 16.0, cell, 16.0), Qt::AlignCenter,
                         QCoreApplication::translate("LipSyncPopup", kLabels[i]));
    }
}

MouthPoseMeter::MouthPoseMeter(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(200, 72);
    setToolTip(QCoreApplication::translate(
        "LipSyncPopup", "What the camera reads right now, before Exaggerate and Max open."));
}

void MouthPoseMeter::setPose(const MouthPose& pose, bool live)
{
    m_pose = pose;
    m_live = live;
    update();
}

void MouthPoseMeter::paintEvent(QPaintEvent*)
{
    static const char* const kRows[4] = {
        QT_TRANSLATE_NOOP("LipSyncPopup", "Open"), QT_TRANSLATE_NOOP("LipSyncPopup", "Smile"),
        QT_TRANSLATE_NOOP("LipSyncPopup", "Round"), QT_TRANSLATE_NOOP("LipSyncPopup", "Smirk")};
    // Same order as kRows; signedRow below also relies on rows 1 and 3 being Smile and Smirk.
    const double amounts[4] = {m_pose.open, m_pose.smile, m_pose.round, m_pose.smirk};
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The label column takes 52 px and 2 px stay free on the right, so a width of 200 leaves 146.
    const double track = width() - 54.0;
    for (int k = 0; k < 4; ++k) {
        const bool signedRow = k == 1 || k == 3;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(0.0, 18.0 * k, 52.0, 18.0), Qt::AlignLeft | Qt::AlignVCenter,
                         QCoreApplication::translate("LipSyncPopup", kRows[k]));
        const QRectF bar(52.0, 4.0 + 18.0 * k, track, 10.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 60, 60));
        painter.drawRoundedRect(bar, 3.0, 3.0);
        // Limits what is drawn, not the stored pose, so an amount out of range cannot run past the
        // bar.
        const double v = std::clamp(amounts[k], signedRow ? -1.0 : 0.0, 1.0);
        // Grey when the reading is not live, whatever its sign.
        const QColor colour = !m_live   ? QColor(110, 110, 110)
                              : v < 0.0 ? QColor(200, 110, 100)
                                        : QColor(110, 190, 120);
        painter.setBrush(colour);
        if (signedRow) {
            const double centre = bar.center().x();
            // A full amount fills half the track. With a track of 146 the centre is at 125, and
            // -0.5 draws from 88.5 to 125.
            const double end = centre + track * v / 2.0;
            painter.drawRoundedRect(QRectF(QPointF(std::min(centre, end), bar.top()),
                                           QPointF(std::max(centre, end), bar.bottom())),
                                    3.0, 3.0);
            painter.setPen(QColor(150, 150, 150));
            painter.drawLine(QPointF(centre, bar.top()), QPointF(centre, bar.bottom()));
        } else {
            painter.drawRoundedRect(QRectF(bar.left(), bar.top(), track * v, bar.height()), 3.0,
                                    3.0);
        }
    }
}
