#pragma once

// What the window tests of bound pictures, clips and rigs read off the canvas: where a colour
// lies on a grab, where a scene point lies on the canvas widget, and the document a project file
// holds; the picture and figure the Bone tool's window tests bind; and the canvas menu and the
// save-and-open round trip those tests drive.
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/skin_rig_scene.h"
#include "model/figure.h"
#include "model/image.h"
#include "model/image_group.h"
#include "project/project_container.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace canvaswin {

// Where a grab shows pixels of one colour: the box round them and how many there are.
struct ColourExtent
{
    QRect box;
    int count = 0;
};

inline ColourExtent extentOf(const QImage& image, bool (*matches)(QColor))
{
    ColourExtent extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (matches(image.pixelColor(x, y))) {
                extent.box |= QRect(x, y, 1, 1);
                ++extent.count;
            }
    return extent;
}

// The red of the host's half and the blue of the child's half, also where an edge pixel is
// blended with the canvas; not the orange and light blue of the handles drawn over them.
inline bool isHostRed(QColor c)
{
    return c.red() > 150 && c.red() - c.green() > 60 && std::abs(c.green() - c.blue()) < 30;
}

inline bool isChildBlue(QColor c)
{
    return c.blue() > 150 && c.blue() - c.red() > 60 && std::abs(c.red() - c.green()) < 30;
}

// Maps scene points to the canvas widget from two probes of its own mapping (the view is not
// rotated).
struct CanvasMap
{
    QPointF origin;
    double unitsPerPixel = 1.0;
    explicit CanvasMap(const Viewer& viewer)
    {
        origin = viewer.eventScenePoint(QPointF(0, 0));
        unitsPerPixel = (viewer.eventScenePoint(QPointF(100, 0)).x() - origin.x()) / 100.0;
    }
    QPoint toWidget(const QPointF& scene) const
    {
        const QPointF p = (scene - origin) / unitsPerPixel;
        return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
    }
};

// The scene document a project file holds.
inline QByteArray savedDocument(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return decodeProjectSceneBytes(file, nullptr);
}

// The picture as image 7, the only image of group 0.
inline void putPicture(Director& d, const QPixmap& picture)
{
    Image image;
    image.ImageId = 7;
    image.pixmap = picture;
    d.images.push_back(image);
    ImageGroup group;
    group.GroupId = 0;
    group.ImageIds = {7};
    d.imageGroups.push_back(group);
}

// Figure 7 with host 1 showing image group 0, from (0, -100) down to (0, 100): a 200 x 400
// picture gets half a unit per pixel. `rigged` adds bone 2 from the host's tip up to (0, 0) and
// bone 3 on up to (0, -80), both bound where the figure has them.
inline Figure boneToolFigure(bool rigged = true)
{
    Figure figure;
    figure.id = 7;
    figure.location = QPointF(0, -100);
    Segment host = skinrig::segment(1, -1, {0, 200});
    host.imageGroupId = 0;
    if (rigged)
        host.skinBones = {skinrig::bone(2, {0.5, 1.0}, {0.5, 0.5}),
                          skinrig::bone(3, {0.5, 0.5}, {0.5, 0.1})};
    figure.addSegment(host);
    if (rigged) {
        figure.addSegment(skinrig::segment(2, 1, {0, -100}));
        figure.addSegment(skinrig::segment(3, 2, {0, -80}));
    }
    return figure;
}

// Right-clicks the scene point and chooses the entry of the canvas menu that opens; false where
// the menu offered no enabled entry of that text (the menu is closed either way).
inline bool chooseOnCanvasMenu(Viewer& viewer, const QPointF& scene, const QString& entry)
{
    bool chosen = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == entry && action->isEnabled()) {
                chosen = true;
                menu->close();
                action->trigger();
                return;
            }
        menu->close();
    });
    answerer.start(10);
    QTest::mouseClick(&viewer, Qt::RightButton, {}, viewer.canvasPointToWidget(scene).toPoint());
    QTest::qWait(100);
    QCoreApplication::processEvents();
    return chosen;
}

// Saves the scene with File > Save As as `stem`.vkproj in the test folder `subfolder`, then
// opens a copy of that file with File > Open, so that the window reads the file rather than
// finding it open. Call under ASSERT_NO_FATAL_FAILURE.
inline void saveThenOpenCopy(Director& d, const QString& subfolder, const QString& stem)
{
    QAction* saveAs = registeredCommand("save_as");
    QAction* open = registeredCommand("open");
    ASSERT_NE(saveAs, nullptr);
    ASSERT_NE(open, nullptr);
    const QString folder = vktest::testTempDir() + QLatin1Char('/') + subfolder;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString project = folder + QLatin1Char('/') + stem + QStringLiteral(".vkproj");
    QFile::remove(project);
    RecordingUserMessages& messages = vktest::userMessages();
    messages.fileAnswers = {project};
    saveAs->trigger();
    ASSERT_EQ(d.getFilePath(), project);
    const QString copy = folder + QLatin1Char('/') + stem + QStringLiteral("-copy.vkproj");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(project, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    messages.fileAnswers = {copy};
    open->trigger();
    ASSERT_EQ(d.getFilePath(), copy);
}

} // namespace canvaswin
