// Generated faces made the way a person makes them: right-click a plain segment on the canvas,
// choose "Create Mouth" or "Create Eyes", press Apply in the window that opens. The mouth clip
// shows on the canvas and comes back from a saved file; the eyes blink with "Blink" in the
// properties panel; Cancel leaves the scene as it was.
#include "app/main_window.h"

#include "canvas_window_support.h"
#include "common/morph_stop_bar_clicks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/segment.h"
#include "panels/create_eyes_dialog.h"
#include "panels/create_mouth_dialog.h"
#include "panels/properties.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"
#include "widgets/morph_stop_bar.h"
#include "widgets/title_trailing_group_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Figure 1 at (0, -150) whose one plain segment runs 300 straight down through (0, 0).
void buildPlainSegmentScene(Director& d)
{
    Segment holder;
    holder.id = 1;
    holder.angle = M_PI / 2.0;
    holder.length = 300.0;
    holder.buildLocation();
    Figure figure;
    figure.id = 1;
    figure.setLocation(QPointF(0.0, -150.0));
    figure.segments.push_back(holder);
    Frame key;
    key.figures.push_back(figure);
    d.groups.clear();
    d.layers.assign(1, Layer());
    d.layers[0].name = QStringLiteral("Layer 1");
    d.layers[0].frames[0] = key;
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.setSceneDirty();
    d.updateViews(false);
}

QImage grabCreatedFaces(Viewer& viewer, const QString& name)
{
    viewer.update();
    QTest::qWait(400);
    return vktest::screenGrab(viewer, name);
}

// Right-clicks the segment's end joint and chooses the entry of the menu that opens.
bool chooseFromCanvasMenu(Viewer& viewer, const QString& entry)
{
    return canvaswin::chooseOnCanvasMenu(viewer, QPointF(0.0, 150.0), entry);
}

template <typename Dialog> Dialog* openFaceWindow(MainWindow& window)
{
    const QList<Dialog*> found = window.findChildren<Dialog*>();
    return found.size() == 1 ? found.front() : nullptr;
}

void pressFaceButton(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().remove(QLatin1Char('&')) == text) {
            button->click();
            QCoreApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
}

// Pixels that differ clearly between two grabs of the same size.
int changedFacePixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                    std::abs(p.blue() - q.blue()) >
                60)
                ++count;
        }
    return count;
}

bool isCreatedIrisBlue(QColor c)
{
    return std::abs(c.red() - 72) < 12 && std::abs(c.green() - 118) < 12 &&
           std::abs(c.blue() - 168) < 12;
}

} // namespace

// The main window on the Edit tool, showing the plain segment scene.
class CreateFacesWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vktest::showWindow(window));
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
        registeredCommand("edit_tool")->trigger();
        buildPlainSegmentScene(d);
    }

    MainWindow window;
    Director& d = Director::instance();
    Viewer* viewer = nullptr;
};

TEST_F(CreateFacesWindow, MouthFromTheCanvasMenuShowsAndSurvivesSaveAndOpen)
{
    const QImage plain = grabCreatedFaces(*viewer, QStringLiteral("create-mouth-plain.png"));

    // Cancel changes nothing.
    ASSERT_TRUE(chooseFromCanvasMenu(*viewer, QStringLiteral("Create Mouth")));
    ASSERT_EQ(d.selectedSegment, 1);
    const std::size_t history = Undo::instance().undos().size();
    CreateMouthDialog* dialog = openFaceWindow<CreateMouthDialog>(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->grab().save(vktest::artefactPath(QStringLiteral("create-mouth-dialog.png")));
    pressFaceButton(*dialog, QStringLiteral("Cancel"));
    EXPECT_TRUE(d.groups.empty());
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].segments[0].segGroupId, -1);
    EXPECT_EQ(Undo::instance().undos().size(), history);
    grabCreatedFaces(*viewer, QStringLiteral("create-mouth-cancelled.png"));

    // Apply builds the mouth clip on the segment; the canvas draws it.
    ASSERT_TRUE(chooseFromCanvasMenu(*viewer, QStringLiteral("Create Mouth")));
    QTest::qWait(50);
    dialog = openFaceWindow<CreateMouthDialog>(window);
    ASSERT_NE(dialog, nullptr);
    pressFaceButton(*dialog, QStringLiteral("Apply"));
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(d.groups[0].name, QStringLiteral("Mouth"));
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].segments[0].segGroupId, d.groups[0].id);
    const QImage mouth = grabCreatedFaces(*viewer, QStringLiteral("create-mouth-applied.png"));
    EXPECT_GT(changedFacePixels(plain, mouth), 100) << "no mouth drawn on the canvas";

    // Saved and opened again, the clip, its cue map and the picture come back.
    ASSERT_NO_FATAL_FAILURE(
        canvaswin::saveThenOpenCopy(d, QStringLiteral("create-mouth"), QStringLiteral("mouth")));
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(d.groups[0].mouthSetup.cueFrames.at(QStringLiteral("other")), 8);
    EXPECT_EQ(d.groups[0].layers.at(0).frames.size(), 10u);
    const Segment& reopened = d.layers[0].frames.at(0).figures[0].segments[0];
    EXPECT_EQ(reopened.segGroupId, d.groups[0].id);
    EXPECT_EQ(reopened.segGroupFrame, 9);
    const QImage again = grabCreatedFaces(*viewer, QStringLiteral("create-mouth-reopened.png"));
    EXPECT_GT(changedFacePixels(plain, again), 100) << "the reopened mouth is not drawn";
    window.grab().save(vktest::artefactPath(QStringLiteral("create-mouth-window.png")));
}

TEST_F(CreateFacesWindow, EyesFromTheCanvasMenuBlinkShutWithTheLookGroup)
{

    ASSERT_TRUE(chooseFromCanvasMenu(*viewer, QStringLiteral("Create Eyes")));
    CreateEyesDialog* dialog = openFaceWindow<CreateEyesDialog>(window);
    ASSERT_NE(dialog, nullptr);
    dialog->grab().save(vktest::artefactPath(QStringLiteral("create-eyes-dialog.png")));
    pressFaceButton(*dialog, QStringLiteral("Apply"));
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(d.groups[0].name, QStringLiteral("Eyes"));

    // Two irises, one each side of the segment.
    const int middleX = int(std::lround(viewer->canvasPointToWidget(QPointF(0.0, 0.0)).x()));
    QImage grab = grabCreatedFaces(*viewer, QStringLiteral("create-eyes-open.png"));
    int left = 0;
    int right = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            if (isCreatedIrisBlue(grab.pixelColor(x, y)))
                ++(x < middleX ? left : right);
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);

    // Select the clip segment; "Blink" at 1 in the properties shuts both eyes.
    QTest::mouseClick(viewer, Qt::LeftButton, {},
                      viewer->canvasPointToWidget(QPointF(0.0, 150.0)).toPoint());
    QCoreApplication::processEvents();
    Properties* panel = window.propertiesPanel();
    MorphStopBar* blink = nullptr;
    for (const Properties::MorphRow& row : panel->morphRows())
        if (row.name == QStringLiteral("Blink"))
            blink = row.bar;
    ASSERT_NE(blink, nullptr);
    ASSERT_NE(panel->controls().morphs, nullptr);
    EXPECT_TRUE(panel->controls().morphs->isAncestorOf(blink));
    vktest::clickMorphStopBarAt(blink, blink->maximum());
    QCoreApplication::processEvents();
    grab = grabCreatedFaces(*viewer, QStringLiteral("create-eyes-shut.png"));
    int shut = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            shut += isCreatedIrisBlue(grab.pixelColor(x, y)) ? 1 : 0;
    EXPECT_LT(shut, 20) << "the irises still show";
    window.grab().save(vktest::artefactPath(QStringLiteral("create-eyes-window.png")));
}

TEST_F(CreateFacesWindow, MakeMouthShapesFromTheCanvasMenuAddsTheFourShapes)
{

    // The segment shows a clip of one drawing: a plain line from (-20, 0) to (20, 0).
    Segment line;
    line.id = 1;
    line.angle = M_PI / 2.0;
    line.length = 100.0;
    line.buildLocation();
    DrawingStroke stroke;
    ThickCubic span;
    span.p0 = span.cp1 = QPointF(-20, 0);
    span.p3 = span.cp2 = QPointF(20, 0);
    stroke.curves.push_back(span);
    line.drawingStrokes.push_back(stroke);
    Figure drawn;
    drawn.id = 50;
    drawn.segments.push_back(line);
    Group clip;
    clip.id = 3;
    clip.length = 100.0;
    clip.width = 100.0;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0].figures.push_back(drawn);
    d.groups = {clip};
    d.layers[0].frames[0].figures[0].segments[0].segGroupId = 3;
    d.updateViews(false);

    vktest::userMessages().clear();
    ASSERT_TRUE(chooseFromCanvasMenu(*viewer, QStringLiteral("Make Mouth Shapes")));
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(d.groups[0].layers[0].frames.size(), 5u);
    EXPECT_EQ(d.groups[0].mouthSetup.roleAt(1), MouthRole::Smile);
    EXPECT_EQ(d.groups[0].mouthSetup.roleAt(4), MouthRole::Closed);
    EXPECT_TRUE(vktest::userMessages().shown.empty());
    // Now a clip of five drawings: the entry is no longer offered.
    EXPECT_FALSE(chooseFromCanvasMenu(*viewer, QStringLiteral("Make Mouth Shapes")));

    // A clip whose drawing has no strokes says why and stays as it was.
    d.groups[0].layers[0].frames = {{0, Frame()}};
    d.groups[0].layers[0].frames[0].figures.push_back(Figure());
    d.groups[0].mouthSetup = MouthSetup();
    ASSERT_TRUE(chooseFromCanvasMenu(*viewer, QStringLiteral("Make Mouth Shapes")));
    const std::vector<QString> texts = vktest::userMessages().texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], QStringLiteral("This mouth has no points to move."));
    EXPECT_EQ(d.groups[0].layers[0].frames.size(), 1u);

    // The whole mouth drawn again, on a layer that is hidden: the clip shows no drawing to bend.
    d.groups[0].layers[0].frames[0].figures = {drawn};
    d.groups[0].layers[0].visible = false;
    vktest::userMessages().clear();
    ASSERT_TRUE(chooseFromCanvasMenu(*viewer, QStringLiteral("Make Mouth Shapes")));
    ASSERT_EQ(vktest::userMessages().texts().size(), 1u);
    EXPECT_EQ(vktest::userMessages().texts()[0], QStringLiteral("This clip has no drawings."));
    EXPECT_EQ(d.groups[0].layers[0].frames.size(), 1u);
}

// A window left open over File > Open goes with the old project: its figure and segment ids
// would name a figure of the opened file.
TEST_F(CreateFacesWindow, OpeningAProjectClosesTheOpenFaceWindows)
{
    // The other project holds a figure of the same ids on the same layer and key.
    const QString folder = vktest::testTempDir() + QStringLiteral("/create-faces-open");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString other = folder + QStringLiteral("/other.vkproj");
    QFile::remove(other);
    ASSERT_TRUE(d.saveProjectTo(other));
    const QByteArray otherBytes = [&] {
        QFile file(other);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    d.filePath.clear();

    ASSERT_TRUE(chooseFromCanvasMenu(*viewer, QStringLiteral("Create Mouth")));
    ASSERT_TRUE(chooseFromCanvasMenu(*viewer, QStringLiteral("Create Eyes")));
    ASSERT_NE(openFaceWindow<CreateMouthDialog>(window), nullptr);
    ASSERT_NE(openFaceWindow<CreateEyesDialog>(window), nullptr);

    RecordingUserMessages& messages = vktest::userMessages();
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    messages.fileAnswers = {other};
    registeredCommand("open")->trigger();
    ASSERT_EQ(d.getFilePath(), other);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(50);
    EXPECT_EQ(openFaceWindow<CreateMouthDialog>(window), nullptr);
    EXPECT_EQ(openFaceWindow<CreateEyesDialog>(window), nullptr);
    EXPECT_TRUE(d.groups.empty());
    EXPECT_EQ(d.layers.at(0).frames.at(0).figures.at(0).segments.at(0).segGroupId, -1);
    EXPECT_FALSE(d.sceneModified);
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), otherBytes);
}

namespace {

// Opens the face window of `entry` on the plain segment, then lets a clip edit replace the stage
// before Apply is pressed.
template <typename Dialog>
void applyAfterTheStageChanged(MainWindow& window, Director& d, Viewer* viewer, const QString& entry)
{
    ASSERT_TRUE(chooseFromCanvasMenu(*viewer, entry));
    Dialog* dialog = openFaceWindow<Dialog>(window);
    ASSERT_NE(dialog, nullptr);
    // Another stage that shows a figure 1 with a segment 1 at key 0 of layer 0.
    d.editingClip = true;
    d.editedClipGroupId = 42;
    RecordingUserMessages& messages = vktest::userMessages();
    messages.shown.clear();
    pressFaceButton(*dialog, QStringLiteral("Apply"));
    d.editingClip = false;
    d.editedClipGroupId = -1;
    EXPECT_TRUE(d.groups.empty());
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].segments[0].segGroupId, -1);
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral(
                                    "The figure this window was opened for is no longer on the "
                                    "stage. Nothing was made.")});
}

} // namespace

// A window opened on the scene builds nothing once a clip edit has replaced the stage: it says so.
TEST_F(CreateFacesWindow, ApplyAfterTheStageChangedMakesNothing)
{
    {
        SCOPED_TRACE("Create Mouth");
        applyAfterTheStageChanged<CreateMouthDialog>(window, d, viewer,
                                                     QStringLiteral("Create Mouth"));
    }
    {
        SCOPED_TRACE("Create Eyes");
        applyAfterTheStageChanged<CreateEyesDialog>(window, d, viewer,
                                                    QStringLiteral("Create Eyes"));
    }
}

// The window does not hold the canvas: the figure it was opened for can be deleted there meanwhile.
// Apply then makes nothing and says why, as it does when the stage changed.
TEST_F(CreateFacesWindow, ApplyAfterTheFigureWasDeletedMakesNothingAndSaysSo)
{
    ASSERT_TRUE(chooseFromCanvasMenu(*viewer, QStringLiteral("Create Mouth")));
    CreateMouthDialog* dialog = openFaceWindow<CreateMouthDialog>(window);
    ASSERT_NE(dialog, nullptr);
    // The segment right-clicked is selected: Delete takes it, and with it the figure's only bone.
    registeredCommand("delete")->trigger();
    QCoreApplication::processEvents();
    const Frame& key = d.layers[0].frames.at(0);
    const bool segmentGone = key.figures.empty() || key.figures[0].getSegmentPosition(1) < 0;
    ASSERT_TRUE(segmentGone);
    const std::size_t stepsBefore = Undo::instance().undos().size();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.shown.clear();
    pressFaceButton(*dialog, QStringLiteral("Apply"));
    EXPECT_TRUE(d.groups.empty());
    EXPECT_EQ(Undo::instance().undos().size(), stepsBefore);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("The figure this window was opened for is no "
                                                  "longer on the stage. Nothing was made."));
}
