/*
 * Drives a tethered camera through libgphoto2 and translates between the library's text settings
 * and the numeric codes of the label tables. A detector thread leaves the models and ports it
 * finds behind a mutex; getCameraList copies them, openSession claims one by index, and the
 * property, live-view and download calls work on that held camera. takeEvents files each new
 * picture under a handle, which download redeems. Driver loading, detection, opening and closing
 * share one process-wide recursive lock. initializeSDK must come first: listing, opening and event
 * polling refuse or return nothing without its context.
 */
#include "capture/eds/eds_gphoto.h"

#include "capture/canon_labels.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <libintl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include <gphoto2/gphoto2-abilities-list.h>
#include <gphoto2/gphoto2-camera.h>
#include <gphoto2/gphoto2-context.h>
#include <gphoto2/gphoto2-file.h>
#include <gphoto2/gphoto2-list.h>
#include <gphoto2/gphoto2-port-info-list.h>
#include <gphoto2/gphoto2-port-result.h>
#include <gphoto2/gphoto2-result.h>
#include <gphoto2/gphoto2-widget.h>

namespace {

// The text domain of the library's own texts (its cameras' settings among them).
constexpr const char* kLibraryTextDomain = "libgphoto2-6";

// The maker whose codes the label tables hold.
constexpr int kUsbVendor = 0x04a9;
// How often the detector looks for cameras while it is active.
constexpr std::chrono::milliseconds kAutodetectInterval{2000};

// The maps are built at the first call and live as long as the program, so the returned reference
// stays valid. C++ runs the initialisation of such statics once even when two threads arrive
// together. A property without a table gets the empty map, where no label and no code is found, so
// callers need no separate check for it.
const CanonLabelMap& tableOf(EdsPropertyID property)
{
    static const auto build = [](void (*fill)(CanonLabelMap&)) {
        CanonLabelMap map;
        fill(map);
        return map;
    };
    static const CanonLabelMap av = build(canonlabels::buildAvMap);
    static const CanonLabelMap tv = build(canonlabels::buildTvMap);
    static const CanonLabelMap iso = build(canonlabels::buildIsoMap);
    static const CanonLabelMap mode = build(canonlabels::buildModeMap);
    static const CanonLabelMap exposure = build(canonlabels::buildExposureMap);
    static const CanonLabelMap balance = build(canonlabels::buildWhiteBalanceMap);
    static const CanonLabelMap quality = build(canonlabels::buildImageQualityMap);
    static const CanonLabelMap style = build(canonlabels::buildPictureStyleMap);
    static const CanonLabelMap none;
    switch (property) {
    case eds::kPropAv:
        return av;
    case eds::kPropTv:
        return tv;
    case eds::kPropISOSpeed:
        return iso;
    case eds::kPropAEMode:
        return mode;
    case eds::kPropExposureCompensation:
        return exposure;
    case eds::kPropWhiteBalance:
        return balance;
    case eds::kPropImageQuality:
        return quality;
    case eds::kPropPictureStyle:
        return style;
    default:
        return none;
    }
}

// "0.5" → 0"5, "30" → 30", "1/60" stays.
QString shutterLabel(const QString& text)
{
    if (text.compare(QLatin1String("bulb"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Bulb");
    if (text.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Auto");
    // A fraction has to leave here: it has no dot, so the step below would append a seconds mark
    // and turn "1/60" into a label of sixtieths with a mark behind it.
    if (text.contains(QLatin1Char('/')))
        return text;
    // The dot becomes the seconds mark. In "1.3" it sits at index 1, so "1" and "3" are joined as
    // 1"3; a whole number such as "30" has no dot and gets the mark at its end.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return text + QLatin1Char('"');
    return text.left(dot) + QLatin1Char('"') + text.mid(dot + 1);
}

// "-1.3" → "-1 1/3", "0.5" → "+1/2", "0" → "0".
QString exposureLabel(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text that is no number passes through unchanged, which leaves it to the table lookup to
    // accept or refuse it.
    if (!ok)
        return text;
    // Zero carries no sign in its label, so it must be caught before the sign is chosen; the
    // margin also takes "-0.0" and "0.00".
    if (std::abs(value) < 0.05)
        return QStringLiteral("0");
    const QString sign = value < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const double magnitude = std::abs(value);
    // The small addition keeps a value a hair below a whole stop from losing that stop: 1.9999999
    // gives whole 2 and a remainder near zero, which matches no fraction, hence "+2".
    const int whole = int(magnitude + 1e-6);
    const double part = magnitude - whole;
    // Windows instead of exact values, because thirds arrive as rounded or cut decimals: 0.3 and
    // 0.33 both fall in the first, 0.5 in the second, 0.6, 0.67 and 0.7 in the third. For "-1.3"
    // the remainder is 0.3, so the label becomes "-1 1/3".
    QString fraction;
    if (part > 0.2 && part < 0.4)
        fraction = QStringLiteral("1/3");
    else if (part >= 0.4 && part < 0.55)
        fraction = QStringLiteral("1/2");
    else if (part >= 0.55 && part < 0.8)
        fraction = QStringLiteral("2/3");
    if (whole == 0)
        return sign + fraction;
    if (fraction.isEmpty())
        return sign + QString::number(whole);
    return sign + QString::number(whole) + QLatin1Char(' ') + fraction;
}

// The keys of the maps passed in are lower case, so the text is lowered for the search only. Text
// with no entry comes back as it was, and can still match a table that spells it the same way.
QString lookup(const QMap<QString, QString>& names, const QString& text)
{
    return names.value(text.toLower(), text);
}

// Asks only whether the label exists; the code found on the way is dropped.
bool tableHolds(EdsPropertyID property, const QString& label)
{
    std::uint32_t code = 0;
    return canonlabels::codeOf(tableOf(property), label, code);
}

// An aperture as the table spells it: the library writes "f/5" where the table has "5.0", so the
// entry of the same number is taken.
QString apertureLabel(const QString& text)
{
    const QString number = text.startsWith(QLatin1String("f/")) ? text.mid(2) : text;
    // The plain number is tried first, so that "f/5.6" is settled as "5.6" without any
    // reformatting.
    if (tableHolds(eds::kPropAv, number))
        return number;
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok)
        return number;
    // One decimal first, then the shortest form. "f/5" gives the number 5 and the candidate "5.0";
    // "11.0" gives "11.0" and then "11". If the table holds neither, the number is returned
    // without its "f/" and finds no code later.
    for (const QString& candidate : {QString::number(value, 'f', 1), QString::number(value)}) {
        if (tableHolds(eds::kPropAv, candidate))
            return candidate;
    }
    return number;
}

// A JPEG size and quality as the table spells it after a raw part ("RAW + ...") or alone.
QString jpegPartLabel(const QString& text, bool afterCompactRaw)
{
    static const QMap<QString, QString> jpegs = {
        {"large fine jpeg", "Large Fine Jpeg"},   {"large normal jpeg", "Large Normal Jpeg"},
        {"medium fine jpeg", "Middle Fine Jpeg"}, {"medium normal jpeg", "Middle Normal Jpeg"},
        {"small fine jpeg", "Small Fine Jpeg"},   {"small normal jpeg", "Small Normal Jpeg"},
        {"smaller jpeg", "Small2 Jpeg"},          {"tiny jpeg", "Small3 Jpeg"}};
    // An unknown text yields a null string here, which qualityLabel passes on as its sign for "not
    // recognised".
    QString label = jpegs.value(text.trimmed().toLower());
    // Beside a compact raw the two smallest JPEGs are fine ones.
    if (afterCompactRaw &&
        (label == QLatin1String("Small2 Jpeg") || label == QLatin1String("Small3 Jpeg")))
        label.replace(QLatin1String(" Jpeg"), QLatin1String(" Fine Jpeg"));
    return label;
}

// The library's image format ("mRAW + Medium Fine JPEG", "Tiny JPEG") as the table spells it
// ("Middle Raw(Small RAW1) + Middle Fine Jpeg", "Small3 Jpeg").
QString qualityLabel(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The separator is matched with its spaces, so the JPEG part begins three characters after it:
    // in "mRAW + Tiny JPEG" the separator is at 4 and the JPEG text starts at 7.
    const qsizetype plus = trimmed.indexOf(QLatin1String(" + "));
    const QString first = (plus < 0 ? trimmed : trimmed.left(plus)).trimmed();
    const QString raw = first.toLower();
    const bool isRaw = raw == QLatin1String("raw") || raw == QLatin1String("mraw") ||
                       raw == QLatin1String("sraw") || raw == QLatin1String("craw");
    // Without a raw part the whole text has to be one JPEG name. A pair that starts with anything
    // else gives an empty string, and labelOfText then falls back to a simple respelling.
    if (!isRaw)
        return plus < 0 ? jpegPartLabel(trimmed, false) : QString();
    if (plus < 0) {
        if (raw == QLatin1String("mraw"))
            return QStringLiteral("Middle Raw(Small RAW1)");
        if (raw == QLatin1String("sraw"))
            return QStringLiteral("Small RAW(Small RAW2)");
        return raw == QLatin1String("craw") ? QStringLiteral("CRAW") : QStringLiteral("RAW");
    }
    const QString jpeg = jpegPartLabel(trimmed.mid(plus + 3), raw == QLatin1String("craw"));
    if (jpeg.isEmpty())
        return {};
    // Beside the two smallest JPEGs the table uses shorter names for the reduced raws. "mRAW +
    // Tiny JPEG" becomes "Middle RAW + Small3 Jpeg", while "mRAW + Medium Fine JPEG" becomes
    // "Middle Raw(Small RAW1) + Middle Fine Jpeg".
    const bool smallest =
        jpeg.startsWith(QLatin1String("Small2")) || jpeg.startsWith(QLatin1String("Small3"));
    QString prefix = QStringLiteral("RAW");
    if (raw == QLatin1String("craw"))
        prefix = QStringLiteral("CRAW");
    else if (raw == QLatin1String("mraw"))
        prefix = smallest ? QStringLiteral("Middle RAW") : QStringLiteral("Middle Raw(Small RAW1)");
    else if (raw == QLatin1String("sraw"))
        prefix = smallest ? QStringLiteral("Small RAW") : QStringLiteral("Small RAW(Small RAW2)");
    return prefix + QStringLiteral(" + ") + jpeg;
}

EdsError check(int result)
{
    return GphotoEdsBackend::resultOf(result);
}

// One table for the whole process, used by backend objects and detector threads alike. The
// functions in it are called with a DriverLock held; a new call through it needs the same.
GphotoEdsBackend::DriverCalls gDriverCalls = GphotoEdsBackend::libraryDriverCalls();

// The process's one lock over the library's driver loading (see DriverCalls). Recursive: a
// session's opening frees the camera it held under the same hold.
std::recursive_mutex gDriverMutex;
// Counts threads blocked on the driver lock at this moment, not those holding it.
std::atomic<int> gDriverLockWaiters{0};

// Holds the driver lock for a scope. Copying is ruled out because each object unlocks once in its
// destructor, and a copy would unlock a hold that was never taken.
class DriverLock
{
public:
    DriverLock()
    {
        // A free lock, or one this thread already holds, is taken here without touching the
        // counter. Only a thread that truly has to wait is counted, from just before it blocks
        // until it has the lock.
        if (gDriverMutex.try_lock())
            return;
        ++gDriverLockWaiters;
        gDriverMutex.lock();
        --gDriverLockWaiters;
    }
    ~DriverLock() { gDriverMutex.unlock(); }
    DriverLock(const DriverLock&) = delete;
    DriverLock& operator=(const DriverLock&) = delete;
};

} // namespace

// The library's own functions, which are also what gDriverCalls starts with; calling this again
// gives the table needed to restore them.
GphotoEdsBackend::DriverCalls GphotoEdsBackend::libraryDriverCalls()
{
    DriverCalls calls;
    calls.loadAbilities = gp_abilities_list_load;
    calls.loadPorts = gp_port_info_list_load;
    calls.autodetect = gp_camera_autodetect;
    calls.setPortInfo = gp_camera_set_port_info;
    calls.init = gp_camera_init;
    calls.exit = gp_camera_exit;
    return calls;
}

// Replaces the calls for the whole process by a plain assignment without a lock, so it belongs at
// a time when no detector runs and no session is being opened or closed.
void GphotoEdsBackend::setDriverCalls(const DriverCalls& calls)
{
    gDriverCalls = calls;
}

// Only a snapshot: the number can change before the caller looks at it.
int GphotoEdsBackend::driverLockWaiters()
{
    return gDriverLockWaiters.load();
}

namespace {

// One look for cameras of the maker, with the detector's own context and driver list (the
// library's driver loader, which they share with the session's, under the driver lock): their
// models and ports.
void detectMakersCameras(GPContext* context, CameraAbilitiesList* abilities, QStringList& models,
                         QStringList& ports)
{
    CameraList* list = nullptr;
    if (gp_list_new(&list) < GP_OK)
        return;
    // Freed however the look ends.
    const std::unique_ptr<CameraList, int (*)(CameraList*)> held(list, gp_list_free);
    int found = 0;
    {
        // The lock covers the scan alone. Reading the filled list afterwards touches only this
        // look's own data, so a session waiting to open is not held back by it.
        DriverLock lock;
        found = gDriverCalls.autodetect(list, context);
    }
    // A failed scan gives a negative number, so the loop does not run and the look simply finds
    // nothing.
    for (int i = 0; i < found; ++i) {
        const char* model = nullptr;
        const char* port = nullptr;
        gp_list_get_name(list, i, &model);
        gp_list_get_value(list, i, &port);
        if (!model || !port)
            continue;
        // The driver list tells the maker by USB vendor number. Models it does not know and
        // cameras of other makers are passed over, since the label tables could not translate
        // their settings.
        const int at = gp_abilities_list_lookup_model(abilities, model);
        CameraAbilities found;
        if (at < GP_OK || gp_abilities_list_get_abilities(abilities, at, &found) < GP_OK ||
            found.usb_vendor != kUsbVendor)
            continue;
        // Model and port are appended together, so the same index in both lists means the same
        // camera; openSession and cameraIdentity depend on that.
        models << QString::fromUtf8(model);
        ports << QString::fromUtf8(port);
    }
}

} // namespace

// Looks for cameras on a thread of its own, right away when made active and then every two
// seconds, so that the drivers' loading and the USB scan never hold up the window.
struct GphotoEdsBackend::Detector
{
    // Guards the two flags, the look counter and the two result lists, which are shared with the
    // caller's thread. The context and the driver list are locals of run and need no such guard.
    std::mutex mutex;
    std::condition_variable wake;
    bool active = false;
    bool stopping = false;
    // Each finished look counts one; what it found.
    int looks = 0;
    QStringList models;
    QStringList ports;
    std::thread thread;

    Detector()
    {
        // Started in the constructor's body, when all the members that run reads have been
        // initialised.
        thread = std::thread([this] { run(); });
    }
    ~Detector()
    {
        {
            // The flag is set under the mutex, so the thread cannot test it, find it false and
            // then fall asleep past the wake-up. The join waits for a look already under way to
            // end.
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    // Switching off ends the pause between looks early, after which the thread rests until it is
    // made active again and then looks at once. A look already running is finished and its result
    // is still stored.
    void setActive(bool on)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            active = on;
        }
        wake.notify_all();
    }
    void run()
    {
        GPContext* context = nullptr;
        CameraAbilitiesList* abilities = nullptr;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                // While detection is off the thread sleeps here without a time limit; stopping
                // also wakes it, otherwise the destructor's join would never return.
                wake.wait(lock, [this] { return stopping || active; });
                if (stopping)
                    break;
            }
            // The slow driver loading happens here, on the detector's thread and not before the
            // first active look. The list is kept for later looks, and the driver lock is given
            // back at the end of this block, before any scan takes it again.
            if (!context) {
                context = gp_context_new();
                DriverLock driverLock;
                if (gp_abilities_list_new(&abilities) < GP_OK ||
                    gDriverCalls.loadAbilities(abilities, context) < GP_OK) {
                    if (abilities)
                        gp_abilities_list_free(abilities);
                    abilities = nullptr;
                }
            }
            QStringList foundModels;
            QStringList foundPorts;
            try {
                if (abilities)
                    detectMakersCameras(context, abilities, foundModels, foundPorts);
            } catch (...) {
                // A look that cannot finish (out of memory) finds no camera; the next one looks
                // again.
                foundModels.clear();
                foundPorts.clear();
            }
            // The scan is over before the mutex is taken, so getCameraList and takeEvents wait at
            // most for a copy, never for the USB bus. Lists and counter change under one hold, so
            // a reader that sees a new look also sees its cameras.
            std::unique_lock<std::mutex> lock(mutex);
            models = foundModels;
            ports = foundPorts;
            ++looks;
            // Waiting gives the mutex up for up to two seconds. The predicate keeps a stray
            // wake-up from starting the next look early.
            wake.wait_for(lock, kAutodetectInterval, [this] { return stopping || !active; });
            if (stopping)
                break;
        }
        // Leaving the loop has released the detector's mutex, so this thread never holds both
        // locks together.
        DriverLock driverLock;
        if (abilities)
            gp_abilities_list_free(abilities);
        if (context)
            gp_context_unref(context);
    }
};

GphotoEdsBackend::GphotoEdsBackend()
{
    keepLibraryTextsUntranslated();
}

void GphotoEdsBackend::keepLibraryTextsUntranslated()
{
    // The library hands its settings' choices through its own translations (a French desktop
    // gets "Lumière naturelle" for "Daylight"): the tables match the library's own texts, so its
    // text domain is pointed where no translation is found. Once, before any thread of ours
    // calls the library.
    static const bool bound = [] {
        bindtextdomain(kLibraryTextDomain, "/nonexistent/untranslated");
        return true;
    }();
    (void)bound;
}

GphotoEdsBackend::~GphotoEdsBackend()
{
    // The detector goes first, and without the driver lock held here: its thread needs that lock
    // to free its driver list, so joining it under the lock would wait forever.
    m_detector.reset();
    terminateSDK();
}

void GphotoEdsBackend::setCameraDetection(bool active)
{
    // The detector is created at the first request to look and then kept, also when switched off.
    // Its last results and its look counter survive, which lets takeEvents go on comparing when
    // looking resumes.
    if (!m_detector) {
        if (!active)
            return;
        try {
            m_detector = std::make_unique<Detector>();
        } catch (const std::exception&) {
            // No thread to look from: no camera is found, and the next call tries again.
            return;
        }
    }
    m_detector->setActive(active);
}

EdsError GphotoEdsBackend::resultOf(int result)
{
    // The library answers many calls with a count or another number above zero; those are
    // successes too, not only GP_OK.
    if (result >= GP_OK)
        return eds::kOk;
    switch (result) {
    case GP_ERROR_MODEL_NOT_FOUND:
        return eds::kErrDeviceNotFound;
    case GP_ERROR_CAMERA_BUSY:
    case GP_ERROR_IO_USB_CLAIM:
        return eds::kErrDeviceBusy;
    case GP_ERROR_NOT_SUPPORTED:
        return eds::kErrNotSupported;
    case GP_ERROR_BAD_PARAMETERS:
        return eds::kErrInvalidParameter;
    default:
        return eds::kErrCommunication;
    }
}

// Names the library's setting for a property. A null answer is legitimate: readText and writeText
// turn it into kErrNotSupported, so callers can pass the result straight on. The two colour
// temperature properties share one setting.
const char* GphotoEdsBackend::widgetOf(EdsPropertyID property)
{
    switch (property) {
    case eds::kPropAv:
        return "aperture";
    case eds::kPropTv:
        return "shutterspeed";
    case eds::kPropISOSpeed:
        return "iso";
    case eds::kPropExposureCompensation:
        return "exposurecompensation";
    case eds::kPropWhiteBalance:
        return "whitebalance";
    case eds::kPropImageQuality:
        return "imageformat";
    case eds::kPropPictureStyle:
        return "picturestyle";
    case eds::kPropColorTemperature:
    case eds::kPropEvfColorTemperature:
        return "colortemperature";
    case eds::kPropAEMode:
        return "autoexposuremode";
    case eds::kPropBatteryLevel:
        return "batterylevel";
    case eds::kPropProductName:
        return "cameramodel";
    case eds::kPropEvfOutputDevice:
        return "output";
    case eds::kPropSaveTo:
        return "capturetarget";
    default:
        return nullptr;
    }
}

// Brings a text from the library into the spelling of the property's label table. Both directions
// rest on it: codeOfText looks the label up when reading, and setPropertyData compares it with the
// wanted label when writing. Text it does not recognise mostly passes through trimmed instead of
// failing, so that the table has the last word.
QString GphotoEdsBackend::labelOfText(EdsPropertyID property, const QString& text)
{
    static const QMap<QString, QString> balances = {{"auto", "Auto: Ambience Priority"},
                                                    {"awb white", "Auto: White Priority"},
                                                    {"shadow", "Shade"},
                                                    {"daylight", "Daylight"},
                                                    {"cloudy", "Cloudy"},
                                                    {"tungsten", "Tungsten"},
                                                    {"fluorescent", "Fluorescent"},
                                                    {"flash", "Flash"},
                                                    {"manual", "Manual"},
                                                    {"color temperature", "Color Temperature"}};
    static const QMap<QString, QString> modes = {{"p", "P"},
                                                 {"tv", "Tv"},
                                                 {"av", "Av"},
                                                 {"manual", "M"},
                                                 {"m", "M"},
                                                 {"bulb", "Bulb"},
                                                 {"a_dep", "A-DEP"},
                                                 {"dep", "DEP"},
                                                 {"custom", "C1"},
                                                 {"lock", "Lock"},
                                                 {"green", "GreenMode"},
                                                 {"night portrait", "Night Portrait"},
                                                 {"sports", "Sports"},
                                                 {"portrait", "Portrait"},
                                                 {"landscape", "LandScape"},
                                                 {"closeup", "Close-Up"},
                                                 {"flash off", "No Strobo"},
                                                 {"c2", "C2"},
                                                 {"c3", "C3"},
                                                 {"creative auto", "Creative Auto"},
                                                 {"movie", "Movies"},
                                                 {"auto", "Scene Intelligent Auto"},
                                                 {"scn", "SCN"},
                                                 {"fv", "FV"}};
    static const QMap<QString, QString> styles = {{"standard", "Standard"},
                                                  {"portrait", "Portrait"},
                                                  {"landscape", "Landscape"},
                                                  {"neutral", "Neutral"},
                                                  {"faithful", "Faithful"},
                                                  {"monochrome", "Monochrome"},
                                                  {"auto", "Auto"},
                                                  {"fine detail", "Fine Detail"},
                                                  {"user defined 1", "User 1"},
                                                  {"user defined 2", "User 2"},
                                                  {"user defined 3", "User 3"}};
    const QString trimmed = text.trimmed();
    switch (property) {
    case eds::kPropTv: {
        // A third-stop step the library tells apart ("20.3") the table names by its seconds.
        const QString label = shutterLabel(trimmed);
        // "20.3" first becomes 20"3, with the mark at index 2. If the table lacks that label but
        // holds the part up to the mark, 20", the shorter one is used. A label the table does hold
        // keeps its decimals, and one without a mark gives -1 and skips the shortening.
        const qsizetype mark = label.indexOf(QLatin1Char('"'));
        if (mark > 0 && !tableHolds(eds::kPropTv, label) &&
            tableHolds(eds::kPropTv, label.left(mark + 1)))
            return label.left(mark + 1);
        return label;
    }
    case eds::kPropExposureCompensation:
        return exposureLabel(trimmed);
    case eds::kPropWhiteBalance:
        return lookup(balances, trimmed);
    case eds::kPropAEMode:
        return lookup(modes, trimmed);
    case eds::kPropPictureStyle:
        return lookup(styles, trimmed);
    case eds::kPropAv:
        return apertureLabel(trimmed);
    case eds::kPropImageQuality: {
        const QString label = qualityLabel(trimmed);
        if (!label.isEmpty())
            return label;
        // Formats that qualityLabel does not know get only their capitals adjusted, enough for a
        // table entry that otherwise reads the same.
        QString spelled = trimmed;
        spelled.replace(QLatin1String("JPEG"), QLatin1String("Jpeg"));
        spelled.replace(QLatin1String("cRAW"), QLatin1String("CRAW"));
        return spelled;
    }
    default:
        return trimmed;
    }
}

// Leaves the code untouched when the label is not in the table, so a caller that wants a marker
// for "unknown" has to set it itself.
bool GphotoEdsBackend::codeOfText(EdsPropertyID property, const QString& text, EdsUInt32& code)
{
    std::uint32_t found = 0;
    if (!canonlabels::codeOf(tableOf(property), labelOfText(property, text), found))
        return false;
    code = found;
    return true;
}

EdsSize GphotoEdsBackend::sensorSizeOf(const QString& model)
{
    struct Sensor
    {
        const char* model;
        EdsSize size;
    };
    static const Sensor kSensors[] = {{"90D", {6960, 4640}},        {"R5", {8192, 5464}},
                                      {"5D Mark IV", {6720, 4480}}, {"R6", {5472, 3648}},
                                      {"80D", {6000, 4000}},        {"6D", {5472, 3648}}};
    // The model only has to contain the entry's name, and the first hit wins, so the order counts
    // when one name is part of another. A model with no entry is taken as 6000 by 4000.
    for (const Sensor& sensor : kSensors) {
        if (model.contains(QLatin1String(sensor.model)))
            return sensor.size;
    }
    return {6000, 4000};
}

EdsError GphotoEdsBackend::initializeSDK()
{
    // Only the context: the drivers load when a session is first opened.
    if (!m_context)
        m_context = gp_context_new();
    return m_context ? eds::kOk : eds::kErrCommunication;
}

bool GphotoEdsBackend::ensureLibraries()
{
    // Both lists are either loaded or null together, so one successful load serves later sessions
    // until terminateSDK frees them.
    if (m_abilities && m_ports)
        return true;
    if (!m_context)
        return false;
    DriverLock lock;
    // The steps run in this order and stop at the first failure; whatever was created by then is
    // freed and nulled, so the next openSession starts again from nothing.
    if (gp_abilities_list_new(&m_abilities) < GP_OK ||
        gDriverCalls.loadAbilities(m_abilities, m_context) < GP_OK ||
        gp_port_info_list_new(&m_ports) < GP_OK || gDriverCalls.loadPorts(m_ports) < GP_OK) {
        if (m_ports)
            gp_port_info_list_free(m_ports);
        m_ports = nullptr;
        if (m_abilities)
            gp_abilities_list_free(m_abilities);
        m_abilities = nullptr;
        return false;
    }
    return true;
}

EdsError GphotoEdsBackend::terminateSDK()
{
    // Held over the whole teardown; releaseCamera takes the same lock again, which works because
    // it is recursive.
    DriverLock lock;
    // The camera goes before the context, since closing it still uses that context. With all
    // pointers nulled, a second call does nothing harmful and the destructor can follow an
    // explicit call.
    releaseCamera();
    if (m_ports)
        gp_port_info_list_free(m_ports);
    m_ports = nullptr;
    if (m_abilities)
        gp_abilities_list_free(m_abilities);
    m_abilities = nullptr;
    if (m_context)
        gp_context_unref(m_context);
    m_context = nullptr;
    return eds::kOk;
}

EdsError GphotoEdsBackend::getCameraList(QStringList& names)
{
    names.clear();
    if (!m_context)
        return eds::kErrDeviceNotFound;
    // What the detector found last; nothing before its first look.
    QStringList models;
    QStringList ports;
    if (m_detector) {
        // Models and ports are copied under one hold, so they come from the same look and their
        // indexes agree.
        std::lock_guard<std::mutex> lock(m_detector->mutex);
        models = m_detector->models;
        ports = m_detector->ports;
    }
    // While a camera is held its index stays what it was, unless the cameras changed.
    if (!m_camera || models.size() != m_models.size()) {
        m_models = models;
        m_portPaths = ports;
    }
    names = m_models;
    return eds::kOk;
}

QString GphotoEdsBackend::cameraIdentity(int index) const
{
    // The port names the bus and the device number, which a camera plugged in again changes.
    if (index < 0 || index >= m_models.size() || index >= m_portPaths.size())
        return {};
    // For example "model@usb:001,005"; plugged in again, the same camera may come back as
    // "model@usb:001,006" and so reads as another connection.
    return m_models[index] + QLatin1Char('@') + m_portPaths[index];
}

EdsError GphotoEdsBackend::openSession(int index)
{
    // Cleared before any check, so that the sentence describes the latest attempt and not an
    // earlier refusal.
    m_claimProblem.clear();
    if (!m_context || index < 0 || index >= m_models.size())
        return eds::kErrDeviceNotFound;
    // Opening loads the port's and the camera's drivers, held as one against the detector's looks.
    DriverLock lock;
    // One camera at a time: the one held before is let go before its port is claimed again.
    releaseCamera();
    // The driver lists are loaded at the first opening, which therefore takes longer than later
    // ones.
    if (!ensureLibraries())
        return eds::kErrCommunication;
    const QByteArray model = m_models[index].toUtf8();
    const QByteArray port = m_portPaths[index].toUtf8();
    gp_camera_new(&m_camera);
    CameraAbilities abilities;
    const int at = gp_abilities_list_lookup_model(m_abilities, model.constData());
    // The camera object has to know its driver and port before init, which connects by them. If
    // either lookup fails the object is released, and no half-prepared camera stays held.
    if (at < GP_OK || gp_abilities_list_get_abilities(m_abilities, at, &abilities) < GP_OK) {
        releaseCamera();
        return eds::kErrDeviceNotFound;
    }
    gp_camera_set_abilities(m_camera, abilities);
    const int portAt = gp_port_info_list_lookup_path(m_ports, port.constData());
    GPPortInfo info;
    if (portAt < GP_OK || gp_port_info_list_get_info(m_ports, portAt, &info) < GP_OK) {
        releaseCamera();
        return eds::kErrDeviceNotFound;
    }
    gDriverCalls.setPortInfo(m_camera, info);
    const int result = gDriverCalls.init(m_camera, m_context);
    if (result < GP_OK) {
        // Only a claim held elsewhere gets a sentence for the user, because there the person can
        // do something about it; other failures are told by the result code alone.
        if (result == GP_ERROR_IO_USB_CLAIM || result == GP_ERROR_CAMERA_BUSY)
            m_claimProblem = QCoreApplication::translate(
                                 "Canon", "The camera \"%1\" is in use by another program. Close "
                                          "that program (or unmount the camera) and try again.")
                                 .arg(m_models[index]);
        gp_camera_free(m_camera);
        // A null camera is how the other methods know that no session is open; they then answer
        // kErrSessionNotOpen.
        m_camera = nullptr;
        return check(result);
    }
    // Kept because the live view takes the sensor size from the model, and getProductName falls
    // back on it.
    m_model = m_models[index];
    return eds::kOk;
}

EdsError GphotoEdsBackend::closeSession()
{
    // There is no session apart from the claimed camera, so closing also gives up the claim; using
    // the camera again takes another openSession.
    return releaseCamera();
}

EdsError GphotoEdsBackend::releaseCamera()
{
    // Makes repeated calls harmless; openSession and terminateSDK call this without checking
    // whether a camera is held.
    if (!m_camera)
        return eds::kOk;
    DriverLock lock;
    gDriverCalls.exit(m_camera, m_context);
    gp_camera_free(m_camera);
    m_camera = nullptr;
    // Handles refer to files on the camera just let go. Once cleared, an old handle makes download
    // answer kErrInvalidParameter instead of fetching a file from the next camera.
    m_items.clear();
    return eds::kOk;
}

// Reads one setting as text, whatever its widget type, and its choices if the caller asks for
// them. The list is filled only for radio and menu settings; for other types it stays as the
// caller passed it.
EdsError GphotoEdsBackend::readText(const char* widget, QString& text, QStringList* choices)
{
    if (!m_camera)
        return eds::kErrSessionNotOpen;
    if (!widget)
        return eds::kErrNotSupported;
    CameraWidget* node = nullptr;
    int result = gp_camera_get_single_config(m_camera, widget, &node, m_context);
    if (result < GP_OK)
        return check(result);
    CameraWidgetType type;
    gp_widget_get_type(node, &type);
    // The library writes through an untyped pointer, so the variable must match the widget: a
    // float for a range, an int for a toggle, a string pointer for the rest. A range is rounded,
    // so 5200.0 reads as "5200".
    if (type == GP_WIDGET_RANGE) {
        float value = 0;
        result = gp_widget_get_value(node, &value);
        text = QString::number(qRound(value));
    } else if (type == GP_WIDGET_TOGGLE) {
        int value = 0;
        result = gp_widget_get_value(node, &value);
        text = QString::number(value);
    } else {
        const char* value = nullptr;
        result = gp_widget_get_value(node, &value);
        // The string belongs to the widget, so it is copied into a QString before the widget is
        // freed below.
        text = value ? QString::fromUtf8(value) : QString();
    }
    if (choices && (type == GP_WIDGET_RADIO || type == GP_WIDGET_MENU)) {
        choices->clear();
        const int count = gp_widget_count_choices(node);
        for (int i = 0; i < count; ++i) {
            const char* choice = nullptr;
            if (gp_widget_get_choice(node, i, &choice) >= GP_OK && choice)
                choices->append(QString::fromUtf8(choice));
        }
    }
    gp_widget_free(node);
    return check(result);
}

// Writes one setting in three steps: fetch the widget from the camera, change its value, send it
// back. Fetching first gives the widget's type, which decides how the text has to be converted.
EdsError GphotoEdsBackend::writeText(const char* widget, const QString& text)
{
    if (!m_camera)
        return eds::kErrSessionNotOpen;
    if (!widget)
        return eds::kErrNotSupported;
    CameraWidget* node = nullptr;
    int result = gp_camera_get_single_config(m_camera, widget, &node, m_context);
    if (result < GP_OK)
        return check(result);
    CameraWidgetType type;
    gp_widget_get_type(node, &type);
    const QByteArray bytes = text.toUtf8();
    if (type == GP_WIDGET_RANGE) {
        const float value = text.toFloat();
        result = gp_widget_set_value(node, &value);
    } else if (type == GP_WIDGET_TOGGLE) {
        const int value = text.toInt();
        result = gp_widget_set_value(node, &value);
    } else {
        // For text the library takes the character pointer itself, while numbers are passed by
        // address.
        result = gp_widget_set_value(node, bytes.constData());
    }
    // Setting the value changes only the local widget; this call is what reaches the camera, and
    // it is skipped if the widget refused the value. The widget is freed in either case.
    if (result >= GP_OK)
        result = gp_camera_set_single_config(m_camera, widget, node, m_context);
    gp_widget_free(node);
    return check(result);
}

// Reads the setting's text and turns it into a number by the property's own rule. Settings with a
// label table are handled by the default case; battery, colour temperature, output and save target
// are read directly.
EdsError GphotoEdsBackend::getPropertyData(EdsPropertyID property, EdsUInt32& value)
{
    QString text;
    const EdsError result = readText(widgetOf(property), text);
    if (result != eds::kOk)
        return result;
    switch (property) {
    case eds::kPropBatteryLevel: {
        // Mains power has no percentage and is reported as all bits set. Otherwise the first run
        // of digits counts, so "75%" gives 75, and a text without digits gives 0.
        if (text.contains(QLatin1String("AC"), Qt::CaseInsensitive)) {
            value = 0xFFFFFFFFu;
            return eds::kOk;
        }
        static const QRegularExpression kDigits(QStringLiteral("(\\d+)"));
        const QRegularExpressionMatch match = kDigits.match(text);
        value = match.hasMatch() ? match.captured(1).toUInt() : 0;
        return eds::kOk;
    }
    case eds::kPropColorTemperature:
    case eds::kPropEvfColorTemperature:
        value = text.toUInt();
        return eds::kOk;
    // "TFT + PC" gives 1 | 2 = 3, "PC" alone gives 2, and "Off" gives 0, the reverse of what
    // setPropertyData writes.
    case eds::kPropEvfOutputDevice:
        // Bit 1 the camera's screen, bit 2 the computer.
        value = (text.contains(QLatin1String("TFT")) ? 1u : 0u) |
                (text.contains(QLatin1String("PC")) ? eds::kEvfOutputDevicePC : 0u);
        return eds::kOk;
    case eds::kPropSaveTo:
        value = text.contains(QLatin1String("RAM")) ? eds::kSaveToHost : 1;
        return eds::kOk;
    default:
        // A text the table lacks is not an error: the call succeeds with all bits set, so a caller
        // has to test for that value before using it as a code.
        if (!codeOfText(property, text, value))
            value = 0xFFFFFFFFu;
        return eds::kOk;
    }
}

EdsError GphotoEdsBackend::getProductName(QByteArray& name)
{
    QString text;
    const EdsError result = readText("cameramodel", text);
    if (result != eds::kOk) {
        // With a camera held, a body that does not answer the setting still gets a name, the one
        // it was detected under. Without a camera the error stands.
        if (!m_camera)
            return result;
        name = m_model.toUtf8();
        return eds::kOk;
    }
    name = text.toUtf8();
    return eds::kOk;
}

// Properties with a fixed wording or a plain number are written at once. The others take the route
// of the label tables: find the code's label, then the camera's choice that reads as that label.
EdsError GphotoEdsBackend::setPropertyData(EdsPropertyID property, EdsUInt32 value)
{
    const char* widget = widgetOf(property);
    switch (property) {
    case eds::kPropSaveTo:
        return writeText(widget, value == eds::kSaveToHost ? QStringLiteral("Internal RAM")
                                                           : QStringLiteral("Memory card"));
    case eds::kPropEvfOutputDevice: {
        // The bits are independent: 3 selects both outputs, 2 the computer, 1 the camera's screen
        // and 0 neither.
        const bool screen = value & 1u;
        const bool computer = value & eds::kEvfOutputDevicePC;
        return writeText(widget, screen && computer ? QStringLiteral("TFT + PC")
                                 : computer         ? QStringLiteral("PC")
                                 : screen           ? QStringLiteral("TFT")
                                                    : QStringLiteral("Off"));
    }
    case eds::kPropEvfZoom:
        // Remembered because downloadEvfImage reports this value with each frame instead of asking
        // the camera for it.
        m_zoom = value;
        return writeText("eoszoom", QString::number(value));
    case eds::kPropColorTemperature:
        return writeText(widget, QString::number(value));
    case eds::kPropEvfColorTemperature:
        // The library has one colour temperature for pictures and live view alike.
        return eds::kOk;
    default:
        break;
    }
    // The choice whose text the tables read as the code's label.
    QString current;
    QStringList choices;
    // The choices are read afresh for each write, since what a camera offers can depend on its
    // mode.
    const EdsError read = readText(widget, current, &choices);
    if (read != eds::kOk)
        return read;
    const CanonLabelMap& table = tableOf(property);
    const auto entry = table.find(value);
    if (entry == table.end())
        return eds::kErrInvalidParameter;
    // The choice is written back in the camera's own words, not as the label: for an aperture
    // labelled "5.0" the text sent may be "5". A code that the table has but the camera does not
    // offer at present ends as kErrInvalidParameter.
    for (const QString& choice : choices) {
        if (labelOfText(property, choice).toUtf8() == entry->second)
            return writeText(widget, choice);
    }
    return eds::kErrInvalidParameter;
}

EdsError GphotoEdsBackend::setZoomPosition(EdsPoint point)
{
    // The setting takes both coordinates as one text, so x 2400 and y 1600 are sent as
    // "2400,1600"; downloadEvfImage splits the same form.
    return writeText("eoszoomposition", QStringLiteral("%1,%2").arg(point.x).arg(point.y));
}

EdsError GphotoEdsBackend::getPropertyDesc(EdsPropertyID property, EdsPropertyDesc& desc)
{
    // Emptied first, so that on failure the caller sees no values left from an earlier property.
    desc = EdsPropertyDesc{};
    QString current;
    QStringList choices;
    const EdsError result = readText(widgetOf(property), current, &choices);
    if (result != eds::kOk)
        return result;
    for (const QString& choice : choices) {
        // The record has room for 128 codes; choices beyond that are dropped instead of written
        // past its end.
        if (desc.numElements >= 128)
            break;
        EdsUInt32 code = 0xFFFFFFFFu;
        // A choice without a code is left out, as it could not be set by code later. The remaining
        // ones keep the camera's order, so positions here need not match those in the library's
        // list.
        if (!codeOfText(property, choice, code))
            continue;
        desc.propDesc[desc.numElements++] = EdsInt32(code);
    }
    return eds::kOk;
}

EdsError GphotoEdsBackend::sendCommand(EdsCameraCommand command, EdsInt32 parameter)
{
    if (!m_camera)
        return eds::kErrSessionNotOpen;
    switch (command) {
    case eds::kCmdTakePicture:
        // Returns without waiting for the picture. The file shows up later in takeEvents, and
        // download fetches it from there.
        return check(gp_camera_trigger_capture(m_camera, m_context));
    case eds::kCmdPressShutterButton:
        // The trigger presses and releases in one; the release has nothing left to do.
        if (parameter == eds::kShutterButtonOff)
            return eds::kOk;
        return check(gp_camera_trigger_capture(m_camera, m_context));
    case eds::kCmdExtendShutDownTimer:
        // The library keeps the camera awake while it is connected.
        return eds::kOk;
    case eds::kCmdDriveLensEvf: {
        // Bit 15 gives the direction and the low three bits the step: 0x8003 becomes "Far 3" and
        // 0x0001 becomes "Near 1".
        const bool far = parameter & 0x8000;
        const int step = parameter & 0x7;
        return writeText("manualfocusdrive",
                         QStringLiteral("%1 %2")
                             .arg(far ? QStringLiteral("Far") : QStringLiteral("Near"))
                             .arg(step));
    }
    default:
        return eds::kErrNotSupported;
    }
}

EdsError GphotoEdsBackend::setCapacity(const EdsCapacity& capacity)
{
    // Pictures go to the computer: the library needs no room on the host announced.
    (void)capacity;
    // Still answers by whether a session is open, as the other calls do, although nothing is sent.
    return m_camera ? eds::kOk : eds::kErrSessionNotOpen;
}

// Fetches one preview frame and adds the zoom data from the remembered zoom, the sensor size and
// the position the camera reports. The frame's own result decides about success; missing zoom data
// does not spoil it.
EdsError GphotoEdsBackend::downloadEvfImage(EdsEvfImage& image)
{
    if (!m_camera)
        return eds::kErrSessionNotOpen;
    CameraFile* file = nullptr;
    gp_file_new(&file);
    int result = gp_camera_capture_preview(m_camera, file, m_context);
    if (result >= GP_OK) {
        const char* data = nullptr;
        unsigned long size = 0;
        result = gp_file_get_data_and_size(file, &data, &size);
        // The bytes belong to the library's file object, so they are copied before it is released.
        // The size is passed along because JPEG data contains zero bytes, at which a plain string
        // would end.
        if (result >= GP_OK)
            image.jpeg = QByteArray(data, qsizetype(size));
    }
    gp_file_unref(file);
    if (result < GP_OK)
        return check(result);
    // The zoom rectangle is a fifth of the sensor: the x5 focus check shows that much.
    const EdsSize sensor = sensorSizeOf(m_model);
    // The zoom position is read in sensor pixels, so the sensor serves as the coordinate system.
    // With 6000 by 4000 the rectangle measures 1200 by 800.
    image.coordinateSystem = sensor;
    image.zoom = m_zoom;
    image.zoomRect.size = EdsSize{sensor.width / 5, sensor.height / 5};
    QString position;
    // If the position cannot be read, or is not two numbers with a comma between them, the image
    // keeps the position it came in with, and the rectangle below uses that.
    if (readText("eoszoomposition", position) == eds::kOk) {
        const QStringList parts = position.split(QLatin1Char(','));
        if (parts.size() == 2)
            image.zoomPosition = EdsPoint{parts[0].toInt(), parts[1].toInt()};
    }
    image.zoomRect.point = image.zoomPosition;
    return eds::kOk;
}

// Fetches the file takeEvents registered under the item's handle. Folder and name come from that
// record; the file name in the item itself is not used.
EdsError GphotoEdsBackend::download(const EdsDirectoryItemInfo& item, QByteArray& data)
{
    if (!m_camera)
        return eds::kErrSessionNotOpen;
    const auto entry = m_items.constFind(item.handle);
    if (entry == m_items.constEnd())
        return eds::kErrInvalidParameter;
    // Folder and name are copied out before the entry is removed, since removing it makes the
    // iterator invalid.
    const QByteArray folder = entry->first.toUtf8();
    const QByteArray name = entry->second.toUtf8();
    // A handle serves one attempt, whether or not the transfer succeeds; using it again gives
    // kErrInvalidParameter. This also keeps the map from growing with every shot.
    m_items.remove(item.handle);
    CameraFile* file = nullptr;
    gp_file_new(&file);
    int result = gp_camera_file_get(m_camera, folder.constData(), name.constData(),
                                    GP_FILE_TYPE_NORMAL, file, m_context);
    if (result >= GP_OK) {
        const char* bytes = nullptr;
        unsigned long size = 0;
        result = gp_file_get_data_and_size(file, &bytes, &size);
        if (result >= GP_OK)
            data = QByteArray(bytes, qsizetype(size));
    }
    gp_file_unref(file);
    return check(result);
}

// Collects camera arrivals from the detector and then whatever the held camera has queued.
// Arrivals are reported with no camera held too, so the check for one comes only after them.
QList<EdsEvent> GphotoEdsBackend::takeEvents()
{
    QList<EdsEvent> events;
    if (!m_context)
        return events;
    // A camera plugged in shows only in the list: each new look of the detector is compared
    // with the one before (the first look that finds any counts as a camera added).
    if (m_detector) {
        int looks = 0;
        int count = 0;
        {
            std::lock_guard<std::mutex> lock(m_detector->mutex);
            looks = m_detector->looks;
            count = int(m_detector->models.size());
        }
        // The counter tells a new look from one already handled, so polling faster than the
        // detector looks does not repeat an arrival.
        if (looks != m_seenLook) {
            m_seenLook = looks;
            // Only a rise counts. Looks that find 0, 1, 1 and 2 cameras report an arrival at the
            // second and the fourth. A falling count still becomes the new baseline, so a camera
            // that returns later is reported again.
            if (count > std::max(m_seenCount, 0))
                events.append(EdsEvent{EdsEvent::CameraAdded, 0, 0, 0, {}});
            m_seenCount = count;
        }
    }
    if (!m_camera)
        return events;
    // At most 64 events are taken per call, so a camera that keeps reporting cannot hold the
    // caller here; the rest waits for the next poll.
    for (int guard = 0; guard < 64; ++guard) {
        CameraEventType type = GP_EVENT_TIMEOUT;
        void* data = nullptr;
        // A timeout of zero only asks what is there already. GP_EVENT_TIMEOUT then means that the
        // queue is empty, which is the normal way out of the loop.
        const int result = gp_camera_wait_for_event(m_camera, 0, &type, &data, m_context);
        if (result < GP_OK) {
            // The port failed: the camera was switched off or unplugged.
            if (result == GP_ERROR_IO || result == GP_ERROR_IO_READ ||
                result == GP_ERROR_IO_WRITE || result == GP_ERROR_IO_USB_FIND ||
                result == GP_ERROR_IO_USB_CLAIM) {
                // The loss is only reported here; the camera stays held until releaseCamera is
                // called. Other errors end this poll without an event.
                EdsEvent lost;
                lost.kind = EdsEvent::State;
                lost.event = eds::kStateEventShutdown;
                events.append(lost);
            }
            break;
        }
        if (type == GP_EVENT_TIMEOUT) {
            free(data);
            break;
        }
        if (type == GP_EVENT_FILE_ADDED && data) {
            const auto* path = static_cast<CameraFilePath*>(data);
            EdsEvent added;
            added.kind = EdsEvent::Object;
            added.event = eds::kObjectEventDirItemRequestTransfer;
            added.item.fileName = QString::fromUtf8(path->name);
            // The count runs on and is not reset with the camera, so a handle from an earlier
            // session does not come to mean a new file.
            added.item.handle = m_nextHandle++;
            // The event carries only the name and the handle; the folder, which download needs as
            // well, is kept here.
            m_items.insert(added.item.handle,
                           {QString::fromUtf8(path->folder), QString::fromUtf8(path->name)});
            events.append(added);
        } else if (type == GP_EVENT_UNKNOWN && data) {
            // The camera's own property codes, as the library reports a change.
            static const QMap<int, EdsPropertyID> kCodes = {
                {0xD101, eds::kPropAv},           {0xD102, eds::kPropTv},
                {0xD103, eds::kPropISOSpeed},     {0xD104, eds::kPropExposureCompensation},
                {0xD105, eds::kPropAEMode},       {0xD109, eds::kPropWhiteBalance},
                {0xD110, eds::kPropPictureStyle}, {0xD111, eds::kPropBatteryLevel},
                {0xD120, eds::kPropImageQuality}, {0xD1B0, eds::kPropEvfOutputDevice}};
            // The pattern may match anywhere in the message and takes hex digits of either case:
            // "PTP Property d102 changed" yields 0xD102, the shutter time. Other messages, and
            // codes not in the map, are passed over.
            static const QRegularExpression kChanged(
                QStringLiteral("Property ([0-9a-fA-F]{4}) changed"));
            const QRegularExpressionMatch match =
                kChanged.match(QString::fromUtf8(static_cast<const char*>(data)));
            if (match.hasMatch()) {
                const int code = match.captured(1).toInt(nullptr, 16);
                if (kCodes.contains(code)) {
                    EdsEvent changed;
                    changed.kind = EdsEvent::Property;
                    changed.event = eds::kPropertyEventPropertyChanged;
                    // Says which property changed but not its new value, which has to be read with
                    // getPropertyData.
                    changed.property = kCodes.value(code);
                    events.append(changed);
                }
            }
        }
        // The library allocates the event's data and leaves freeing it to the caller. Paths and
        // messages have been copied into QStrings by now, so nothing still points into it.
        free(data);
    }
    return events;
}
