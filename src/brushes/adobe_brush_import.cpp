/*
 * Imports a brush pack in two phases. A worker thread reads the file and turns each preset into a
 * prepared stamp, while the calling thread polls it, reports progress and may cancel. After the
 * worker is joined, the calling thread alone registers the stamps and adds library entries, so
 * nothing shared changes until preparation has succeeded as a whole. Presets and prepared tips are
 * matched by index throughout. A preset that fails is left out with a warning, and the import
 * fails outright only if none gets through.
 */
#include "brushes/adobe_brush_import.h"

#include "brushes/stroke_brush_library.h"
#include "model/stroke_brush_settings.h"
#include "platform/parallel_tasks.h"
#include "textures/user_asset_pack_services.h"
#include "textures/user_stamp_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace {

// QT_TRANSLATE_NOOP only marks a literal for extraction; the lookup happens here at run time.
// Callers must mark their text with the "QObject" context, or this lookup won't find the
// translation.
QString abrImportText(const char* text)
{
    return QObject::tr(text);
}

// One preset made ready on the worker: its name and its prepared stamp, or why it was left out.
struct PreparedAdobeTip
{
    QString name;
    // Stands in as the size reference when the adopted stamp reports no positive cell size.
    int imageHeight = 0;
    bool skipped = false;
    QString skipReason;
    // Has to end up either adopted by the registry or discarded, on every way out of the import.
    PreparedUserStamp stamp;
};

// The worker's part: the file read, each tip decoded, written and prepared as a stamp.
struct PreparedAdobePack
{
    // Also holds the still encoded tips, so it must stay unchanged while the tasks decode from it.
    AdobeBrushReadResult read;
    QString error;
    // Same length and order as read.presets once filled; it stays empty if reading or the
    // temporary folder fails.
    std::vector<PreparedAdobeTip> tips;
};

// Runs on the worker and reports failure through pack.read.error or pack.error. The total stays 0
// until the file has been read, so progress shows 0 of 0 during that time.
void prepareAdobePack(const QString& path, PreparedAdobePack& pack, std::atomic<int>& total,
                      std::atomic<int>& prepared, const std::atomic<bool>& cancel)
{
    // Tips stay encoded until their brush is prepared: one decoded tip is held at a time.
    pack.read = readAdobeBrushFile(path, AdobeTipDecoding::Deferred);
    if (!pack.read.error.isEmpty())
        return;
    // The folder and whatever is left in it are removed when this function returns, so no task may
    // outlive the call below.
    QTemporaryDir temp;
    if (!temp.isValid()) {
        pack.error = abrImportText(QT_TRANSLATE_NOOP(
            "QObject", "Could not create a temporary folder to import brush tips."));
        return;
    }
    const QString baseName = QFileInfo(path).completeBaseName();
    const AdobeBrushReadResult& read = pack.read;
    total.store(int(read.presets.size()));
    // Sized before the tasks start: each one writes only its own slot, so the vector needs no lock
    // and must not grow meanwhile.
    pack.tips.resize(read.presets.size());
    // The tips are independent of each other: prepared side by side.
    runParallelTasks(read.presets.size(), 0, [&](std::size_t i) {
        // A task that starts after a cancel leaves its slot in the default state; one already past
        // this check runs to its end.
        if (cancel.load())
            return;
        const AdobeBrushPreset& preset = read.presets[i];
        const int n = int(i) + 1;
        PreparedAdobeTip& tip = pack.tips[i];
        tip.name = preset.name.trimmed();
        // An unnamed preset takes the file's name, numbered if the pack holds several: the third
        // one in "Inks.abr" becomes "Inks 3", a lone one just "Inks".
        if (tip.name.isEmpty())
            tip.name = read.presets.size() < 2 ? baseName
                                               : QCoreApplication::translate("QObject", "%1 %2")
                                                     .arg(baseName, QString::number(n));
        // A preset that yields no decoded image gets a round tip generated from its hardness and
        // roundness; only if that is null too is it skipped as unreadable.
        QImage image = decodeAdobeBrushTip(read, preset);
        if (image.isNull())
            image = adobeRoundTip(preset.hardness, preset.roundness);
        if (!image.isNull() && (preset.flipX || preset.flipY))
            image = image.mirrored(preset.flipX, preset.flipY);
        // The number keeps file names distinct between tasks running at the same time: index 0
        // writes tip_1.png.
        const QString tipPath = QDir(temp.path()).filePath(QStringLiteral("tip_%1.png").arg(n));
        // The file only carries the tip to the stamp import, which reads it back at once: stored
        // without compression, it costs no deflate pass.
        QFile tipFile(tipPath);
        // The flush is part of the test because buffered bytes can still fail to reach the disk
        // after save() has returned true.
        const bool saved = !image.isNull() && tipFile.open(QIODevice::WriteOnly) &&
                           image.save(&tipFile, "PNG", 100) && tipFile.flush();
        tipFile.close();
        tip.imageHeight = image.height();
        if (saved) {
            tip.stamp = UserStampRegistry::prepareStampFromPngFiles({tipPath});
        } else {
            tip.skipped = true;
            tip.skipReason =
                image.isNull()
                    ? abrImportText(QT_TRANSLATE_NOOP("QObject", "its tip could not be read."))
                    : abrImportText(QT_TRANSLATE_NOOP("QObject",
                                                      "its tip could not be written for the "
                                                      "import: %1"))
                          .arg(tipFile.errorString());
        }
        // Pixels and file are dropped as soon as the stamp is prepared, so a large pack doesn't
        // pile up either of them.
        image = QImage();
        QFile::remove(tipPath);
        // Skipped tips count as well, so progress reaches the total unless the run is cancelled or
        // fails.
        prepared.fetch_add(1);
    });
}

} // namespace

// The worker refers to this function's locals, so once it has started, each return comes after the
// join. An empty pace is allowed: the import then runs without progress or cancelling.
StrokeBrushImportResult importAdobeBrushPackFromFile(StrokeBrushLibrary& library,
                                                     const QString& path,
                                                     const AdobeBrushImportPace& pace)
{
    StrokeBrushImportResult out;
    PreparedAdobePack pack;
    std::atomic<int> total{0};
    std::atomic<int> prepared{0};
    std::atomic<bool> cancel{false};
    // The pack is prepared on a worker while the window goes on. A worker the system will not
    // start, or one that fails (out of memory), ends the import with the reason: nothing was
    // added yet.
    std::exception_ptr failure;
    std::atomic<bool> finished{false};
    std::thread worker;
    try {
        // An exception leaving a thread's function would terminate the program, so it is carried
        // over in failure and turned into an error after the join.
        worker = startWorkerThread([&] {
            try {
                prepareAdobePack(path, pack, total, prepared, cancel);
            } catch (...) {
                failure = std::current_exception();
            }
            finished.store(true);
        });
    } catch (...) {
        // No thread is running at this point, so there is nothing to join or discard.
        out.error = workerFailureReason(std::current_exception());
        return out;
    }
    // Paced once before the first wait, so that a Cancel answered then always counts.
    do {
        if (pace && !pace(prepared.load(), total.load())) {
            // Only asks the worker to stop: the join below still waits for tasks already under
            // way.
            cancel.store(true);
            break;
        }
        if (!finished.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
    } while (!finished.load());
    // Makes pack and failure, which are not atomic, readable here without a race.
    worker.join();
    // A failure is reported ahead of a cancel, and a cancel ahead of a read error. Stamps that
    // were prepared before the stop are discarded in both of the first two cases.
    if (failure) {
        for (const PreparedAdobeTip& tip : pack.tips)
            UserStampRegistry::discardPreparedStamp(tip.stamp);
        out.error = workerFailureReason(failure);
        return out;
    }
    if (cancel.load()) {
        for (const PreparedAdobeTip& tip : pack.tips)
            UserStampRegistry::discardPreparedStamp(tip.stamp);
        out.cancelled = true;
        return out;
    }
    const AdobeBrushReadResult& read = pack.read;
    if (!read.error.isEmpty()) {
        out.error = read.error;
        return out;
    }
    if (!pack.error.isEmpty()) {
        out.error = pack.error;
        return out;
    }
    out.warnings = read.warnings;
    const UserAssetPackServices& services = userAssetPackServices();
    QStringList featureTexts;
    for (std::size_t i = 0; i < pack.tips.size(); ++i) {
        // The registrations are short, but many: the window goes on between every few.
        if (pace && i % 16 == 15)
            pace(int(pack.tips.size()), int(pack.tips.size()));
        // Only the stamp is moved out of this slot later, so the name reference below stays valid
        // for the whole pass.
        PreparedAdobeTip& tip = pack.tips[i];
        const AdobeBrushPreset& preset = read.presets[i];
        const QString& name = tip.name;
        // Each preset left out is named with its reason: the person sees what did not come.
        const auto skip = [&out, &name](const QString& reason) {
            ++out.skippedCount;
            out.warnings.append(QCoreApplication::translate("QObject", "%1: %2").arg(name, reason));
        };
        if (tip.skipped) {
            skip(tip.skipReason);
            continue;
        }
        UserStampImportResult stamp;
        if (services.userStamps)
            stamp = services.userStamps->adoptPreparedStamp(std::move(tip.stamp), name);
        else
            UserStampRegistry::discardPreparedStamp(tip.stamp);
        // A negative index means that no stamp was registered, so no library entry may be made for
        // it.
        if (stamp.brushIndex < 0) {
            skip(stamp.error.isEmpty()
                     ? abrImportText(QT_TRANSLATE_NOOP("QObject", "no custom stamp could be made."))
                     : stamp.error);
            continue;
        }
        const int imageHeight = tip.imageHeight;
        StrokeBrushSettings settings = StrokeBrushSettings::defaultsForIndex(stamp.brushIndex);
        settings.hasSpacing = true;
        // Percent to a fraction: 25 becomes 0.25, while 0 is raised to 0.01 so that the spacing is
        // never zero.
        settings.spacing = std::min(std::max(preset.spacing / 100.0, 0.01), 10.0);
        settings.hasAngleOffset = true;
        settings.angleOffset = preset.angle;
        // At least 1, which keeps the division below defined. A diameter of 50 on a cell of 200
        // gives a multiplier of 0.25.
        const double reference =
            std::max(1.0, double(stamp.cellSize > 0 ? stamp.cellSize : imageHeight));
        settings.hasSizeMultiplier = true;
        settings.sizeMultiplier = std::clamp(preset.diameter / reference, 0.02, 100.0);
        settings.hasOrientationMode = true;
        settings.orientationMode = preset.followDirection ? 1 : 0;
        settings.hasAspectRatio = true;
        settings.aspectRatio = std::clamp(preset.roundness / 100.0, 0.05, 1.0);
        // From here on, settings whose switch is off in the preset keep the defaults for the
        // stamp's index.
        if (preset.sizeJitterOn) {
            settings.hasScaleJitter = true;
            settings.scaleJitter = std::clamp(preset.sizeJitter / 100.0, 0.0, 1.0);
        }
        if (preset.angleJitterOn) {
            settings.hasAngleJitter = true;
            // Percent of a full turn to degrees: 25 becomes 90.
            settings.angleJitter = std::clamp(preset.angleJitter * 3.6, 0.0, 360.0);
        }
        if (preset.scatterOn) {
            settings.hasScatterAmount = true;
            settings.scatterAmount = std::clamp(preset.scatter / 100.0, 0.0, 10.0);
            settings.hasCountPerStep = true;
            // At least one mark per step: a count of 0 becomes 1, and 40 is cut to 16.
            settings.countPerStep = std::clamp(preset.count, 1, 16);
        }
        if (preset.colorOn) {
            settings.hasHueJitter = true;
            // Percent of a half turn: 50 becomes 90 degrees. Saturation and lightness below stay
            // on their 0 to 100 scale.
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
        // The brush has already been added: these labels only report which of its features were
        // lost.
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
            // Compared as a whole combination, so "texture" and "dual brush, texture" are listed
            // as two entries, but each only once however many presets share it.
            if (!featureTexts.contains(text))
                featureTexts.append(text);
        }
    }
    // Saved once after the loop rather than per stamp. A failed save is reported separately and
    // leaves the imported count as it is.
    if (out.importedCount > 0 && services.saveUserStamps && !services.saveUserStamps())
        out.saveErrors.append(UserStampRegistry::listNotSavedMessage());
    if (!featureTexts.isEmpty())
        out.warnings.append(
            abrImportText(
                QT_TRANSLATE_NOOP("QObject",
                                  "Some imported brushes use features with no equivalent here "
                                  "and were skipped: %1."))
                .arg(featureTexts.join(QStringLiteral("; "))));
    // Nothing came: the failure carries why each preset stayed out.
    if (out.importedCount == 0 && out.error.isEmpty()) {
        // Also reached by a readable file with no presets, where there are no warnings to append.
        out.error = abrImportText(
            QT_TRANSLATE_NOOP("QObject", "No brush presets could be imported from this file."));
        if (!out.warnings.isEmpty())
            out.error += QStringLiteral("\n\n") + out.warnings.join(QLatin1Char('\n'));
    }
    return out;
}
