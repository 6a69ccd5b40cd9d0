#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "model/image.h"
#include "model/image_group.h"

#include <QFile>

#include <set>

namespace {

// A linked sequence of `count` one-pixel PNG files: image id f + 1 at position f of group 1, shown
// by key f of layer 0 (one key per frame).
struct LinkedSequenceFixture : vktest::FrameEditFixture
{
    static constexpr int kCount = 100;

    LinkedSequenceFixture()
    {
        d.layers.clear();
        d.layers.emplace_back();
        d.images.clear();
        d.imageGroups.clear();
        d.residentLinkedImageIds.clear();
        d.playing = false;
        ImageGroup group;
        group.GroupId = 1;
        const QByteArray png = vktest::solidPng(Qt::red, 1, 1);
        for (int f = 0; f < kCount; ++f) {
            Image image;
            image.ImageId = f + 1;
            image.LinkedExternal = true;
            image.ImagePath = vktest::testTempDir() + QStringLiteral("/frame%1.png").arg(f);
            QFile file(image.ImagePath);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(png);
            d.images.push_back(image);
            group.ImageIds.push_back(f + 1);
            d.layers[0].frames[f].figures = {pictureAt(f + 1, 1, f)};
        }
        d.imageGroups.push_back(group);
    }

    static Figure pictureAt(int id, int group, int index)
    {
        Figure figure;
        figure.id = id;
        Segment segment;
        segment.id = 1;
        segment.imageGroupId = group;
        segment.imageIndex = index;
        figure.segments.push_back(segment);
        return figure;
    }

    // The frames whose pictures are decoded.
    std::set<int> decodedFrames() const
    {
        std::set<int> frames;
        for (const Image& image : d.images)
            if (!image.pixmap.isNull())
                frames.insert(image.ImageId - 1);
        return frames;
    }

    static std::set<int> range(int first, int last)
    {
        std::set<int> frames;
        for (int f = first; f <= last; ++f)
            frames.insert(f);
        return frames;
    }
    static std::set<int> unite(std::initializer_list<std::set<int>> parts)
    {
        std::set<int> all;
        for (const std::set<int>& part : parts)
            all.insert(part.begin(), part.end());
        return all;
    }

    void updateAt(int frame, bool stale)
    {
        d.playhead = frame;
        if (stale)
            d.invalidateLinkedImageWindow();
        d.manageLinkedImages();
    }
};

TEST_F(LinkedSequenceFixture, IdleWindowKeepsThePlayheadNeighboursAndTheSequenceEnds)
{
    updateAt(50, true);
    const std::set<int> expected = unite({range(45, 55), range(0, 9), range(90, 99)});
    EXPECT_EQ(decodedFrames(), expected);
    EXPECT_EQ(d.residentLinkedImageIds.size(), 31);

    // A step to 51 (not stale) loads 56 and lets 45 go: it is outside 46..56, the neighbours of
    // the picture shown at 51, and not at an end of the sequence.
    updateAt(51, false);
    EXPECT_EQ(decodedFrames(), unite({range(46, 56), range(0, 9), range(90, 99)}));
}

TEST_F(LinkedSequenceFixture, WhilePlayingOnlyTheFramesAheadStay)
{
    updateAt(50, true);
    d.playing = true;
    // Frame 20's picture decoded apart from the window, as a turn of a picture reads it: it is
    // no resident one.
    ASSERT_TRUE(d.loadLinkedImage(21));
    ASSERT_FALSE(d.residentLinkedImageIds.contains(21));
    // Not stale: only the resident pictures outside 50..55 go; frame 20's is not looked at.
    updateAt(50, false);
    EXPECT_EQ(decodedFrames(), unite({range(50, 55), {20}}));
    // A stale sweep goes over every linked picture.
    updateAt(50, true);
    EXPECT_EQ(decodedFrames(), range(50, 55));
    d.playing = false;
}

// A segment whose picture follows the frame (index -1) shows, at each frame of its key's span, the
// picture of the frame's offset in the key: those are the pictures held for the frame.
TEST_F(LinkedSequenceFixture, APictureThatFollowsTheFrameIsTheOneShownThere)
{
    d.layers[0].frames.clear();
    d.layers[0].frames[0].figures = {pictureAt(1, 1, -1)};
    d.layers[0].frames[kCount] = Frame(); // the span of key 0 ends at 99
    d.ensureLinkedImageResidentForFrame(37);
    EXPECT_EQ(decodedFrames(), std::set<int>{37});
    updateAt(50, true);
    EXPECT_EQ(decodedFrames(), unite({range(45, 55), range(0, 9), range(90, 99)}));
}

TEST_F(LinkedSequenceFixture, RenderingEveryFrameNeverHoldsMoreThan31)
{
    int most = 0;
    for (int f = 0; f < kCount; ++f) {
        d.ensureLinkedImageResidentForFrame(f);
        ASSERT_FALSE(d.images[static_cast<std::size_t>(f)].pixmap.isNull()) << f;
        most = std::max(most, static_cast<int>(decodedFrames().size()));
    }
    EXPECT_EQ(most, 31);
    // Past the end of every layer nothing is collected and nothing changes.
    const std::set<int> before = decodedFrames();
    d.ensureLinkedImageResidentForFrame(500);
    EXPECT_EQ(decodedFrames(), before);
}

TEST_F(LinkedSequenceFixture, AFrameShowingFortyPicturesRaisesTheLimitForItself)
{
    updateAt(50, true);
    // Key 0 shows forty pictures, frames 20..59 of the sequence.
    Frame crowded;
    for (int i = 0; i < 40; ++i)
        crowded.figures.push_back(pictureAt(1000 + i, 1, 20 + i));
    d.layers[0].frames[0] = crowded;
    d.ensureLinkedImageResidentForFrame(0);
    const std::set<int> decoded = decodedFrames();
    EXPECT_EQ(decoded.size(), 40u);
    for (int f = 20; f < 60; ++f)
        EXPECT_TRUE(decoded.count(f)) << f;
}

// A frame whose picture's file is gone changes nothing in the frames already drawn.
TEST_F(LinkedSequenceFixture, AMissingFileDropsNoFrameDrawnBefore)
{
    updateAt(50, true);
    QFile::remove(d.images[70].ImagePath);
    d.insertFinalFrameCache(3, 0, d.layers[0].frames[3]);
    ASSERT_NE(d.findFinalFrameCache(3, 0), nullptr);
    d.ensureLinkedImageResidentForFrame(70);
    EXPECT_FALSE(d.residentLinkedImageIds.contains(71));
    EXPECT_TRUE(d.images[70].pixmap.isNull());
    EXPECT_NE(d.findFinalFrameCache(3, 0), nullptr) << "a frame drawn before was dropped";
}

TEST_F(LinkedSequenceFixture, MissingFilesAreNeverResidentAndDeletedOnesStayDecoded)
{
    QFile::remove(d.images[50].ImagePath); // frame 50, gone before anything was decoded
    updateAt(50, true);
    EXPECT_FALSE(d.residentLinkedImageIds.contains(51));
    EXPECT_TRUE(d.images[50].pixmap.isNull());

    // Frame 52's file goes while its picture is decoded: leaving the window does not drop the
    // only copy left.
    QFile::remove(d.images[52].ImagePath);
    updateAt(80, false);
    EXPECT_FALSE(d.images[52].pixmap.isNull());
    EXPECT_TRUE(d.images[53].pixmap.isNull());
}

TEST_F(LinkedSequenceFixture, WithoutLinkedGroupsEveryDecodedLinkedPictureIsReleased)
{
    updateAt(50, true);
    QFile::remove(d.images[50].ImagePath);
    d.imageGroups.clear();
    updateAt(50, false);
    EXPECT_TRUE(decodedFrames().empty());
    EXPECT_TRUE(d.residentLinkedImageIds.isEmpty());
}

} // namespace
