// Markers, onion and display settings, background images, cycles, frame-range commands and
// tweening from an earlier key.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/timeline/frame_range_question.h"
#include "director/undo/undo.h"
#include "director_fakes.h"
#include "director_test_scene.h"
#include "geometry/utilities.h"
#include "seams/recording_user_messages.h"

#include <QImage>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace {

struct FrameCommands : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();

    // The active layer holds keys at these frames, each with the given figures.
    void keys(std::initializer_list<int> frames, std::vector<Figure> figures = {})
    {
        d.layers[0].frames.clear();
        for (int frame : frames)
            d.layers[0].frames[frame] = vktest::frameOf(figures);
    }

    Figure* figureAt(int key, int id) { return d.layers[0].frames.at(key).findFigureMutable(id); }

    static Figure figureAtX(int id, double x)
    {
        Figure figure = vktest::inkFigure(id, 1);
        figure.setLocation(QPointF(x, 0.0));
        return figure;
    }

    std::size_t undoCount() const { return Undo::instance().undos().size(); }
};

// The panel pages a refresh opens, so a test can tell a figure's page from the frame's.
class PagePanel : public vktest::FakeProperties
{
public:
    QStringList pages;
    void frameSelected(int) override { pages << QStringLiteral("frame"); }
    void figureSelected() override { pages << QStringLiteral("figure"); }
    void segmentSelected() override { pages << QStringLiteral("segment"); }
    void drawingSegmentSelected() override { pages << QStringLiteral("drawing segment"); }
    void bendySelected() override { pages << QStringLiteral("bendy"); }
    void circleSelected() override { pages << QStringLiteral("circle"); }
    void imageSelected() override { pages << QStringLiteral("image"); }
    void drawingStrokeSelected() override { pages << QStringLiteral("stroke"); }
    void textSelected() override { pages << QStringLiteral("text"); }
};

// What a person sees of the selection: the status line's texts and the pages of the panel.
struct ShownSelection
{
    Director& d;
    PagePanel panel;
    QStringList texts;
    QMetaObject::Connection connection;

    explicit ShownSelection(Director& director) : d(director)
    {
        d.setProperties(&panel);
        connection = QObject::connect(&d, &Director::frameTextUpdated, &d,
                                      [this](const QString& text) { texts << text; });
    }
    ~ShownSelection()
    {
        QObject::disconnect(connection);
        d.setProperties(nullptr);
    }

    // The page the panel shows for the selection as it stands, before anything else runs.
    QString pageNow()
    {
        panel.pages.clear();
        d.updateProperties();
        return panel.pages.isEmpty() ? QString() : panel.pages.last();
    }
    QString lastPage() const { return panel.pages.isEmpty() ? QString() : panel.pages.last(); }
    QString lastText() const { return texts.isEmpty() ? QString() : texts.last(); }
};

// ---- markers
// ---------------------------------------------------------------------------------------

TEST_F(FrameCommands, ToggleMarkerFollowsTheFirstEditFrame)
{
    keys({0, 2, 5, 7});
    d.timelineMarkers[5] = TimelineMarker{QColor(Qt::red)};
    d.selectedFrames = {2, 5, 7};
    d.toggleMarker();
    for (int frame : {2, 5, 7})
        EXPECT_EQ(d.markerColorAtAbs(frame), QColor(Qt::green)) << frame;
    EXPECT_TRUE(d.checkHasMarkers());

    d.selectedFrames = {5, 2};
    d.toggleMarker();
    EXPECT_FALSE(d.hasMarkerAtAbs(5));
    EXPECT_FALSE(d.hasMarkerAtAbs(2));
    EXPECT_TRUE(d.hasMarkerAtAbs(7));
    Undo::instance().undoIt();
    EXPECT_TRUE(d.hasMarkerAtAbs(5));
    EXPECT_TRUE(d.hasMarkerAtAbs(2));
}

TEST_F(FrameCommands, NextMarkerColourCyclesFromWhatTheFirstFrameHas)
{
    keys({0, 10});
    d.selectedFrames.clear();
    d.playhead = 3;
    const struct
    {
        std::optional<QColor> had;
        QColor expected;
    } cases[] = {
        {std::nullopt, QColor(Qt::white)}, // no marker counts as black
        {QColor(Qt::red), QColor(Qt::blue)},
        {QColor(Qt::white), QColor(Qt::green)},
        {QColor(Qt::green), QColor(Qt::red)},
        {QColor(12, 34, 56), QColor(Qt::green)}, // outside the cycle
    };
    for (const auto& c : cases) {
        d.timelineMarkers.clear();
        if (c.had)
            d.timelineMarkers[3] = TimelineMarker{*c.had};
        d.nextMarkerColor();
        EXPECT_EQ(d.markerColorAtAbs(3), c.expected)
            << (c.had ? c.had->name() : "none").toStdString();
    }
    d.timelineMarkers.clear();
    d.magentaMarker();
    EXPECT_EQ(d.markerColorAtAbs(3), QColor(255, 0, 255));
}

TEST_F(FrameCommands, MarkerJumpsStopAtTheEndsAndPlaybackActsOnTheFrameShown)
{
    keys({0, 10});
    d.timelineMarkers[3] = TimelineMarker{};
    d.timelineMarkers[8] = TimelineMarker{};
    d.playhead = 8;
    d.nextMarker();
    EXPECT_EQ(d.playhead, 8) << "past the last marker";
    d.playhead = 3;
    d.previousMarker();
    EXPECT_EQ(d.playhead, 3) << "before the first marker";
    d.playhead = 5;
    d.nextMarker();
    EXPECT_EQ(d.playhead, 8);
    d.previousMarker();
    EXPECT_EQ(d.playhead, 3);

    d.playing = true;
    d.displayFrame = 6;
    d.toggleMarker();
    EXPECT_TRUE(d.hasMarkerAtAbs(6)) << "the frame being shown";
    d.nextMarker();
    EXPECT_EQ(d.playhead, 3) << "jumps wait for playback to end";
    d.playing = false;
}

// A new project has no markers: the timelines stop offering the marker commands.
TEST_F(FrameCommands, ANewProjectHasNoMarkersToOffer)
{
    keys({0, 2});
    d.selectedFrames = {2};
    d.toggleMarker();
    ASSERT_TRUE(d.checkHasMarkers());
    d.clearProject(640, 480);
    EXPECT_TRUE(d.timelineMarkers.empty());
    EXPECT_FALSE(d.checkHasMarkers());
}

TEST_F(FrameCommands, ClearingAllMarkersIsOneUndoStepAndAnEmptyMapRecordsNothing)
{
    keys({0, 10});
    const std::size_t before = undoCount();
    d.clearAllMarkers();
    EXPECT_FALSE(d.checkHasMarkers());
    EXPECT_EQ(undoCount(), before);

    d.timelineMarkers[1] = TimelineMarker{QColor(Qt::red)};
    d.timelineMarkers[4] = TimelineMarker{QColor(Qt::blue)};
    d.clearAllMarkers();
    EXPECT_TRUE(d.timelineMarkers.empty());
    EXPECT_FALSE(d.checkHasMarkers());
    EXPECT_EQ(undoCount(), before + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(d.markerColorAtAbs(1), QColor(Qt::red));
    EXPECT_EQ(d.markerColorAtAbs(4), QColor(Qt::blue));
}

TEST_F(FrameCommands, PhysicsMarkersToggleAtThePlayhead)
{
    d.playhead = 4;
    d.setPhysicsStartMarker();
    d.setPhysicsEndMarker();
    EXPECT_TRUE(d.sceneKeys.physicsStartMarkers.count(4));
    EXPECT_TRUE(d.sceneKeys.physicsEndMarkers.count(4));
    d.setPhysicsStartMarker();
    EXPECT_FALSE(d.sceneKeys.physicsStartMarkers.count(4));
    EXPECT_TRUE(d.sceneKeys.physicsEndMarkers.count(4));
}

// ---- onion and display settings
// --------------------------------------------------------------------

TEST_F(FrameCommands, OnionSettersClampAndSurviveARestart)
{
    d.setOnionCountsLinked(true);
    d.setPreviousOnionSkins(7);
    EXPECT_EQ(d.previousOnionSkins, 5);
    EXPECT_EQ(d.nextOnionSkins, 5) << "linked counts follow";
    d.setNextOnionSkins(-2);
    EXPECT_EQ(d.nextOnionSkins, 0);
    EXPECT_EQ(d.previousOnionSkins, 0);
    d.setOnionCountsLinked(false);
    d.setPreviousOnionSkins(2);
    EXPECT_EQ(d.nextOnionSkins, 0);

    d.setOnionOpacity(true, 3, 1.7f);
    EXPECT_FLOAT_EQ(d.getOnionOpacity(true, 3), 1.0f);
    EXPECT_FLOAT_EQ(d.getOnionOpacity(false, 3), 0.22f) << "one side only";
    d.setOnionOpacity(true, 6, 0.3f);
    d.setOnionSlotEnabled(false, 2, false);
    d.setOnionSkinSourceMode(Director::OnionDrawings);
    d.setOnionPrevTintColor(QColor(1, 2, 3));
    d.setDotDisplayMode(5);
    EXPECT_EQ(d.dotDisplayMode, 2);

    // A new Director reading the same store.
    MemorySettingsAccess kept = rig.mainWindow.store;
    Director::resetInstance();
    vktest::DirectorRig again{true};
    again.mainWindow.store = kept;
    Director& next = Director::instance();
    next.setSettings();
    EXPECT_EQ(next.previousOnionSkins, 2);
    EXPECT_EQ(next.nextOnionSkins, 0);
    EXPECT_FLOAT_EQ(next.getOnionOpacity(true, 3), 1.0f);
    EXPECT_FALSE(next.isOnionSlotEnabled(false, 2));
    EXPECT_EQ(next.onionSkinSourceMode, Director::OnionDrawings);
    EXPECT_EQ(next.onionPrevTintColor, QColor(1, 2, 3));
    EXPECT_EQ(next.dotDisplayMode, 2);
}

TEST_F(FrameCommands, OnionSwitchTurnsBothSidesAndDarkenOverflowStartsOff)
{
    d.setOnionSkinEnabled(true);
    EXPECT_TRUE(d.previousOnionSkin);
    EXPECT_TRUE(d.nextOnionSkin);
    d.togglePreviousOnionSkin(false);
    EXPECT_FALSE(d.previousOnionSkin);
    EXPECT_TRUE(d.nextOnionSkin);

    d.toggleOverlays(true);
    EXPECT_TRUE(d.overlaysVisible);
    d.setSettings();
    EXPECT_FALSE(d.overlaysVisible) << "never kept for the next start";
}

TEST_F(FrameCommands, BackgroundImagesAreSharedAndTheirEditsUndoable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sky.png"));
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(QColor(10, 120, 200));
    ASSERT_TRUE(picture.save(path));

    keys({0, 5});
    const std::size_t imagesBefore = d.images.size();
    d.selectedFrames = {0};
    ASSERT_TRUE(d.addBackground(path));
    d.selectedFrames = {5};
    ASSERT_TRUE(d.addBackground(path));
    EXPECT_EQ(d.images.size(), imagesBefore + 1) << "the same data is one image";
    const int id = d.sceneKeys.backgroundKeys.at(0).backgroundId;
    EXPECT_GE(id, 0);
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(5).backgroundId, id);

    Undo::instance().undoIt();
    EXPECT_FALSE(d.sceneKeys.hasBackgroundAt(5));
    d.selectedFrames = {0};
    d.clearBackground();
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(0).backgroundId, -1);
    Undo::instance().undoIt();
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(0).backgroundId, id);

    EXPECT_FALSE(d.addBackground(dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(0).backgroundId, id);
}

// ---- cycles
// ----------------------------------------------------------------------------------------

struct CycleCommand : FrameCommands
{
    Director::FrameRangeQuestion asked;
    int answerStart = 1;
    int answerEnd = 2;
    int answerRepeat = 1;
    bool answerMomentum = true;

    CycleCommand()
    {
        d.askFrameRange = [this](Director::FrameRangeQuestion& q) {
            asked = q;
            q.from = answerStart;
            q.to = answerEnd;
            q.extra = answerRepeat;
            q.checked = answerMomentum;
            return true;
        };
        // Keys at positions 1 to 4; the figure moves 10 to the right between the first two.
        keys({0, 1, 2, 3});
        for (int key : {0, 1, 2, 3})
            d.layers[0].frames[key].figures.push_back(figureAtX(1, key == 1 ? 10.0 : 0.0));
        d.layers[0].frames[2].figures[0].setLocation(QPointF(77.0, 0.0));
        d.layers[0].frames[3].figures[0].setLocation(QPointF(77.0, 0.0));
        d.selectedFigures = {1};
        d.currentFrame = 1;
    }
};

TEST_F(CycleCommand, MomentumCarriesEachRepetitionOneAverageStepFurther)
{
    d.createCycle();
    EXPECT_EQ(asked.title, QStringLiteral("Create Cycle"));
    EXPECT_EQ(asked.to, 2) << "the current key's position";
    // Start and end run over the key positions 1 to 4, the start at 1; Repeat 1 to 500 from 1;
    // momentum is offered unchecked.
    EXPECT_EQ(asked.minimum, 1);
    EXPECT_EQ(asked.maximum, 4);
    EXPECT_EQ(asked.from, 1);
    EXPECT_EQ(asked.fromCaption, QStringLiteral("Cycle Start:"));
    EXPECT_EQ(asked.toCaption, QStringLiteral("Cycle End:"));
    EXPECT_TRUE(asked.showExtra);
    EXPECT_EQ(asked.extraCaption, QStringLiteral("Repeat:"));
    EXPECT_EQ(asked.extraMinimum, 1);
    EXPECT_EQ(asked.extraMaximum, 500);
    EXPECT_EQ(asked.extra, 1);
    EXPECT_TRUE(asked.showCheck);
    EXPECT_EQ(asked.checkText, QStringLiteral("Include Momentum"));
    EXPECT_FALSE(asked.checked);
    // m = v + v / (L - 1) = 10 + 10 = 20.
    EXPECT_DOUBLE_EQ(figureAt(2, 1)->location.x(), 20.0);
    EXPECT_DOUBLE_EQ(figureAt(3, 1)->location.x(), 30.0);
    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(figureAt(2, 1)->location.x(), 77.0);
    EXPECT_DOUBLE_EQ(figureAt(3, 1)->location.x(), 77.0);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{1});

    answerMomentum = false;
    d.createCycle();
    EXPECT_DOUBLE_EQ(figureAt(2, 1)->location.x(), 0.0);
    EXPECT_DOUBLE_EQ(figureAt(3, 1)->location.x(), 10.0);
}

// A copy carried forward by the momentum is drawn where it now stands, not from the render
// items of the key it was copied from.
TEST_F(CycleCommand, MomentumCopiesAreDrawnFromTheirNewPlace)
{
    for (int key : {0, 1, 2, 3})
        d.buildRenderItems(d.layers[0].frames[key], 0, 1, false);
    d.createCycle();
    for (const auto& [key, x] : {std::pair{2, 20.0}, std::pair{3, 30.0}}) {
        const Figure* copy = figureAt(key, 1);
        ASSERT_NE(copy, nullptr);
        ASSERT_FALSE(copy->segments.empty());
        EXPECT_EQ(copy->segments[0].renderItem.startPoint, QPointF(x, 0.0)) << key;
    }
}

TEST_F(CycleCommand, SkipMarkerHoldsTheRestOfTheRange)
{
    figureAt(1, 1)->setText(QStringLiteral("_SKIP_"));
    d.createCycle();
    EXPECT_DOUBLE_EQ(figureAt(2, 1)->location.x(), 20.0);
    EXPECT_DOUBLE_EQ(figureAt(3, 1)->location.x(), 77.0);
}

TEST_F(CycleCommand, AFigureMissingFromTheCycleIsSkippedWithOneMessage)
{
    for (int key : {0, 2, 3})
        d.layers[0].frames[key].figures.push_back(figureAtX(2, 5.0));
    d.selectedFigures = {2, 1};
    RecordingUserMessages& messages = vktest::userMessages();
    const std::size_t before = undoCount();
    d.createCycle();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("One or more figures could not be cycled.\nFigures should appear on "
                             "every frame of the cycle range."));
    EXPECT_DOUBLE_EQ(figureAt(2, 1)->location.x(), 20.0);
    EXPECT_DOUBLE_EQ(figureAt(2, 2)->location.x(), 5.0);
    EXPECT_EQ(undoCount(), before + 1);
    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(figureAt(2, 1)->location.x(), 77.0);

    answerStart = 2;
    answerEnd = 2;
    d.createCycle();
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("The to frame should be higher than the from frame.\nPlease try "
                             "again."));
}

// Positions the active layer has no key at hold no pose: a typed Cycle Start of 0, or a Cycle
// End past the active layer's four keys (another layer has six), leaves fewer poses than the
// cycle is long, so the figure is reported and nothing changes.
TEST_F(CycleCommand, PositionsWithoutAKeyOnTheActiveLayerHoldNoPose)
{
    const struct
    {
        const char* name;
        int start, end;
    } cases[] = {{"start 0", 0, 2}, {"end past the last key", 3, 5}};
    d.layers.push_back(Layer());
    for (int key = 0; key < 6; ++key)
        d.layers[1].frames[key] = Frame();
    RecordingUserMessages& messages = vktest::userMessages();
    const auto original = d.layers[0].frames;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames = original;
        answerStart = c.start;
        answerEnd = c.end;
        messages.shown.clear();
        const std::size_t before = undoCount();
        d.sceneModified = false;
        d.createCycle();
        EXPECT_FALSE(d.sceneModified) << "nothing was cycled";
        EXPECT_EQ(asked.maximum, 6);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown.back().text,
                  QStringLiteral("One or more figures could not be cycled.\nFigures should "
                                 "appear on every frame of the cycle range."));
        EXPECT_EQ(undoCount(), before);
        for (const auto& [key, x] :
             {std::pair{0, 0.0}, std::pair{1, 10.0}, std::pair{2, 77.0}, std::pair{3, 77.0}})
            EXPECT_DOUBLE_EQ(figureAt(key, 1)->location.x(), x) << key;
    }
}

TEST_F(CycleCommand, AnActiveLayerWithoutKeysGetsNoneAndIsReported)
{
    // The longest layer still offers four positions, but the active layer has no key to write.
    d.layers.push_back(d.layers[0]);
    d.layers[1].frames.clear();
    d.activeLayer = 1;
    RecordingUserMessages& messages = vktest::userMessages();
    const std::size_t before = undoCount();
    d.sceneModified = false;
    d.createCycle();
    EXPECT_FALSE(d.sceneModified);
    EXPECT_TRUE(d.layers[1].frames.empty());
    EXPECT_EQ(undoCount(), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QStringLiteral("One or more figures could not be cycled.")));
}

// Figure 2 stands in the two cycle keys, in front of figure 1 in the third key and not at all in
// the fourth: the third key's copy replaces it where it stands, the fourth gets it appended.
struct TwoFigureCycle : CycleCommand
{
    TwoFigureCycle()
    {
        d.layers[0].frames[0].figures.push_back(figureAtX(2, 5.0));
        d.layers[0].frames[1].figures.push_back(figureAtX(2, 15.0));
        auto& third = d.layers[0].frames[2].figures;
        third.insert(third.begin(), figureAtX(2, 99.0));
        Utilities::instance().setUsedFigureId(2);
        d.selectedFigures = {1, 2};
    }

    std::vector<int> idsAt(int key) const
    {
        std::vector<int> ids;
        for (const Figure& figure : d.layers[0].frames.at(key).figures)
            ids.push_back(figure.id);
        return ids;
    }
};

TEST_F(TwoFigureCycle, TargetKeysKeepTheirDrawingOrderAndALackingKeyGetsTheFigure)
{
    d.createCycle();
    EXPECT_EQ(idsAt(2), (std::vector<int>{2, 1})) << "replaced where it stood, behind figure 1";
    EXPECT_EQ(idsAt(3), (std::vector<int>{1, 2})) << "added after the figure already there";
    // m = 10 + 10 / 1 = 20 for both figures: figure 2's poses 5 and 15 land at 25 and 35.
    EXPECT_DOUBLE_EQ(figureAt(2, 2)->location.x(), 25.0);
    EXPECT_DOUBLE_EQ(figureAt(3, 2)->location.x(), 35.0);
    EXPECT_DOUBLE_EQ(figureAt(3, 1)->location.x(), 30.0);
    Undo::instance().undoIt();
    EXPECT_EQ(idsAt(3), std::vector<int>{1});
    EXPECT_DOUBLE_EQ(figureAt(2, 2)->location.x(), 99.0);
}

// Adding figure 2 to the fourth key selects it on the way; once the command is done the status
// line and the panel show both figures selected again, as before the command.
TEST_F(TwoFigureCycle, TheStatusLineAndThePanelStillShowBothFigures)
{
    ShownSelection shown(d);
    const QString page = shown.pageNow();
    shown.texts.clear();
    d.createCycle();
    EXPECT_EQ(d.selectedFigures, (std::vector<int>{1, 2}));
    EXPECT_TRUE(shown.lastText().startsWith(QStringLiteral("Multiple Figures Selected   |  ")))
        << shown.lastText().toStdString();
    EXPECT_EQ(shown.lastPage(), page);
}

// ---- frame-range commands
// --------------------------------------------------------------------------

struct RangeCommands : FrameCommands
{
    Director::FrameRangeQuestion asked;
    int answerFrom = 1;
    int answerTo = 11;

    RangeCommands()
    {
        d.askFrameRange = [this](Director::FrameRangeQuestion& q) {
            asked = q;
            q.from = answerFrom;
            q.to = answerTo;
            return true;
        };
        keys({0, 5, 10}, {figureAtX(1, 0.0)});
        figureAt(5, 1)->setLocation(QPointF(50.0, 0.0));
        figureAt(10, 1)->setLocation(QPointF(100.0, 0.0));
        figureAt(0, 1)->setLocation(QPointF(-30.0, 0.0));
        // The scene's id counter knows the figure, as it does for every figure made or loaded.
        Utilities::instance().setUsedFigureId(1);
        d.currentFrame = 0;
        d.selectedFigures = {1};
    }
};

TEST_F(RangeCommands, DialogCoversTheKeysAndCopyAddsANewFigureWhereTheIdIsTaken)
{
    d.copyToFrames();
    EXPECT_EQ(asked.from, 1);
    EXPECT_EQ(asked.to, 11);
    EXPECT_EQ(asked.minimum, 1);
    EXPECT_EQ(asked.maximum, 11);
    EXPECT_EQ(asked.title, QStringLiteral("Copy To Frames"));
    for (int key : {5, 10}) {
        const Frame& frame = d.layers[0].frames.at(key);
        ASSERT_EQ(frame.figures.size(), 2u) << key;
        EXPECT_NE(frame.figures[1].id, 1) << "a new id beside the figure already there";
        EXPECT_DOUBLE_EQ(frame.figures[1].location.x(), -30.0);
    }
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 1u) << "the current key is left alone";
    EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
    Undo::instance().undoIt();
    EXPECT_EQ(d.layers[0].frames.at(5).figures.size(), 1u);
    EXPECT_EQ(d.layers[0].frames.at(10).figures.size(), 1u);
}

// A clip-only diamond (a look set between two keys) holds no figures and shows its base key: the
// figure commands put no copies into it, and a cycle counts only the keys that hold figures.
TEST_F(RangeCommands, ClipOnlyDiamondsTakeNoCopiesAndAreNoCyclePositions)
{
    const auto makeDiamondAt3 = [&] {
        d.playhead = 3;
        d.setLookOffsetAtPlayhead(0, 1, 1, QPointF(2.0, 2.0));
        d.playhead = 0;
        ASSERT_TRUE(d.isClipOnlyDiamondAt(0, 3));
        ASSERT_TRUE(d.layers[0].frames.at(3).figures.empty());
    };
    const struct
    {
        const char* name;
        std::function<void(Director&)> run;
    } commands[] = {
        {"copy to all frames", [](Director& d) { d.copyToAllFrames(); }},
        {"copy to frames", [](Director& d) { d.copyToFrames(); }},
        {"replace", [](Director& d) { d.replaceInFrames(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        keys({0, 5, 10}, {figureAtX(1, 0.0)});
        Figure extra = figureAtX(2, 7.0);
        d.layers[0].frames.at(0).figures.push_back(extra);
        Utilities::instance().setUsedFigureId(2);
        d.selectedFigures = {2};
        makeDiamondAt3();
        c.run(d);
        EXPECT_TRUE(d.layers[0].frames.at(3).figures.empty());
        EXPECT_TRUE(d.isClipOnlyDiamondAt(0, 3));
        for (int key : {5, 10})
            EXPECT_NE(figureAt(key, 2), nullptr) << key;
    }

    // Keys 0, 5 and 10 are cycle positions 1 to 3; a cycle of 1 to 2 writes key 0's pose into
    // key 10, the third position, and reports nothing.
    keys({0, 5, 10}, {figureAtX(1, 0.0)});
    figureAt(5, 1)->setLocation(QPointF(50.0, 0.0));
    figureAt(10, 1)->setLocation(QPointF(100.0, 0.0));
    d.selectedFigures = {1};
    makeDiamondAt3();
    d.askFrameRange = [this](Director::FrameRangeQuestion& q) {
        asked = q;
        q.from = 1;
        q.to = 2;
        q.extra = 1;
        q.checked = false;
        return true;
    };
    RecordingUserMessages& messages = vktest::userMessages();
    messages.shown.clear();
    d.createCycle();
    EXPECT_EQ(asked.maximum, 3);
    EXPECT_EQ(asked.to, 1) << "key 0 is the first position";
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_DOUBLE_EQ(figureAt(10, 1)->location.x(), 0.0);
    EXPECT_DOUBLE_EQ(figureAt(5, 1)->location.x(), 50.0);
    EXPECT_TRUE(d.layers[0].frames.at(3).figures.empty());
}

TEST_F(RangeCommands, ReplaceKeepsTheLocationAndASingleFrameRangeActsOnOneKey)
{
    figureAt(0, 1)->segments[0].drawingStrokes.clear();
    answerFrom = 6;
    answerTo = 6;
    d.replaceInFrames();
    EXPECT_TRUE(figureAt(5, 1)->segments[0].drawingStrokes.empty());
    EXPECT_DOUBLE_EQ(figureAt(5, 1)->location.x(), 50.0);
    EXPECT_FALSE(figureAt(10, 1)->segments[0].drawingStrokes.empty());

    answerFrom = 11;
    answerTo = 1;
    const std::size_t before = undoCount();
    d.deleteFromFrames();
    EXPECT_EQ(vktest::userMessages().shown.back().text,
              QStringLiteral("The from frame can't be higher than the to frame.\nPlease try "
                             "again."));
    EXPECT_EQ(undoCount(), before);
}

// Replace Figure brings a figure the key lacks in attached as it is in the current key: the hat
// stays on its host's tip wherever the host stands in that key.
TEST_F(RangeCommands, ReplaceBringsAMissingAttachedFigureInOnItsHost)
{
    Figure host;
    host.id = 2;
    Segment upper;
    upper.id = 1;
    upper.setLocation(QPointF(40, 0));
    upper.setLengthAndAngle();
    Segment lower;
    lower.id = 2;
    lower.parent = 1;
    lower.setLocation(QPointF(40, 0));
    lower.setLengthAndAngle();
    host.addSegment(upper);
    host.addSegment(lower);
    Figure hat = figureAtX(3, 80.0); // on the host's tip at (80, 0)
    hat.attachedFigure = 2;
    hat.attachedSegment = 2;
    d.layers[0].frames.at(0).figures.push_back(host);
    d.layers[0].frames.at(0).figures.push_back(hat);
    host.setLocation(QPointF(100.0, 0.0));
    d.layers[0].frames.at(5).figures.push_back(host);
    Utilities::instance().setUsedFigureId(3);
    d.selectedFigures = {2};
    answerFrom = 6;
    answerTo = 6;
    // Bringing the hat in builds its items as it is added and the host's (the hat's again under
    // it) once it hangs there; replacing both again, now that the key has the hat, builds the
    // host (with the hat under it) and the hat. The rest of the command is the same both times,
    // so the two cost the same: a host built before and after the hat comes costs one more.
    const std::uint64_t builds = d.figureRenderItemBuilds;
    d.replaceInFrames();
    const std::uint64_t first = d.figureRenderItemBuilds - builds;
    d.replaceInFrames();
    const std::uint64_t second = d.figureRenderItemBuilds - builds - first;
    EXPECT_EQ(first, second) << "the replaced host is built once";
    const Figure* placed = figureAt(5, 3);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->attachedFigure, 2);
    EXPECT_EQ(placed->attachedSegment, 2);
    EXPECT_NEAR(placed->location.x(), 180.0, 1e-9) << "on the tip of the host at (100, 0)";
    EXPECT_NEAR(placed->location.y(), 0.0, 1e-9);
}

TEST_F(RangeCommands, DeleteTakesTheCurrentKeyTooAndCopyPositionMoves)
{
    answerFrom = 1;
    answerTo = 6;
    d.copyPositionToFrames();
    EXPECT_DOUBLE_EQ(figureAt(5, 1)->location.x(), -30.0);
    EXPECT_DOUBLE_EQ(figureAt(10, 1)->location.x(), 100.0);
    d.deleteFromFrames();
    EXPECT_EQ(figureAt(0, 1), nullptr);
    EXPECT_EQ(figureAt(5, 1), nullptr);
    EXPECT_NE(figureAt(10, 1), nullptr);
}

TEST_F(RangeCommands, ARangeCommandThatChangesNoKeyIsNoStep)
{
    // Figure 1 stands at -30 on the current key 0, at 50 on key 5 and at 100 on key 10. A range
    // command that leaves every key of its range as it was records nothing and leaves the scene
    // unmodified; one that changes a single key of the range is one step of that key alone, and
    // only the picture of a changed key is drawn again.
    struct Case
    {
        const char* name;
        int from;
        int to;
        std::function<void(Director&)> prepare;
        std::function<void(Director&)> command;
        std::vector<int> changed; // the keys the step holds, none for no step
    };
    const auto sameEverywhere = [this](Director&) {
        figureAt(5, 1)->setLocation(QPointF(-30.0, 0.0));
        figureAt(10, 1)->setLocation(QPointF(-30.0, 0.0));
    };
    const auto nothing = [](Director&) {};
    const Case cases[] = {
        {"Copy Position where it already stands",
         1,
         11,
         sameEverywhere,
         [](Director& dd) { dd.copyPositionToFrames(); },
         {}},
        {"Copy Position onto one key that differs",
         1,
         11,
         [this](Director&) { figureAt(10, 1)->setLocation(QPointF(-30.0, 0.0)); },
         [](Director& dd) { dd.copyPositionToFrames(); },
         {5}},
        {"Replace with the same figure",
         1,
         11,
         sameEverywhere,
         [](Director& dd) { dd.replaceInFrames(); },
         {}},
        {"Delete over keys without the figure",
         2,
         6,
         [this](Director&) { d.layers[0].frames.at(5).figures.clear(); },
         [](Director& dd) { dd.deleteFromFrames(); },
         {}},
        {"Copy Position over the current key alone",
         1,
         1,
         nothing,
         [](Director& dd) { dd.copyPositionToFrames(); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys({0, 5, 10}, {figureAtX(1, 0.0)});
        figureAt(0, 1)->setLocation(QPointF(-30.0, 0.0));
        figureAt(5, 1)->setLocation(QPointF(50.0, 0.0));
        figureAt(10, 1)->setLocation(QPointF(100.0, 0.0));
        d.currentFrame = 0;
        d.selectedFigures = {1};
        c.prepare(d);
        answerFrom = c.from;
        answerTo = c.to;
        d.sceneModified = false;
        const std::size_t before = undoCount();
        rig.viewer.renderedFrames.clear();
        c.command(d);
        EXPECT_EQ(rig.viewer.renderedFrames, c.changed) << "the pictures drawn again";
        EXPECT_EQ(d.sceneModified, !c.changed.empty());
        EXPECT_EQ(undoCount(), before + (c.changed.empty() ? 0 : 1));
        if (!c.changed.empty() && undoCount() == before + 1) {
            EXPECT_EQ(Undo::instance().undos().back().changedFrameIndices, c.changed);
        }
    }
}

TEST_F(RangeCommands, CenteringOnlyAttachedFiguresLeavesNoUndoRecord)
{
    Figure host = figureAtX(2, 0.0);
    d.layers[0].frames.at(0).figures.push_back(host);
    figureAt(0, 1)->attachedFigure = 2;
    figureAt(0, 1)->attachedSegment = 1;
    d.sceneModified = false;
    const std::size_t before = undoCount();
    d.centerFigure();
    EXPECT_DOUBLE_EQ(figureAt(0, 1)->location.x(), -30.0);
    EXPECT_FALSE(Undo::instance().isPending()) << "no record left open";
    EXPECT_EQ(undoCount(), before);
    EXPECT_FALSE(d.sceneModified) << "nothing moved";

    figureAt(0, 1)->attachedFigure = -1;
    d.centerFigure();
    EXPECT_DOUBLE_EQ(figureAt(0, 1)->location.x(), 0.0);
    EXPECT_FALSE(Undo::instance().isPending());
    EXPECT_EQ(undoCount(), before + 1);
}

// A copy into keys that already hold the figure gets a new id there, and adding it selects it on
// the way: once the command is done the figure, its selected part, the status line and the panel
// are as they were before the command.
TEST_F(RangeCommands, CopiesLeaveTheSelectionShownAsItWas)
{
    const struct
    {
        const char* name;
        void (Director::*run)(bool);
    } cases[] = {{"copy to all frames", &Director::copyToAllFrames},
                 {"copy to frames", &Director::copyToFrames}};
    ShownSelection shown(d);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.selectedFigures = {1};
        d.activeFigureId = 1;
        d.lastClicked = 2;
        d.selectedSegment = 1;
        const QString page = shown.pageNow();
        ASSERT_EQ(page, QStringLiteral("drawing segment")) << "the ink segment's own page";
        shown.texts.clear();
        (d.*c.run)(false);
        EXPECT_EQ(d.layers[0].frames.at(5).figures.size(), 2u) << "the copy was made";
        EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
        EXPECT_EQ(d.activeFigureId, 1);
        EXPECT_EQ(d.lastClicked, 2);
        EXPECT_EQ(d.selectedSegment, 1);
        EXPECT_TRUE(shown.lastText().startsWith(QStringLiteral("Figure 1 Selected   |  ")))
            << shown.lastText().toStdString();
        EXPECT_EQ(shown.lastPage(), page);
        Undo::instance().undoIt();
    }
}

// Host 1 carries hat 2 on its segment 1 in the current key; the key at frame 5 holds the host
// only, so the host's copy gets a new id there and the hat's copy keeps its own.
struct HostAndHat : RangeCommands
{
    HostAndHat()
    {
        Figure hat = figureAtX(2, -25.0);
        hat.attachedFigure = 1;
        hat.attachedSegment = 1;
        d.layers[0].frames.at(0).figures.push_back(hat);
        Utilities::instance().setUsedFigureId(2);
        answerFrom = 6;
        answerTo = 6;
    }
};

TEST_F(HostAndHat, CopiedHatFollowsItsHostsNewIdAndAHatAloneComesFree)
{
    d.selectedFigures = {1, 2};
    d.copyToFrames();
    const Frame& key5 = d.layers[0].frames.at(5);
    ASSERT_EQ(key5.figures.size(), 3u);
    const int host = key5.figures[1].id;
    EXPECT_NE(host, 1);
    EXPECT_NE(host, 2);
    const Figure* hat = key5.findFigure(2);
    ASSERT_NE(hat, nullptr) << "no figure at frame 5 had id 2";
    EXPECT_EQ(hat->attachedFigure, host);
    EXPECT_EQ(hat->attachedSegment, 1);
    Undo::instance().undoIt();

    d.selectedFigures = {2};
    d.copyToFrames();
    hat = d.layers[0].frames.at(5).findFigure(2);
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->attachedFigure, -1);
    EXPECT_EQ(hat->attachedSegment, -1);
}

// Copy Position on a hat moves its host in the target key by the hat's displacement.
TEST_F(HostAndHat, CopyPositionOfAHatMovesItsHost)
{
    Figure hat = figureAtX(2, 60.0);
    hat.attachedFigure = 1;
    hat.attachedSegment = 1;
    d.layers[0].frames.at(5).figures.push_back(hat);
    d.selectedFigures = {2};
    d.copyPositionToFrames();
    // The hat stands at -25 here and at 60 there: the host at 50 moves by -85.
    EXPECT_DOUBLE_EQ(figureAt(5, 1)->location.x(), 50.0 - 85.0);
    EXPECT_DOUBLE_EQ(figureAt(10, 1)->location.x(), 100.0) << "outside the range";
}

// ---- tween from an earlier key
// ---------------------------------------------------------------------

struct TweenFromKey : FrameCommands
{
    int answerFrom = 1;
    bool answerIncludeTweened = false;
    int askedMax = -1;

    TweenFromKey()
    {
        d.askTweenToFrame = [this](int maxFrom, int& from, int& type, bool& include) {
            askedMax = maxFrom;
            from = answerFrom;
            type = 1; // Linear
            include = answerIncludeTweened;
            return true;
        };
        d.selectedFigures = {1};
    }

    void layout(std::initializer_list<int> frames)
    {
        keys(frames, {figureAtX(1, 0.0)});
        const int last = *std::prev(frames.end());
        for (int key : frames)
            figureAt(key, 1)->setLocation(
                QPointF(key == last ? 120.0 : (key == 0 ? 0.0 : -5.0), 0.0));
        d.currentFrame = last;
        d.playhead = last;
    }
};

TEST_F(TweenFromKey, KeysBetweenGetEvenlySpacedProgress)
{
    // An empty "From Frame" field reads as 0, which names the first key: the same two keys lie
    // between, so the progress is the same as for 1.
    for (int from : {1, 0}) {
        SCOPED_TRACE(from);
        answerFrom = from;
        layout({0, 4, 8, 12});
        d.tweenPositionFromFrame();
        EXPECT_EQ(askedMax, 3);
        // Two keys between: 1/3 and 2/3 of the way.
        EXPECT_NEAR(figureAt(4, 1)->location.x(), 40.0, 1e-9);
        EXPECT_NEAR(figureAt(8, 1)->location.x(), 80.0, 1e-9);
        Undo::instance().undoIt();
        EXPECT_DOUBLE_EQ(figureAt(4, 1)->location.x(), -5.0);
        EXPECT_DOUBLE_EQ(figureAt(8, 1)->location.x(), -5.0);
    }
}

TEST_F(TweenFromKey, IncludingTweenedFramesUsesEachKeysRealDistance)
{
    layout({0, 2, 3, 12});
    answerIncludeTweened = true;
    d.tweenPositionFromFrame();
    // 11 frames between 0 and 12: offsets 2 and 3 give 2/12 and 3/12.
    EXPECT_NEAR(figureAt(2, 1)->location.x(), 120.0 * 2.0 / 12.0, 1e-9);
    EXPECT_NEAR(figureAt(3, 1)->location.x(), 120.0 * 3.0 / 12.0, 1e-9);
}

TEST_F(TweenFromKey, AWholeTweenKeepsThePictureAKeyBetweenShows)
{
    layout({0, 4, 8, 12});
    for (int key : {0, 4, 8, 12}) {
        Segment& segment = figureAt(key, 1)->segments[0];
        segment.imageGroupId = 3;
        segment.imageIndex = key == 4 ? 2 : 0;
        segment.segGroupId = 9;
        segment.segGroupFrame = key == 8 ? 7 : 1;
    }
    d.tweenFromFrame();
    EXPECT_EQ(figureAt(4, 1)->segments[0].imageIndex, 2);
    EXPECT_EQ(figureAt(8, 1)->segments[0].segGroupFrame, 7);
    EXPECT_NEAR(figureAt(4, 1)->location.x(), 40.0, 1e-6);
    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(figureAt(4, 1)->location.x(), -5.0);

    // From the key just before the current one there is nothing between.
    answerFrom = 3;
    const std::size_t before = undoCount();
    d.tweenFromFrame();
    EXPECT_EQ(undoCount(), before);
}

// A selected hat rebuilds its whole attachment tree: its host, the root, moves on the keys
// between as well, 1/3 and 2/3 of the way from 0 to 120.
TEST_F(TweenFromKey, TheWholeAttachmentTreeOfTheSelectionIsRebuilt)
{
    layout({0, 4, 8, 12});
    for (int key : {0, 4, 8, 12}) {
        Figure hat = figureAtX(2, 0.0);
        hat.attachedFigure = 1;
        hat.attachedSegment = 1;
        d.layers[0].frames.at(key).figures.push_back(hat);
    }
    Utilities::instance().setUsedFigureId(2);
    d.selectedFigures = {2};
    d.tweenPositionFromFrame();
    EXPECT_NEAR(figureAt(4, 1)->location.x(), 40.0, 1e-9);
    EXPECT_NEAR(figureAt(8, 1)->location.x(), 80.0, 1e-9);
}

// A key between that lacks the figure gets the tween added by Tween From Frame and is left alone
// by Tween Position From Frame; one Undo puts every rebuilt key back.
TEST_F(TweenFromKey, AKeyBetweenWithoutTheFigureGetsTheWholeTweenOnly)
{
    layout({0, 4, 8, 12});
    d.layers[0].frames.at(4).figures = {};
    d.tweenPositionFromFrame();
    EXPECT_TRUE(d.layers[0].frames.at(4).figures.empty());
    EXPECT_NEAR(figureAt(8, 1)->location.x(), 80.0, 1e-9);
    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(figureAt(8, 1)->location.x(), -5.0);

    const std::size_t before = undoCount();
    d.tweenFromFrame();
    ASSERT_NE(figureAt(4, 1), nullptr);
    EXPECT_NEAR(figureAt(4, 1)->location.x(), 40.0, 1e-6);
    EXPECT_NEAR(figureAt(8, 1)->location.x(), 80.0, 1e-6);
    EXPECT_EQ(undoCount(), before + 1);
    Undo::instance().undoIt();
    EXPECT_TRUE(d.layers[0].frames.at(4).figures.empty());
    EXPECT_DOUBLE_EQ(figureAt(8, 1)->location.x(), -5.0);
}

// A confirmed dialog that rebuilds nothing leaves no step and the scene unmodified: from the key
// just before the current one with tweened frames between it (nothing between but in-betweens),
// with the selected figure missing from the current key (nothing to tween toward), with the first
// key current (the field offers only the first key), and, for the positions alone, with the
// figure on none of the keys between (the whole tween would add it there, a change).
TEST_F(TweenFromKey, NothingRebuiltIsNoStepAndLeavesTheSceneUnmodified)
{
    const struct
    {
        const char* name;
        std::initializer_list<int> keys;
        int from;
        bool includeTweened;
        bool figureAtTheCurrentKey;
        bool figureOnTheKeysBetween;
        int current; // -1: the last key
    } cases[] = {
        {"no key between", {0, 4, 8, 12}, 3, true, true, true, -1},
        {"the figure missing at the current key", {0, 4, 8, 12}, 1, false, false, true, -1},
        {"the first key current", {0, 4, 8, 12}, 1, true, true, true, 0},
        {"the figure on no key between", {0, 4, 8, 12}, 1, false, true, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layout(c.keys);
        if (!c.figureAtTheCurrentKey)
            d.layers[0].frames.at(12).figures = {figureAtX(2, 120.0)};
        if (!c.figureOnTheKeysBetween)
            for (int key : {4, 8})
                d.layers[0].frames.at(key).figures = {figureAtX(2, -5.0)};
        if (c.current >= 0) {
            d.currentFrame = c.current;
            d.playhead = c.current;
        }
        answerFrom = c.from;
        answerIncludeTweened = c.includeTweened;
        d.sceneModified = false;
        const std::size_t before = undoCount();
        const auto kept = [&] {
            for (int key : {4, 8}) {
                const Figure* figure =
                    d.layers[0].frames.at(key).findFigure(c.figureOnTheKeysBetween ? 1 : 2);
                ASSERT_NE(figure, nullptr) << key;
                EXPECT_DOUBLE_EQ(figure->location.x(), -5.0) << key;
                EXPECT_EQ(d.layers[0].frames.at(key).figures.size(), 1u) << key;
            }
        };
        for (const bool positionOnly : {false, true}) {
            if (!positionOnly && !c.figureOnTheKeysBetween)
                continue;
            askedMax = -1;
            if (positionOnly)
                d.tweenPositionFromFrame();
            else
                d.tweenFromFrame();
            if (c.current == 0) {
                EXPECT_EQ(askedMax, 1) << "the field's range is 1 .. 1";
            }
            EXPECT_EQ(undoCount(), before);
            EXPECT_FALSE(d.sceneModified);
            kept();
        }
    }
}

} // namespace
