// The Morphs panel in the shown window: while a clip with the channels "Smile" and "Blink" is
// edited, View > "Morph Panel" shows one row with a stop bar for each, and dragging Smile's knob
// to 0.5 reshapes the drawing on the canvas. The grabs are kept as test artefacts.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/ink_shapes.h"
#include "common/morph_stop_bar_clicks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/group.h"
#include "morph_clip_support.h"
#include "panels/morphs_panel.h"
#include "viewer/viewer.h"
#include "widgets/morph_stop_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kPanelClip = 7;

// "Smile" at 1 moves the whole bar 100 down; "Blink" has no shape yet.
void putPanelClip(Director& d)
{
    MorphStrokeDelta down;
    down.id = QStringLiteral("bar");
    down.cubicCount = 4;
    down.cubics.resize(4);
    for (MorphCubicDelta& c : down.cubics)
        c.p0 = c.p3 = QPointF(0, 100);
    MorphSegmentDelta segmentDelta;
    segmentDelta.id = 1;
    segmentDelta.strokes = {down};
    MorphFigureDelta figureDelta;
    figureDelta.id = 1;
    figureDelta.segments = {segmentDelta};
    MorphChannel smile;
    smile.name = QStringLiteral("Smile");
    smile.stops = {MorphStop{1.0, MorphTarget{{figureDelta}, {}}}};
    MorphChannel blink;
    blink.name = QStringLiteral("Blink");

    morphwin::showClipThroughFigure500(d, kPanelClip, morphwin::redBarInk(), {smile, blink});
}

QImage panelCanvasNow(Viewer& viewer, const QString& name)
{
    viewer.update();
    QTest::qWait(300);
    return vktest::screenGrab(viewer, name);
}

} // namespace

namespace {

// The bar's anchors as the key holds them.
std::vector<QPointF> barAnchors(const Director& d)
{
    std::vector<QPointF> points;
    const Frame& key = d.layers.at(0).frames.at(0);
    for (const ThickCubic& span : key.figures.at(0).segments.at(0).drawingStrokes.at(0).curves)
        points.push_back(span.p0);
    return points;
}

} // namespace

// Smile at 1, Add Morph from the panel, Reset, Ctrl+Z on the canvas: the undo takes the new
// channel away and leaves the rest drawing as it was, so Smile at 1 moves the bar 100, not 200.
TEST(MainWindowMorphsPanel, AddMorphDuringASessionThenResetAndCtrlZKeepsTheRestDrawing)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    putPanelClip(d);
    d.beginEditMovieClipGroup(kPanelClip, 500);
    ASSERT_TRUE(d.editingClip);
    Viewer* viewer = window.viewerWidget();
    QAction* toggle = cmdtest::command("morphs_panel_toggle");
    if (!toggle->isChecked())
        toggle->trigger();
    QTest::qWait(50);
    MorphsPanel* panel = window.morphsPanelWidget();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    const std::vector<QPointF> rest = barAnchors(d);

    MorphStopBar* smile = panel->rowByName(QStringLiteral("Smile"))->bar;
    const QPoint knob = vktest::morphStopBarPointFor(*smile, 0.0);
    const QPoint full = vktest::morphStopBarPointFor(*smile, 1.0);
    QTest::mousePress(smile, Qt::LeftButton, Qt::NoModifier, knob);
    for (int step = 1; step <= 6; ++step) {
        const QPoint at = knob + (full - knob) * step / 6;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), smile->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(smile, &move);
    }
    QTest::mouseRelease(smile, Qt::LeftButton, Qt::NoModifier, full);
    ASSERT_TRUE(d.morphSessionActive);
    ASSERT_NE(barAnchors(d), rest);

    // Add Morph: the dialog named "Wink", accepted.
    QTimer::singleShot(50, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->findChild<QLineEdit*>(QStringLiteral("MorphName"))->setText(QStringLiteral("Wink"));
        dialog->accept();
    });
    panel->addMorphButton()->click();
    ASSERT_NE(panel->rowByName(QStringLiteral("Wink")), nullptr);
    panel->resetMorphButton()->click();
    ASSERT_FALSE(d.morphSessionActive);
    EXPECT_EQ(barAnchors(d), rest);

    ASSERT_TRUE(cmdtest::showActive(window));
    viewer->setFocus();
    QTest::keyClick(viewer, Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_EQ(panel->rowByName(QStringLiteral("Wink")), nullptr) << "the undo did not run";
    EXPECT_EQ(barAnchors(d), rest) << "the undo baked Smile into the rest drawing";
    d.setEditedClipMorphPreview(QStringLiteral("Smile"), 1.0);
    const std::vector<QPointF> smiling = barAnchors(d);
    ASSERT_EQ(smiling.size(), rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i)
        EXPECT_NEAR(smiling[i].y() - rest[i].y(), 100.0, 1e-6);
}

TEST(MainWindowMorphsPanel, TheViewMenuShowsTheRowsAndSmilesKnobReshapesTheCanvas)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    putPanelClip(d);
    d.beginEditMovieClipGroup(kPanelClip, 500);
    ASSERT_TRUE(d.editingClip);
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    QAction* toggle = cmdtest::command("morphs_panel_toggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), QStringLiteral("Morph Panel"));
    if (toggle->isChecked())
        toggle->trigger();
    toggle->trigger();
    QTest::qWait(50);
    MorphsPanel* panel = window.morphsPanelWidget();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    // Docked beside the canvas, so that the floating window covers none of the drawing.
    if (!panel->isDocked())
        panel->floatButton()->click();
    QTest::qWait(100);
    ASSERT_TRUE(panel->isDocked());
    ASSERT_TRUE(panel->isVisible());
    const QImage rest = panelCanvasNow(*viewer, QStringLiteral("morphs_panel_rest.png"));
    const QRect restBar = canvaswin::extentOf(rest, morphwin::isBarRed).box;
    ASSERT_FALSE(restBar.isEmpty()) << "the bar is not drawn";
    ASSERT_EQ(panel->channelRows().size(), 2u);
    EXPECT_EQ(panel->channelRows()[0].title->text(), QStringLiteral("Smile"));
    EXPECT_EQ(panel->channelRows()[1].title->text(), QStringLiteral("Blink"));
    for (const MorphsPanel::Row& row : panel->channelRows()) {
        ASSERT_NE(row.bar, nullptr);
        EXPECT_TRUE(row.bar->isVisible());
        EXPECT_TRUE(row.bar->handlesVisible());
        EXPECT_GE(row.bar->width(), 150) << "the bar has room to be dragged";
    }

    // Smile's knob, dragged from rest to 0.5 as a person does.
    MorphStopBar* smile = panel->channelRows()[0].bar;
    const QPoint knob = vktest::morphStopBarPointFor(*smile, 0.0);
    const QPoint half = vktest::morphStopBarPointFor(*smile, 0.5);
    QTest::mousePress(smile, Qt::LeftButton, Qt::NoModifier, knob);
    for (int step = 1; step <= 6; ++step) {
        const QPoint at = knob + (half - knob) * step / 6;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), smile->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(smile, &move);
    }
    QTest::mouseRelease(smile, Qt::LeftButton, Qt::NoModifier, half);
    EXPECT_NEAR(d.morphAuthoring.editedClipMorphPreview.at(QStringLiteral("Smile")), 0.5, 0.01);
    EXPECT_TRUE(d.morphSessionActive);

    const QImage moved = panelCanvasNow(*viewer, QStringLiteral("morphs_panel_smile_half.png"));
    const QRect movedBar = canvaswin::extentOf(moved, morphwin::isBarRed).box;
    ASSERT_FALSE(movedBar.isEmpty());
    // Half of Smile's 100 units down, in the canvas's pixels.
    const canvaswin::CanvasMap map(*viewer);
    const double expected = map.toWidget({0, 50}).y() - map.toWidget({0, 0}).y();
    EXPECT_NEAR(movedBar.center().y() - restBar.center().y(), expected, 3.0);
    EXPECT_NEAR(movedBar.center().x(), restBar.center().x(), 2.0);
    EXPECT_EQ(panel->channelRows()[0].title->text(),
              MorphsPanel::rowTitleFor(QStringLiteral("Smile"), smile->value()));
    EXPECT_TRUE(panel->channelRows()[0].title->text().startsWith(QStringLiteral("Smile  0.")));
    // Kept for a person to look at.
    window.grab().save(vktest::artefactPath(QStringLiteral("morphs_panel_window.png")));
}

namespace {

QStringList morphsDockLog;

void keepMorphsDockLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    morphsDockLog << text;
}

} // namespace

// Docking and floating the panel as a person does, with its float button and its options menu's
// "Float Panel", while a clip is edited on the canvas: no GL context complaint is printed.
TEST(MainWindowMorphsPanel, DockingAndFloatingPrintsNoContextComplaint)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    putPanelClip(d);
    d.beginEditMovieClipGroup(kPanelClip, 500);
    QAction* toggle = cmdtest::command("morphs_panel_toggle");
    if (!toggle->isChecked())
        toggle->trigger();
    QTest::qWait(100);
    MorphsPanel* panel = window.morphsPanelWidget();
    ASSERT_NE(panel, nullptr);
    morphsDockLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMorphsDockLog);
    const auto repaint = [&] {
        for (int i = 0; i < 3; ++i) {
            window.viewerWidget()->update();
            panel->update();
            QTest::qWait(100);
        }
    };
    const auto floatFromTheMenu = [&] {
        for (QAction* action : panel->optionsButton()->menu()->actions())
            if (action->text() == QStringLiteral("Float Panel"))
                action->trigger();
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (panel->isDocked()) {
            floatFromTheMenu();
            repaint();
        }
        ASSERT_FALSE(panel->isDocked());
        EXPECT_TRUE(panel->isWindow());
        EXPECT_TRUE(panel->isVisible());
        panel->floatButton()->click();
        repaint();
        ASSERT_TRUE(panel->isDocked());
        EXPECT_FALSE(panel->isWindow()) << "docked, the panel is part of the window";
        EXPECT_TRUE(panel->isVisible());
    }
    qInstallMessageHandler(previous);
    const QStringList complaints = morphsDockLog.filter(QStringLiteral("make"));
    EXPECT_TRUE(complaints.isEmpty())
        << complaints.size() << " lines, first: " << complaints.value(0).toStdString();
}

// With no placement stored yet, View > "Morph Panel" shows the panel docked beside the canvas:
// it covers none of the drawing.
TEST(MainWindowMorphsPanel, ItFirstOpensBesideTheCanvas)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    window.settingsStore()->remove(QStringLiteral("morphs/docked"));
    window.settingsStore()->remove(QStringLiteral("morphs/floatgeometry"));
    window.restoreMorphsPanelState();
    QAction* toggle = cmdtest::command("morphs_panel_toggle");
    if (toggle->isChecked())
        toggle->trigger();
    toggle->trigger();
    QTest::qWait(100);
    MorphsPanel* panel = window.morphsPanelWidget();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isDocked());
    Viewer* viewer = window.viewerWidget();
    const QRect canvas(viewer->mapToGlobal(QPoint()), viewer->size());
    const QRect shown(panel->mapToGlobal(QPoint()), panel->size());
    EXPECT_FALSE(canvas.intersects(shown)) << "the panel covers the canvas";
    EXPECT_GE(viewer->width(), 400) << "the canvas keeps room";
}

// A visit to the character workspace, where the docked panel moves under the character column,
// brings it back at the width its edge was dragged to, also when the window has shrunk since.
TEST(MainWindowMorphsPanel, AVisitToTheCharacterWorkspaceKeepsItsDockedWidth)
{
    MainWindow window;
    window.settingsStore()->remove(QStringLiteral("morphs/dockedwidth"));
    window.settingsStore()->setValue(QStringLiteral("morphs/docked"), false);
    window.restoreMorphsPanelState();
    window.resize(1600, 700);
    ASSERT_TRUE(cmdtest::showActive(window));
    QAction* toggle = cmdtest::command("morphs_panel_toggle");
    if (!toggle->isChecked())
        toggle->trigger();
    MorphsPanel* panel = window.morphsPanelWidget();
    ASSERT_TRUE(panel->isVisible());
    ASSERT_FALSE(panel->isDocked());
    panel->floatButton()->click();
    ASSERT_TRUE(panel->isDocked());
    QSplitter* splitter = window.dockSplitterWidget();
    ASSERT_EQ(panel->parentWidget(), splitter);
    QTest::qWait(50);
    const auto width = [&] { return splitter->sizes().at(splitter->indexOf(panel)); };

    // The panel's left edge dragged 100 pixels towards the canvas.
    QSplitterHandle* edge = splitter->handle(splitter->indexOf(panel));
    const QPoint grip = edge->rect().center();
    QTest::mousePress(edge, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(edge, grip - QPoint(50, 0));
    QTest::mouseMove(edge, grip - QPoint(100, 0));
    QTest::mouseRelease(edge, Qt::LeftButton, Qt::NoModifier, grip - QPoint(100, 0));
    window.resize(1400, 700);
    QTest::qWait(50);
    const int docked = width();
    ASSERT_GT(docked, 260) << "wider than its default";

    window.setWorkspaceMode(MainWindow::Character);
    EXPECT_NE(panel->parentWidget(), splitter) << "under the character column";
    window.setWorkspaceMode(MainWindow::Animation);
    ASSERT_EQ(panel->parentWidget(), splitter);
    EXPECT_EQ(width(), docked);
}
