// The character design column: the picker following the active tool, picker edits reaching the
// tool, the panel refreshed after each change, and the morphs panel docked below it.
#include "panels/character_design_column.h"

#include "color/color_palette.h"
#include "director/core/director.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "model/polyfill.h"
#include "panels/character_panel.h"
#include "panels/character_part_list_widget.h"
#include "panels/color_picker_popup.h"
#include "panels/morphs_panel.h"
#include "seams/manual_clock.h"
#include "seams/memory_settings_access.h"
#include "widgets/saturation_value_picker.h"

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

void sendColumnMouse(QWidget* widget, QEvent::Type type, const QPoint& at)
{
    // The button state must be the one after the event, so a release reports no button held. The
    // global position is derived from the widget, keeping the two positions consistent.
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, so a caller can check the effect on the next line
    // without turning the event loop.
    QApplication::sendEvent(widget, &event);
}

// The main window as the Director sees it: the user's settings in memory.
class ColumnSettingsHost : public MainWindowLink
{
public:
    QWidget window;
    // Its sync count is how the drag test tells how often the tool settings were written.
    MemorySettingsAccess store;
    SettingsAccess* settingsAccess() override { return &store; }
    void syncWorkspaceModeForLoadedProject() override {}
    int workspaceMode() const override { return 0; }
    void cancelSpringLoadedPan() override {}
    QWidget* dialogParent() override { return &window; }
};

} // namespace

// Each test starts from a reset Director and a column that has been sized and shown. The Director
// is reset before the column is built, so the column never reads the state of an earlier test, and
// the column is destroyed before the final reset, so no widget looks on while that state goes
// away.
struct DesignColumnTest : ::testing::Test
{
    std::unique_ptr<CharacterDesignColumn> column;

    void SetUp() override
    {
        Director::resetInstance();
        column = std::make_unique<CharacterDesignColumn>();
        column->resize(260, 700);
        column->show();
    }
    void TearDown() override
    {
        column.reset();
        Director::resetInstance();
    }

    Director& d = Director::instance();
    ColorPickerPopup* picker() const { return column->picker(); }
    void useTool(int tool)
    {
        // Sets the field directly and syncs by hand, so the picker is up to date when this
        // returns. Tests of the notification path call setActiveTool instead and have to wait for
        // the event loop.
        d.currentTool = tool;
        column->syncColorPickerFromTool();
    }
};

TEST_F(DesignColumnTest, ThePickerHidesForToolsWithoutColourAndIsOffForUnlinkedOnes)
{
    // The three lists together hold each tool number from 0 to 20 exactly once, so a tool that
    // changes its behaviour has to move from one list to another. isHidden reads the widget's own
    // hidden state, whatever its parents' visibility.
    for (int tool : {0, 1, 7, 8, 9, 10, 18, 20}) {
        useTool(tool);
        EXPECT_TRUE(picker()->isHidden()) << tool;
    }
    for (int tool : {12, 14, 19, 6}) {
        useTool(tool);
        EXPECT_FALSE(picker()->isHidden()) << tool;
        EXPECT_FALSE(picker()->isEnabled()) << tool;
    }
    for (int tool : {2, 3, 4, 5, 11, 13, 15, 16, 17}) {
        useTool(tool);
        EXPECT_FALSE(picker()->isHidden()) << tool;
        EXPECT_TRUE(picker()->isEnabled()) << tool;
    }
}

TEST_F(DesignColumnTest, ADrawToolGradientShowsAsItsFirstStopAndIsNotWrittenBack)
{
    const ToolSettingsGroup group = Director::settingsGroupForTool(4);
    d.profile(group).brush.color = QColor(10, 20, 30);
    // Cleared after the colour is set, so a mark found at the end can only come from syncing the
    // picker.
    d.sceneModified = false;
    useTool(4);
    const FillPaintData shown = picker()->fillPaint();
    EXPECT_EQ(shown.gradient.primaryColor(), QColor(10, 20, 30));
    EXPECT_FALSE(shown.gradient.hasGradient());
    // For a draw tool the picker offers neither paint modes nor gradients, which is why only one
    // colour can be shown.
    EXPECT_FALSE(picker()->uiSections().showPaintModes);
    EXPECT_FALSE(picker()->uiSections().allowGradient);
    EXPECT_EQ(d.profile(group).brush.color, QColor(10, 20, 30));
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(DesignColumnTest, AGradientStrokeOfADrawToolShowsAsItsFirstStop)
{
    // The draw tool's stroke comes from a project swatch holding a two-stop gradient.
    PaletteSwatch swatch;
    swatch.id = QStringLiteral("sunset");
    swatch.paint = GradientData::solid(QColor(250, 120, 0));
    // A solid paint already holds its one stop; this second stop is what makes it a gradient.
    swatch.paint.stops.push_back({1.0, QColor(90, 0, 160)});
    d.projectPalette.swatches.push_back(swatch);
    const ToolSettingsGroup group = Director::settingsGroupForTool(4);
    d.toolColorLinks[static_cast<std::size_t>(group)] = {true, QStringLiteral("sunset")};
    // Guards the set-up: if the link did not resolve to a gradient, the check for a flattened
    // paint below would pass without testing anything.
    ASSERT_TRUE(d.resolvedToolStrokeGradient(group).hasGradient());

    useTool(4);
    const FillPaintData shown = picker()->fillPaint();
    EXPECT_FALSE(shown.gradient.hasGradient());
    EXPECT_EQ(shown.gradient.primaryColor(), QColor(250, 120, 0));
    // Showing it wrote nothing back: the link is still there.
    EXPECT_TRUE(d.toolColorLinks[static_cast<std::size_t>(group)].linked);
}

TEST_F(DesignColumnTest, TheFillToolWithASelectedPolyfillShowsItsGradient)
{
    // With nothing selected the picker shows the tool's own fill; this is the baseline for the
    // selected case.
    useTool(5);
    const FillPaintData own = picker()->fillPaint();
    EXPECT_EQ(own.gradient, d.resolvedToolFillPaint(Director::settingsGroupForTool(5)).gradient);

    GradientData twoStops = GradientData::solid(QColor(0, 200, 0));
    twoStops.stops.push_back({1.0, QColor(0, 0, 200)});
    Polyfill polyfill;
    polyfill.id = 3;
    polyfill.setGradient(twoStops);
    Figure figure;
    figure.id = 9;
    figure.polyfills.push_back(polyfill);
    // push_back stores a copy, so the polyfill has to be complete before it goes into the figure,
    // and the figure before it goes into the frame.
    d.layers[0].frames[0].figures.push_back(figure);
    // The selection is held as ids. The figure and the polyfill inside it must both be named for
    // the picker to find the paint.
    d.selectedFigures = {9};
    d.selectedPolyfill = 3;
    // The same tool is chosen again because only the sync inside useTool makes the picker read the
    // new selection.
    useTool(5);
    EXPECT_EQ(picker()->fillPaint().mode, FillPaintGradient);
    EXPECT_TRUE(picker()->fillPaint().gradient.hasGradient());
    EXPECT_EQ(picker()->fillPaint().gradient.primaryColor(), QColor(0, 200, 0));
    EXPECT_TRUE(picker()->uiSections().showPaintModes);
    EXPECT_TRUE(picker()->uiSections().allowGradient);
    EXPECT_TRUE(picker()->uiSections().showGradientAngle);
    EXPECT_FALSE(picker()->uiSections().allowTexture);
    // Gradients are offered for a polyfill, but textures and the side panel are not.
    EXPECT_EQ(picker()->uiSections().sidePanel, 0);
}

// A selected polyfill of one colour shows as a solid paint in its colour, not a gradient.
TEST_F(DesignColumnTest, TheFillToolWithASolidPolyfillShowsItSolid)
{
    Polyfill polyfill;
    polyfill.id = 3;
    polyfill.setGradient(GradientData::solid(QColor(0, 120, 240)));
    Figure figure;
    figure.id = 9;
    figure.polyfills.push_back(polyfill);
    d.layers[0].frames[0].figures.push_back(figure);
    d.selectedFigures = {9};
    d.selectedPolyfill = 3;
    // The picker held a gradient before.
    GradientData twoStops = GradientData::solid(QColor(200, 0, 0));
    twoStops.stops.push_back({1.0, QColor(0, 0, 200)});
    FillPaintData before;
    before.gradient = twoStops;
    before.mode = FillPaintGradient;
    // Solid could also be the state the picker starts in. Loading a gradient first proves that the
    // sync switches the mode back as well as replacing the colour.
    picker()->setFillPaint(before);
    useTool(5);
    EXPECT_EQ(picker()->fillPaint().mode, FillPaintSolid);
    EXPECT_FALSE(picker()->fillPaint().gradient.hasGradient());
    EXPECT_EQ(picker()->fillPaint().gradient.primaryColor(), QColor(0, 120, 240));
}

TEST_F(DesignColumnTest, APickerEditReachesTheToolButIgnoredWhereColoursDoNotLink)
{
    useTool(4);
    const ToolSettingsGroup group = Director::settingsGroupForTool(4);
    FillPaintData paint;
    paint.gradient = GradientData::solid(QColor(1, 2, 3));
    // Emitting the picker's signal stands in for a user's edit; the column's handler runs within
    // the emit, so the brush can be checked at once.
    emit picker()->fillPaintChanged(paint, false);
    EXPECT_EQ(d.profile(group).brush.color, QColor(1, 2, 3));

    d.setActiveTool(12); // eraser: no linked colours
    paint.gradient = GradientData::solid(QColor(9, 9, 9));
    emit picker()->fillPaintChanged(paint, false);
    // `group` is still that of tool 4: the edit made under the eraser must not leak into the
    // settings of the tool used before.
    EXPECT_EQ(d.profile(group).brush.color, QColor(1, 2, 3));
}

// A drag across the column's colour square shows every step and keeps the released colour once:
// with the fill tool on a selected polyfill, one undo step that puts the colour from before the
// drag back; with the draw tool, the tool's settings written once.
TEST_F(DesignColumnTest, AColourDragIsKeptOnceAtTheRelease)
{
    // Steps left by other tests would otherwise mix with the count and the undo below.
    Undo::resetInstance();
    ManualClock clock;
    Clock* previousClock = installClock(&clock);
    ColumnSettingsHost host;
    d.mainWindow = &host;
    // The destructor also runs when an ASSERT leaves the test early. Being declared after the host
    // and the clock, it runs before they are destroyed, so neither the Director nor the clock seam
    // is left pointing at a dead object.
    struct Restore
    {
        Director& d;
        Clock* clock;
        ~Restore()
        {
            d.mainWindow = nullptr;
            installClock(clock);
        }
    } restore{d, previousClock};

    Polyfill polyfill;
    polyfill.id = 3;
    polyfill.setColor(QColor(0, 200, 0));
    Figure figure;
    figure.id = 9;
    figure.polyfills.push_back(polyfill);
    d.layers[0].frames[0].figures.push_back(figure);
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.selectedFrames = {0};
    d.selectedFigures = {9};
    d.selectedPolyfill = 3;
    auto* square = picker()->findChild<SaturationValuePicker*>();
    ASSERT_NE(square, nullptr);
    // Looks the polyfill up afresh on each call, so no reference is held across the edits and the
    // undo.
    const auto polyfillColour = [this] {
        return d.layers[0].frames.at(0).findFigure(9)->polyfills.at(0).getColor();
    };
    const auto dragAcrossTheSquare = [&](const std::function<void(int)>& eachStep) {
        sendColumnMouse(square, QEvent::MouseButtonPress, QPoint(10, 10));
        for (int step = 1; step <= 4; ++step) {
            // Colour changes during a drag are throttled by the clock, which moves only when told
            // to. Advancing it by the full interval before each move lets every step through.
            clock.advance(ColorPickerPopup::kColorDragThrottleMs);
            sendColumnMouse(square, QEvent::MouseMove, QPoint(10 + 10 * step, 10 + 5 * step));
            eachStep(step);
        }
        // The last move ends at (10 + 40, 10 + 20) = (50, 30), the same point as the release, so
        // the kept colour is the last one shown.
        sendColumnMouse(square, QEvent::MouseButtonRelease, QPoint(50, 30));
    };

    useTool(5);
    ASSERT_TRUE(picker()->isEnabled());
    // Taken after the tool is set up, so the difference covers the drag alone.
    const std::size_t undoBefore = Undo::instance().undos().size();
    dragAcrossTheSquare([&](int step) {
        EXPECT_EQ(polyfillColour(), picker()->fillPaint().gradient.primaryColor())
            << "step " << step << " shows on the polyfill";
    });
    EXPECT_NE(polyfillColour(), QColor(0, 200, 0));
    EXPECT_EQ(polyfillColour(), picker()->fillPaint().gradient.primaryColor());
    EXPECT_EQ(Undo::instance().undos().size(), undoBefore + 1) << "not one step for the drag";
    Undo::instance().undoIt();
    // One undo goes back to the colour from before the press, not to the fourth or third step of
    // the drag.
    EXPECT_EQ(polyfillColour(), QColor(0, 200, 0));

    useTool(4);
    ASSERT_TRUE(picker()->isEnabled());
    // Counted after the switch to the draw tool, so writes made during the polyfill drag or the
    // switch are left out.
    const int writesBefore = host.store.syncCount();
    dragAcrossTheSquare([&](int step) {
        EXPECT_EQ(host.store.syncCount(), writesBefore) << "written at step " << step;
    });
    EXPECT_EQ(host.store.syncCount(), writesBefore + 1);
    EXPECT_EQ(d.profile(Director::settingsGroupForTool(4)).brush.color,
              picker()->fillPaint().gradient.primaryColor());
}

// A tool chosen while the workspace is open reaches the picker one turn of the event loop later:
// shown and on for a tool with linked colours, shown and off for one without, hidden for a tool
// without colour.
TEST_F(DesignColumnTest, ChoosingAToolInTheWorkspaceResyncsThePicker)
{
    d.enterCharacterWorkspace();
    ASSERT_TRUE(d.characterWorkspaceActive);
    // Starting from a hidden picker makes the next step a visible change. setActiveTool is used
    // because the column has to learn of the tool by itself here.
    d.setActiveTool(0);
    // qWaitFor turns the event loop until the condition holds, which lets the delayed sync run
    // without a fixed pause.
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker()->isHidden(); }));
    d.setActiveTool(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker()->isHidden(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker()->isEnabled(); }));
    d.setActiveTool(12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker()->isEnabled(); }));
    // Checked only after the picker has gone off, so the sync for tool 12 has already run and a
    // hidden picker would be seen.
    EXPECT_FALSE(picker()->isHidden());
    d.setActiveTool(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker()->isHidden(); }));
}

TEST_F(DesignColumnTest, TheColumnRefreshesItsPanelOnTheNextTurnAfterAChange)
{
    Character character;
    character.id = 4;
    character.name = QStringLiteral("Late");
    d.characters = {character};
    d.activeCharacterId = 4;
    // This call is the change that the column reacts to; the lines before it only fill in the
    // scene for it.
    d.addBlankClipToActiveCharacter();
    // Nothing yet: the refresh waits for the event loop.
    EXPECT_EQ(column->panel()->list()->count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return column->panel()->list()->count() == 1; }));
}

TEST_F(DesignColumnTest, ASecondMorphsPanelReleasesTheFirst)
{
    QSplitter* splitter = column->designSplitter();
    EXPECT_TRUE(column->morphsContainer()->isHidden());
    EXPECT_EQ(splitter->handleWidth(), 0);
    // Handle 0 of a QSplitter is never shown; handle 1 sits between the first two widgets and is
    // the one a user would drag.
    EXPECT_FALSE(splitter->handle(1)->isVisible());

    MorphsPanel first;
    MorphsPanel second;
    column->embedMorphs(&first);
    EXPECT_EQ(column->morphs(), &first);
    EXPECT_FALSE(column->morphsContainer()->isHidden());
    EXPECT_EQ(first.parentWidget(), column->morphsContainer());
    EXPECT_EQ(splitter->handleWidth(), 2);

    // A second panel may be embedded without releasing the first by hand. The first must leave the
    // layout, which indexOf reports as -1, or both would share the container.
    column->embedMorphs(&second);
    EXPECT_EQ(column->morphs(), &second);
    EXPECT_EQ(column->morphsContainer()->layout()->indexOf(&first), -1);
    EXPECT_GE(column->morphsContainer()->layout()->indexOf(&second), 0);

    // Releasing brings back the starting state: no panel, a hidden container and a handle without
    // width.
    column->releaseMorphs();
    EXPECT_EQ(column->morphs(), nullptr);
    EXPECT_TRUE(column->morphsContainer()->isHidden());
    EXPECT_EQ(splitter->handleWidth(), 0);
    // Handed back to the caller before the panels on the stack go away.
    first.setParent(nullptr);
    second.setParent(nullptr);
}
