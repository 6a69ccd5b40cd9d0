/*
 * Checks the window that asks where between two keyframes a tweened frame goes. The preview's size
 * comes from the scene size the viewer reports, and its pictures come from a callback that is
 * given the slider's position as a fraction. The tests replace both, so no real canvas is needed.
 * A viewer handed to the director is a local object and has to be taken away again before the test
 * ends.
 */
#include "panels/custom_tween_popup.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director/core/links.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>

namespace {

// The variable exists only so that the lambda runs during static initialisation, which registers
// the reset before the first test starts.
const bool g_tweenPopupResetRegistered = [] {
    vktest::addSingletonReset([] { Director::resetInstance(); });
    return true;
}();

// A canvas that only knows its scene size.
class TweenPreviewViewer : public ViewerLink
{
public:
    TweenPreviewViewer(int w, int h) : width(w), height(h) {}
    int sceneWidth() const override { return width; }
    int sceneHeight() const override { return height; }
    void setSceneSize(int w, int h) override
    {
        width = w;
        height = h;
    }
    void updateImageSize() override {}
    void invalidateOnions() override {}
    void clearOnionImages() override {}
    void syncViewerDrawingSessionButtons() override {}
    void repaintCanvas() override {}
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override {}
    void setRenderingThumbnail(bool) override {}
    void drawFrameOnImage(int, bool, bool, bool) override {}
    QImage sceneImage() const override { return QImage(); }

    int width;
    int height;
};

} // namespace

// The smaller of the two scale factors decides. 1920 by 1080 is limited by its width (560 / 1920)
// and gives 315 high; 1080 by 1920 is limited by its height, and its width of 202.5 becomes 202. A
// small scene is enlarged, so 100 by 100 fills the height of 360.
TEST(CustomTweenPopup, PreviewFitsTheSceneInto560By360)
{
    const struct
    {
        int width;
        int height;
        QSize preview;
    } cases[] = {
        {1920, 1080, QSize(560, 315)},
        {1080, 1920, QSize(202, 360)},
        {560, 360, QSize(560, 360)},
        {100, 100, QSize(360, 360)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomTweenPopup::previewSizeFor(c.width, c.height), c.preview)
            << c.width << "x" << c.height;
}

TEST(CustomTweenPopup, PreviewTakesTheSceneSizeFromTheCanvas)
{
    Director& director = Director::instance();
    TweenPreviewViewer viewer(1920, 1080);
    director.setViewer(&viewer);
    CustomTweenPopup popup(&director);
    EXPECT_EQ(popup.preview->size(), QSize(560, 315));
    director.setViewer(nullptr);
}

TEST(CustomTweenPopup, SliderDrivesThePreviewAndThePosition)
{
    std::vector<double> asked;
    auto source = [&asked](double t) {
        asked.push_back(t);
        if (t > 0.6)
            return QImage(); // no later keyframe: the preview keeps what it shows
        QImage image(160, 90, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    CustomTweenPopup popup(nullptr, nullptr, source);
    EXPECT_EQ(popup.windowTitle(), "Add Custom Tweened Frame");
    // Building the window already asks for one picture, at the middle position.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_DOUBLE_EQ(asked.front(), 0.5);
    EXPECT_FALSE(popup.preview->pixmap().isNull());
    EXPECT_EQ(popup.preview->pixmap().width(), popup.preview->width());

    // 80 lies past the 0.6 limit, so the source returns a null image. The position still moves on
    // while the earlier picture stays.
    popup.slider->setValue(80);
    EXPECT_DOUBLE_EQ(popup.position, 0.8);
    EXPECT_FALSE(popup.preview->pixmap().isNull());

    popup.slider->setValue(37);
    popup.insertPressed();
    EXPECT_EQ(popup.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(popup.position, 0.37);

    // Without a source the preview stays black and Insert still accepts.
    CustomTweenPopup blank(nullptr);
    EXPECT_TRUE(blank.preview->pixmap().isNull());
    blank.insertPressed();
    EXPECT_EQ(blank.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(blank.position, 0.5);
}
