// The tool options bar in the shown window: where it sits, what shows with no tool options, and
// the icons it asks for.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "drawing/drawing_stroke_edit.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/polyfill.h"
#include "panels/color_picker_popup.h"
#include "panels/palette_panel_widget.h"
#include "panels/toolbar.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

namespace {

TEST(MainWindowTopBar, TheBarSitsAboveTheCanvasWithItsMenus)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    QWidget* canvas = window.viewerWidget();
    const QRect barRect(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    const QRect canvasRect(canvas->mapTo(&window, QPoint(0, 0)), canvas->size());
    EXPECT_LE(barRect.bottom(), canvasRect.top());
    EXPECT_EQ(bar->height(), 30);

    // The menu bar is in the window, not in a desktop-wide menu bar.
    QMenuBar* menus = bar->menuBar();
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->isVisible());
    EXPECT_FALSE(menus->isNativeMenuBar());
    EXPECT_LE(menus->mapTo(&window, QPoint(0, menus->height())).y(), canvasRect.top());

    // Hiding every option leaves the shortcuts button as the bar's only tab stop.
    bar->hideToolOptions();
    bar->setMoveModeToggleState(false, false, false, false);
    bar->setAttachFigureButtonState(false, false, false, true);
    bar->setJoinFiguresButtonState(false, false, true);
    bar->setSplitFigureButtonState(false, true);
    bar->setTempRootButtonState(false, false, true);
    bar->setChangeRootButtonState(false, true);
    EXPECT_EQ(bar->focusWidgetsInTabOrder(), QList<QWidget*>{bar->shortcutsButton});
    EXPECT_TRUE(bar->shortcutsButton->isVisible());
    const QImage grab = window.grab().toImage();
    EXPECT_FALSE(grab.isNull());
}

// Every icon the bar's buttons carry loads from the resources.
TEST(MainWindowTopBar, EveryIconOfTheBarLoads)
{
    MainWindow window;
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    const QList<QAbstractButton*> withIcons = {
        bar->drawSnapButton,     bar->staticButton,      bar->pressureButton,
        bar->drawBehindButton,   bar->fillToggleButton,  bar->attachFigureButton,
        bar->joinFiguresButton,  bar->splitFigureButton, bar->tempRootButton,
        bar->changeRootButton,   bar->makeSharpButton,   bar->makeSmoothButton,
        bar->breakHandlesButton, bar->colorButton,       bar->fillButton};
    for (QAbstractButton* button : withIcons) {
        SCOPED_TRACE(button->accessibleName().toStdString());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_FALSE(button->icon().pixmap(QSize(16, 16)).isNull());
    }
}

// Presses Tab where the focus is and says where it went.
QWidget* pressTab()
{
    QWidget* from = QApplication::focusWidget();
    if (!from)
        return nullptr;
    QTest::keyClick(from, Qt::Key_Tab);
    QApplication::processEvents();
    return QApplication::focusWidget();
}

// The window's tab chain runs from the tools into the bar at its first stop, through the bar's
// visible controls in the bar's order, and from its last stop on to the canvas; it still does
// after choosing a tool shows a different set of options.
TEST(MainWindowTopBar, TabRunsFromTheToolsThroughTheBarToTheCanvas)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    QWidget* move = window.toolBarWidget()->moveButton;
    ASSERT_NE(move, nullptr);
    QWidget* canvas = window.viewerWidget();

    // From the tools, Tab reaches the bar's first stop, then takes the bar's stops in order with
    // nothing between them, and leaves the last one for the canvas. A stop made of several
    // widgets (a slider with its number field) is reached at one of its own.
    const auto at = [](QWidget* reached, QWidget* stop) {
        return reached && (reached == stop || stop->isAncestorOf(reached));
    };
    const auto walkFromTools = [&](const QList<QWidget*>& expected) {
        move->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), move);
        QWidget* reached = move;
        for (int presses = 0; presses < 80 && !at(reached, expected.first()); ++presses)
            reached = pressTab();
        ASSERT_TRUE(at(reached, expected.first()));
        for (QWidget* stop : expected.mid(1)) {
            SCOPED_TRACE(stop->accessibleName().toStdString());
            QWidget* next = pressTab();
            while (next && at(next, expected[expected.indexOf(stop) - 1]) && !at(next, stop))
                next = pressTab();
            EXPECT_TRUE(at(next, stop));
        }
        QWidget* after = pressTab();
        EXPECT_TRUE(after == canvas || (after && canvas->isAncestorOf(after)));
    };

    // With no tool options only the shortcuts button is a stop.
    bar->beginVisualUpdate();
    bar->hideToolOptions();
    bar->endVisualUpdate();
    QApplication::processEvents();
    walkFromTools({bar->shortcutsButton});

    // The IK tool chosen with the sole root of a two-segment figure selected: the chain length,
    // the move modes and the figure buttons show; splitting the figure and the two root commands
    // cannot act on its sole root, so they are disabled and Tab skips them.
    Director& d = Director::instance();
    Figure figure;
    figure.id = 1;
    Segment root;
    root.id = 1;
    root.parent = -1;
    root.location = QPointF(100, 100);
    root.length = 40;
    Segment child = root;
    child.id = 2;
    child.parent = 1;
    figure.segments = {root, child};
    d.layers[static_cast<std::size_t>(d.activeLayer)].frames[d.currentFrame].figures = {figure};
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    QAction* ikTool = cmdtest::command("ik_tool");
    ASSERT_NE(ikTool, nullptr);
    ikTool->trigger();
    QApplication::processEvents();
    ASSERT_EQ(d.selectedSegment, 1);
    for (QWidget* shown :
         QList<QWidget*>{bar->ikChainLengthSlider, bar->moveModeToggle, bar->attachFigureButton,
                         bar->joinFiguresButton, bar->splitFigureButton, bar->tempRootButton,
                         bar->changeRootButton})
        EXPECT_TRUE(shown->isVisible()) << shown->accessibleName().toStdString();
    EXPECT_FALSE(bar->colorButton->isVisible());
    EXPECT_FALSE(bar->splitFigureButton->isEnabled());
    EXPECT_FALSE(bar->tempRootButton->isEnabled());
    EXPECT_FALSE(bar->changeRootButton->isEnabled());
    EXPECT_EQ(bar->firstFocusWidget(), bar->ikChainLengthSlider);
    EXPECT_EQ(bar->lastFocusWidget(), bar->shortcutsButton);
    walkFromTools({bar->ikChainLengthSlider, bar->moveModeToggle, bar->attachFigureButton,
                   bar->joinFiguresButton, bar->shortcutsButton});
}

// A fill picked in the bar drops the tool's palette link; the fill swatch must then show the picked
// paint without the badge, not the linked paint it showed while the link still held.
TEST(MainWindowTopBar, APickedFillReplacesTheLinkedFillInTheSwatch)
{
    constexpr int kDrawTool = 4;
    constexpr std::size_t kFillLinkOfDrawTool = 7 + DrawGroup;
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    Director& d = Director::instance();
    d.profile(DrawGroup).brush.filled = true;
    d.profile(DrawGroup).brush.fillGradient = GradientData::solid(QColor(200, 0, 0));
    d.profile(DrawGroup).brush.fillPaintMode = FillPaintSolid;
    d.toolColorLinks[kFillLinkOfDrawTool] = ColorLink{true, QStringLiteral("swatch")};
    QAction* drawTool = cmdtest::command("draw_tool");
    ASSERT_NE(drawTool, nullptr);
    drawTool->trigger();
    ASSERT_EQ(d.currentTool, kDrawTool);
    ASSERT_EQ(bar->fillSwatchShown(), GradientData::solid(QColor(200, 0, 0)));

    ASSERT_TRUE(bar->fillButton->isVisible());
    QTest::mouseClick(bar->fillButton, Qt::LeftButton);
    ColorPickerPopup* popup = bar->fillPopup();
    ASSERT_NE(popup, nullptr);
    FillPaintData picked;
    picked.gradient = GradientData::solid(QColor(0, 0, 180));
    picked.mode = FillPaintSolid;
    emit popup->fillPaintChanged(picked, false);

    EXPECT_FALSE(d.toolFillColorLink(DrawGroup).linked);
    EXPECT_EQ(d.profile(DrawGroup).brush.fillGradient.primaryColor(), QColor(0, 0, 180));
    EXPECT_EQ(bar->fillSwatchShown(), GradientData::solid(QColor(0, 0, 180)));
    popup->dismiss();
}

// The same for the stroke: a colour picked in the bar's popup drops the draw tool's palette link,
// and the colour swatch shows the picked colour without the badge.
TEST(MainWindowTopBar, APickedColourReplacesTheLinkedStrokeInTheSwatch)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    Director& d = Director::instance();
    const QString swatch =
        d.addProjectLinkedSwatch(GradientData(QColor(10, 100, 200)), QStringLiteral("Sea"));
    d.profile(DrawGroup).brush.color = QColor(10, 100, 200);
    d.toolColorLinks[DrawGroup] = ColorLink{true, swatch};
    cmdtest::command("draw_tool")->trigger();
    ASSERT_EQ(d.currentTool, 4);
    ASSERT_TRUE(bar->colorSwatchLinked());

    ASSERT_TRUE(bar->colorButton->isVisible());
    QTest::mouseClick(bar->colorButton, Qt::LeftButton);
    ColorPickerPopup* popup = bar->colorPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    emit popup->gradientChanged(GradientData::solid(QColor(0, 160, 0)), false);

    EXPECT_FALSE(d.toolStrokeColorLink(DrawGroup).linked);
    EXPECT_EQ(d.profile(DrawGroup).brush.color, QColor(0, 160, 0));
    EXPECT_EQ(bar->colorSwatchPaint(), GradientData::solid(QColor(0, 160, 0)));
    EXPECT_FALSE(bar->colorSwatchLinked());
    popup->dismiss();
}

// The fill tool with a polyfill selected: a palette swatch picked in the bar's colour popup links
// the polyfill while its figure is in the keyframe shown, and the fill tool's own fill at a
// keyframe without it, where the popup shows the tool's paint.
TEST(MainWindowTopBar, ASwatchPickedForTheFillToolLinksThePolyfillOnlyWhereItIs)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    Director& d = Director::instance();
    auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    Figure figure;
    figure.id = 1;
    // Two bones from the root at (0, 0) to (100, 100) and on to (100, 0): the fill spans the
    // triangle between the three joints.
    Segment segment;
    segment.id = 1;
    segment.parent = -1;
    segment.location = QPointF(100, 100);
    segment.setLengthAndAngle();
    Segment second;
    second.id = 2;
    second.parent = 1;
    second.location = QPointF(0, -100);
    second.setLengthAndAngle();
    figure.segments = {segment, second};
    Polyfill polyfill;
    polyfill.id = 2;
    polyfill.addSegmentId(-1);
    polyfill.addSegmentId(1);
    polyfill.addSegmentId(2);
    polyfill.setGradient(GradientData::solid(QColor(200, 0, 0)));
    figure.polyfills = {polyfill};
    frames[0] = Frame();
    frames[0].figures = {figure};
    frames[6] = Frame(); // a later key without the figure
    d.playhead = 0;
    d.currentFrame = 0;
    d.profile(PolyfillGroup).brush.fillGradient = GradientData::solid(QColor(0, 0, 150));
    d.profile(PolyfillGroup).brush.fillPaintMode = FillPaintSolid;
    const QString sea =
        d.addProjectLinkedSwatch(GradientData(QColor(10, 100, 200)), QStringLiteral("Sea"));
    const auto polyfillLink = [&frames] {
        return frames.at(0).findFigure(1)->polyfills[0].gradientLink;
    };

    // The selection names the polyfill of key 0 while the keyframe shown is the later one.
    const auto selectThePolyfill = [&d] {
        d.selectedFigures = {1};
        d.selectedPolyfill = 2;
    };
    QAction* fillTool = cmdtest::command("fill_tool");
    ASSERT_NE(fillTool, nullptr);
    fillTool->trigger();
    cmdtest::command("next_keyframe")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(d.currentFrame, 6);
    selectThePolyfill();

    // The swatch opens the popup on the fill tool's paint; the picked swatch becomes its fill.
    const auto pickSea = [&] {
        ASSERT_TRUE(bar->colorButton->isVisible());
        QTest::mouseClick(bar->colorButton, Qt::LeftButton);
        ColorPickerPopup* popup = bar->colorPopup();
        ASSERT_TRUE(popup->isVisible());
        auto* palette = popup->findChild<PalettePanelWidget*>();
        ASSERT_NE(palette, nullptr);
        ASSERT_EQ(palette->linkedSwatchButtons().size(), 1);
        QTest::mouseClick(palette->linkedSwatchButtons()[0], Qt::LeftButton);
        popup->dismiss();
    };
    QTest::mouseClick(bar->colorButton, Qt::LeftButton);
    EXPECT_EQ(bar->colorPopup()->fillPaint().gradient.primaryColor(), QColor(0, 0, 150));
    EXPECT_EQ(bar->colorPopup()->linkedColorTarget(), 12);
    bar->colorPopup()->dismiss();
    pickSea();
    EXPECT_EQ(d.toolFillColorLink(PolyfillGroup), (ColorLink{true, sea}));
    EXPECT_FALSE(polyfillLink().linked) << "the polyfill is not in this keyframe";

    // Back at the polyfill's keyframe, a click inside it with the fill tool picks it: the popup
    // shows the polyfill, and the swatch links it.
    cmdtest::command("prev_keyframe")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(d.currentFrame, 0);
    d.buildRenderItems(frames.at(0), d.activeLayer, 1, false);
    Viewer* viewer = window.viewerWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->scaleKnown; }));
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier,
                      canvaswin::CanvasMap(*viewer).toWidget({75.0, 30.0}));
    QApplication::processEvents();
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    ASSERT_EQ(d.selectedPolyfill, 2);
    QTest::mouseClick(bar->colorButton, Qt::LeftButton);
    EXPECT_EQ(bar->colorPopup()->fillPaint().gradient.primaryColor(), QColor(200, 0, 0));
    EXPECT_EQ(bar->colorPopup()->linkedColorTarget(), 4);
    bar->colorPopup()->dismiss();
    pickSea();
    EXPECT_EQ(polyfillLink(), (ColorLink{true, sea}));
}

// The edit tool's node buttons, clicked on the bar of the window, each do their own thing to the
// picked anchor at (30, 0), where two curves meet with handles at (20, -12) and (40, -9): Make
// Sharp pulls both handles onto the anchor and marks it a corner; Make Smooth lines them up
// through it; Break Handles leaves them where they are and marks the corner. Each is one step.
TEST(MainWindowTopBar, TheNodeButtonsSharpenSmoothOrBreakThePickedAnchor)
{
    MainWindow window;
    window.resize(1400, 900);
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    TopBar* bar = window.topBarWidget();
    const QPointF anchor(30, 0);

    const auto pickAnchor = [&] {
        Figure ink;
        ink.id = 900;
        ink.thickness = 3.0;
        Segment bone;
        bone.id = 1;
        bone.thickness = 3.0;
        bone.setLocation(QPointF(0.0, 10.0));
        bone.setLengthAndAngle();
        DrawingStroke stroke;
        stroke.curves.push_back({QPointF(0, 0), QPointF(10, -10), QPointF(20, -12), anchor});
        stroke.curves.push_back({anchor, QPointF(40, -9), QPointF(50, -10), QPointF(60, 0)});
        bone.drawingStrokes.push_back(stroke);
        ink.addSegment(bone);
        ink.setLocation(QPointF(400, 300));
        Frame* key = d.currentKeyframeFrame();
        ASSERT_NE(key, nullptr);
        key->figures = {ink};
        d.buildRenderItems(*key, d.activeLayer, ink.id, false);
        registeredCommand("edit_tool")->trigger();
        d.selectedFigures = {ink.id};
        d.selectedSegment = bone.id;
        DrawingStrokeEditTarget target;
        target.segmentId = bone.id;
        target.strokeIndex = 0;
        target.cubicIndex = 1;
        target.kind = 0;
        d.drawingStrokeEditTarget = target;
        d.updateProperties();
        QCoreApplication::processEvents();
    };
    const auto curves = [&d]() -> std::vector<ThickCubic> {
        const Figure* ink = d.currentKeyframeFrame()->findFigure(900);
        return ink ? std::as_const(ink->segments)[0].drawingStrokes[0].curves
                   : std::vector<ThickCubic>{};
    };

    struct Case
    {
        QPushButton* TopBar::*button;
        std::function<void(const ThickCubic& in, const ThickCubic& out)> expect;
    };
    const Case cases[] = {
        {&TopBar::makeSharpButton,
         [&](const ThickCubic& in, const ThickCubic& out) {
             EXPECT_EQ(in.cp2, anchor);
             EXPECT_EQ(out.cp1, anchor);
             EXPECT_TRUE(in.cornerP3 && out.cornerP0);
         }},
        {&TopBar::makeSmoothButton,
         [&](const ThickCubic& in, const ThickCubic& out) {
             const QPointF back = in.cp2 - anchor;
             const QPointF ahead = out.cp1 - anchor;
             // On one line through the anchor, on either side of it.
             EXPECT_NEAR(back.x() * ahead.y() - back.y() * ahead.x(), 0.0, 1e-6);
             EXPECT_LT(QPointF::dotProduct(back, ahead), 0.0);
             EXPECT_FALSE(in.cornerP3 || out.cornerP0);
         }},
        {&TopBar::breakHandlesButton,
         [&](const ThickCubic& in, const ThickCubic& out) {
             EXPECT_EQ(in.cp2, QPointF(20, -12));
             EXPECT_EQ(out.cp1, QPointF(40, -9));
             EXPECT_TRUE(in.cornerP3 && out.cornerP0);
         }},
    };
    for (const Case& c : cases) {
        QPushButton* button = bar->*c.button;
        SCOPED_TRACE(button->objectName().toStdString());
        pickAnchor();
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        const std::size_t steps = Undo::instance().undos().size();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        const std::vector<ThickCubic> after = curves();
        ASSERT_EQ(after.size(), 2u);
        c.expect(after[0], after[1]);
        EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    }
}

} // namespace
