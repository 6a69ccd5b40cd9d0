// A locked layer refuses every edit, whichever way a person asks: the commands of the menus and
// keys, a drop on the canvas, a key dragged on the timeline and Move Selection to Layer. Each row
// locks the layer the way the timeline's lock does, asks for one edit and finds the layer as it
// was, with the reason in the status bar.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <functional>

// Named, not anonymous: the folder's tests build in unity batches.
namespace layerlock {

using cmdtest::command;

// The canvas's drop handler, as a drag over it would end.
struct CanvasDrop : Viewer
{
    static void drop(Viewer* canvas, QDropEvent* event)
    {
        (canvas->*(&CanvasDrop::dropEvent))(event);
    }
};

struct LockWindow
{
    MainWindow window;
    Director& d = Director::instance();

    LockWindow() : window((vktest::runSingletonResets(), vktest::installTestSeams(), nullptr))
    {
        window.resize(1400, 900);
        EXPECT_TRUE(cmdtest::showActive(window));
    }

    void run(const char* id)
    {
        QAction* action = command(id);
        ASSERT_NE(action, nullptr) << id;
        if (!action->isEnabled())
            return; // a greyed command changes nothing either
        action->trigger();
        QCoreApplication::processEvents();
    }

    // As the lock glyph of the timeline's row does: the lock set, the selection let go.
    void lock(int layer)
    {
        d.layers[std::size_t(layer)].locked = true;
        if (layer == d.activeLayer) {
            d.selectedFigures.clear();
            d.selectedSegments.clear();
            d.activeDrawingStrokeIndex = -1;
            d.clearStrokeTransform();
        }
    }
};

// What a layer holds, in words: its keys and, on each, the figures with their places and bones.
QString layerContent(const Layer& layer)
{
    QString text;
    for (const auto& [frame, key] : layer.frames) {
        text += QStringLiteral("key %1:").arg(frame);
        for (const Figure& figure : key.figures)
            text += QStringLiteral(" figure %1 at (%2, %3) with %4 bones;")
                        .arg(figure.id)
                        .arg(figure.location.x())
                        .arg(figure.location.y())
                        .arg(figure.segments.size());
        text += u'\n';
    }
    return text;
}

// The scene of every row: one layer whose first key holds a stick figure, a second key after it,
// and a figure on the program's clipboard to paste.
void twoKeysWithAFigure(LockWindow& w)
{
    w.run("new_vrel");
    w.run("select_all");
    w.run("copy");
    w.run("new_frame");
    w.run("first_frame");
    w.d.selectedFigures.clear();
}

void dropPicture(LockWindow& w)
{
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QMimeData data;
    data.setImageData(picture);
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    CanvasDrop::drop(w.window.viewerWidget(), &drop);
    QCoreApplication::processEvents();
}

struct LockRow
{
    const char* name;
    // What the person does once the layer is locked.
    std::function<void(LockWindow&)> edit;
};

void runCommand(LockWindow& w, const char* id)
{
    w.run(id);
}

TEST(LayerLock, ALockedLayerRefusesEveryEditAndSaysWhy)
{
    const auto command = [](const char* id) { return [id](LockWindow& w) { runCommand(w, id); }; };
    const LockRow rows[] = {
        {"Select All, then Delete",
         [](LockWindow& w) {
             w.run("select_all");
             EXPECT_TRUE(w.d.selectedFigures.empty()) << "nothing of a locked layer is picked";
             w.run("delete");
         }},
        {"Paste", command("paste")},
        {"Paste After", command("paste_after")},
        {"Paste Insert", command("paste_insert")},
        {"Cut of the key",
         [](LockWindow& w) {
             w.run("select_all_frames");
             w.run("cut");
         }},
        {"Delete of the selected keys",
         [](LockWindow& w) {
             w.run("select_all_frames");
             w.run("delete");
         }},
        {"Ripple Delete of the selected keys",
         [](LockWindow& w) {
             w.run("select_all_frames");
             w.run("ripple_delete");
         }},
        {"New Frame", command("new_frame")},
        {"Duplicate", command("duplicate")},
        {"Blank Frame", command("blank_frame")},
        {"Add Blank Frames",
         [](LockWindow& w) {
             w.d.askBlankFrameCount = [](int& quantity) {
                 quantity = 3;
                 return true;
             };
             w.run("add_blank_frames");
         }},
        {"New stick figure", command("new_vrel")},
        {"A picture dropped on the canvas", dropPicture},
        {"The key moves a timeline drag makes",
         [](LockWindow& w) {
             w.d.selectedFrames = {0};
             w.d.moveFramesToTotalFrame(0, 6);
             w.d.selectedFrames = {0};
             w.d.duplicateFramesToTotalFrame(8);
         }},
    };
    for (const LockRow& row : rows) {
        SCOPED_TRACE(row.name);
        LockWindow w;
        twoKeysWithAFigure(w);
        ASSERT_EQ(w.d.layers.size(), 1u);
        ASSERT_EQ(w.d.layers[0].frames.size(), 2u);
        ASSERT_FALSE(w.d.layers[0].frames.begin()->second.figures.empty());
        w.lock(0);
        const QString before = layerContent(w.d.layers[0]);
        QSignalSpy status(&w.d, &Director::transientStatusMessage);

        row.edit(w);

        EXPECT_EQ(layerContent(w.d.layers[0]), before);
        QStringList told;
        for (const QList<QVariant>& message : status)
            told << message.at(0).toString();
        EXPECT_TRUE(told.contains(QStringLiteral("This layer is locked.")))
            << told.join(u'|').toStdString();
    }
}

TEST(LayerLock, TheSameCommandsEditTheLayerOnceItIsUnlocked)
{
    // The control of the table above: unlocked, the scene of its rows takes the edits.
    LockWindow w;
    twoKeysWithAFigure(w);
    const QString before = layerContent(w.d.layers[0]);
    w.run("paste");
    EXPECT_NE(layerContent(w.d.layers[0]), before);
    const QString pasted = layerContent(w.d.layers[0]);
    dropPicture(w);
    const QString dropped = layerContent(w.d.layers[0]);
    EXPECT_NE(dropped, pasted);
    w.run("new_frame");
    EXPECT_NE(layerContent(w.d.layers[0]), dropped);
}

TEST(LayerLock, MoveSelectionToALockedLayerLeavesBothLayers)
{
    LockWindow w;
    w.run("new_vrel");
    w.d.addContentLayer();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.d.layers.size(), 2u);
    w.run("layer1");
    ASSERT_EQ(w.d.activeLayer, 1);
    w.run("new_vrel");
    w.run("select_all");
    ASSERT_FALSE(w.d.selectedFigures.empty());
    w.d.layers[0].locked = true;
    const QString first = layerContent(w.d.layers[0]);
    const QString second = layerContent(w.d.layers[1]);
    QSignalSpy status(&w.d, &Director::transientStatusMessage);

    w.run("move_to_layer1");

    EXPECT_EQ(layerContent(w.d.layers[0]), first);
    EXPECT_EQ(layerContent(w.d.layers[1]), second);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.back().at(0).toString(), QStringLiteral("This layer is locked."));
}

} // namespace layerlock
