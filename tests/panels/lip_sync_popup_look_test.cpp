// The Mouth window's Generated page: the style it passes on, the colour pickers, the preview
// strip's open and closed mouths, and the camera meter.
#include "panels/lip_sync_popup.h"

#include "brushes/stroke_brush_picker_preview.h"
#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "director/undo/undo.h"
#include "motion/motion_binding.h"
#include "motion/motion_tracker.h"
#include "panels/color_picker_popup.h"
#include "widgets/mouth_look_widgets.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

struct GeneratedPageFixture : ::testing::Test
{
    Director& d = Director::instance();
    GeneratedPageFixture()
    {
        Director::resetInstance();
        Undo::resetInstance();
        Segment mouth;
        mouth.id = 2;
        mouth.angle = M_PI / 2.0;
        mouth.length = 50.0;
        mouth.buildLocation();
        Figure figure;
        figure.id = 1;
        figure.segments.push_back(mouth);
        d.layers.assign(1, Layer());
        d.layers[0].frames[0].figures.push_back(figure);
        d.activeLayer = 0;
        d.selectedFigures = {1};
        d.selectedSegment = 2;
        MotionBinding& b = d.motionBindingFor(1);
        b.figure = 1;
        b.mouth = 2;
    }
    static void show(LipSyncPopup& popup)
    {
        popup.setForSelection(true);
        popup.show();
        QCoreApplication::processEvents();
    }
};

QColor swatchColour(QPushButton* button, int x, int y)
{
    return button->icon().pixmap(QSize(40, 18)).toImage().pixelColor(x, y);
}

TEST_F(GeneratedPageFixture, StyleDataOutsideTheStylesIsClampedBeforeItIsPassedOn)
{
    LipSyncPopup popup(d);
    show(popup);
    ASSERT_EQ(popup.page(), 2);
    QComboBox* styles = popup.styleCombo();
    styles->setItemData(3, -3);
    styles->setCurrentIndex(3);
    EXPECT_EQ(popup.shownStyle(), 0);
    EXPECT_EQ(motionBinding(d)->mouthLipStyle, 0);
    styles->setItemData(5, 12);
    styles->setCurrentIndex(5);
    EXPECT_EQ(popup.shownStyle(), 10);
    EXPECT_EQ(motionBinding(d)->mouthLipStyle, 10);
    popup.reject();
}

TEST_F(GeneratedPageFixture, OpeningAPickerStoresNothingAndChoosingAColourStoresTheLook)
{
    LipSyncPopup popup(d);
    show(popup);
    popup.styleCombo()->setCurrentIndex(popup.styleCombo()->findData(2));
    const GeneratedMouthLook before = motionBinding(d)->mouthLooks[2];
    popup.swatch(QStringLiteral("Line"))->click();
    ASSERT_NE(popup.linePicker(), nullptr);
    EXPECT_EQ(motionBinding(d)->mouthLooks[2], before);
    emit popup.linePicker()->primaryColorChanged(QColor(10, 200, 30));
    EXPECT_EQ(motionBinding(d)->mouthLooks[2].line, QColor(10, 200, 30));
    // A plain line brush shows the colour across the whole swatch.
    EXPECT_EQ(swatchColour(popup.swatch(QStringLiteral("Line")), 30, 4), QColor(10, 200, 30));
    popup.linePicker()->hide();

    popup.swatch(QStringLiteral("Fill"))->click();
    ASSERT_NE(popup.colourPicker(QStringLiteral("Fill")), nullptr);
    emit popup.colourPicker(QStringLiteral("Fill"))->primaryColorChanged(QColor(200, 0, 0, 0));
    EXPECT_EQ(motionBinding(d)->mouthLooks[2].fill.alpha(), 0);
    // A clear colour lets the checker show.
    EXPECT_EQ(swatchColour(popup.swatch(QStringLiteral("Fill")), 5, 4), QColor(196, 196, 196));
    popup.colourPicker(QStringLiteral("Fill"))->hide();
    popup.reject();
}

// A brush chosen in the Line picker is the look's line brush: stored for the style, drawn by the
// preview's outlines, shown on the Line swatch (its stroke over the checker, where the other
// swatches stay flat) and given back to the picker when it opens again.
TEST_F(GeneratedPageFixture, TheLinePickersBrushIsStoredShownAndGivenBack)
{
    LipSyncPopup popup(d);
    show(popup);
    popup.styleCombo()->setCurrentIndex(popup.styleCombo()->findData(0));
    QPushButton* line = popup.swatch(QStringLiteral("Line"));
    line->click();
    ColorPickerPopup* picker = popup.linePicker();
    ASSERT_NE(picker, nullptr);
    StrokeBrushSettings brush;
    brush.index = 3;
    emit picker->strokeBrushChanged(brush, false);
    picker->hide();

    const GeneratedMouthLook& stored = motionBinding(d)->mouthLooks[0];
    EXPECT_EQ(stored.brush.index, 3);
    const auto& mouths = popup.lookPreview()->mouths();
    ASSERT_FALSE(mouths.empty());
    ASSERT_FALSE(mouths[0].empty());
    EXPECT_EQ(mouths[0][0].brush.index, 3) << "the outline is drawn with the brush";

    // The swatch as the window paints it: the checker, then the brush's row preview.
    QPixmap expected(40, 18);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        painter.fillRect(QRect(0, 0, 20, 9), QColor(196, 196, 196));
        painter.fillRect(QRect(20, 9, 20, 9), QColor(196, 196, 196));
        painter.drawPixmap(0, 0, strokeBrushPickerRowPreview(brush, stored.line, QSize(40, 18)));
    }
    EXPECT_EQ(line->icon()
                  .pixmap(QSize(40, 18))
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied),
              expected.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(swatchColour(popup.swatch(QStringLiteral("Fill")), 5, 4), stored.fill)
        << "the other swatches take no brush";

    line->click();
    EXPECT_EQ(picker->strokeBrush().index, 3) << "the picker opens on the stored brush";
    picker->hide();
    popup.reject();
}

TEST_F(GeneratedPageFixture, OpenAndClosedChangesThePreviewOnly)
{
    LipSyncPopup popup(d);
    show(popup);
    popup.styleCombo()->setCurrentIndex(popup.styleCombo()->findData(1));
    const auto looks = motionBinding(d)->mouthLooks;
    const auto mouths = popup.lookPreview()->mouths();
    popup.openClosedBox()->click();
    EXPECT_TRUE(motionBinding(d)->mouthOpenClosed);
    EXPECT_EQ(motionBinding(d)->mouthLooks, looks);
    EXPECT_NE(popup.lookPreview()->mouths().size(), 0u);
    // "Eh" opens like every other open sound.
    const auto& now = popup.lookPreview()->mouths();
    bool changed = false;
    for (std::size_t i = 0; i < now.size(); ++i)
        changed = changed || now[i].size() != mouths[i].size() ||
                  (!now[i].empty() && !(now[i][0].curves == mouths[i][0].curves));
    EXPECT_TRUE(changed);
    popup.reject();
}

TEST_F(GeneratedPageFixture, TheMeterRestsWithoutTheCameraAndIdlesWhileHidden)
{
    LipSyncPopup popup(d);
    show(popup);
    EXPECT_EQ(popup.meterTimer()->interval(), 66);
    EXPECT_TRUE(popup.meterTimer()->isActive());
    MouthPose pose;
    pose.smile = 0.7;
    popup.poseMeter()->setPose(pose, true);
    // For the selection the meter is hidden: a step leaves it alone.
    ASSERT_FALSE(popup.poseMeter()->isVisible());
    popup.updateMouthMeter();
    EXPECT_TRUE(popup.poseMeter()->live());
    EXPECT_DOUBLE_EQ(popup.poseMeter()->pose().smile, 0.7);
    popup.reject();

    LipSyncPopup motion(d);
    motion.setForSelection(false);
    motion.show();
    QCoreApplication::processEvents();
    motion.pageButton(2)->click();
    motion.styleCombo()->setCurrentIndex(motion.styleCombo()->findData(1));
    ASSERT_TRUE(motion.poseMeter()->isVisible());
    motion.poseMeter()->setPose(pose, true);
    motion.updateMouthMeter();
    EXPECT_FALSE(motion.poseMeter()->live());
    EXPECT_DOUBLE_EQ(motion.poseMeter()->pose().smile, 0.0);
    EXPECT_EQ(motion.meterLabel()->text(),
              QStringLiteral("Turn on the camera to see what it reads."));

    // The camera on, a tracker that sees no face: the last bars stay.
    MotionTracker blind(QStringLiteral("/nonexistent-tracking-folder"));
    MotionTracker* kept = d.motion.tracker;
    d.motion.tracker = &blind;
    d.motion.cameraOn = true;
    motion.poseMeter()->setPose(pose, true);
    motion.updateMouthMeter();
    EXPECT_TRUE(motion.poseMeter()->live());
    EXPECT_DOUBLE_EQ(motion.poseMeter()->pose().smile, 0.7);
    EXPECT_EQ(motion.meterLabel()->text(), QStringLiteral("Face the camera to see what it reads."));
    d.motion.cameraOn = false;
    d.motion.tracker = kept;
    motion.reject();
}

TEST_F(GeneratedPageFixture, WithAFaceSeenTheMeterShowsWhatTheCameraReads)
{
    // The tracker, with the stand-in tracking library, sees a face whose lips lie on one line:
    // no contour opening, droop or widening, so the bars come from the scores alone.
    QTemporaryDir home(vktest::testTempDir() + QStringLiteral("/mouth-meter-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/fake_tracking/full/libmediapipe.so"),
                            home.path() + QStringLiteral("/libmediapipe.so")));
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile file(home.path() + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("pose_landmarker_lite.task", "landmarks 33\n");
    write("face_landmarker.task", "face-landmarks 478\n"
                                  "blend jawOpen 0.5\n"
                                  "blend mouthSmileLeft 0.3\n"
                                  "blend mouthSmileRight 0.1\n"
                                  "blend mouthPucker 0.4\n");
    MotionTracker tracker(home.path());
    QSignalSpy seen(&tracker, &MotionTracker::sampleReady);
    tracker.setRunning(true);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    tracker.submitFrame(picture);
    ASSERT_TRUE(seen.wait(5000));
    ASSERT_TRUE(tracker.latestSample().faceValid);

    MotionTracker* kept = d.motion.tracker;
    d.motion.tracker = &tracker;
    d.motion.cameraOn = true;
    // The live drive's filter, as the figure following the camera has it.
    d.motion.filter = MotionFilter();
    d.motion.filter.channels[QStringLiteral("cartoonOpen")] = 0.25f;
    const MotionFilter drive = d.motion.filter;
    LipSyncPopup motion(d);
    motion.setForSelection(false);
    motion.show();
    QCoreApplication::processEvents();
    motion.pageButton(2)->click();
    motion.styleCombo()->setCurrentIndex(motion.styleCombo()->findData(1));
    ASSERT_TRUE(motion.poseMeter()->isVisible());
    // The window's own timer takes the reading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return motion.poseMeter()->live(); }, 2000));
    const MouthPose pose = motion.poseMeter()->pose();
    // Open: (0.5 x 1.15 - 0.07) / 0.55; smile: the larger corner 0.3 x 1.7; round: pucker
    // 0.4 x 1.8; smirk: (0.3 - 0.1) x 1.7.
    EXPECT_NEAR(pose.open, (0.5 * 1.15 - 0.07) / 0.55, 1e-5);
    EXPECT_NEAR(pose.smile, 0.3 * 1.7, 1e-5);
    EXPECT_NEAR(pose.round, 0.4 * 1.8, 1e-5);
    EXPECT_NEAR(pose.smirk, 0.2 * 1.7, 1e-5);
    // The meter's reading leaves the figure's drive as it was.
    EXPECT_TRUE(d.motion.filter == drive);
    EXPECT_EQ(motion.meterLabel()->text(),
              QStringLiteral("Rest your face for a moment so frowns read from your own resting "
                             "mouth."));
    motion.reject();
    d.motion.cameraOn = false;
    d.motion.tracker = kept;
    tracker.stop();
}

} // namespace
