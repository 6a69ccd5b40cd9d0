// The Mouth window's Morph page: one row per stop of the chosen channel, the shape each stop
// stands for, and for motion capture the controller button and key that hold it.
#include "common/synthetic_speech.h"
#include "director/faces/lip_sync_analyzer.h"
#include "panels/lip_sync_popup.h"
#include "seams/recording_user_messages.h"

#include "director/core/director.h"
#include "director/core/links.h"
#include "director/motion/motion_queries.h"
#include "director/undo/undo.h"
#include "model/group.h"
#include "motion/motion_binding.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

struct MorphPageFixture : ::testing::Test
{
    Director& d = Director::instance();

    MorphPageFixture()
    {
        Director::resetInstance();
        Undo::resetInstance();
        Segment mouth;
        mouth.id = 2;
        mouth.angle = M_PI / 2.0;
        mouth.length = 50.0;
        mouth.buildLocation();
        mouth.segGroupId = 7;
        Figure figure;
        figure.id = 1;
        figure.segments.push_back(mouth);
        d.layers.assign(1, Layer());
        d.layers[0].frames[0].figures.push_back(figure);
        d.activeLayer = 0;
        d.selectedFigures = {1};
        d.selectedSegment = 2;
        channel(0.0, 1.0, {0.5, 1.0});
        MouthSetup setup;
        setup.configured = true;
        setup.kind = MouthSetupKind::Morph;
        setup.morphChannel = QStringLiteral("Mouth");
        d.groups[0].mouthSetup = setup;
    }

    // A clip of three drawings whose first carries the channel "Mouth".
    void channel(double minimum, double maximum, std::vector<double> stops)
    {
        MorphChannel c;
        c.name = QStringLiteral("Mouth");
        c.minimum = minimum;
        c.maximum = maximum;
        for (const double p : stops) {
            MorphStop stop;
            stop.position = p;
            c.stops.push_back(stop);
        }
        Group clip;
        clip.id = 7;
        clip.layers.assign(1, Layer());
        for (int k = 0; k < 3; ++k)
            clip.layers[0].frames[k] = Frame();
        clip.layers[0].frames[0].morphChannels = {c};
        const MouthSetup kept = d.groups.empty() ? MouthSetup() : d.groups[0].mouthSetup;
        d.groups = {clip};
        d.groups[0].mouthSetup = kept;
    }
    MouthSetup& setup() { return d.groups[0].mouthSetup; }
    MotionBinding& binding()
    {
        MotionBinding& b = d.motionBindingFor(1);
        b.figure = 1;
        b.mouth = 2;
        return b;
    }

    static void show(LipSyncPopup& popup, bool forSelection)
    {
        popup.setForSelection(forSelection);
        popup.show();
        QCoreApplication::processEvents();
    }
};

QStringList rowLabels(const LipSyncPopup& popup)
{
    QStringList labels;
    for (const auto& row : popup.morphStopRows()) {
        auto* grid = static_cast<QGridLayout*>(row.shapeCombo->parentWidget()->layout());
        const int at = grid->indexOf(row.shapeCombo);
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(at, &r, &c, &rs, &cs);
        labels << static_cast<QLabel*>(grid->itemAtPosition(r, 1)->widget())->text();
    }
    return labels;
}

std::vector<double> rowPositions(const LipSyncPopup& popup)
{
    std::vector<double> out;
    for (const auto& row : popup.morphStopRows())
        out.push_back(row.position);
    return out;
}

TEST_F(MorphPageFixture, OneRowPerStopWithTheRestFirst)
{
    struct Case
    {
        const char* name;
        double minimum, maximum;
        std::vector<double> stops;
        std::vector<double> rows;
    };
    const Case cases[] = {
        {"stops 0.5 and 1", 0.0, 1.0, {0.5, 1.0}, {0.0, 0.5, 1.0}},
        {"rest at the minimum", 0.5, 2.0, {1.0}, {0.5, 1.0}},
        {"rest at the maximum", -2.0, -1.0, {-2.0}, {-2.0, -1.0}},
        {"no stops", -1.0, 1.0, {}, {0.0}},
        {"a stop within 1e-4 of the rest", 0.0, 1.0, {0.00005, 1.0}, {0.00005, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        channel(c.minimum, c.maximum, c.stops);
        LipSyncPopup popup(d);
        show(popup, true);
        ASSERT_EQ(popup.page(), 1);
        EXPECT_EQ(rowPositions(popup), c.rows);
        popup.reject();
    }
    {
        // A stop that close to the rest stands for it: it takes the rest's default shape.
        channel(0.0, 1.0, {0.00005, 1.0});
        LipSyncPopup near(d);
        show(near, true);
        ASSERT_EQ(near.morphStopRows().size(), 2);
        EXPECT_EQ(near.morphStopRows()[0].shapeCombo->currentText(), QStringLiteral("M B P"));
        EXPECT_EQ(near.morphStopRows()[1].shapeCombo->currentText(), QStringLiteral("None"));
        near.reject();
    }
    channel(0.0, 1.0, {0.5, 1.0});
    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_EQ(rowLabels(popup), (QStringList{"Stop 0", "Stop 0.5", "Stop 1"}));
    popup.reject();
}

TEST_F(MorphPageFixture, StopLabels)
{
    EXPECT_EQ(LipSyncPopup::morphStopLabel(1.00004), QStringLiteral("Stop 1"));
    EXPECT_EQ(LipSyncPopup::morphStopLabel(-2.0), QStringLiteral("Stop -2"));
    EXPECT_EQ(LipSyncPopup::morphStopLabel(2.5), QStringLiteral("Stop 2.5"));
    EXPECT_EQ(LipSyncPopup::morphStopLabel(0.123456), QStringLiteral("Stop 0.1235"));
    EXPECT_EQ(LipSyncPopup::morphStopLabel(12345.6), QStringLiteral("Stop 1.235e+04"));
}

TEST_F(MorphPageFixture, AnUnassignedRestRowShowsItsSetsClosedShapeAndTheNextSaveStoresIt)
{
    struct Case
    {
        const char* name;
        int shapeSet;
        bool forSelection;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"Preston Blair", 0, true, "M B P", "mbp"},
        {"open and closed", 1, true, "Closed", "closed"},
        {"motion capture", 0, false, "Closed", "mouthClose"},
    };
    binding();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup().shapeSet = c.shapeSet;
        setup().morphStops.clear();
        LipSyncPopup popup(d);
        show(popup, c.forSelection);
        ASSERT_EQ(popup.morphStopRows().size(), 3);
        QComboBox* rest = popup.morphStopRows()[0].shapeCombo;
        EXPECT_EQ(rest->currentText(), QString::fromLatin1(c.text));
        EXPECT_EQ(rest->currentData().toString(), QString::fromLatin1(c.key));
        EXPECT_EQ(popup.morphStopRows()[1].shapeCombo->currentText(), QStringLiteral("None"));
        // Any save stores it: here the last shape chosen for the middle stop.
        QComboBox* middle = popup.morphStopRows()[1].shapeCombo;
        middle->setCurrentIndex(middle->count() - 1);
        ASSERT_EQ(setup().morphStops.size(), 2);
        EXPECT_EQ(setup().morphStops[0].position, 0.0);
        EXPECT_EQ(setup().morphStops[0].key, QString::fromLatin1(c.key));
        popup.reject();
    }
}

TEST_F(MorphPageFixture, AShapeStandsOnOneStopAndForeignKeysSurvive)
{
    setup().morphStops = {{0.5, QStringLiteral("e")}, {2.0, QStringLiteral("ai")}};
    {
        LipSyncPopup popup(d);
        show(popup, true);
        const auto& rows = popup.morphStopRows();
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[1].shapeCombo->currentText(), QStringLiteral("E"));
        rows[2].shapeCombo->setCurrentIndex(rows[2].shapeCombo->findData(QStringLiteral("e")));
        EXPECT_EQ(rows[1].shapeCombo->currentText(), QStringLiteral("None"));
        // The stop at 2 matches no row and goes; 0.5 lost its shape; the rest keeps M B P.
        const QList<MouthMorphStop> expected = {{0.0, QStringLiteral("mbp")},
                                                {1.0, QStringLiteral("e")}};
        EXPECT_EQ(setup().morphStops, expected);
        rows[0].shapeCombo->setCurrentIndex(0);
        EXPECT_EQ(rows[2].shapeCombo->currentText(), QStringLiteral("E")) << "None frees nothing";
        popup.reject();
    }
    // "mbp" is not among the open and closed shapes: shown as None, kept by the next save.
    setup().shapeSet = MouthShapeSet::OpenClosed;
    setup().morphStops = {{0.5, QStringLiteral("mbp")}};
    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_EQ(popup.morphStopRows()[1].shapeCombo->currentText(), QStringLiteral("None"));
    popup.morphStopRows()[2].shapeCombo->setCurrentIndex(2); // "Open"
    const QList<MouthMorphStop> expected = {{0.0, QStringLiteral("closed")},
                                            {0.5, QStringLiteral("mbp")},
                                            {1.0, QStringLiteral("open")}};
    EXPECT_EQ(setup().morphStops, expected);
    popup.reject();
}

TEST_F(MorphPageFixture, WithoutRowsTheStoredStopsStayAndAnUnknownChannelSaysSo)
{
    // The clip lost its channel: nothing to list, nothing to choose.
    d.groups[0].layers[0].frames[0].morphChannels.clear();
    setup().morphStops = {{0.5, QStringLiteral("e")}};
    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_EQ(popup.channelCombo()->count(), 0);
    EXPECT_TRUE(popup.morphStopRows().isEmpty());
    bool said = false;
    for (QLabel* label : popup.morphPage()->findChildren<QLabel*>())
        said = said || label->text() == QStringLiteral("This channel has no stops yet.");
    EXPECT_TRUE(said);
    popup.saveSetup();
    EXPECT_EQ(setup().morphStops, (QList<MouthMorphStop>{{0.5, QStringLiteral("e")}}));
    popup.reject();
}

TEST_F(MorphPageFixture, WithoutACanvasEachStopShowsThePlaceholder)
{
    ASSERT_EQ(d.viewer, nullptr);
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(popup.morphStopRows().size(), 3);
    auto* grid =
        static_cast<QGridLayout*>(popup.morphStopRows()[0].shapeCombo->parentWidget()->layout());
    auto* preview = static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget());
    const QImage image = preview->pixmap().toImage();
    EXPECT_EQ(image.size(), QSize(72, 72));
    EXPECT_EQ(image.pixelColor(36, 36), QColor(43, 43, 43));
    popup.reject();
}

TEST_F(MorphPageFixture, AControllerButtonHoldsOneStop)
{
    binding();
    LipSyncPopup popup(d);
    show(popup, false);
    const auto& rows = popup.morphStopRows();
    ASSERT_EQ(rows.size(), 3);
    ASSERT_NE(rows[0].buttonCombo, nullptr);
    rows[0].buttonCombo->setCurrentIndex(rows[0].buttonCombo->findData(9));  // "A"
    rows[1].buttonCombo->setCurrentIndex(rows[1].buttonCombo->findData(10)); // "B"
    rows[2].buttonCombo->setCurrentIndex(rows[2].buttonCombo->findData(9));
    EXPECT_EQ(rows[0].buttonCombo->currentText(), QStringLiteral("None"));
    EXPECT_EQ(rows[1].buttonCombo->currentText(), QStringLiteral("B"));
    rows[1].buttonCombo->setCurrentIndex(0);
    EXPECT_EQ(rows[2].buttonCombo->currentText(), QStringLiteral("A")) << "None frees nothing";
    const std::vector<MotionMouthButton> expected = {{1.0, 9}};
    EXPECT_EQ(motionBinding(d)->mouthButtons, expected);
    popup.reject();
}

TEST_F(MorphPageFixture, CapturingAKeyAnotherStopHoldsMovesIt)
{
    binding();
    LipSyncPopup popup(d);
    show(popup, false);
    const auto& rows = popup.morphStopRows();
    ASSERT_EQ(rows.size(), 3);
    rows[1].keyButton->click();
    EXPECT_EQ(rows[1].keyButton->text(), QStringLiteral("…"));
    QTest::keyClick(&popup, Qt::Key_K);
    EXPECT_EQ(rows[1].keyButton->text(), QStringLiteral("K"));

    rows[2].keyButton->click();
    // A held key repeating does not end the capture.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_J, Qt::NoModifier, QStringLiteral("j"), true);
    QCoreApplication::sendEvent(&popup, &repeat);
    EXPECT_EQ(rows[2].keyButton->text(), QStringLiteral("…"));
    QTest::keyClick(&popup, Qt::Key_K);
    EXPECT_EQ(rows[2].keyButton->text(), QStringLiteral("K"));
    EXPECT_EQ(rows[1].keyButton->text(), QStringLiteral("Key"));
    const std::vector<MotionMouthKey> expected = {{1.0, Qt::Key_K}};
    EXPECT_EQ(motionBinding(d)->mouthKeys, expected);
    popup.reject();
}

// Cancel puts the mouth back as it was when the window opened, its stops' keys and buttons too.
TEST_F(MorphPageFixture, CancelPutsBackTheStopsKeysAndButtons)
{
    binding().mouthKeys = {{1.0, Qt::Key_J}};
    binding().frameKeys = {{2, Qt::Key_K}};
    const MotionBinding before = *motionBinding(d);
    LipSyncPopup popup(d);
    show(popup, false);
    const auto& rows = popup.morphStopRows();
    ASSERT_EQ(rows.size(), 3);
    rows[1].keyButton->click();
    QTest::keyClick(&popup, Qt::Key_K); // takes K from the frame
    rows[2].buttonCombo->setCurrentIndex(rows[2].buttonCombo->findData(9));
    ASSERT_EQ(motionBinding(d)->mouthKeys.size(), 2u);
    ASSERT_TRUE(motionBinding(d)->frameKeys.empty());
    ASSERT_EQ(motionBinding(d)->mouthButtons.size(), 1u);

    QTest::mouseClick(popup.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(motionBinding(d)->mouthKeys, before.mouthKeys);
    EXPECT_EQ(motionBinding(d)->frameKeys, before.frameKeys);
    EXPECT_EQ(motionBinding(d)->mouthButtons, before.mouthButtons);
}

TEST_F(MorphPageFixture, AnotherKeyButtonRetargetsTheCaptureAndClosingEndsItBindingNothing)
{
    binding();
    LipSyncPopup popup(d);
    show(popup, false);
    const auto& rows = popup.morphStopRows();
    ASSERT_EQ(rows.size(), 3);
    rows[0].keyButton->click();
    rows[2].keyButton->click();
    EXPECT_EQ(rows[0].keyButton->text(), QStringLiteral("…")) << "until the capture ends";
    QTest::keyClick(&popup, Qt::Key_J);
    EXPECT_EQ(motionBinding(d)->mouthKeys, (std::vector<MotionMouthKey>{{1.0, Qt::Key_J}}));
    EXPECT_EQ(rows[0].keyButton->text(), QStringLiteral("Key"));
    EXPECT_EQ(rows[2].keyButton->text(), QStringLiteral("J"));

    rows[1].keyButton->click();
    popup.close();
    // Keys typed afterwards reach where they are typed and bind nothing; closing is a Cancel, so
    // the J bound in the window is taken back as well.
    QLineEdit field;
    field.show();
    QTest::keyClick(&field, Qt::Key_K);
    EXPECT_EQ(field.text(), QStringLiteral("k"));
    EXPECT_TRUE(motionBinding(d)->mouthKeys.empty());
}

// A capture waiting for a key goes on when the rows are built again for another channel: the key
// typed then binds the stop position the capture was started for, and the new rows show their
// key names, not the waiting mark.
TEST_F(MorphPageFixture, ChoosingAnotherChannelKeepsTheCaptureOnItsStop)
{
    binding();
    MorphChannel jaw;
    jaw.name = QStringLiteral("Jaw");
    MorphStop open;
    open.position = 0.5;
    jaw.stops = {open};
    d.groups[0].layers[0].frames[0].morphChannels.push_back(jaw);
    LipSyncPopup popup(d);
    show(popup, false);
    ASSERT_EQ(popup.morphStopRows().size(), 3);
    ASSERT_DOUBLE_EQ(popup.morphStopRows()[2].position, 1.0);
    popup.morphStopRows()[2].keyButton->click();
    ASSERT_EQ(popup.morphStopRows()[2].keyButton->text(), QStringLiteral("…"));
    const int other = popup.channelCombo()->findText(QStringLiteral("Jaw"));
    ASSERT_GE(other, 0);
    popup.channelCombo()->setCurrentIndex(other);
    QCoreApplication::processEvents();
    for (const auto& row : popup.morphStopRows())
        EXPECT_NE(row.keyButton->text(), QStringLiteral("…"));
    QTest::keyClick(&popup, Qt::Key_K);
    EXPECT_EQ(motionBinding(d)->mouthKeys, (std::vector<MotionMouthKey>{{1.0, Qt::Key_K}}));
    // The capture ended with that key: a second press binds nothing more.
    QTest::keyClick(&popup, Qt::Key_J);
    EXPECT_EQ(motionBinding(d)->mouthKeys, (std::vector<MotionMouthKey>{{1.0, Qt::Key_K}}));
    popup.reject();
}

TEST_F(MorphPageFixture, APictureMouthShowsNothingOnThePage)
{
    Image image;
    image.ImageId = 40;
    QPixmap pixels(8, 8);
    pixels.fill(Qt::red);
    image.pixmap = pixels;
    d.images = {image};
    // The pictures share their id with the clip that has the channel: only the kind tells them
    // apart.
    ImageGroup pictures;
    pictures.GroupId = 7;
    pictures.ImageIds = {40};
    d.imageGroups = {pictures};
    Segment& mouth = d.layers[0].frames[0].figures[0].segments[0];
    mouth.segGroupId = -1;
    mouth.imageGroupId = 7;
    LipSyncPopup popup(d);
    show(popup, true);
    popup.rebuildMorphStops();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.morphStopRows().isEmpty());
    for (QLabel* label : popup.morphPage()->findChildren<QLabel*>())
        EXPECT_NE(label->text(), QStringLiteral("This channel has no stops yet."));
    popup.reject();
}

// ---- the stop previews -----------------------------------------------------------------------

// A canvas that draws each clip frame as a plain square: red = clip id, green = frame, blue 200,
// and keeps what it was asked for. A frame asked for with morph values is resolved as the scene
// shows it (every visible layer, the values applied), so its drawn length tells what was shaped.
class PreviewCanvas : public ViewerLink
{
public:
    struct Call
    {
        int clipId;
        int figureId;
        int frame;
        int size;
        double drawnLength; // the longest segment of the figures drawn, or -1
        std::map<QString, double> weights;
        bool sceneClip; // the scene's own clip, not a copy
    };
    std::vector<Call> calls;

    QPixmap renderGroupFrameToPixmap(const Group& clip, const Figure& figure, int frame,
                                     int size) override
    {
        const Frame* pose = clip.poseSlot(frame);
        return record(clip, figure, frame, size, pose ? *pose : Frame(), {});
    }
    QPixmap renderMorphedGroupFrameToPixmap(const Group& clip, const Figure& figure, int frame,
                                            int size,
                                            const std::map<QString, double>& weights) override
    {
        return record(clip, figure, frame, size,
                      Director::instance().resolveGroupFrame(clip.id, frame, weights), weights);
    }
    int sceneWidth() const override { return 640; }
    int sceneHeight() const override { return 480; }
    void setSceneSize(int, int) override {}
    void updateImageSize() override {}
    void invalidateOnions() override {}
    void clearOnionImages() override {}
    void syncViewerDrawingSessionButtons() override {}
    void repaintCanvas() override {}
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override {}
    void setRenderingThumbnail(bool) override {}
    void drawFrameOnImage(int, bool, bool, bool) override {}
    QImage sceneImage() const override { return QImage(); }

private:
    QPixmap record(const Group& clip, const Figure& figure, int frame, int size, const Frame& drawn,
                   const std::map<QString, double>& weights)
    {
        double length = -1.0;
        for (const Figure& f : drawn.figures)
            for (const Segment& segment : f.segments)
                length = std::max(length, segment.length);
        const Director& d = Director::instance();
        const int at = d.getGroupPosition(clip.id);
        const bool sceneClip = at >= 0 && &d.groups[std::size_t(at)] == &clip;
        calls.push_back({clip.id, figure.id, frame, size, length, weights, sceneClip});
        QPixmap square(size, size);
        square.fill(QColor(clip.id, frame, 200));
        return square;
    }
};

QPixmap previewOfRow(const LipSyncPopup& popup, int row)
{
    QComboBox* combo = popup.morphStopRows()[row].shapeCombo;
    auto* grid = static_cast<QGridLayout*>(combo->parentWidget()->layout());
    int r = 0, c = 0, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(combo), &r, &c, &rs, &cs);
    return static_cast<QLabel*>(grid->itemAtPosition(r, 0)->widget())->pixmap();
}

// The three pictures of image group 3, told apart by their colour.
const QColor kStopPictures[] = {QColor(250, 0, 0), QColor(0, 250, 0), QColor(0, 0, 250)};

// What a preview shows, in words: "clip 8 frame 2", "picture 1", "placeholder" or "other".
QString shownBy(const QPixmap& preview)
{
    const QImage image = preview.toImage();
    if (image.size() != QSize(72, 72))
        return QStringLiteral("size %1x%2").arg(image.width()).arg(image.height());
    const QColor centre = image.pixelColor(36, 36);
    if (centre == QColor(43, 43, 43))
        return QStringLiteral("placeholder");
    if (centre.blue() == 200)
        return QStringLiteral("clip %1 frame %2").arg(centre.red()).arg(centre.green());
    for (int i = 0; i < 3; ++i)
        if (centre == kStopPictures[i])
            return QStringLiteral("picture %1").arg(i);
    return QStringLiteral("other");
}

MorphSegmentDelta switchTo(int segmentId, std::optional<int> clipFrame, std::optional<int> picture)
{
    MorphSegmentDelta change;
    change.id = segmentId;
    change.groupFrame.value = clipFrame;
    change.imageIndex.value = picture;
    return change;
}

struct StopPreviewFixture : MorphPageFixture
{
    PreviewCanvas canvas;

    StopPreviewFixture()
    {
        // Inside the mouth clip: figure 11 with segment 5 showing clip 8 at its frame 1 and
        // segment 6 showing picture 0 of image group 3.
        Segment nested;
        nested.id = 5;
        nested.length = 30.0;
        nested.segGroupId = 8;
        nested.segGroupFrame = 1;
        Segment pictures;
        pictures.id = 6;
        pictures.imageGroupId = 3;
        pictures.imageIndex = 0;
        Figure inner;
        inner.id = 11;
        inner.segments = {nested, pictures};
        Group clip8;
        clip8.id = 8;
        clip8.layers.assign(1, Layer());
        for (int k = 0; k < 4; ++k)
            clip8.layers[0].frames[k] = Frame();
        innerFigure = inner;
        nestedClip = clip8;
        ImageGroup group;
        group.GroupId = 3;
        for (int i = 0; i < 3; ++i) {
            Image image;
            image.ImageId = 50 + i;
            QPixmap pixels(72, 72);
            pixels.fill(kStopPictures[i]);
            image.pixmap = pixels;
            d.images.push_back(image);
            group.ImageIds.push_back(50 + i);
        }
        d.imageGroups = {group};
        d.setViewer(&canvas);
    }
    ~StopPreviewFixture() override { d.setViewer(nullptr); }

    Figure innerFigure;
    Group nestedClip;

    // The mouth clip's channel "Mouth" on [0, 1] with stops at the given positions, each
    // switching as given; the inner figure and the nested clip as they stand.
    void stopsSwitching(const std::vector<std::pair<double, std::vector<MorphSegmentDelta>>>& stops,
                        double minimum = 0.0, double maximum = 1.0)
    {
        std::vector<double> positions;
        for (const auto& stop : stops)
            positions.push_back(stop.first);
        channel(minimum, maximum, positions);
        MorphChannel& c = d.groups[0].layers[0].frames[0].morphChannels[0];
        for (std::size_t i = 0; i < stops.size(); ++i) {
            MorphFigureDelta figure;
            figure.id = 11;
            figure.segments = stops[i].second;
            c.stops[i].target.figures = {figure};
        }
        d.groups[0].layers[0].frames[0].figures = {innerFigure};
        d.groups.push_back(nestedClip);
    }

    // What each row shows after a rebuild, and the renders it asked for.
    QStringList rebuildAndRead(LipSyncPopup& popup)
    {
        canvas.calls.clear();
        popup.rebuildMorphStops();
        QStringList shown;
        for (int i = 0; i < popup.morphStopRows().size(); ++i)
            shown << shownBy(previewOfRow(popup, i));
        return shown;
    }
};

TEST_F(StopPreviewFixture, EachStopShowsWhatItSwitchesInsideTheMouth)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<double, std::vector<MorphSegmentDelta>>> stops;
        std::function<void(StopPreviewFixture&)> arrange;
        QStringList shown;               // rest row first
        std::vector<int> framingFigures; // the figure each render is framed by
    };
    const auto none = [](StopPreviewFixture&) {};
    const Case cases[] = {
        // The rest row switches nothing yet: the first stop names segment 5, shown at the clip
        // frame it holds now (1).
        {"clip frames",
         {{0.5, {switchTo(5, 2, std::nullopt)}}, {1.0, {switchTo(5, 3, std::nullopt)}}},
         none,
         {"clip 8 frame 1", "clip 8 frame 2", "clip 8 frame 3"},
         {1, 1, 1}},
        {"pictures",
         {{0.5, {switchTo(6, std::nullopt, 1)}}, {1.0, {switchTo(6, std::nullopt, 2)}}},
         none,
         {"picture 0", "picture 1", "picture 2"},
         {}},
        {"a change setting both is a clip-frame change",
         {{1.0, {switchTo(5, 0, 2)}}},
         none,
         {"clip 8 frame 1", "clip 8 frame 0"},
         {1, 1}},
        {"the first switching change of the stop counts",
         {{1.0, {switchTo(6, std::nullopt, 2), switchTo(5, 3, std::nullopt)}}},
         none,
         {"picture 0", "picture 2"},
         {}},
        // A stop switching segment -1 names nothing: the next stop that names a segment does,
        // shown as it stands.
        {"a negative segment id is passed over",
         {{0.5, {switchTo(-1, 2, std::nullopt)}}, {1.0, {switchTo(5, 3, std::nullopt)}}},
         none,
         {"clip 8 frame 1", "clip 8 frame 1", "clip 8 frame 3"},
         {1, 1, 1}},
        {"a negative clip frame shows the segment as it stands",
         {{1.0, {switchTo(5, -4, std::nullopt)}}},
         none,
         {"clip 8 frame 1", "clip 8 frame 1"},
         {1, 1}},
        // A segment the drawing lacks: the mouth clip itself, drawn at its key 0.
        {"a segment not in the drawing",
         {{0.5, {switchTo(40, 2, std::nullopt)}}, {1.0, {switchTo(40, 3, std::nullopt)}}},
         none,
         {"clip 7 frame 0", "clip 7 frame 0", "clip 7 frame 0"},
         {1, 1, 1}},
        {"a channel that switches nothing",
         {{1.0, {}}},
         none,
         {"clip 7 frame 0", "clip 7 frame 0"},
         {1, 1}},
        {"a nested clip that is gone",
         {{1.0, {switchTo(5, 3, std::nullopt)}}},
         [](StopPreviewFixture& f) { f.nestedClip.id = 99; },
         {"placeholder", "placeholder"},
         {}},
        {"a segment showing neither clip nor pictures",
         {{1.0, {switchTo(5, -1, std::nullopt)}}},
         [](StopPreviewFixture& f) { f.innerFigure.segments[0].segGroupId = -1; },
         {"placeholder", "placeholder"},
         {}},
        // The nested clip's own figure frames it.
        {"the nested clip's figure",
         {{1.0, {switchTo(5, 3, std::nullopt)}}},
         [](StopPreviewFixture& f) {
             Segment arm;
             arm.id = 1;
             Figure own;
             own.id = 21;
             own.segments = {arm};
             for (auto& [key, frame] : f.nestedClip.layers[0].frames)
                 frame.figures = {own};
         },
         {"clip 8 frame 1", "clip 8 frame 3"},
         {21, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StopPreviewFixture& f = *this;
        const Figure keptFigure = innerFigure;
        const Group keptClip = nestedClip;
        c.arrange(f);
        stopsSwitching(c.stops);
        LipSyncPopup popup(d);
        show(popup, true);
        EXPECT_EQ(rebuildAndRead(popup), c.shown);
        std::vector<int> framing;
        for (const PreviewCanvas::Call& call : canvas.calls) {
            EXPECT_EQ(call.size, 72);
            framing.push_back(call.figureId);
        }
        EXPECT_EQ(framing, c.framingFigures);
        popup.reject();
        innerFigure = keptFigure;
        nestedClip = keptClip;
    }
}

TEST_F(StopPreviewFixture, TheRestRowIsDrawnJustOffRestUnlessRestIsTheMaximum)
{
    // Segment 5 of the drawing grows by 10 at the stop away from rest; the mouth clip is drawn
    // with the channel at the row's value, so the value and the drawn length tell what was used.
    struct Case
    {
        const char* name;
        double minimum, maximum, stop;
        double restValue;
        double restLength; // segment 5 is 30 long at rest
    };
    const Case cases[] = {
        // 0.001 of the way from rest 0 to the stop at 1.
        {"rest at the minimum", 0.0, 1.0, 1.0, 0.001, 30.0 + 10.0 * 0.001},
        // Rest 0 is the maximum: min(0 + 0.001, 0) is the rest itself.
        {"rest at the maximum", -1.0, 0.0, -1.0, 0.0, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorphSegmentDelta grow;
        grow.id = 5;
        grow.length = 10.0;
        stopsSwitching({{c.stop, {grow}}}, c.minimum, c.maximum);
        LipSyncPopup popup(d);
        show(popup, true);
        rebuildAndRead(popup);
        ASSERT_EQ(canvas.calls.size(), 2u) << "one render per row";
        const std::size_t restRow = c.stop < 0 ? 1 : 0;
        const PreviewCanvas::Call& rest = canvas.calls[restRow];
        const PreviewCanvas::Call& stop = canvas.calls[1 - restRow];
        EXPECT_EQ(rest.clipId, 7);
        EXPECT_TRUE(rest.sceneClip);
        EXPECT_EQ(rest.weights,
                  (std::map<QString, double>{{QStringLiteral("Mouth"), c.restValue}}));
        EXPECT_EQ(stop.weights, (std::map<QString, double>{{QStringLiteral("Mouth"), c.stop}}));
        EXPECT_NEAR(rest.drawnLength, c.restLength, 1e-9);
        EXPECT_NEAR(stop.drawnLength, 40.0, 1e-9);
        popup.reject();
    }
}

TEST_F(StopPreviewFixture, AChannelOnTheSecondLayerShapesTheWholeMouth)
{
    // The lips on layer 0 (figure 11, segment 5 of length 30); the channel on layer 1, whose
    // figure 12 has a segment 40 long that its stop at 1 lengthens by 20. Every row draws both
    // layers, with the channel at the row's value.
    channel(0.0, 1.0, {});
    Group& clip = d.groups[0];
    clip.layers[0].frames[0].morphChannels.clear();
    clip.layers[0].frames[0].figures = {innerFigure};
    Segment jaw;
    jaw.id = 9;
    jaw.length = 40.0;
    Figure lower;
    lower.id = 12;
    lower.segments = {jaw};
    MorphSegmentDelta grow;
    grow.id = 9;
    grow.length = 20.0;
    MorphFigureDelta change;
    change.id = 12;
    change.segments = {grow};
    MorphChannel mouth;
    mouth.name = QStringLiteral("Mouth");
    mouth.minimum = 0.0;
    mouth.maximum = 1.0;
    MorphStop open;
    open.position = 1.0;
    open.target.figures = {change};
    mouth.stops = {open};
    Layer second;
    second.frames[0].figures = {lower};
    second.frames[0].morphChannels = {mouth};
    clip.layers.push_back(second);

    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_EQ(rebuildAndRead(popup), (QStringList{"clip 7 frame 0", "clip 7 frame 0"}));
    ASSERT_EQ(canvas.calls.size(), 2u);
    const double expected[] = {40.0 + 20.0 * 0.001, 60.0};
    const double values[] = {0.001, 1.0};
    for (std::size_t row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(canvas.calls[row].sceneClip);
        EXPECT_EQ(canvas.calls[row].weights,
                  (std::map<QString, double>{{QStringLiteral("Mouth"), values[row]}}));
        EXPECT_NEAR(canvas.calls[row].drawnLength, expected[row], 1e-9);
    }
    popup.reject();
}

TEST_F(MorphPageFixture, DuringACaptureShiftedKeysPassAndEscapeClearsTheStopsKey)
{
    binding();
    LipSyncPopup popup(d);
    show(popup, false);
    const auto& rows = popup.morphStopRows();
    ASSERT_EQ(rows.size(), 3);
    rows[1].keyButton->click();
    QTest::keyClick(&popup, Qt::Key_K, Qt::ShiftModifier);
    EXPECT_EQ(rows[1].keyButton->text(), QStringLiteral("…")) << "Shift+K does not end it";
    EXPECT_TRUE(motionBinding(d)->mouthKeys.empty()) << "nor is it bound";
    QTest::keyClick(&popup, Qt::Key_K);
    EXPECT_EQ(rows[1].keyButton->text(), QStringLiteral("K"));
    EXPECT_EQ(motionBinding(d)->mouthKeys, (std::vector<MotionMouthKey>{{0.5, Qt::Key_K}}));

    rows[1].keyButton->click();
    EXPECT_EQ(rows[1].keyButton->text(), QStringLiteral("…"));
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_EQ(rows[1].keyButton->text(), QStringLiteral("Key"));
    EXPECT_TRUE(motionBinding(d)->mouthKeys.empty());
    EXPECT_TRUE(popup.isVisible()) << "the capture took Escape, not the window";
    // The capture is over: the next K reaches no stop.
    QTest::keyClick(&popup, Qt::Key_K);
    EXPECT_TRUE(motionBinding(d)->mouthKeys.empty());
    popup.reject();
}

TEST_F(MorphPageFixture, WithNoToolInstalledTheProgramsOwnAnalyzerKeysTheMorph)
{
    struct RestoreFolder
    {
        ~RestoreFolder() { setLipSyncAnalyzerFolder(QString()); }
    } restore;
    setLipSyncAnalyzerFolder(QStringLiteral(VK_LIPSYNC_ANALYZER_DIR));
    ASSERT_FALSE(d.rhubarbExecutablePath().isEmpty());
    RecordingUserMessages messages;
    UserMessages* before = installUserMessages(&messages);
    // "a - ba": an open vowel (the "a" of "had"), a closure, the vowel again, from frame 0 of a 24
    // fps scene keyed up to frame 60; rest on the channel's closed stop, the vowels on its open
    // one.
    d.fps = 24;
    d.layers[0].frames[60] = d.layers[0].frames[0];
    setup().morphStops = {{0.0, QStringLiteral("rest")}, {1.0, QStringLiteral("ai")}};
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("voice.wav"));
    ASSERT_TRUE(vktest::writeSpeechWav(
        wav, vktest::synthesizeSpeech({vktest::pause(0.3), vktest::vowel(0.4, 660, 1720, 2410),
                                       vktest::pause(0.08), vktest::vowel(0.4, 660, 1720, 2410),
                                       vktest::pause(0.3)})));
    SoundKeyframe sound;
    sound.path = wav;
    d.addLoadedSound(wav, Director::loadSound(wav));
    d.soundClips.insert(0, sound);

    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(popup.page(), 1);
    ASSERT_TRUE(popup.applyButton()->isEnabled()) << popup.statusLabel()->text().toStdString();
    // The buzz of two formants is a vowel of no language: the English recognizer hears no word in
    // it, the phonetic one reads its shape.
    popup.recognizerCombo()->setCurrentIndex(1);
    ASSERT_EQ(popup.recognizerCombo()->currentText(), QStringLiteral("Phonetic (any language)"));
    popup.applyButton()->click();
    EXPECT_EQ(popup.result(), QDialog::Accepted)
        << (messages.shown.empty() ? std::string() : messages.texts().front().toStdString());
    installUserMessages(before);
    // The channel is keyed open inside the first vowel (0.3-0.7 s, frames 8-16).
    std::map<int, double> weights;
    for (const auto& [key, frame] : d.layers[0].frames)
        for (const ClipChange& change : frame.clipChanges) {
            const auto found = change.morphWeights.find(QStringLiteral("Mouth"));
            if (found != change.morphWeights.end())
                weights[key] = found->second;
        }
    ASSERT_FALSE(weights.empty());
    double inVowel = -1.0;
    for (const auto& [key, weight] : weights)
        if (key <= 12)
            inVowel = weight;
    std::string seen;
    for (const auto& [key, weight] : weights)
        seen += std::to_string(key) + ":" + std::to_string(weight) + " ";
    EXPECT_DOUBLE_EQ(inVowel, 1.0) << seen;
}

} // namespace
