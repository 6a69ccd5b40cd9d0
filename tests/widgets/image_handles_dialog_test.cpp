#include "widgets/image_handles_dialog.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>

namespace {

void sendHandleMouse(QWidget* target, QEvent::Type type, QPointF local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QPixmap pictureOfSize(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::green);
    return picture;
}

} // namespace

TEST(ImageHandlesDialog, SizeFollowsThePicture)
{
    const struct
    {
        QSize picture;
        QSize dialog;
    } cases[] = {
        {QSize(100, 50), QSize(720, 420)},   // enlarged to 700 x 350
        {QSize(2000, 500), QSize(720, 310)}, // 700 x 175, heightened to 240
        {QSize(0, 0), QSize(686, 570)},      // null: 320 x 240 fitted into 700 x 500 is 666 x 500
    };
    for (const auto& c : cases) {
        const QPixmap picture =
            c.picture.isEmpty() ? QPixmap() : pictureOfSize(c.picture.width(), c.picture.height());
        ImageHandlesDialog dialog(picture, QPointF(0.5, 0), QPointF(0.5, 1));
        EXPECT_EQ(dialog.windowTitle(), "Adjust Handles");
        EXPECT_EQ(dialog.size(), c.dialog) << c.picture.width() << "x" << c.picture.height();
    }
}

TEST(ImageHandlesDialog, VerticalAndHorizontalPlaceBothHandles)
{
    ImageHandlesDialog dialog(pictureOfSize(100, 50), QPointF(0.2, 0.3), QPointF(0.7, 0.9));
    EXPECT_EQ(dialog.getStartHandle(), QPointF(0.2, 0.3));
    QPushButton* vertical = nullptr;
    QPushButton* horizontal = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == "Vertical")
            vertical = button;
        if (button->text() == "Horizontal")
            horizontal = button;
    }
    ASSERT_TRUE(vertical && horizontal);
    horizontal->click();
    EXPECT_EQ(dialog.getStartHandle(), QPointF(0, 0.5));
    EXPECT_EQ(dialog.getEndHandle(), QPointF(1, 0.5));
    vertical->click();
    EXPECT_EQ(dialog.getStartHandle(), QPointF(0.5, 0));
    EXPECT_EQ(dialog.getEndHandle(), QPointF(0.5, 1));
}

// A 200 x 110 picture in a 420 x 240 editor fills the 400 x 220 inside the margin exactly.
class ImageHandleEditorTest : public ::testing::Test
{
protected:
    ImageHandleEditorWidget editor{pictureOfSize(200, 110), QPointF(0.5, 0.5), QPointF(0.5, 1)};

    void SetUp() override { editor.resize(420, 240); }
};

TEST_F(ImageHandleEditorTest, MappingBetweenHandlesAndWidget)
{
    EXPECT_EQ(editor.getImageRect(), QRectF(10, 10, 400, 220));
    EXPECT_EQ(editor.handleToWidget(QPointF(0.25, 0.5)), QPointF(110, 120));
    EXPECT_EQ(editor.widgetToHandle(QPointF(110, 120)), QPointF(0.25, 0.5));
    // Outside the picture: on its edge.
    EXPECT_EQ(editor.widgetToHandle(QPointF(-50, 500)), QPointF(0, 1));

    // Wider editor: the picture is centred, with grey on both sides.
    editor.resize(620, 240);
    EXPECT_EQ(editor.getImageRect(), QRectF(110, 10, 400, 220));

    ImageHandleEditorWidget blank(QPixmap(), QPointF(0.5, 0), QPointF(0.5, 1));
    blank.resize(340, 260);
    EXPECT_EQ(blank.getImageRect(), QRectF(10, 10, 320, 240));
}

// With no picture the editor still shows both handles, over its grey, and no outline: the
// 320 x 240 stand-in inside the 10 px margin is not drawn.
TEST(ImageHandleEditor, ABlankEditorPaintsItsHandlesAndNoOutline)
{
    ImageHandleEditorWidget blank(QPixmap(), QPointF(0.5, 0), QPointF(0.5, 1));
    blank.resize(340, 260);
    const QImage shot = blank.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(340, 260));
    const QColor grey(45, 45, 45);
    // The start handle is centred on (170, 10), the end one on (170, 250); a point 3 px inside
    // each is filled with its colour.
    EXPECT_EQ(shot.pixelColor(170, 13), QColor(255, 127, 0));
    EXPECT_EQ(shot.pixelColor(170, 247), QColor(210, 0, 0));
    // The stand-in rectangle's edges, away from the handles, stay grey.
    for (const QPoint at : {QPoint(10, 130), QPoint(330, 130), QPoint(60, 10), QPoint(60, 250)})
        EXPECT_EQ(shot.pixelColor(at), grey) << at.x() << "," << at.y();
}

TEST_F(ImageHandleEditorTest, PickReachIsSixteenPixels)
{
    // The start handle sits at (210, 120).
    sendHandleMouse(&editor, QEvent::MouseButtonPress, QPointF(226, 120), Qt::LeftButton);
    EXPECT_EQ(editor.draggedHandle(), 1);
    sendHandleMouse(&editor, QEvent::MouseButtonRelease, QPointF(226, 120), Qt::NoButton);
    EXPECT_EQ(editor.draggedHandle(), 0);
    sendHandleMouse(&editor, QEvent::MouseButtonPress, QPointF(227, 120), Qt::LeftButton);
    EXPECT_EQ(editor.draggedHandle(), 0);

    // Both handles in one place: the start handle wins.
    editor.setHandles(QPointF(0.5, 0.5), QPointF(0.5, 0.5));
    sendHandleMouse(&editor, QEvent::MouseButtonPress, QPointF(210, 120), Qt::LeftButton);
    EXPECT_EQ(editor.draggedHandle(), 1);
}

TEST_F(ImageHandleEditorTest, DraggingStopsAtThePictureEdge)
{
    // The end handle sits at (210, 230).
    sendHandleMouse(&editor, QEvent::MouseButtonPress, QPointF(210, 225), Qt::LeftButton);
    ASSERT_EQ(editor.draggedHandle(), 2);
    sendHandleMouse(&editor, QEvent::MouseMove, QPointF(500, 300), Qt::LeftButton);
    EXPECT_EQ(editor.endHandle(), QPointF(1, 1));
    sendHandleMouse(&editor, QEvent::MouseMove, QPointF(60, 65), Qt::LeftButton);
    EXPECT_EQ(editor.endHandle(), QPointF(0.125, 0.25));
    sendHandleMouse(&editor, QEvent::MouseButtonRelease, QPointF(60, 65), Qt::NoButton);
    sendHandleMouse(&editor, QEvent::MouseMove, QPointF(300, 100), Qt::NoButton);
    EXPECT_EQ(editor.endHandle(), QPointF(0.125, 0.25));
    EXPECT_EQ(editor.startHandle(), QPointF(0.5, 0.5));
}
