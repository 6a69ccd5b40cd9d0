#pragma once

// A headless scene for the stop-motion captures: the capture store's root in the test's own
// folder, the capture folders made, and helpers that write capture files and take captures the
// way the stop-motion session does (a slot at the capture camera, the commit, the camera moved
// past the new key).

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/stopmotion/stop_motion_document.h"
#include "director/undo/undo.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "model/image.h"
#include "model/image_group.h"
#include "stopmotion/capture_image_cache.h"
#include "stopmotion/capture_record.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <memory>
#include <vector>

namespace vktest {

// A capture device hub of the test's own over a simulated webcam with no camera: its live-view
// state, picture under review and time lapse are set by hand.
inline std::unique_ptr<StopMotion> makeQuietHub()
{
    return std::make_unique<StopMotion>(std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{})));
}

struct StopMotionScene : ::testing::Test
{
    DirectorRig rig;
    Director& d = Director::instance();
    StopMotionSession& session = StopMotionSession::instance();
    CaptureStore& store = *StopMotionSession::instance().captureStore();
    QString root = QDir(testTempDir()).filePath("Shot_StopMotion");
    std::unique_ptr<StopMotion> hub = makeQuietHub();
    StopMotion* programHub = nullptr;

    StopMotionScene()
    {
        programHub = session.setHub(hub.get());
        store.setRootPath(root);
        EXPECT_TRUE(store.ensureFolders());
    }
    ~StopMotionScene() override { session.setHub(programHub); }

    // A JPEG of one colour in a variant folder of the capture root.
    void writeCapture(const QString& name, CaptureStore::Variant variant, QSize size,
                      QColor colour = Qt::red)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(store.pathFor(name, variant), "JPG"));
    }

    static QString captureName(int n)
    {
        return QStringLiteral("stopmo_%1.jpg").arg(n, 4, 10, QLatin1Char('0'));
    }

    // One capture as the session commits it: true when it became a key.
    bool capture(const QString& name, int hold = 1, const QImage& thumbnail = QImage())
    {
        StopMotionHost::instance().setCaptureNumberOfFrames(hold);
        const int camera = session.cameraAtAbs();
        CaptureRecord record;
        record.fileName = name;
        record.holdFrames = std::max(1, hold);
        record.absFrame = d.ensureStopMotionCaptureSlot(hold);
        record.image = thumbnail;
        if (!d.commitStopMotionCapture(record))
            return false;
        session.setCameraAtAbs(camera + std::max(1, hold));
        StopMotionHost::instance().currentFrame = session.cameraAtAbs();
        d.setPlayheadAt(session.cameraAtAbs(), true, false);
        return true;
    }

    // Captures 1 .. n, each with a LiveView and an Images file.
    void captureMany(int n, int hold = 1)
    {
        for (int i = 1; i <= n; ++i) {
            writeCapture(captureName(i), CaptureStore::Images, {40, 30});
            writeCapture(captureName(i), CaptureStore::LiveView, {20, 15});
            ASSERT_TRUE(capture(captureName(i), hold)) << i;
        }
    }

    // What an undo must put back: the scene without the editing position and selection (the
    // frame the stop-motion views show follows the playhead, which a replay parks on the
    // capture camera), and
    // without the image list, since capture images outlive the keys that show them (deleting or
    // undoing a capture keeps its picture in the document).
    static DirectorSnapshot undoComparable()
    {
        return takeDirectorSnapshotWithout(
            {QStringLiteral("images"), QStringLiteral("thumbnails"), QStringLiteral("currentFrame"),
             QStringLiteral("displayFrame"), QStringLiteral("playhead"),
             QStringLiteral("lastClicked"), QStringLiteral("selected"),
             QStringLiteral("propSelection"), QStringLiteral("currentTool"),
             QStringLiteral("activeLayer"), QStringLiteral("stopMotion.hostCurrentFrame")});
    }

    int layer() const { return d.stopMotion().stopMotionLayer(); }

    // The keys of layer `l`, or of the stop-motion layer; none while there is no such layer.
    std::vector<int> keys(int l = -1) const
    {
        if (l < 0)
            l = layer();
        std::vector<int> out;
        if (l < 0 || l >= static_cast<int>(d.layers.size()))
            return out;
        for (const auto& [key, frame] : d.layers[static_cast<std::size_t>(l)].frames)
            out.push_back(key);
        return out;
    }

    // The capture index the key shows; -1 for an empty key.
    int shownAt(int key) const
    {
        const Frame& frame = d.layers[static_cast<std::size_t>(layer())].frames.at(key);
        if (frame.figures.empty() || frame.figures[0].segments.empty())
            return -1;
        return frame.figures[0].segments[0].imageIndex;
    }
};

} // namespace vktest
