#pragma once

#include "capture/eds/eds.h"

#include <QMap>

#include <memory>

struct _Camera;
struct _GPContext;
struct _CameraAbilitiesList;
struct _GPPortInfoList;
struct _GPPortInfo;
struct _CameraList;

// The camera library calls over libgphoto2: cameras of the one maker whose codes the label tables
// hold, found by autodetection; settings through the camera's configuration widgets, their texts
// translated to the tables' codes; events drained from the camera's event queue.
class GphotoEdsBackend : public EdsBackend
{
public:
    GphotoEdsBackend();
    ~GphotoEdsBackend() override;
    GphotoEdsBackend(const GphotoEdsBackend&) = delete;
    GphotoEdsBackend& operator=(const GphotoEdsBackend&) = delete;

    EdsError initializeSDK() override;
    EdsError terminateSDK() override;
    EdsError getCameraList(QStringList& names) override;
    EdsError openSession(int index) override;
    EdsError closeSession() override;
    EdsError releaseCamera() override;
    EdsError getPropertyData(EdsPropertyID property, EdsUInt32& value) override;
    EdsError getProductName(QByteArray& name) override;
    EdsError setPropertyData(EdsPropertyID property, EdsUInt32 value) override;
    EdsError setZoomPosition(EdsPoint point) override;
    EdsError getPropertyDesc(EdsPropertyID property, EdsPropertyDesc& desc) override;
    EdsError sendCommand(EdsCameraCommand command, EdsInt32 parameter) override;
    EdsError setCapacity(const EdsCapacity& capacity) override;
    EdsError downloadEvfImage(EdsEvfImage& image) override;
    EdsError download(const EdsDirectoryItemInfo& item, QByteArray& data) override;
    QList<EdsEvent> takeEvents() override;
    QString lastClaimProblem() const override { return m_claimProblem; }
    QString cameraIdentity(int index) const override;
    void setCameraDetection(bool active) override;

    // The library's answer as a camera result code.
    static EdsError resultOf(int gphotoResult);
    // The configuration widget of a property; null for one the library has no widget for.
    static const char* widgetOf(EdsPropertyID property);
    // A widget's text as the label tables spell it, and back: the library says "0.5" where the
    // tables say 0"5, "JPEG" where they say "Jpeg".
    static QString labelOfText(EdsPropertyID property, const QString& text);
    // The code a widget text stands for; false when no table entry carries it.
    static bool codeOfText(EdsPropertyID property, const QString& text, EdsUInt32& code);
    // The live-view coordinate system of a model: its sensor in pixels.
    static EdsSize sensorSizeOf(const QString& model);
    // Makes the library hand its texts untranslated, whatever the desktop's language; every
    // backend does so when it is made.
    static void keepLibraryTextsUntranslated();

    // The library calls that load driver or port lists, look for cameras (which loads every
    // driver again) or open and close a camera. Every one of them, and every other call that
    // makes or frees a list, a port or a camera, runs under one lock for the whole process, held
    // by the detector and by the session alike: the library loads its drivers through a loader
    // whose lists are shared by the process and unguarded. Tests put probes in their place.
    struct DriverCalls
    {
        int (*loadAbilities)(_CameraAbilitiesList* list, _GPContext* context);
        int (*loadPorts)(_GPPortInfoList* list);
        int (*autodetect)(_CameraList* list, _GPContext* context);
        int (*setPortInfo)(_Camera* camera, _GPPortInfo* info);
        int (*init)(_Camera* camera, _GPContext* context);
        int (*exit)(_Camera* camera, _GPContext* context);
    };
    static DriverCalls libraryDriverCalls();
    // Set while no backend exists; the library's own calls by default.
    static void setDriverCalls(const DriverCalls& calls);
    // How many threads wait for that lock at this moment.
    static int driverLockWaiters();

private:
    struct Detector;
    // The camera drivers and ports, loaded when a session is first opened (loading every driver
    // takes a while; the list of cameras comes from the detector's own copy).
    bool ensureLibraries();
    EdsError readText(const char* widget, QString& text, QStringList* choices = nullptr);
    EdsError writeText(const char* widget, const QString& text);

    _GPContext* m_context = nullptr;
    _CameraAbilitiesList* m_abilities = nullptr;
    _GPPortInfoList* m_ports = nullptr;
    _Camera* m_camera = nullptr;
    QStringList m_models;
    QStringList m_portPaths;
    QString m_model;
    QString m_claimProblem;
    QMap<int, std::pair<QString, QString>> m_items; // handle: folder, name
    int m_nextHandle = 0;
    std::unique_ptr<Detector> m_detector;
    // The detector's look last taken in by `takeEvents`, and how many cameras it found.
    int m_seenLook = 0;
    int m_seenCount = -1;
    EdsUInt32 m_zoom = 1;
};
