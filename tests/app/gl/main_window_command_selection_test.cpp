// Commands run on what a person picked on the canvas of the real window: a clip picked by its
// picture, a picture picked at its root dot or with Select All, figures on the clipboard, frames
// with nothing to make a clip of; and the layer switches and Esc as a new scene shows them. Each
// command is reached the way a person reaches it (its key, the canvas menu, or its entry in the
// command list), and each change of the document goes back with one undo.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/clipboard.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "panels/create_eyes_dialog.h"
#include "panels/create_mouth_dialog.h"
#include "panels/top_bar.h"
#include "project/project_save.h"
#include "project/scene_snapshot.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cmath>
#include <functional>

// Named, not anonymous: the folder's tests build in unity batches.
namespace cmdpick {

using cmdtest::command;

// ---- the window and the person's hands ---------------------------------------------------

// Each row starts as a new test does: fresh singletons, settings and seams.
void freshSingletons()
{
    vktest::runSingletonResets();
    vktest::installTestSeams();
}

struct PickWindow
{
    MainWindow window;
    Viewer* viewer = nullptr;
    Director& d = Director::instance();

    PickWindow() : window((freshSingletons(), nullptr))
    {
        window.resize(1400, 900);
        EXPECT_TRUE(cmdtest::showActive(window));
        viewer = window.viewerWidget();
        vktest::userMessages().clear();
    }

    QPoint at(const QPointF& scene) const { return viewer->canvasPointToWidget(scene).toPoint(); }

    void run(const char* id)
    {
        QAction* action = command(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QCoreApplication::processEvents();
    }

    void key(const QKeySequence& keys)
    {
        QTest::keySequence(&window, keys);
        QCoreApplication::processEvents();
    }

    void click(const QPoint& widgetPoint, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(viewer, button, Qt::NoModifier, widgetPoint);
        QTest::qWait(20);
    }

    // An empty spot of the canvas, far from anything the scenes put there.
    void clickEmpty() { click(at({700.0, 400.0})); }

    // The dark ink pixel of the canvas nearest to `scene`, as the canvas shows it now.
    QPoint inkNear(const QPointF& scene)
    {
        viewer->update();
        QTest::qWait(100);
        const QImage shown = vktest::screenGrab(*viewer);
        const QPoint aim = at(scene);
        QPoint best(-1, -1);
        double bestDistance = 1e18;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (c.red() > 60 || c.green() > 60 || c.blue() > 60)
                    continue;
                const double distance = std::hypot(x - aim.x(), y - aim.y());
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = QPoint(x, y);
                }
            }
        EXPECT_LT(bestDistance, 80.0) << "no ink near the picture";
        return best;
    }

    // A wavy stroke drawn with the draw tool; the drawn figure is selected after it.
    void drawWave()
    {
        run("draw_tool");
        const auto wave = [](int i) {
            return QPointF(-100.0 + 10.0 * i, 40.0 * std::sin(i / 3.0));
        };
        QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, at(wave(0)));
        for (int i = 1; i <= 20; ++i) {
            const QPoint p = at(wave(i));
            QMouseEvent move(QEvent::MouseMove, p, viewer->mapToGlobal(p), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewer, &move);
            QTest::qWait(5);
        }
        QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, at(wave(20)));
        QTest::qWait(50);
        run("move_tool");
    }

    // Right-clicks at `where` and chooses the command `id` from the canvas menu; false when the
    // menu did not offer it enabled.
    bool chooseFromMenu(const QPoint& where, const char* id)
    {
        bool chosen = false;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* wanted = nullptr;
            for (QAction* action : menu->actions())
                if (action->objectName() == QLatin1String(id) && action->isEnabled())
                    wanted = action;
            menu->close();
            if (wanted) {
                chosen = true;
                wanted->trigger();
            }
        });
        answerer.start(10);
        click(where, Qt::RightButton);
        QTest::qWait(100);
        QCoreApplication::processEvents();
        return chosen;
    }

    // Opens the menu bar's Figure menu and chooses the command `id`; false when the menu did not
    // offer it enabled.
    bool chooseFromFigureMenu(const char* id)
    {
        QMenu* figure = nullptr;
        for (QAction* entry : window.topBarWidget()->menuBar()->actions())
            if (entry->menu() && entry->menu()->title() == QLatin1String("Figure"))
                figure = entry->menu();
        if (!figure)
            return false;
        // The menu sets its entries as it opens; a loaded machine can take seconds to show it
        // and to take it down again.
        figure->popup(window.mapToGlobal(QPoint(200, 40)));
        if (!QTest::qWaitForWindowExposed(figure, 60000))
            return false;
        QAction* wanted = nullptr;
        for (QAction* action : figure->actions())
            if (action->objectName() == QLatin1String(id) && action->isEnabled())
                wanted = action;
        figure->close();
        if (!QTest::qWaitFor([figure] { return !figure->isVisible(); }, 60000))
            return false;
        if (wanted)
            wanted->trigger();
        QCoreApplication::processEvents();
        return wanted != nullptr;
    }

    // Right-clicks at `where` and closes the canvas menu again; the ids of its enabled entries.
    QStringList menuOffers(const QPoint& where)
    {
        QStringList offered;
        QTimer reader;
        QObject::connect(&reader, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->isEnabled())
                    offered << action->objectName();
            menu->close();
        });
        reader.start(10);
        click(where, Qt::RightButton);
        QTest::qWait(100);
        QCoreApplication::processEvents();
        return offered;
    }
};

const Figure* figureOnKey(int id)
{
    const Frame* key = Director::instance().currentKeyframeFrame();
    return key ? key->findFigure(id) : nullptr;
}

// What a save would write of the document (the scene, its clips and its pictures), unused
// pictures and clips left out as a save leaves them out. `withPictureRecords` false leaves out
// the list of picture records itself (the groups that show them stay).
QByteArray document(bool withPictureRecords = true)
{
    Director& d = Director::instance();
    SceneSnapshot snapshot =
        d.buildSceneSnapshot(d.mainLayers(), false, QStringLiteral("scene.vkproj"), true, nullptr);
    snapshot.groups = d.groups;
    if (withPictureRecords)
        snapshot.images = d.images;
    snapshot.imageGroups = d.imageGroups;
    return serializeSceneXml(snapshot, nullptr, nullptr, 1);
}

// A 40 × 30 picture of two halves, so that a quarter turn shows which way it went.
QString writeHalvesPicture(const QString& name, const QColor& left, const QColor& right)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(right);
    QPainter(&picture).fillRect(0, 0, 20, 30, left);
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

// ---- the scenes, made the way a person makes them -----------------------------------------

enum class Scene {
    DrawnClip,  // a drawn wave converted to a clip
    SharedClip, // that clip copied and pasted, the copy moved up out of the way
    Pictures,   // two pictures imported as one picture figure
};

enum class Pick {
    ClipPicture, // a click on the clip's ink: its one-segment figure is grabbed whole
    PictureRoot, // a click on the picture figure's root dot
    SelectAll,   // Ctrl+A
    ClipSegment, // a click on the middle of the instance's clip segment: that segment is picked
};

enum class Path {
    Key,     // the command's own key
    Menu,    // the canvas menu, right-clicked on the picked figure's root dot
    Command, // the command list's entry (it has neither key nor menu entry here)
    Figure,  // the window's Figure menu, opened as a person opens it
    Button,  // the properties panel's button bound to the command, named by the row's key
};

// What the scene holds for the checks once it is made and picked.
struct Picked
{
    int figure = -1;       // the figure picked
    int otherFigure = -1;  // the other instance of a shared clip
    int clip = -1;         // the clip the picked figure shows
    int pictureGroup = -1; // the picture group the picked figure shows
    std::vector<int> pictureIds;
    QPoint where; // where the pick was made on the canvas
    QPoint root;  // the picked figure's root dot, where a right-click keeps it picked whole
    QByteArray before;
    QByteArray beforeWithoutRecords;
};

void makeScene(PickWindow& w, Scene scene, Picked& p)
{
    Director& d = w.d;
    if (scene == Scene::Pictures) {
        vktest::userMessages().fileListAnswers.push_back(
            {writeHalvesPicture(QStringLiteral("red-blue.png"), Qt::red, Qt::blue),
             writeHalvesPicture(QStringLiteral("green-blue.png"), Qt::green, Qt::blue)});
        w.run("import_images");
        const Frame* key = d.currentKeyframeFrame();
        ASSERT_TRUE(key && key->figures.size() == 1u);
        const Figure& picture = key->figures.front();
        p.figure = picture.id;
        p.pictureGroup = std::as_const(picture.segments).front().imageGroupId;
        const int group = d.getImageGroupPosition(p.pictureGroup);
        ASSERT_GE(group, 0);
        p.pictureIds = d.imageGroups[std::size_t(group)].ImageIds;
        ASSERT_EQ(p.pictureIds.size(), 2u);
        p.where = w.at(picture.location);
        p.root = p.where;
        return;
    }
    w.drawWave();
    ASSERT_EQ(d.selectedFigures.size(), 1u);
    w.run("create_group");
    ASSERT_EQ(d.groups.size(), 1u);
    p.clip = d.groups.front().id;
    ASSERT_EQ(d.selectedFigures.size(), 1u);
    p.figure = d.selectedFigures.front();
    if (scene == Scene::SharedClip) {
        w.run("copy");
        w.run("paste");
        ASSERT_EQ(d.selectedFigures.size(), 1u);
        p.otherFigure = d.selectedFigures.front();
        ASSERT_NE(p.otherFigure, p.figure);
        for (int step = 0; step < 20; ++step)
            w.run("nudge_big_up");
        ASSERT_LT(figureOnKey(p.otherFigure)->location.y(),
                  figureOnKey(p.figure)->location.y() - 150.0);
    }
    p.root = w.at(figureOnKey(p.figure)->location);
    w.clickEmpty();
    // Ink of the wave well away from the instance's own segment, which runs down its middle.
    p.where = w.inkNear({-70.0, 40.0 * std::sin(1.0)});
}

void pick(PickWindow& w, Pick how, Picked& p)
{
    w.clickEmpty();
    if (how == Pick::SelectAll) {
        w.key(QKeySequence(QStringLiteral("Ctrl+A")));
        // Select All takes every figure: the one the command acts on comes first.
        ASSERT_FALSE(w.d.selectedFigures.empty());
        ASSERT_EQ(w.d.selectedFigures.front(), p.figure);
    } else if (how == Pick::ClipSegment) {
        const Figure* figure = figureOnKey(p.figure);
        ASSERT_NE(figure, nullptr);
        const auto shows = std::find_if(figure->segments.begin(), figure->segments.end(),
                                        [&p](const Segment& s) { return s.segGroupId == p.clip; });
        ASSERT_NE(shows, figure->segments.end());
        const int segmentId = shows->id;
        w.click(w.at((shows->renderItem.startPoint + shows->renderItem.endPoint) / 2.0));
        ASSERT_EQ(w.d.selectedFigures, std::vector<int>{p.figure});
        ASSERT_EQ(w.d.selectedSegment, segmentId) << "the clip segment is not picked";
        return;
    } else {
        w.click(p.where);
        ASSERT_EQ(w.d.selectedFigures, std::vector<int>{p.figure});
    }
    // The state the commands must take for what it is: a figure picked whole.
    ASSERT_EQ(w.d.selectedSegment, -1);
}

// ---- what each command must do -------------------------------------------------------------

const Segment* pickedSegment(const Picked& p)
{
    const Figure* figure = figureOnKey(p.figure);
    return figure && figure->segments.size() == 1u ? &std::as_const(figure->segments).front()
                                                   : nullptr;
}

const Group* clipWithId(int id)
{
    for (const Group& clip : Director::instance().groups)
        if (clip.id == id)
            return &clip;
    return nullptr;
}

// The picture the group now shows at index 0.
QImage shownPicture(const Picked& p)
{
    Director& d = Director::instance();
    const int group = d.getImageGroupPosition(p.pictureGroup);
    if (group < 0 || d.imageGroups[std::size_t(group)].ImageIds.empty())
        return QImage();
    const int image = d.getImagePosition(d.imageGroups[std::size_t(group)].ImageIds.front());
    return image < 0 ? QImage() : d.images[std::size_t(image)].pixmap.toImage();
}

bool isRed(QColor c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

bool isBlue(QColor c)
{
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

// Presses Apply in the one generated-face window the command opened.
template <typename Dialog> void applyFaceWindow(PickWindow& w)
{
    const QList<Dialog*> open = w.window.findChildren<Dialog*>();
    ASSERT_EQ(open.size(), 1) << "the window did not open";
    for (QPushButton* button : open.front()->template findChildren<QPushButton*>())
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("Apply")) {
            button->click();
            QCoreApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no Apply button";
}

// Applies the command's generated-face window and checks that the picked segment now shows a new
// clip of that name.
template <typename Dialog>
void expectFaceClipOnPicked(PickWindow& w, const Picked& p, const QString& name)
{
    applyFaceWindow<Dialog>(w);
    const Segment* picked = pickedSegment(p);
    ASSERT_NE(picked, nullptr);
    const Group* made = clipWithId(picked->segGroupId);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->id, p.clip);
    EXPECT_EQ(made->name, name);
}

// What a clip edit was opened on: the stage shows that clip.
void expectEditing(const PickWindow& w, int clip)
{
    EXPECT_TRUE(w.d.editingClip);
    EXPECT_EQ(w.d.editedClipGroupId, clip);
}

enum class Finish {
    Undo,       // one undo gives the document back
    UndoTurn,   // one undo gives the document back but for the turned picture's record, which
                // stays in the picture list as a turn's undo leaves it
    CancelEdit, // the command opened a clip edit: Cancel Editing gives the document back
};

struct PickedCommandRow
{
    const char* name;
    const char* id;
    Scene scene;
    Pick pick;
    Path path;
    const char* key; // the key, for Path::Key; the button's object name, for Path::Button
    std::function<void(PickWindow&, const Picked&)> expect;
    Finish finish = Finish::Undo;
};

// Removing or turning a picture asks first, over the main window.
void expectQuestionOverTheWindow(PickWindow& w)
{
    const auto& shown = vktest::userMessages().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, RecordingUserMessages::Kind::YesNoQuestion);
    EXPECT_EQ(shown[0].parent, &w.window);
}

// The picture the picked figure shows, as the picture list holds it.
const Image* pictureShownBy(const Picked& p)
{
    const Segment* shown = pickedSegment(p);
    if (!shown)
        return nullptr;
    Director& d = Director::instance();
    const int group = d.getImageGroupPosition(shown->imageGroupId);
    if (group < 0)
        return nullptr;
    const int id = d.imageGroups[std::size_t(group)].getImageIdAtIndex(shown->imageIndex);
    const int position = id < 0 ? -1 : d.getImagePosition(id);
    return position < 0 ? nullptr : &d.images[std::size_t(position)];
}

const std::vector<PickedCommandRow>& pickedCommandRows()
{
    static const std::vector<PickedCommandRow> rows = {
        {"Edit Clip opens the clip picked by its picture", "edit_group", Scene::DrawnClip,
         Pick::ClipPicture, Path::Key, "Alt+G",
         [](PickWindow& w, const Picked& p) { expectEditing(w, p.clip); }, Finish::CancelEdit},
        {"Edit Clip opens the clip of a Select All", "edit_group", Scene::DrawnClip,
         Pick::SelectAll, Path::Key, "Alt+G",
         [](PickWindow& w, const Picked& p) { expectEditing(w, p.clip); }, Finish::CancelEdit},
        {"Split Clip puts the clip's drawing in place of the instance", "split_clip",
         Scene::DrawnClip, Pick::ClipPicture, Path::Key, "Ctrl+Shift+G",
         [](PickWindow&, const Picked& p) {
             EXPECT_EQ(figureOnKey(p.figure), nullptr) << "the instance is still there";
             const Frame* key = Director::instance().currentKeyframeFrame();
             ASSERT_NE(key, nullptr);
             ASSERT_EQ(key->figures.size(), 1u);
             for (const Segment& segment : key->figures.front().segments)
                 EXPECT_EQ(segment.segGroupId, -1);
         }},
        {"The clip page's Split Clip button puts the clip's drawing in place of the instance",
         "split_clip", Scene::DrawnClip, Pick::ClipSegment, Path::Button, "SplitClipButton",
         [](PickWindow&, const Picked& p) {
             EXPECT_EQ(figureOnKey(p.figure), nullptr) << "the instance is still there";
             const Frame* key = Director::instance().currentKeyframeFrame();
             ASSERT_NE(key, nullptr);
             ASSERT_EQ(key->figures.size(), 1u);
             for (const Segment& segment : key->figures.front().segments)
                 EXPECT_EQ(segment.segGroupId, -1);
         }},
        {"Make Unique gives the picked instance a clip of its own", "make_unique_clip",
         Scene::SharedClip, Pick::ClipPicture, Path::Menu, "",
         [](PickWindow&, const Picked& p) {
             const Segment* picked = pickedSegment(p);
             ASSERT_NE(picked, nullptr);
             EXPECT_NE(picked->segGroupId, p.clip);
             EXPECT_NE(clipWithId(picked->segGroupId), nullptr);
             const Figure* other = figureOnKey(p.otherFigure);
             ASSERT_NE(other, nullptr);
             EXPECT_EQ(std::as_const(other->segments).front().segGroupId, p.clip);
         }},
        {"Create Mouth puts a mouth clip on the picked clip's segment", "create_mouth",
         Scene::DrawnClip, Pick::ClipPicture, Path::Menu, "",
         [](PickWindow& w, const Picked& p) {
             expectFaceClipOnPicked<CreateMouthDialog>(w, p, QStringLiteral("Mouth"));
         }},
        {"Create Eyes puts an eye clip on the picked clip's segment", "create_eyes",
         Scene::DrawnClip, Pick::ClipPicture, Path::Menu, "",
         [](PickWindow& w, const Picked& p) {
             expectFaceClipOnPicked<CreateEyesDialog>(w, p, QStringLiteral("Eyes"));
         }},
        {"Figure > Create Mouth puts a mouth clip on the picked clip's segment", "create_mouth",
         Scene::DrawnClip, Pick::ClipPicture, Path::Figure, "",
         [](PickWindow& w, const Picked& p) {
             expectFaceClipOnPicked<CreateMouthDialog>(w, p, QStringLiteral("Mouth"));
         }},
        {"Figure > Create Eyes puts an eye clip on the picked clip's segment", "create_eyes",
         Scene::DrawnClip, Pick::ClipPicture, Path::Figure, "",
         [](PickWindow& w, const Picked& p) {
             expectFaceClipOnPicked<CreateEyesDialog>(w, p, QStringLiteral("Eyes"));
         }},
        {"Make Mouth Shapes adds the four shapes to the picked clip", "make_mouth_shapes",
         Scene::DrawnClip, Pick::ClipPicture, Path::Menu, "",
         [](PickWindow&, const Picked& p) {
             const Group* clip = clipWithId(p.clip);
             ASSERT_NE(clip, nullptr);
             // Smile, Open, Round and Closed after the one drawing.
             EXPECT_EQ(clip->duration(), 5);
             EXPECT_TRUE(vktest::userMessages().texts().empty());
         }},
        {"Replace with Clip opens a new clip for the picked segment", "replace_with_clip",
         Scene::DrawnClip, Pick::ClipPicture, Path::Command, "",
         [](PickWindow& w, const Picked& p) {
             EXPECT_TRUE(w.d.editingClip);
             EXPECT_NE(w.d.editedClipGroupId, p.clip);
             EXPECT_TRUE(w.d.pendingClipCreate.replaceSegment);
         },
         Finish::CancelEdit},
        {"Rotate Image Clockwise turns the picture picked at its root", "rotate_image_cw",
         Scene::Pictures, Pick::PictureRoot, Path::Menu, "",
         [](PickWindow& w, const Picked& p) {
             expectQuestionOverTheWindow(w);
             const QImage turned = shownPicture(p);
             ASSERT_EQ(turned.size(), QSize(30, 40));
             // Clockwise, the left (red) half comes to the top.
             EXPECT_TRUE(isRed(turned.pixelColor(15, 5)));
             EXPECT_TRUE(isBlue(turned.pixelColor(15, 34)));
         },
         Finish::UndoTurn},
        {"Rotate Image Counter-Clockwise turns the picture of a Select All", "rotate_image_ccw",
         Scene::Pictures, Pick::SelectAll, Path::Command, "",
         [](PickWindow& w, const Picked& p) {
             expectQuestionOverTheWindow(w);
             const QImage turned = shownPicture(p);
             ASSERT_EQ(turned.size(), QSize(30, 40));
             // Counter-clockwise, the left (red) half goes to the bottom.
             EXPECT_TRUE(isBlue(turned.pixelColor(15, 5)));
             EXPECT_TRUE(isRed(turned.pixelColor(15, 34)));
         },
         Finish::UndoTurn},
        {"Remove Image takes the shown picture out of the picked figure's group", "remove_images",
         Scene::Pictures, Pick::PictureRoot, Path::Menu, "",
         [](PickWindow& w, const Picked& p) {
             expectQuestionOverTheWindow(w);
             const int group = w.d.getImageGroupPosition(p.pictureGroup);
             ASSERT_GE(group, 0);
             EXPECT_EQ(w.d.imageGroups[std::size_t(group)].ImageIds,
                       std::vector<int>{p.pictureIds[1]});
         }},
        {"Next Image (key 2) shows the second picture of the one picked at its root", "next_image",
         Scene::Pictures, Pick::PictureRoot, Path::Key, "2",
         [](PickWindow&, const Picked& p) {
             const Segment* shown = pickedSegment(p);
             ASSERT_NE(shown, nullptr);
             EXPECT_EQ(shown->imageIndex, 1);
         }},
        {"Previous Image (key 1) from the first picture lets the picture follow the keys",
         "previous_image", Scene::Pictures, Pick::PictureRoot, Path::Key, "1",
         [](PickWindow&, const Picked& p) {
             const Segment* shown = pickedSegment(p);
             ASSERT_NE(shown, nullptr);
             EXPECT_EQ(shown->imageIndex, -1);
         }},
        {"Toggle Image Background clears the background of the picture picked at its root",
         "remove_image_background", Scene::Pictures, Pick::PictureRoot, Path::Menu, "",
         [](PickWindow&, const Picked& p) {
             const Image* picture = pictureShownBy(p);
             ASSERT_NE(picture, nullptr);
             EXPECT_EQ(picture->ImageId, p.pictureIds[0]);
             EXPECT_TRUE(picture->ClearImage);
             EXPECT_TRUE(vktest::userMessages().shown.empty()) << "nothing is asked";
         }},
    };
    return rows;
}

TEST(CommandsOnThePickedThing, ActOnAClipOrPicturePickedWhole)
{
    for (const PickedCommandRow& row : pickedCommandRows()) {
        SCOPED_TRACE(row.name);
        PickWindow w;
        Picked p;
        makeScene(w, row.scene, p);
        if (::testing::Test::HasFatalFailure())
            return;
        pick(w, row.pick, p);
        if (::testing::Test::HasFatalFailure())
            return;
        p.before = document();
        p.beforeWithoutRecords = document(false);
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        // Removing or turning a picture asks first; the person says Yes.
        messages.yesNoAnswers = {true};

        switch (row.path) {
        case Path::Key:
            w.key(QKeySequence(QString::fromLatin1(row.key)));
            break;
        case Path::Menu:
            // A right-click away from every dot drops the selection, so the menu is opened on
            // the root dot, which keeps the figure picked whole.
            ASSERT_TRUE(w.chooseFromMenu(p.root, row.id)) << "the canvas menu does not offer it";
            ASSERT_EQ(w.d.selectedSegment, -1);
            break;
        case Path::Command:
            w.run(row.id);
            break;
        case Path::Figure:
            ASSERT_TRUE(w.chooseFromFigureMenu(row.id)) << "the Figure menu does not offer it";
            ASSERT_EQ(w.d.selectedSegment, -1);
            break;
        case Path::Button: {
            auto* button = w.window.findChild<QPushButton*>(QString::fromLatin1(row.key));
            ASSERT_NE(button, nullptr) << row.key;
            QCoreApplication::processEvents();
            ASSERT_TRUE(button->isVisible()) << "the panel does not show it for the pick";
            // It carries the command's text, tip and state.
            QAction* action = command(row.id);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(button->text(), action->text());
            EXPECT_EQ(button->toolTip(), action->toolTip());
            ASSERT_TRUE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
            break;
        }
        }
        row.expect(w, p);

        if (row.finish == Finish::CancelEdit) {
            w.run("cancel_edit_group");
            EXPECT_FALSE(w.d.editingClip);
        } else {
            EXPECT_NE(document(), p.before) << "the document did not change";
            w.key(QKeySequence(QStringLiteral("Ctrl+Z")));
        }
        const bool records = row.finish != Finish::UndoTurn;
        EXPECT_EQ(document(records), records ? p.before : p.beforeWithoutRecords)
            << "the document did not come back";
    }
}

// With the playhead between two keys the canvas shows an in-between of the picture: Add Images
// would put the pictures into the key before, and Convert Selection to Image would turn the key
// before's figure into a picture, so both are refused as every edit there is, before any file is
// asked for.
TEST(CommandsOnThePickedThing, PictureEditsBetweenKeysAreRefusedAndChangeNothing)
{
    for (const char* id : {"add_images", "convert_selection_to_image"}) {
        SCOPED_TRACE(id);
        PickWindow w;
        Picked p;
        makeScene(w, Scene::Pictures, p);
        if (::testing::Test::HasFatalFailure())
            return;
        // Picked on its key, the picture stays picked while the playhead moves on.
        pick(w, Pick::PictureRoot, p);
        if (::testing::Test::HasFatalFailure())
            return;
        Layer& layer = w.d.layers[std::size_t(w.d.activeLayer)];
        layer.frames[12] = layer.frames.at(0);
        w.d.setPlayheadAt(6, true, false);
        ASSERT_TRUE(w.d.onTweenFrame);
        ASSERT_EQ(w.d.selectedFigures, std::vector<int>{p.figure});
        const QByteArray before = document();
        const std::size_t history = Undo::instance().undos().size();
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        messages.fileListAnswers.push_back(
            {writeHalvesPicture(QStringLiteral("added.png"), Qt::yellow, Qt::black)});

        w.run(id);

        ASSERT_EQ(messages.shown.size(), 1u) << "no file dialog, only the refusal";
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Can't Edit on a Tween Frame"));
        EXPECT_EQ(document(), before);
        EXPECT_EQ(Undo::instance().undos().size(), history);
    }
}

// On a locked layer both picture edits are refused with the lock named, before any file is asked
// for, and the drawing stays as it was.
TEST(CommandsOnThePickedThing, PictureEditsOnALockedLayerAreRefusedAndChangeNothing)
{
    for (const char* id : {"add_images", "convert_selection_to_image"}) {
        SCOPED_TRACE(id);
        PickWindow w;
        Picked p;
        makeScene(w, Scene::Pictures, p);
        if (::testing::Test::HasFatalFailure())
            return;
        pick(w, Pick::PictureRoot, p);
        if (::testing::Test::HasFatalFailure())
            return;
        w.d.layers[std::size_t(w.d.activeLayer)].locked = true;
        ASSERT_EQ(w.d.selectedFigures, std::vector<int>{p.figure});
        const QByteArray before = document();
        const std::size_t history = Undo::instance().undos().size();
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        messages.fileListAnswers.push_back(
            {writeHalvesPicture(QStringLiteral("added.png"), Qt::yellow, Qt::black)});
        QSignalSpy status(&w.d, &Director::transientStatusMessage);

        w.run(id);

        EXPECT_TRUE(messages.shown.empty()) << "no file dialog";
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last().at(0).toString(), QStringLiteral("This layer is locked."));
        EXPECT_EQ(document(), before);
        EXPECT_EQ(Undo::instance().undos().size(), history);
    }
}

// ---- what the canvas menu offers for a figure picked whole ---------------------------------

// A press held on the picture figure with the move tool, and one of the picture or segment edits
// triggered before the release: it would change the key the drag is editing under the drag's
// open record, whose release writes the key back as pressed (or the one step holds both). Each
// waits: after the release the pictures, figures and segments are as they were, the drag is the
// one new step, and one Undo gives the document back as it was before the press.
TEST(CommandsOnThePickedThing, PictureAndSegmentEditsWaitWhileThePictureIsDraggedOnTheCanvas)
{
    enum class Grip {
        Root, // the root dot: the figure moves, picked whole
        Tip,  // the far end of its one segment: the segment turns, and is picked
    };
    struct Row
    {
        const char* id;
        Grip grip;
    };
    const Row rows[] = {
        {"remove_images", Grip::Root},
        {"remove_image_background", Grip::Root},
        {"convert_selection_to_image", Grip::Root},
        {"split_segment", Grip::Tip},
        {"make_rubber_limb", Grip::Tip},
        {"change_segment_type", Grip::Tip},
        {"change_curve_type", Grip::Tip},
    };
    // A row that stops early stops only itself.
    const auto check = [](const Row& row) {
        PickWindow w;
        Picked p;
        makeScene(w, Scene::Pictures, p);
        // The scene's own checks have said what went wrong; a failure of an earlier row is no
        // reason to stop here.
        if (p.pictureIds.size() != 2u)
            return;
        w.clickEmpty();
        w.d.askRubberLimbSegmentCount = [](double& count) {
            count = 3.0;
            return true;
        };
        const Segment* segment = pickedSegment(p);
        ASSERT_NE(segment, nullptr);
        const int segmentId = segment->id;
        const int typeBefore = segment->type;
        const bool bendyBefore = segment->bendy;
        const QPointF grip =
            row.grip == Grip::Root ? figureOnKey(p.figure)->location : segment->renderItem.endPoint;
        const Image* shown = pictureShownBy(p);
        ASSERT_NE(shown, nullptr);
        const bool clearBefore = shown->ClearImage;
        const QByteArray before = document();
        const std::size_t steps = Undo::instance().undos().size();
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        messages.yesNoAnswers = {true};

        QTest::mousePress(w.viewer, Qt::LeftButton, Qt::NoModifier, w.at(grip));
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(w.viewer, w.at(grip + QPointF(6.0 * step, 4.0 * step)));
        ASSERT_TRUE(w.d.canvasPressInProgress());
        ASSERT_EQ(w.d.selectedFigures, std::vector<int>{p.figure});
        ASSERT_EQ(w.d.selectedSegment, row.grip == Grip::Root ? -1 : segmentId);
        w.run(row.id);
        for (int step = 5; step <= 8; ++step)
            QTest::mouseMove(w.viewer, w.at(grip + QPointF(6.0 * step, 4.0 * step)));
        QTest::mouseRelease(w.viewer, Qt::LeftButton, Qt::NoModifier,
                            w.at(grip + QPointF(48.0, 32.0)));
        QCoreApplication::processEvents();

        const Frame* key = w.d.currentKeyframeFrame();
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->figures.size(), 1u);
        const Figure* picture = figureOnKey(p.figure);
        ASSERT_NE(picture, nullptr) << "the picture figure was replaced";
        ASSERT_EQ(picture->segments.size(), 1u);
        EXPECT_EQ(std::as_const(picture->segments).front().type, typeBefore);
        EXPECT_EQ(std::as_const(picture->segments).front().bendy, bendyBefore);
        const int group = w.d.getImageGroupPosition(p.pictureGroup);
        ASSERT_GE(group, 0);
        EXPECT_EQ(w.d.imageGroups[std::size_t(group)].ImageIds, p.pictureIds);
        shown = pictureShownBy(p);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->ClearImage, clearBefore);
        EXPECT_NE(document(), before) << "the drag did not land";
        EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
        w.run("undo");
        EXPECT_EQ(document(), before);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        check(row);
    }
}

// A content layer added with the layer bar's button; it becomes the active one.
void addContentLayer(PickWindow& w)
{
    QToolButton* add = nullptr;
    for (QToolButton* button : w.window.findChildren<QToolButton*>())
        if (button->toolTip() == QLatin1String("Add Content Layer") && button->isVisible())
            add = button;
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Every command of the window that changes the document, or the key, selection or playhead a
// press on the canvas is editing, waits while that press is held:
// triggered during the drag it does nothing, so the document after the release is the one the
// same drag gives with no command at all, and the drag is its one step. The scene: the picture
// figure on the middle one of three keys, green markers on all three, the drag made with the move
// tool at the figure's root dot (picked whole) or at its segment's tip (the segment picked).
// Nothing is asked or opened during the press. Looking commands (a zoom, a tool key) still run
// during the press.
TEST(CommandsOnThePickedThing, EditingCommandsWaitWhileAFigureIsDraggedOnTheCanvas)
{
    enum class Grip { Root, Tip };
    struct Outcome
    {
        QByteArray document;
        std::size_t steps = 0;
        int playhead = 0;
        int currentFrame = 0;
        std::vector<int> selectedFrames;
        std::vector<int> selectedFigures;
        bool livePhysics = false;
        bool liveDynamics = false;
        std::size_t shownDuringPress = 0;
        int windowsOpenedDuringPress = 0;
        QByteArray beforePress;
        QByteArray afterUndo;
    };
    // In one window (figure ids go on counting from window to window): the scene, then the drag
    // with nothing run during it, undone, then the same drag with `during` run while it is held.
    // `plain` and `out` are what each drag leaves.
    const auto dragTwice = [](Grip grip, int layersFirst,
                              const std::function<void(PickWindow&)>& during, Outcome& plain,
                              Outcome& out) {
        PickWindow w;
        // The figure then stands on the last of the layers, with the others to move it to.
        for (int added = 0; added < layersFirst; ++added)
            addContentLayer(w);
        Picked p;
        makeScene(w, Scene::Pictures, p);
        if (p.pictureIds.size() != 2u)
            return;
        w.d.askSceneResolution = [](int& width, int& height) {
            width = 800;
            height = 600;
            return true;
        };
        // Off the top and bottom of the steps, so that every step changes something: a figure
        // a little transparent, a little larger, with square caps.
        w.click(p.root);
        ASSERT_EQ(w.d.selectedFigures, std::vector<int>{p.figure});
        for (const char* id :
             {"lower_alpha", "lower_fill_alpha", "scale_up", "change_all_cap_types1"})
            w.run(id);
        // Three keys, a marker on each, the middle one current.
        w.run("new_frame");
        w.run("new_frame");
        w.run("first_frame");
        w.run("toggle_marker");
        w.run("next_frame");
        w.run("toggle_marker");
        w.run("next_frame");
        w.run("toggle_marker");
        w.run("prev_frame");
        w.clickEmpty();
        const Figure* figure = figureOnKey(p.figure);
        ASSERT_NE(figure, nullptr);
        ASSERT_EQ(figure->segments.size(), 1u);
        const QPointF at = grip == Grip::Root
                               ? figure->location
                               : std::as_const(figure->segments).front().renderItem.endPoint;
        const auto drag = [&](const std::function<void(PickWindow&)>& held, Outcome& out) {
            out.beforePress = document();
            RecordingUserMessages& messages = vktest::userMessages();
            messages.clear();

            QTest::mousePress(w.viewer, Qt::LeftButton, Qt::NoModifier, w.at(at));
            for (int step = 1; step <= 4; ++step)
                QTest::mouseMove(w.viewer, w.at(at + QPointF(6.0 * step, 4.0 * step)));
            ASSERT_TRUE(w.d.canvasPressInProgress());
            ASSERT_EQ(w.d.selectedFigures, std::vector<int>{p.figure});
            // A window a command opens runs its own loop: it is counted and closed there, so
            // that the drag goes on.
            QTimer closer;
            closer.setInterval(10);
            QObject::connect(&closer, &QTimer::timeout, [&out] {
                if (QWidget* open = QApplication::activeModalWidget()) {
                    ++out.windowsOpenedDuringPress;
                    open->close();
                }
            });
            closer.start();
            held(w);
            QCoreApplication::processEvents();
            closer.stop();
            out.shownDuringPress = messages.shown.size();
            for (int step = 5; step <= 8; ++step)
                QTest::mouseMove(w.viewer, w.at(at + QPointF(6.0 * step, 4.0 * step)));
            QTest::mouseRelease(w.viewer, Qt::LeftButton, Qt::NoModifier,
                                w.at(at + QPointF(48.0, 32.0)));
            QCoreApplication::processEvents();

            out.document = document();
            out.steps = Undo::instance().undos().size();
            out.playhead = w.d.playhead;
            out.currentFrame = w.d.currentFrame;
            out.selectedFrames = w.d.selectedFrames;
            out.selectedFigures = w.d.selectedFigures;
            out.livePhysics = w.d.livePhysicsEnabled;
            out.liveDynamics = w.d.liveDynamicsActive;
            w.run("undo");
            out.afterUndo = document();
        };
        drag([](PickWindow&) {}, plain);
        // Back where the first drag started: the picked figure and the middle key.
        w.clickEmpty();
        ASSERT_EQ(w.d.currentFrame, plain.currentFrame);
        drag(during, out);
    };

    struct Row
    {
        const char* id;
        Grip grip;
        int layersFirst = 0;
    };
    // The commands that had no wait of their own; each changes this scene when run.
    const Row rows[] = {
        {"select_all_frames", Grip::Root},
        {"select_frames_to_end", Grip::Root},
        {"select_frames_to_beginning", Grip::Root},
        {"add_selection_backward", Grip::Root},
        {"add_selection_forward", Grip::Root},
        {"toggle_marker", Grip::Root},
        {"next_marker_color", Grip::Root},
        {"red_marker", Grip::Root},
        {"blue_marker", Grip::Root},
        {"yellow_marker", Grip::Root},
        {"cyan_marker", Grip::Root},
        {"magenta_marker", Grip::Root},
        {"gray_marker", Grip::Root},
        {"white_marker", Grip::Root},
        {"black_marker", Grip::Root},
        {"clear_all_markers", Grip::Root},
        {"next_marker", Grip::Root},
        {"previous_marker", Grip::Root},
        {"physics_start_marker", Grip::Root},
        {"physics_end_marker", Grip::Root},
        {"set_camera_frame", Grip::Root},
        {"scene_resolution", Grip::Root},
        {"toggle_live_physics", Grip::Root},
        {"toggle_live_dynamics", Grip::Root},
        {"import_scene", Grip::Root},
        {"import_images", Grip::Root},
        {"import_image_sequence", Grip::Root},
        {"add_images", Grip::Root},
        {"clear_images", Grip::Root},
        {"scale_image_to_canvas", Grip::Root},
        {"rotate_image_cw", Grip::Root},
        {"rotate_image_ccw", Grip::Root},
        {"next_image", Grip::Root},
        {"previous_image", Grip::Root},
        {"change_all_cap_types0", Grip::Root},
        {"change_all_cap_types2", Grip::Root},
        {"toggle_fill", Grip::Root},
        {"toggle_static", Grip::Tip},
        {"toggle_anchor", Grip::Tip},
        {"reset_scale", Grip::Root},
        {"scale_down", Grip::Root},
        {"scale_up", Grip::Root},
        {"raise_fill_alpha", Grip::Root},
        {"lower_fill_alpha", Grip::Root},
        {"raise_alpha", Grip::Root},
        {"lower_alpha", Grip::Root},
        {"move_to_layer1", Grip::Root, 2},
        {"move_to_layer2", Grip::Root, 2},
        {"select_all", Grip::Tip},
        {"frame_to_background", Grip::Root},
        {"save_library", Grip::Root},
        {"recover", Grip::Root},
        {"import_video", Grip::Root},
        {"make_mouth_shapes", Grip::Tip},
        {"lip_sync", Grip::Tip},
        {"character_add_figure_clips", Grip::Root},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Outcome expected;
        Outcome got;
        dragTwice(
            row.grip, row.layersFirst, [&row](PickWindow& w) { w.run(row.id); }, expected, got);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_NE(expected.document, expected.beforePress) << "the drag did not land";
        ASSERT_EQ(expected.afterUndo, expected.beforePress);
        EXPECT_EQ(got.shownDuringPress, 0u) << "it asked or said something during the press";
        EXPECT_EQ(got.windowsOpenedDuringPress, 0) << "it opened a window during the press";
        EXPECT_EQ(got.document, expected.document);
        EXPECT_EQ(got.steps, expected.steps);
        EXPECT_EQ(got.playhead, expected.playhead);
        EXPECT_EQ(got.currentFrame, expected.currentFrame);
        EXPECT_EQ(got.selectedFrames, expected.selectedFrames);
        EXPECT_EQ(got.selectedFigures, expected.selectedFigures);
        EXPECT_EQ(got.livePhysics, expected.livePhysics);
        EXPECT_EQ(got.liveDynamics, expected.liveDynamics);
        EXPECT_EQ(got.afterUndo, got.beforePress) << "one Undo does not take the drag back";
    }

    // Looking commands run during the press, and the drag still lands as one step.
    {
        Outcome plain;
        Outcome got;
        double zoomBefore = 0.0;
        double zoomDuring = 0.0;
        int toolDuring = -1;
        dragTwice(
            Grip::Root, 0,
            [&](PickWindow& w) {
                zoomBefore = w.viewer->zoom;
                w.run("zoom_in");
                zoomDuring = w.viewer->zoom;
                w.key(QKeySequence(QStringLiteral("L")));
                toolDuring = w.d.currentTool;
            },
            plain, got);
        EXPECT_GT(zoomDuring, zoomBefore) << "Zoom In did not run during the press";
        EXPECT_EQ(toolDuring, 2) << "the Line tool's key did not choose it during the press";
        EXPECT_EQ(got.steps, plain.steps);
        EXPECT_EQ(got.afterUndo, got.beforePress);
    }
}

struct MenuOfferRow
{
    const char* name;
    Scene scene;
    Pick pick;
    std::vector<const char*> offered;
    std::vector<const char*> withheld; // entries that would find no segment to act on
};

TEST(CommandsOnThePickedThing, TheMenuOfAFigurePickedWholeOffersOnlyWhatActsOnIt)
{
    const MenuOfferRow rows[] = {
        {"a clip picked by its picture",
         Scene::DrawnClip,
         Pick::ClipPicture,
         {"create_mouth", "create_eyes", "make_mouth_shapes", "make_unique_clip", "flip_h",
          "delete"},
         {"change_segment_type", "change_curve_type", "split_segment", "make_rubber_limb",
          "flip_seg_h", "mirror_branch", "duplicate_segment", "duplicate_branch",
          "dup_and_mirror_branch", "link_tips", "unlink_tips", "lip_sync", "replace_with_clip",
          "add_images"}},
        {"a picture picked at its root",
         Scene::Pictures,
         Pick::PictureRoot,
         {"next_image", "previous_image", "add_images", "clear_images", "remove_images",
          "rotate_image_cw", "rotate_image_ccw", "scale_image_to_canvas", "remove_image_background",
          "delete"},
         {"change_curve_type", "make_rubber_limb", "split_segment", "link_tips", "lip_sync",
          "create_mouth", "replace_with_clip"}},
    };
    for (const MenuOfferRow& row : rows) {
        SCOPED_TRACE(row.name);
        PickWindow w;
        Picked p;
        makeScene(w, row.scene, p);
        if (::testing::Test::HasFatalFailure())
            return;
        pick(w, row.pick, p);
        if (::testing::Test::HasFatalFailure())
            return;
        const QStringList offered = w.menuOffers(p.root);
        ASSERT_EQ(w.d.selectedSegment, -1) << "the right-click picked a segment";
        ASSERT_FALSE(offered.isEmpty()) << "no canvas menu";
        for (const char* id : row.offered)
            EXPECT_TRUE(offered.contains(QLatin1String(id))) << id << " is not offered";
        for (const char* id : row.withheld)
            EXPECT_FALSE(offered.contains(QLatin1String(id))) << id << " is offered";
    }
}

// ---- commands with nothing to work on say what is missing ----------------------------------

struct MissingRow
{
    const char* id;
    std::function<void(PickWindow&)> setUp;
    const char* message;
};

TEST(CommandsOnThePickedThing, SayWhatIsMissingAndChangeNothing)
{
    const auto copiedFigure = [](PickWindow& w) {
        w.run("new_vrel");
        ASSERT_EQ(w.d.selectedFigures.size(), 1u);
        w.run("copy");
        ASSERT_EQ(Clipboard::instance().contentKind, int(Clipboard::Figures));
    };
    const auto freshScene = [](PickWindow&) {};
    const char* figuresNotFrames =
        "The clipboard holds figures, not frames: use Paste to add them.";
    const MissingRow rows[] = {
        {"paste_after", copiedFigure, figuresNotFrames},
        {"paste_insert", copiedFigure, figuresNotFrames},
        {"frame_range_movie_clip", freshScene,
         "There is nothing to make a clip of: the selected frames hold no figures."},
        {"all_frame_movie_clip", freshScene,
         "There is nothing to make a clip of: no frame holds a figure."},
    };
    for (const MissingRow& row : rows) {
        SCOPED_TRACE(row.id);
        PickWindow w;
        row.setUp(w);
        if (::testing::Test::HasFatalFailure())
            return;
        const QByteArray before = document();
        const std::size_t history = Undo::instance().undos().size();
        vktest::userMessages().clear();
        w.run(row.id);
        EXPECT_EQ(vktest::userMessages().texts(),
                  std::vector<QString>{QString::fromUtf8(row.message)});
        EXPECT_EQ(document(), before);
        EXPECT_EQ(Undo::instance().undos().size(), history);
    }
}

// ---- the layer switches and Esc as the window shows them -----------------------------------

struct LayerStep
{
    const char* name;
    std::function<void(PickWindow&)> step;
    std::array<bool, 3> enabled;
    std::array<bool, 3> checked;
    int activeLayer;
    const char* message = nullptr;
};

TEST(LayerSwitches, FollowTheLayersThatExistAndTheActiveOne)
{
    PickWindow w;
    const auto press = [](const char* keys) {
        return [keys](PickWindow& w) { w.key(QKeySequence(QString::fromLatin1(keys))); };
    };
    const auto addLayer = [](PickWindow& w) { addContentLayer(w); };
    const LayerStep steps[] = {
        {"a new scene", [](PickWindow&) {}, {true, false, false}, {true, false, false}, 0},
        {"F1 on the active layer keeps its check",
         press("F1"),
         {true, false, false},
         {true, false, false},
         0},
        {"F2 with no second layer does nothing",
         press("F2"),
         {true, false, false},
         {true, false, false},
         0},
        {"a second layer added becomes active",
         addLayer,
         {true, true, false},
         {false, true, false},
         1},
        {"F1 moves the check to the first layer",
         press("F1"),
         {true, true, false},
         {true, false, false},
         0},
        {"F2 moves it back", press("F2"), {true, true, false}, {false, true, false}, 1},
        {"F2 again keeps it", press("F2"), {true, true, false}, {false, true, false}, 1},
        {"F1 to a hidden first layer is refused and the check stays",
         [](PickWindow& w) {
             w.d.toggleLayer(0);
             w.key(QKeySequence(QStringLiteral("F1")));
         },
         {true, true, false},
         {false, true, false},
         1,
         "This layer is hidden. \nPress and hold to show the layer."},
        {"New gives one layer again",
         [](PickWindow& w) {
             vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
             QTimer accepter;
             QObject::connect(&accepter, &QTimer::timeout, [] {
                 if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                     dialog->accept();
             });
             accepter.start(10);
             w.run("new");
             // The question about the unsaved scene was answered; it is not what is checked.
             vktest::userMessages().clear();
         },
         {true, false, false},
         {true, false, false},
         0},
    };
    for (const LayerStep& s : steps) {
        SCOPED_TRACE(s.name);
        vktest::userMessages().clear();
        s.step(w);
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(w.d.activeLayer, s.activeLayer);
        for (int i = 0; i < 3; ++i) {
            QAction* layerSwitch = command(i == 0 ? "layer0" : i == 1 ? "layer1" : "layer2");
            ASSERT_NE(layerSwitch, nullptr);
            EXPECT_EQ(layerSwitch->isEnabled(), s.enabled[std::size_t(i)]) << "layer " << i;
            EXPECT_EQ(layerSwitch->isChecked(), s.checked[std::size_t(i)]) << "layer " << i;
        }
        std::vector<QString> expected;
        if (s.message)
            expected.push_back(QString::fromUtf8(s.message));
        EXPECT_EQ(vktest::userMessages().texts(), expected);
    }
}

TEST(LayerSwitches, EscCancelsWithoutACheckToFlip)
{
    PickWindow w;
    QAction* cancel = command("cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->isCheckable());
    QSignalSpy triggered(cancel, &QAction::triggered);
    for (int press = 1; press <= 2; ++press) {
        w.key(QKeySequence(Qt::Key_Escape));
        EXPECT_EQ(triggered.count(), press);
        EXPECT_FALSE(cancel->isChecked());
    }
}

} // namespace cmdpick
