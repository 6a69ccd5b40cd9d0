// The camera library's driver loading against the detector's looks: the library loads drivers
// through a loader whose lists the whole process shares, unguarded, so a session that opens or
// closes a camera must never load or free drivers while the detector's look is loading them all.
// The library's loading calls are replaced by probes that count who is inside; a look is held
// inside until the session's call either waits for it or comes in beside it.
#include "capture/eds/eds_gphoto.h"

#include <gtest/gtest.h>

#include <gphoto2/gphoto2-abilities-list.h>
#include <gphoto2/gphoto2-camera.h>
#include <gphoto2/gphoto2-list.h>
#include <gphoto2/gphoto2-port-info-list.h>
#include <gphoto2/gphoto2-result.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <thread>

namespace {

constexpr const char* kModel = "Canon EOS 90D";
constexpr const char* kPort = "usb:001,004";
// Only there so that a broken test ends instead of hanging; nothing is measured against it.
constexpr std::chrono::seconds kGiveUp{60};

struct DriverProbe
{
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    bool holdNextLook = false;
    bool lookHeld = false;
    bool failNextLook = false;
    QStringList calls;
};

DriverProbe* gProbe = nullptr;

// Marks one library call in progress; a second one in progress at the same time is an overlap.
class InsideDriverCall
{
public:
    explicit InsideDriverCall(const char* what)
    {
        if (gProbe->inside.fetch_add(1) > 0)
            gProbe->overlapped = true;
        std::lock_guard<std::mutex> lock(gProbe->mutex);
        gProbe->calls << QString::fromLatin1(what);
        gProbe->changed.notify_all();
    }
    ~InsideDriverCall() { gProbe->inside.fetch_sub(1); }
};

int probeLoadAbilities(CameraAbilitiesList* list, GPContext*)
{
    InsideDriverCall inside("abilities");
    CameraAbilities abilities;
    std::memset(&abilities, 0, sizeof abilities);
    std::strncpy(abilities.model, kModel, sizeof abilities.model - 1);
    abilities.port = GP_PORT_USB;
    abilities.usb_vendor = 0x04a9;
    abilities.usb_product = 0x3294;
    return gp_abilities_list_append(list, abilities);
}

int probeLoadPorts(GPPortInfoList* list)
{
    InsideDriverCall inside("ports");
    GPPortInfo info = nullptr;
    gp_port_info_new(&info);
    gp_port_info_set_name(info, "Universal Serial Bus");
    gp_port_info_set_path(info, kPort);
    gp_port_info_set_type(info, GP_PORT_USB);
    return gp_port_info_list_append(list, info);
}

// One camera on the bus. A look asked to be held stays inside until a session call waits for
// the driver lock or comes in beside the look.
int probeAutodetect(CameraList* list, GPContext*)
{
    InsideDriverCall inside("look");
    std::unique_lock<std::mutex> lock(gProbe->mutex);
    if (gProbe->failNextLook) {
        gProbe->failNextLook = false;
        throw std::bad_alloc();
    }
    if (gProbe->holdNextLook) {
        gProbe->holdNextLook = false;
        gProbe->lookHeld = true;
        gProbe->changed.notify_all();
        const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
        while (!gProbe->overlapped && GphotoEdsBackend::driverLockWaiters() == 0 &&
               std::chrono::steady_clock::now() < giveUp)
            gProbe->changed.wait_for(lock, std::chrono::milliseconds(5));
        gProbe->lookHeld = false;
        gProbe->changed.notify_all();
    }
    gp_list_append(list, kModel, kPort);
    return gp_list_count(list);
}

int probeSetPortInfo(Camera*, GPPortInfo)
{
    InsideDriverCall inside("port");
    return GP_OK;
}

int probeInit(Camera*, GPContext*)
{
    InsideDriverCall inside("init");
    return GP_OK;
}

int probeExit(Camera*, GPContext*)
{
    InsideDriverCall inside("exit");
    return GP_OK;
}

bool waitFor(const std::function<bool()>& done)
{
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace

// Opening a camera loads the driver and port lists and the camera's own drivers; closing it and
// ending the library free them. None of it runs while the detector's look is inside the library.
TEST(GphotoDriverLock, TheSessionNeverLoadsOrFreesDriversInsideADetectorLook)
{
    struct Case
    {
        const char* name;
        bool openFirst;
        std::function<EdsError(GphotoEdsBackend&)> act;
        const char* call;
    };
    const Case cases[] = {
        {"open", false, [](GphotoEdsBackend& b) { return b.openSession(0); }, "init"},
        {"close", true, [](GphotoEdsBackend& b) { return b.closeSession(); }, "exit"},
        {"end", true, [](GphotoEdsBackend& b) { return b.terminateSDK(); }, "exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverProbe probe;
        gProbe = &probe;
        GphotoEdsBackend::setDriverCalls({probeLoadAbilities, probeLoadPorts, probeAutodetect,
                                          probeSetPortInfo, probeInit, probeExit});
        {
            GphotoEdsBackend backend;
            ASSERT_EQ(backend.initializeSDK(), eds::kOk);
            backend.setCameraDetection(true);
            QStringList names;
            ASSERT_TRUE(waitFor([&] {
                backend.getCameraList(names);
                return !names.isEmpty();
            }));
            ASSERT_EQ(names, QStringList{QString::fromLatin1(kModel)});
            if (c.openFirst) {
                ASSERT_EQ(backend.openSession(0), eds::kOk);
            }

            // The next look is held inside the library; switching detection off and on asks for
            // it now rather than at the next interval.
            {
                std::unique_lock<std::mutex> lock(probe.mutex);
                probe.holdNextLook = true;
                probe.calls.clear();
            }
            backend.setCameraDetection(false);
            backend.setCameraDetection(true);
            {
                std::unique_lock<std::mutex> lock(probe.mutex);
                ASSERT_TRUE(probe.changed.wait_for(lock, kGiveUp, [&] { return probe.lookHeld; }));
            }

            EXPECT_EQ(c.act(backend), eds::kOk);
            EXPECT_FALSE(probe.overlapped) << "a session call ran inside the detector's look";
            {
                std::unique_lock<std::mutex> lock(probe.mutex);
                EXPECT_TRUE(probe.calls.contains(QString::fromLatin1(c.call)))
                    << probe.calls.join(' ').toStdString();
            }
            backend.setCameraDetection(false);
        }
        GphotoEdsBackend::setDriverCalls(GphotoEdsBackend::libraryDriverCalls());
        gProbe = nullptr;
    }
}

// A look that fails inside the library (out of memory) finds no camera and ends nothing: the
// next look finds the camera.
TEST(GphotoDriverLock, ALookThatFailsFindsNoCameraAndTheNextOneLooksAgain)
{
    DriverProbe probe;
    probe.failNextLook = true;
    gProbe = &probe;
    GphotoEdsBackend::setDriverCalls({probeLoadAbilities, probeLoadPorts, probeAutodetect,
                                      probeSetPortInfo, probeInit, probeExit});
    {
        GphotoEdsBackend backend;
        ASSERT_EQ(backend.initializeSDK(), eds::kOk);
        backend.setCameraDetection(true);
        QStringList names;
        EXPECT_TRUE(waitFor([&] {
            backend.getCameraList(names);
            return !names.isEmpty();
        }));
        EXPECT_EQ(names, QStringList{QString::fromLatin1(kModel)});
        std::unique_lock<std::mutex> lock(probe.mutex);
        EXPECT_FALSE(probe.failNextLook) << "the failing look ran";
        EXPECT_GE(probe.calls.count(QStringLiteral("look")), 2);
    }
    GphotoEdsBackend::setDriverCalls(GphotoEdsBackend::libraryDriverCalls());
    gProbe = nullptr;
}
