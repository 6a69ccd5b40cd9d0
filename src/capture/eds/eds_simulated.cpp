/*
 * Plays a scripted camera: the public fields hold its values, refusals and forced results, and the
 * backend calls answer from them while counting or logging what was asked. openSession takes the
 * claim and the session together, and property, command and live-view calls answer
 * kErrSessionNotOpen without a session. A shot command goes through queueShot, which keeps the
 * picture bytes in m_transferring and puts a transfer request in pendingEvents. takeEvents hands
 * that request out, and its handle leads download back to the bytes.
 */
#include "capture/eds/eds_simulated.h"

#include "capture/jpg_converter.h"

#include <QPainter>

SimulatedEdsBackend::SimulatedEdsBackend()
{
    properties = {{eds::kPropAEMode, 0x03},
                  {eds::kPropAv, 0x30},
                  {eds::kPropTv, 0x68},
                  {eds::kPropISOSpeed, 0x48},
                  {eds::kPropExposureCompensation, 0x00},
                  {eds::kPropWhiteBalance, 0x01},
                  {eds::kPropImageQuality, 0x0013FF0F},
                  {eds::kPropPictureStyle, 0x81},
                  {eds::kPropColorTemperature, 5200},
                  {eds::kPropBatteryLevel, 100},
                  {eds::kPropEvfOutputDevice, 0x01}};
    const QMap<EdsPropertyID, QList<EdsUInt32>> manual = {
        {eds::kPropAv, {0x14, 0x15, 0x20, 0x30, 0x33, 0x38}},
        {eds::kPropTv, {0x60, 0x68, 0x70, 0x78, 0x80, 0x9C, 0xA0}},
        {eds::kPropISOSpeed, {0x00, 0x48, 0x50, 0x58, 0x60}},
        {eds::kPropExposureCompensation, {0xFD, 0x00, 0x03}},
        {eds::kPropWhiteBalance, {0x00, 0x01, 0x02, 0x09}},
        {eds::kPropImageQuality, {0x0013FF0F, 0x0064FF0F, 0x00640013}},
        {eds::kPropPictureStyle, {0x81, 0x82, 0x86}}};
    // The key is a value of kPropAEMode. The properties above start with 0x03, so these lists are
    // the ones getPropertyDesc reports at first.
    offered.insert(0x03, manual);
    // Program mode: the camera chooses aperture and shutter speed itself.
    QMap<EdsPropertyID, QList<EdsUInt32>> program = manual;
    // An empty list makes getPropertyDesc succeed with zero elements. The current value stays
    // readable through getPropertyData.
    program[eds::kPropAv] = {};
    program[eds::kPropTv] = {};
    offered.insert(0x00, program);
    setLiveViewImage(QImage());
    // Encoded once: a full-size picture takes a while.
    static const QByteArray kShot = makeJpeg({6000, 4000}, Qt::blue);
    // The static bytes are shared by every instance, and QByteArray copies them only on a write,
    // so further backends cost no second encoding.
    shotFiles.push_back({QStringLiteral("IMG_0001.JPG"), kShot});
}

void SimulatedEdsBackend::setLiveViewImage(const QImage& image)
{
    if (image.isNull()) {
        liveViewJpeg = makeJpeg({1024, 680}, Qt::darkGreen);
        return;
    }
    liveViewJpeg = JpgConverter::encodeJpg(image);
}

QByteArray SimulatedEdsBackend::makeJpeg(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    // The band is an eighth of the height: 85 rows of a 680-row picture. The minimum of 1 keeps it
    // visible below 8 rows.
    painter.fillRect(QRect(0, 0, size.width(), std::max(1, size.height() / 8)), Qt::red);
    painter.end();
    return JpgConverter::encodeJpg(image);
}

QByteArray SimulatedEdsBackend::makeRaw(const QByteArray& preview, const QByteArray& magic)
{
    QByteArray raw = magic;
    // The preview starts at magic.size() + 512. Neither filler byte is 0xFF, so a search for a
    // JPEG marker finds nothing in the filler.
    raw.append(QByteArray(512, '\x11'));
    raw.append(preview);
    raw.append(QByteArray(2048, '\x22'));
    return raw;
}

EdsError SimulatedEdsBackend::initializeSDK()
{
    ++initializeCount;
    return eds::kOk;
}

EdsError SimulatedEdsBackend::terminateSDK()
{
    ++terminateCount;
    return eds::kOk;
}

EdsError SimulatedEdsBackend::getCameraList(QStringList& names)
{
    // Cleared before the forced result is looked at, so a failed listing leaves no names from an
    // earlier call.
    names.clear();
    if (listResult != eds::kOk)
        return listResult;
    names = cameras;
    return eds::kOk;
}

QString SimulatedEdsBackend::cameraIdentity(int index) const
{
    if (index < 0 || index >= cameras.size())
        return {};
    // The first default camera gives "Canon EOS 90D@usb:001,004". A camera without an entry in
    // ports gets an identity that ends in '@'.
    return cameras[index] + QLatin1Char('@') + ports.value(index);
}

EdsError SimulatedEdsBackend::openSession(int index)
{
    if (index < 0 || index >= cameras.size())
        return eds::kErrDeviceNotFound;
    // A second claim of the port while the first is held fails, as the USB claim does.
    if (claimed && sessionOpen)
        return eds::kErrDeviceBusy;
    // Counts attempts that reach the camera: an open that fails through openResult is counted, a
    // bad index or a busy port is not. openResult applies until the script changes it.
    ++openCount;
    if (openResult != eds::kOk)
        return openResult;
    claimed = true;
    sessionOpen = true;
    return eds::kOk;
}

EdsError SimulatedEdsBackend::closeSession()
{
    if (!sessionOpen)
        return eds::kErrSessionNotOpen;
    // The claim is kept. openSession refuses only when claim and session are both held, so a
    // session can be opened again without releaseCamera.
    sessionOpen = false;
    return eds::kOk;
}

EdsError SimulatedEdsBackend::releaseCamera()
{
    // Only a release that ends a claim counts; a repeated call succeeds and leaves the counter
    // alone.
    if (claimed)
        ++releaseCount;
    claimed = false;
    sessionOpen = false;
    return eds::kOk;
}

EdsError SimulatedEdsBackend::getPropertyData(EdsPropertyID property, EdsUInt32& value)
{
    if (!sessionOpen)
        return eds::kErrSessionNotOpen;
    if (!properties.contains(property))
        return eds::kErrNotSupported;
    value = properties.value(property);
    return eds::kOk;
}

EdsError SimulatedEdsBackend::getProductName(QByteArray& name)
{
    if (!sessionOpen)
        return eds::kErrSessionNotOpen;
    name = productName;
    return eds::kOk;
}

EdsError SimulatedEdsBackend::setPropertyData(EdsPropertyID property, EdsUInt32 value)
{
    // Logged before any check, so sets also holds values that were refused or came without a
    // session.
    sets.push_back({property, value});
    if (!sessionOpen)
        return eds::kErrSessionNotOpen;
    if (refusedValues.contains({property, value}))
        return eds::kErrDeviceBusy;
    // The value is not compared with the offered lists. Writing kPropAEMode also switches the
    // lists that getPropertyDesc reads.
    properties[property] = value;
    return eds::kOk;
}

EdsError SimulatedEdsBackend::setZoomPosition(EdsPoint point)
{
    zoomPositions.push_back(point);
    if (!sessionOpen)
        return eds::kErrSessionNotOpen;
    evfZoomPosition = point;
    return eds::kOk;
}

EdsError SimulatedEdsBackend::getPropertyDesc(EdsPropertyID property, EdsPropertyDesc& desc)
{
    desc = EdsPropertyDesc{};
    if (!sessionOpen)
        return eds::kErrSessionNotOpen;
    // An unknown mode or property falls back to an empty list, not an error. With the
    // constructor's values, kPropTv has seven entries in mode 0x03 and none in mode 0x00.
    const QList<EdsUInt32> values =
        offered.value(properties.value(eds::kPropAEMode)).value(property);
    desc.numElements = EdsInt32(std::min<qsizetype>(values.size(), 128));
    for (int i = 0; i < desc.numElements; ++i)
        desc.propDesc[i] = EdsInt32(values[i]);
    return eds::kOk;
}

EdsError SimulatedEdsBackend::sendCommand(EdsCameraCommand command, EdsInt32 parameter)
{
    commands.push_back({command, parameter});
    if (!sessionOpen)
        return eds::kErrSessionNotOpen;
    // The key includes the parameter, so refusing a press leaves the release accepted. A refused
    // command returns before queueShot and produces no events.
    if (const auto refused = refusedCommands.constFind({command, parameter});
        refused != refusedCommands.constEnd())
        return refused.value();
    const bool shot =
        command == eds::kCmdTakePicture ||
        (command == eds::kCmdPressShutterButton && parameter == eds::kShutterButtonCompletelyNonAF);
    if (shot)
        queueShot();
    return eds::kOk;
}

void SimulatedEdsBackend::queueShot()
{
    for (const auto& [name, bytes] : shotFiles) {
        EdsEvent event;
        event.kind = EdsEvent::Object;
        event.event = eds::kObjectEventDirItemRequestTransfer;
        event.item.fileName = name;
        event.item.size = std::uint64_t(bytes.size());
        // Taken before the push, so the handle is the index the bytes are about to get: with one
        // file per shot, the first shot has handle 0 and the second 1.
        event.item.handle = int(m_transferring.size());
        m_transferring.push_back(bytes);
        pendingEvents.append(event);
    }
}

EdsError SimulatedEdsBackend::setCapacity(const EdsCapacity& announced)
{
    if (!sessionOpen)
        return eds::kErrSessionNotOpen;
    capacity = announced;
    return eds::kOk;
}

EdsError SimulatedEdsBackend::downloadEvfImage(EdsEvfImage& image)
{
    ++evfDownloads;
    if (!sessionOpen)
        return eds::kErrSessionNotOpen;
    if (evfResult != eds::kOk)
        return evfResult;
    image.jpeg = liveViewJpeg;
    // A zoom written through setPropertyData wins; evfZoom is used only while that property has no
    // entry.
    image.zoom = properties.value(eds::kPropEvfZoom, evfZoom);
    image.zoomPosition = evfZoomPosition;
    image.zoomRect = evfZoomRect;
    image.coordinateSystem = evfCoordinates;
    return eds::kOk;
}

EdsError SimulatedEdsBackend::download(const EdsDirectoryItemInfo& item, QByteArray& data)
{
    if (item.handle < 0 || std::size_t(item.handle) >= m_transferring.size())
        return eds::kErrInvalidParameter;
    // The entry stays in m_transferring, so later handles keep their meaning and the same item can
    // be downloaded again.
    data = m_transferring[std::size_t(item.handle)];
    return eds::kOk;
}

QList<EdsEvent> SimulatedEdsBackend::takeEvents()
{
    QList<EdsEvent> events;
    // The swap empties the queue, so each event is handed out once.
    events.swap(pendingEvents);
    return events;
}
