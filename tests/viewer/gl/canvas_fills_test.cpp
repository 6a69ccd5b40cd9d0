// The surround and the scene's background filled with clears must leave exactly the pixels the
// two fillRects leave, on a multisampled target like the canvas's.
#include "viewer/canvas_fills.h"

#include "multisampled_target_fixture.h"

#include <QBrush>
#include <QLinearGradient>
#include <QTransform>

class CanvasFills : public MultisampledTarget
{
protected:
    // A target of leftover magenta, then `fill`.
    QImage paint(const std::function<void(QPainter&)>& fill)
    {
        return MultisampledTarget::paint(QColor(255, 0, 255), fill);
    }

    const QRect area{0, 0, 400, 300};
    const QColor surround{35, 35, 35};
};

TEST_F(CanvasFills, TheSurroundAndBackgroundLeaveThePixelsOfTwoFills)
{
    QLinearGradient gradient(0.0, 0.0, 100.0, 0.0);
    gradient.setColorAt(0.0, Qt::yellow);
    gradient.setColorAt(1.0, Qt::blue);
    const QRect clip(30, 30, 200, 100);
    const struct
    {
        const char* name;
        QRect scene;
        QTransform transform;
        QBrush background;
        const QRect* clip;
    } cases[] = {
        // A 400 x 300 scene fitted at 0.93 with fractional edges on every side.
        {"fitted scene", QRect(-200, -150, 400, 300),
         QTransform::fromTranslate(200.3, 150.6).scale(0.93, 0.93), QBrush(QColor(20, 160, 60)),
         nullptr},
        {"zoomed in past the target", QRect(-200, -150, 400, 300),
         QTransform::fromTranslate(180.0, 140.0).scale(2.6, 2.6), QBrush(Qt::white), nullptr},
        {"scene off to one side", QRect(-200, -150, 400, 300),
         QTransform::fromTranslate(420.5, 80.25).scale(0.7, 0.55), QBrush(Qt::white), nullptr},
        // Filled as they are: a gradient, a translucent colour, a clip, a turned transform.
        {"gradient", QRect(-200, -150, 400, 300),
         QTransform::fromTranslate(200.3, 150.6).scale(0.6, 0.6), QBrush(gradient), nullptr},
        {"translucent", QRect(-200, -150, 400, 300),
         QTransform::fromTranslate(200.3, 150.6).scale(0.6, 0.6), QBrush(QColor(0, 0, 255, 100)),
         nullptr},
        {"clipped", QRect(-200, -150, 400, 300),
         QTransform::fromTranslate(200.3, 150.6).scale(0.6, 0.6), QBrush(Qt::white), &clip},
        {"turned", QRect(-200, -150, 400, 300),
         QTransform::fromTranslate(200.0, 150.0).rotate(10.0).scale(0.6, 0.6), QBrush(Qt::white),
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage plain = paint([&](QPainter& p) {
            p.fillRect(area, surround);
            if (c.clip)
                p.setClipRect(*c.clip);
            p.setWorldTransform(c.transform);
            p.fillRect(c.scene, c.background);
        });
        const QImage cleared = paint([&](QPainter& p) {
            fillWholeDevice(p, area, surround);
            if (c.clip)
                p.setClipRect(*c.clip);
            p.setWorldTransform(c.transform);
            fillSceneOverSurround(p, area, c.scene, c.background, surround);
        });
        // The scene shows, and no pixel differs.
        EXPECT_GT(differingPixels(plain, paint([&](QPainter& p) { p.fillRect(area, surround); })),
                  0);
        EXPECT_EQ(differingPixels(plain, cleared), 0);
    }
}

TEST_F(CanvasFills, OnlyAWholeUnclippedDeviceIsCleared)
{
    const QImage image = paint([&](QPainter& p) {
        EXPECT_TRUE(canClearWholeDevice(p, area));
        EXPECT_FALSE(canClearWholeDevice(p, QRect(0, 0, 200, 300)));
        p.setClipRect(QRect(10, 10, 50, 50));
        EXPECT_FALSE(canClearWholeDevice(p, area));
        // The fill keeps to the clip, as fillRect does.
        fillWholeDevice(p, area, surround);
    });
    EXPECT_EQ(image.pixelColor(30, 30), surround);
    EXPECT_EQ(image.pixelColor(100, 100), QColor(255, 0, 255));
}
