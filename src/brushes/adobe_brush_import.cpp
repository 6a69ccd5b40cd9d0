#include "brushes/adobe_brush_import.h"

#include "brushes/stroke_brush_library.h"
#include "model/stroke_brush_settings.h"
#include "textures/user_asset_pack_services.h"
#include "textures/user_stamp_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QString abrImportText(const char* text)
{
    return QObject::tr(text);
}

} // namespace

StrokeBrushImportResult importAdobeBrushPackFromFile(StrokeBrushLibrary& library,
                                                     const QString& path)
{
    StrokeBrushImportResult out;
    // Tips stay encoded until their brush is imported: one decoded tip is held at a time.
    const AdobeBrushReadResult read = readAdobeBrushFile(path, AdobeTipDecoding::Deferred);
    if (!read.error.isEmpty()) {
        out.error = read.error;
        return out;
    }
    out.warnings = read.warnings;
    const QString baseName = QFileInfo(path).completeBaseName();
    QTemporaryDir temp;
    if (!temp.isValid()) {
        out.error = abrImportText(QT_TRANSLATE_NOOP(
            "QObject", "Could not create a temporary folder to import brush tips."));
        return out;
    }
    const UserAssetPackServices& services = userAssetPackServices();
    QStringList featureTexts;
    int n = 0;
    for (const AdobeBrushPreset& preset : read.presets) {
        ++n;
        QString name = preset.name.trimmed();
        if (name.isEmpty())
            name = read.presets.size() < 2
                       ? baseName
                       : QCoreApplication::translate("QObject", "%1 %2").arg(baseName).arg(n);
        QImage image = decodeAdobeBrushTip(read, preset);
        if (image.isNull())
            image = adobeRoundTip(preset.hardness, preset.roundness);
        if (image.isNull()) {
            ++out.skippedCount;
            continue;
        }
        if (preset.flipX || preset.flipY)
            image = image.mirrored(preset.flipX, preset.flipY);
        const QString tipPath = QDir(temp.path()).filePath(QStringLiteral("tip_%1.png").arg(n));
        // The file only carries the tip to the stamp import, which reads it back at once: stored
        // without compression, it costs no deflate pass.
        const bool saved = image.save(tipPath, "PNG", 100);
        const int imageHeight = image.height();
        image = QImage();
        if (!saved) {
            ++out.skippedCount;
            continue;
        }
        UserStampImportResult stamp;
        if (services.userStamps)
            stamp = services.userStamps->importFromPngFiles({tipPath}, name);
        QFile::remove(tipPath);
        if (stamp.brushIndex < 0) {
            ++out.skippedCount;
            if (!stamp.error.isEmpty())
                out.warnings.append(stamp.error);
            continue;
        }
        StrokeBrushSettings settings = StrokeBrushSettings::defaultsForIndex(stamp.brushIndex);
        settings.hasSpacing = true;
        settings.spacing = std::min(std::max(preset.spacing / 100.0, 0.01), 10.0);
        settings.hasAngleOffset = true;
        settings.angleOffset = preset.angle;
        const double reference =
            std::max(1.0, double(stamp.cellSize > 0 ? stamp.cellSize : imageHeight));
        settings.hasSizeMultiplier = true;
        settings.sizeMultiplier = std::clamp(preset.diameter / reference, 0.02, 100.0);
        settings.hasOrientationMode = true;
        settings.orientationMode = preset.followDirection ? 1 : 0;
        settings.hasAspectRatio = true;
        settings.aspectRatio = std::clamp(preset.roundness / 100.0, 0.05, 1.0);
        if (preset.sizeJitterOn) {
            settings.hasScaleJitter = true;
            settings.scaleJitter = std::clamp(preset.sizeJitter / 100.0, 0.0, 1.0);
        }
        if (preset.angleJitterOn) {
            settings.hasAngleJitter = true;
            settings.angleJitter = std::clamp(preset.angleJitter * 3.6, 0.0, 360.0);
        }
        if (preset.scatterOn) {
            settings.hasScatterAmount = true;
            settings.scatterAmount = std::clamp(preset.scatter / 100.0, 0.0, 10.0);
            settings.hasCountPerStep = true;
            settings.countPerStep = std::clamp(preset.count, 1, 16);
        }
        if (preset.colorOn) {
            settings.hasHueJitter = true;
            settings.hueJitter = std::clamp(preset.hueJitter * 1.8, 0.0, 180.0);
            settings.hasSaturationJitter = true;
            settings.saturationJitter = std::clamp(preset.saturationJitter, 0.0, 100.0);
            settings.hasLightnessJitter = true;
            settings.lightnessJitter = std::clamp(preset.brightnessJitter, 0.0, 100.0);
        }
        if (preset.opacityJitterOn) {
            settings.hasAlphaJitter = true;
            settings.alphaJitter = std::clamp(preset.opacityJitter / 100.0, 0.0, 1.0);
        }
        library.addEntry(settings, name);
        ++out.importedCount;

        QStringList labels;
        if (preset.usesDualBrush)
            labels.append(abrImportText(QT_TRANSLATE_NOOP("QObject", "dual brush")));
        if (preset.usesTexture)
            labels.append(abrImportText(QT_TRANSLATE_NOOP("QObject", "texture")));
        if (preset.usesWetEdges)
            labels.append(abrImportText(QT_TRANSLATE_NOOP("QObject", "wet edges")));
        if (preset.usesNoiseOrAirbrush)
            labels.append(abrImportText(QT_TRANSLATE_NOOP("QObject", "noise/airbrush")));
        if (!labels.isEmpty()) {
            const QString text = labels.join(QStringLiteral(", "));
            if (!featureTexts.contains(text))
                featureTexts.append(text);
        }
    }
    if (out.importedCount > 0 && services.saveUserStamps && !services.saveUserStamps())
        out.saveErrors.append(UserStampRegistry::listNotSavedMessage());
    if (!featureTexts.isEmpty())
        out.warnings.append(
            abrImportText(
                QT_TRANSLATE_NOOP("QObject",
                                  "Some imported brushes use features with no equivalent here "
                                  "and were skipped: %1."))
                .arg(featureTexts.join(QStringLiteral("; "))));
    if (out.importedCount == 0 && out.error.isEmpty())
        out.error = abrImportText(
            QT_TRANSLATE_NOOP("QObject", "No brush presets could be imported from this file."));
    return out;
}
