#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

// The camera library's vocabulary, as `Canon` uses it: result codes, property and command ids,
// and the records the calls fill. A backend (libgphoto2, or the simulated camera of the tests)
// implements the calls behind `EdsBackend`; `Canon` never sees which one runs.

using EdsError = std::uint32_t;
using EdsUInt32 = std::uint32_t;
using EdsInt32 = std::int32_t;
using EdsPropertyID = std::uint32_t;
using EdsCameraCommand = std::uint32_t;

namespace eds {

// Results.
constexpr EdsError kOk = 0x00;
constexpr EdsError kErrNotSupported = 0x07;
constexpr EdsError kErrLabelNotFound = 0x08; // no table entry carries the label
constexpr EdsError kErrDeviceNotFound = 0x80;
constexpr EdsError kErrDeviceBusy = 0x81;
constexpr EdsError kErrDeviceInvalid = 0x82;
constexpr EdsError kErrCommunication = 0xC1;
constexpr EdsError kErrSessionNotOpen = 0x2003;
constexpr EdsError kErrInvalidParameter = 0x60;

// Properties.
constexpr EdsPropertyID kPropProductName = 0x002;
constexpr EdsPropertyID kPropBatteryLevel = 0x008;
constexpr EdsPropertyID kPropSaveTo = 0x00B;
constexpr EdsPropertyID kPropImageQuality = 0x100;
constexpr EdsPropertyID kPropWhiteBalance = 0x106;
constexpr EdsPropertyID kPropColorTemperature = 0x107;
constexpr EdsPropertyID kPropPictureStyle = 0x114;
constexpr EdsPropertyID kPropAEMode = 0x400;
constexpr EdsPropertyID kPropISOSpeed = 0x402;
constexpr EdsPropertyID kPropAv = 0x405;
constexpr EdsPropertyID kPropTv = 0x406;
constexpr EdsPropertyID kPropExposureCompensation = 0x407;
constexpr EdsPropertyID kPropEvfOutputDevice = 0x500;
constexpr EdsPropertyID kPropEvfColorTemperature = 0x503;
constexpr EdsPropertyID kPropEvfZoom = 0x507;
constexpr EdsPropertyID kPropEvfZoomPosition = 0x508;

constexpr EdsUInt32 kSaveToHost = 2;
constexpr EdsUInt32 kEvfOutputDevicePC = 2;

// Commands.
constexpr EdsCameraCommand kCmdTakePicture = 0x000;
constexpr EdsCameraCommand kCmdExtendShutDownTimer = 0x001;
constexpr EdsCameraCommand kCmdPressShutterButton = 0x004;
constexpr EdsCameraCommand kCmdDriveLensEvf = 0x103;
constexpr EdsInt32 kShutterButtonOff = 0x00000;
constexpr EdsInt32 kShutterButtonCompletelyNonAF = 0x10003;

// Events.
constexpr EdsUInt32 kObjectEventDirItemRequestTransfer = 0x208;
constexpr EdsUInt32 kPropertyEventPropertyChanged = 0x101;
constexpr EdsUInt32 kPropertyEventPropertyDescChanged = 0x102;
constexpr EdsUInt32 kStateEventShutdown = 0x301;
constexpr EdsUInt32 kStateEventWillSoonShutDown = 0x303;

} // namespace eds

struct EdsPoint
{
    EdsInt32 x = 0;
    EdsInt32 y = 0;
};

struct EdsSize
{
    EdsInt32 width = 0;
    EdsInt32 height = 0;
};

struct EdsRect
{
    EdsPoint point;
    EdsSize size;
};

// The values a camera offers for a property, in the camera's order.
struct EdsPropertyDesc
{
    EdsInt32 numElements = 0;
    EdsInt32 propDesc[128] = {};
};

// The room on the host a session announces, so that a camera saving to the computer does not
// refuse to shoot for a full card; the camera reads the fields.
struct EdsCapacity
{
    EdsInt32 numberOfFreeClusters = 0;
    EdsInt32 bytesPerSector = 0;
    bool reset = false;
};

// A file the camera transfers after a shot: its name as the camera gives it (outside input) and
// a handle the backend knows it by.
struct EdsDirectoryItemInfo
{
    std::uint64_t size = 0;
    QString fileName;
    int handle = 0;
};

// One live-view frame and the zoom data that came with it.
struct EdsEvfImage
{
    QByteArray jpeg;
    EdsUInt32 zoom = 1;
    EdsPoint zoomPosition;
    EdsRect zoomRect;
    EdsSize coordinateSystem;
};

// Something the camera reported, drained by `Canon`'s event poll.
struct EdsEvent
{
    enum Kind { CameraAdded, Object, Property, State };
    Kind kind = CameraAdded;
    EdsUInt32 event = 0;
    EdsPropertyID property = 0; // property events
    EdsUInt32 parameter = 0;
    EdsDirectoryItemInfo item; // object events
};

// The camera library calls `Canon` makes. Each answers a result code; 0 is success.
class EdsBackend
{
public:
    virtual ~EdsBackend() = default;

    virtual EdsError initializeSDK() = 0;
    virtual EdsError terminateSDK() = 0;
    // The cameras connected now, by name; the list `openSession` indexes.
    virtual EdsError getCameraList(QStringList& names) = 0;
    // Claims the camera at `index` of the last list and opens a session on it. A backend holds
    // at most one camera: opening another releases the first.
    virtual EdsError openSession(int index) = 0;
    virtual EdsError closeSession() = 0;
    // Lets go of the claimed camera (the session ends with it).
    virtual EdsError releaseCamera() = 0;
    virtual EdsError getPropertyData(EdsPropertyID property, EdsUInt32& value) = 0;
    virtual EdsError getProductName(QByteArray& name) = 0;
    virtual EdsError setPropertyData(EdsPropertyID property, EdsUInt32 value) = 0;
    virtual EdsError setZoomPosition(EdsPoint point) = 0;
    virtual EdsError getPropertyDesc(EdsPropertyID property, EdsPropertyDesc& desc) = 0;
    virtual EdsError sendCommand(EdsCameraCommand command, EdsInt32 parameter) = 0;
    virtual EdsError setCapacity(const EdsCapacity& capacity) = 0;
    virtual EdsError downloadEvfImage(EdsEvfImage& image) = 0;
    // The bytes of a transferred file; the item is released afterwards.
    virtual EdsError download(const EdsDirectoryItemInfo& item, QByteArray& data) = 0;
    // What tells this connection of the camera at `index` of the last list from another camera,
    // or from the same camera plugged in again (its model and port); empty when the backend
    // cannot tell.
    virtual QString cameraIdentity(int index) const
    {
        (void)index;
        return {};
    }
    // What happened since the last call; `Canon` polls every 50 ms.
    virtual QList<EdsEvent> takeEvents() = 0;
    // Looking for cameras plugged in, now and then, while `active`: off the calling thread where
    // looking takes time. `getCameraList` answers what was last found, and `takeEvents` says
    // "CameraAdded" when a look found more cameras than the one before.
    virtual void setCameraDetection(bool active) { (void)active; }
    // A sentence for the user about the last refused claim (another program holding the
    // camera); empty when there is nothing to say.
    virtual QString lastClaimProblem() const { return {}; }
};

// The backend the environment chooses: VREL_CAMERA_BACKEND=sim gives the simulated camera,
// anything else libgphoto2.
std::unique_ptr<EdsBackend> makeEdsBackend();
