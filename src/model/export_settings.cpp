/*
 * Works out what an animation export will produce: its pixel size, frame count, estimated bytes
 * and a free path to write to. A preset becomes a percent, the percent becomes two even sides, and
 * the byte estimate builds on those sides and the frame count. No state is kept between calls. The
 * search for a free path looks at the disk, and the last destination goes to the settings store
 * passed in.
 */
#include "model/export_settings.h"

#include "platform/video_bitrate.h"
#include "seams/settings_access.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Custom and fitted scales both end here, so a fit may stop short of its box: a 160 x 90 scene
// would need 2400 % for the 4K box and gets 400.
int clampScale(int percent)
{
    return std::clamp(percent, 10, 400);
}

// A path that holds a file, or a folder with anything in it, is taken; an empty folder is not.
bool destinationTaken(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // Hidden and system entries count as content too, so a folder that merely looks empty is still
    // taken.
    if (info.isDir())
        return !QDir(path)
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                               QDir::System)
                    .isEmpty();
    return true;
}

} // namespace

int ExportSettingsRules::resolvedScalePercent(const ExportSettings& settings, int sceneWidth,
                                              int sceneHeight)
{
    double boxWidth = 0.0;
    double boxHeight = 0.0;
    switch (settings.preset) {
    case ExportPresetDraft:
        return 50;
    case ExportPresetScene:
        return 100;
    case ExportPresetCustom:
        return clampScale(settings.customScale);
    case ExportPresetFit1080:
        boxWidth = 1920.0;
        boxHeight = 1080.0;
        break;
    case ExportPresetFit4K:
        boxWidth = 3840.0;
        boxHeight = 2160.0;
        break;
    default:
        return 100;
    }
    const double width = std::max(sceneWidth, 1);
    // At least 1, so that an empty scene does not divide by zero below.
    const double height = std::max(sceneHeight, 1);
    const double widthFactor = boxWidth / width;
    const double heightFactor = boxHeight / height;
    // A scene within 2 % of 16:9 fills the box's width; any other fits inside it.
    const bool wide = std::abs(double(sceneWidth) / height - 16.0 / 9.0) <= 0.035555555555555556;
    // A 1920 x 1088 scene counts as wide and stays at 100 %, where the smaller factor would give
    // 99. A 1024 x 768 scene takes the smaller of 1.875 and 1.406, so 141 %.
    const double factor = wide ? widthFactor : std::min(widthFactor, heightFactor);
    return clampScale(int(std::lround(factor * 100.0)));
}

void ExportSettingsRules::outputDimensions(const ExportSettings& settings, int sceneWidth,
                                           int sceneHeight, int& outWidth, int& outHeight)
{
    const int percent = resolvedScalePercent(settings, sceneWidth, sceneHeight);
    // H.264 in 4:2:0 takes even sides only, so every export is even.
    const auto side = [percent](int scene) {
        // Rounds first, then goes up to even: 853 at 50 % is 426.5, then 427, then 428. A side of
        // 0 becomes 1 and so ends as 2.
        int value = std::max(1, int(std::lround(scene * percent / 100.0)));
        return value % 2 ? value + 1 : value;
    };
    outWidth = side(sceneWidth);
    outHeight = side(sceneHeight);
}

int ExportSettingsRules::exportFrameCount(const ExportSettings& settings, int totalFrames)
{
    const int total = std::max(totalFrames, 1);
    if (settings.allFrames)
        return total;
    // The range is cut to the scene before counting: 11 to 500 of 100 frames gives 100 - 11 + 1 =
    // 90. A range that starts past its end gives 0, not a negative count.
    return std::max(0, std::min(settings.toFrame, total) - std::max(settings.fromFrame, 1) + 1);
}

std::int64_t ExportSettingsRules::estimatedExportBytes(const ExportSettings& settings,
                                                       int sceneWidth, int sceneHeight,
                                                       int totalFrames, int fps)
{
    const int count = exportFrameCount(settings, totalFrames);
    if (count <= 0)
        return 0;
    int width = 0;
    int height = 0;
    outputDimensions(settings, sceneWidth, sceneHeight, width, height);
    const double pixels = double(width) * double(height);
    switch (settings.format) {
    case ExportMp4: {
        // 24 frames at 12 fps last 2 seconds, which adds 384,000 bytes of sound. The factor 0.125
        // below turns bits into bytes.
        const double seconds = double(count) / std::max(fps, 1);
        // The video at its bit rate plus 16-bit stereo sound at 48 kHz.
        return std::llround(recommendedVideoBitrateBps(width, height, fps) * 0.125 * seconds) +
               std::llround(seconds * 48000.0 * 2.0 * 2.0);
    }
    case ExportGif:
        // A flat rate per pixel and frame: 10 frames of 100 x 100 come to 35,000 bytes.
        return std::llround(count * (pixels * 0.35));
    case ExportPngSequence:
        return std::llround(count * (pixels * (settings.transparent ? 3.5 : 2.5)));
    default:
        return 0;
    }
}

void ExportSettingsRules::saveLastDestination(SettingsAccess& store, int format,
                                              const QString& path)
{
    if (path.isEmpty())
        return;
    // Each format remembers its own place; an unknown format leaves the store untouched.
    const char* key = nullptr;
    switch (format) {
    case ExportMp4:
        key = "export/lastMp4";
        break;
    case ExportGif:
        key = "export/lastGif";
        break;
    case ExportPngSequence:
        key = "export/lastSequenceDir";
        break;
    default:
        return;
    }
    store.updateSettingString(QString::fromLatin1(key), path);
}

QString ExportSettingsRules::freeDestination(const QString& folder, const QString& projectName,
                                             int format)
{
    QString name = projectName;
    if (format == ExportMp4)
        name += QStringLiteral(".mp4");
    else if (format == ExportGif)
        name += QStringLiteral(".gif");
    else
        name += QStringLiteral("_sequence");
    const QString candidate = QDir(folder).filePath(name);
    if (!destinationTaken(candidate))
        return candidate;
    // Split at the last dot so that the number lands before the extension: "a.b.mp4" becomes "a.b
    // 2.mp4".
    const QFileInfo info(candidate);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    const QDir dir = info.dir();
    for (int number = 2; number <= 9999; ++number) {
        // Both texts go into one arg call, so a "%1" inside the project name is not replaced by
        // the number.
        const QString numbered =
            suffix.isEmpty()
                ? QStringLiteral("%1 %2").arg(base, QString::number(number))
                : QStringLiteral("%1 %2.%3").arg(base, QString::number(number), suffix);
        const QString path = dir.filePath(numbered);
        if (!destinationTaken(path))
            return path;
    }
    // With every number up to 9999 taken, the plain name is returned although it exists.
    return candidate;
}

QString ExportSettingsRules::byteSizeText(std::int64_t bytes)
{
    if (bytes <= 1023)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes <= 1048575)
        return QStringLiteral("%1 KB").arg(bytes / 1024.0, 0, 'f', 1);
    if (bytes <= 1073741823)
        return QStringLiteral("%1 MB").arg(bytes / (1024.0 * 1024.0), 0, 'f', 1);
    return QStringLiteral("%1 GB").arg(bytes / (1024.0 * 1024.0 * 1024.0), 0, 'f', 2);
}
