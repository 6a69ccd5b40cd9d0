// The two drawing widgets of the action capture window: the stage and the trim bar.
#include "panels/motion_capture_window.h"

#include "motion/motion_binding.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kStageGround(20, 20, 20);

// One line of the drawn skeleton: two joints, the region flag that decides whether it is drawn
// bold, and the motion part that gives its colour.
struct StageBone
{
    int from; // a take joint, or -1 for the shoulder centre
    int to;
    // A pointer to member, read as regions.*bone.region, so the table stays constant while the
    // flags change.
    bool CaptureRegions::*region;
    int part;
};

// Rows are drawn in this order, so a later bone covers an earlier one where they cross. A region
// may span several parts: an arm is three rows with three colours but a single flag.
const StageBone kStageBones[] = {
    {TakeLeftShoulder, TakeRightShoulder, &CaptureRegions::torso, MotionPartTorso},
    {TakeLeftHip, TakeRightHip, &CaptureRegions::torso, MotionPartTorso},
    {TakeLeftShoulder, TakeLeftHip, &CaptureRegions::torso, MotionPartTorso},
    {TakeRightShoulder, TakeRightHip, &CaptureRegions::torso, MotionPartTorso},
    {-1, TakeNose, &CaptureRegions::head, MotionPartHead},
    {TakeLeftShoulder, TakeLeftElbow, &CaptureRegions::leftArm, MotionPartLeftUpperArm},
    {TakeLeftElbow, TakeLeftWrist, &CaptureRegions::leftArm, MotionPartLeftLowerArm},
    {TakeLeftWrist, TakeLeftIndex, &CaptureRegions::leftArm, MotionPartLeftHand},
    {TakeRightShoulder, TakeRightElbow, &CaptureRegions::rightArm, MotionPartRightUpperArm},
    {TakeRightElbow, TakeRightWrist, &CaptureRegions::rightArm, MotionPartRightLowerArm},
    {TakeRightWrist, TakeRightIndex, &CaptureRegions::rightArm, MotionPartRightHand},
    {TakeLeftHip, TakeLeftKnee, &CaptureRegions::leftLeg, MotionPartLeftUpperLeg},
    {TakeLeftKnee, TakeLeftAnkle, &CaptureRegions::leftLeg, MotionPartLeftLowerLeg},
    {TakeLeftAnkle, TakeLeftFootIndex, &CaptureRegions::leftLeg, MotionPartLeftFoot},
    {TakeRightHip, TakeRightKnee, &CaptureRegions::rightLeg, MotionPartRightUpperLeg},
    {TakeRightKnee, TakeRightAnkle, &CaptureRegions::rightLeg, MotionPartRightLowerLeg},
    {TakeRightAnkle, TakeRightFootIndex, &CaptureRegions::rightLeg, MotionPartRightFoot},
};

// A joint of the live pose, or the mean of the seen shoulders for -1; false when not seen.
bool stageJoint(const TakeFrame& frame, int joint, QPointF& at)
{
    if (joint >= 0) {
        // On false the output point is left as it was, so callers must not use it.
        if (!frame.visible[joint])
            return false;
        at = QPointF(frame.joints[joint][0], frame.joints[joint][1]);
        return true;
    }
    // One seen shoulder is enough. Shoulders at (0.4, 0.3) and (0.6, 0.3) give (0.5, 0.3); with
    // the first alone the result is (0.4, 0.3).
    int seen = 0;
    QPointF sum;
    for (int j : {int(TakeLeftShoulder), int(TakeRightShoulder)}) {
        if (frame.visible[j]) {
            sum += QPointF(frame.joints[j][0], frame.joints[j][1]);
            ++seen;
        }
    }
    if (seen == 0)
        return false;
    at = sum / seen;
    return true;
}

} // namespace

MotionCaptureWindow::Stage::Stage(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(360, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kStageGround);
    setPalette(pal);
    setAutoFillBackground(true);
}

// Paints in layers: ground, camera picture, bones, hold ring, countdown. A review image replaces
// the later layers, because its branch returns early.
void MotionCaptureWindow::Stage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kStageGround);

    if (reviewing && !reviewImage.isNull()) {
        // Converts device pixels to logical ones before fitting: an 800 by 800 image at ratio 2
        // counts as 400 by 400.
        const double ratio =
            reviewImage.devicePixelRatio() > 0 ? reviewImage.devicePixelRatio() : 1.0;
        const QSize logical(int(std::lround(reviewImage.width() / ratio)),
                            int(std::lround(reviewImage.height() / ratio)));
        // Fits the image into 80 percent of the widget, enlarging or shrinking it. A 600 by 500
        // stage gives a 480 by 400 box, so a square image becomes 400 by 400 at (100, 50).
        const QSize fitted =
            logical.scaled(QSize(int(width() * 0.8), int(height() * 0.8)), Qt::KeepAspectRatio);
        const QRect target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2,
                           fitted.width(), fitted.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, reviewImage);
        return;
    }

    if (!cameraImage.isNull()) {
        // This flips the picture alone. The bones are placed as they come, and the window passes
        // the mirror setting to the tracker separately.
        const QImage shown = mirror ? cameraImage.mirrored(true, false) : cameraImage;
        // Keeps the aspect ratio and centres the rest: a 640 by 480 picture on a 720 by 400 stage
        // becomes 533 by 400 with left at 93 and top at 0.
        const QSize scaled = shown.size().scaled(size(), Qt::KeepAspectRatio);
        const int left = (width() - scaled.width()) / 2;
        const int top = (height() - scaled.height()) / 2;
        p.drawImage(QRect(QPoint(left, top), scaled), shown);
        if (hasLiveFrame && liveFrame.valid) {
            p.setRenderHint(QPainter::Antialiasing);
            for (const StageBone& bone : kStageBones) {
                QPointF a;
                QPointF b;
                // A bone needs both ends; half a bone would run to a meaningless point.
                if (!stageJoint(liveFrame, bone.from, a) || !stageJoint(liveFrame, bone.to, b))
                    continue;
                // Bones of a switched-off region stay visible, but thin and faint.
                const bool on = regions.*bone.region;
                QColor colour = motionPartColor(bone.part);
                colour.setAlpha(on ? 255 : 70);
                QPen pen(colour, on ? 3.0 : 1.5, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
                p.setPen(pen);
                // Joints are fractions of the picture, so they need the same scale and offset as
                // the picture. Using the widget size would shift them whenever there are empty
                // borders.
                const auto place = [&](const QPointF& n) {
                    return QPointF(n.x() * scaled.width() + left, n.y() * scaled.height() + top);
                };
                p.drawLine(place(a), place(b));
            }
        }
    }

    if (holdProgress > 0.0f) {
        p.setRenderHint(QPainter::Antialiasing);
        const int side = std::min(width(), height());
        // The size joins up at the threshold, as 432 / 6 is 72, and stops growing at 140, reached
        // when the shorter side is 840.
        const int s = side < 432 ? 72 : std::min(side / 6, 140);
        const QRectF disc((width() - s) * 0.5, 0.3 * s, s, s);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawEllipse(disc);
        // The band is a tenth of the disc, 7 pixels for 72. Insetting the ring by the full band
        // keeps its stroke, half of which falls outside the ring's edge, within the disc.
        const int b = s / 10 < 6 ? 5 : s / 10;
        const QRectF ring = disc.adjusted(b, b, -b, -b);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 80), b));
        p.drawEllipse(ring);
        // The arc starts at twelve o'clock, and its negative span makes it run clockwise: a
        // progress of 0.25 gives -1440, a quarter turn.
        p.setPen(QPen(QColor(235, 64, 52), b, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles anticlockwise from three o'clock in sixteenths of a degree.
        p.drawArc(ring, 90 * 16, -int(std::lround(holdProgress * 360.0 * 16.0)));
        QFont font = p.font();
        font.setBold(true);
        font.setWeight(QFont::Bold);
        font.setPixelSize(s / 5 < 13 ? 12 : s / 5);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(disc, Qt::AlignCenter, QStringLiteral("REC"));
    }

    if (countdown > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        const int side = std::min(width(), height());
        // Sizes meet at 360, where a third is 120, and are capped at 320. The digit below takes
        // two thirds of that, 80 pixels for 120.
        const int dsize = side < 360 ? 120 : std::min(side / 3, 320);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 170));
        p.drawEllipse(QRectF((width() - dsize) / 2.0, (height() - dsize) / 2.0, dsize, dsize));
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(2 * dsize / 3);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QString::number(countdown));
    }
}

MotionCaptureWindow::Timeline::Timeline(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(36);
    // Moves then arrive without a button held, which lets mouseMoveEvent notice a lost release on
    // the next hover.
    setMouseTracking(true);
}

// Leaves 8 pixels at both ends for the handles, and never falls below 10, so positions can be
// divided by it.
double MotionCaptureWindow::Timeline::barWidth() const
{
    return std::max(width() - 16, 10);
}

// The inverse of dragTo. At a width of 316 the bar is 300, so frame 15 of 31 frames lies at 158.
// Fewer than two frames would divide by zero or less.
double MotionCaptureWindow::Timeline::frameX(int index) const
{
    if (count < 2)
        return 8.0;
    return index * barWidth() / (count - 1) + 8.0;
}

void MotionCaptureWindow::Timeline::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double w = barWidth();
    p.setBrush(QColor(50, 50, 50));
    p.drawRoundedRect(QRectF(8, 10, w, 16), 3, 3);
    if (count < 2)
        return;
    const double xi = frameX(inFrame);
    const double xo = frameX(outFrame);
    p.setBrush(QColor(168, 106, 221));
    // A very short range still shows as 2 pixels.
    p.drawRoundedRect(QRectF(xi, 10, std::max(xo - xi, 2.0), 16), 3, 3);
    p.setBrush(QColor(243, 243, 243));
    for (double x : {xi, xo})
        p.drawRoundedRect(QRectF(x - 4, 7, 8, 22), 2, 2);
    p.setPen(QPen(QColor(255, 210, 80), 2));
    const double xp = frameX(playhead);
    p.drawLine(QPointF(xp, 6), QPointF(xp, 30));
}

void MotionCaptureWindow::Timeline::mousePressEvent(QMouseEvent* event)
{
    if (count < 2)
        return;
    const double x = event->position().x();
    // Modes are 1 for the in handle, 2 for the out handle, 3 for the playhead and 0 for no drag.
    // When both handles are within 8 pixels, the in handle wins.
    if (std::abs(x - frameX(inFrame)) <= 8.0)
        dragMode = 1;
    else if (std::abs(x - frameX(outFrame)) <= 8.0)
        dragMode = 2;
    else
        dragMode = 3;
    dragTo(x);
}

void MotionCaptureWindow::Timeline::mouseMoveEvent(QMouseEvent* event)
{
    // A release that went elsewhere (the window closed mid-drag) must not leave a handle
    // following the bare pointer.
    if (!(event->buttons() & Qt::LeftButton))
        dragMode = 0;
    if (count < 2 || dragMode == 0)
        return;
    dragTo(event->position().x());
}

void MotionCaptureWindow::Timeline::mouseReleaseEvent(QMouseEvent*)
{
    dragMode = 0;
}

void MotionCaptureWindow::Timeline::hideEvent(QHideEvent* event)
{
    dragMode = 0;
    QWidget::hideEvent(event);
}

void MotionCaptureWindow::Timeline::dragTo(double x)
{
    // Positions beyond the bar are held to its ends. At a width of 316, x = 158 gives t = 0.5,
    // which is frame 15 when count is 31.
    const double t = std::clamp((x - 8.0) / std::max(barWidth(), 1.0), 0.0, 1.0);
    const int frame = int(std::lround(t * (count - 1)));
    // The handles stay at least one frame apart. The test for outFrame below 1 avoids a clamp
    // whose upper bound is under its lower one, which is undefined.
    if (dragMode == 1)
        inFrame = outFrame < 1 ? 0 : std::clamp(frame, 0, outFrame - 1);
    else if (dragMode == 2)
        outFrame = std::clamp(frame, inFrame + 1, count - 1);
    else if (dragMode == 3) {
        // Fields are written before the callbacks run, since the window reads them back from this
        // widget.
        playhead = frame;
        if (onSeek)
            onSeek(frame);
    }
    update();
    if (dragMode != 3 && onRangeChanged)
        onRangeChanged();
}
