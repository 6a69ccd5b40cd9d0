// The user's preferences brought into Director once at start-up: view and onion-skin options, the
// remembered folders and frame rate, the tool-settings profiles, the user and shipped libraries
// and the options of the eraser, sculpt, width, snap, IK, character, bucket and shape tools. Every
// value is checked as it is read; one out of range is replaced without a word, since a settings
// file edited by hand or written by an older version must never stop the program.
#include "director/core/director.h"

#include "brushes/bundled_brush_and_texture_content.h"
#include "director/core/commands.h"
#include "seams/settings_access.h"
#include "seams/user_file_notice.h"
#include "stopmotion/stop_motion_host.h"

#include <QAction>

#include <algorithm>
#include <cmath>

namespace {

const QString kEraserModeKey = QStringLiteral("draw/erasermode");
const QString kEraserModeSchemaKey = QStringLiteral("draw/erasermodeschema");

// Reads a double that must be a finite number; anything else (NaN and infinities spelled in the
// file among them) reads as `invalid`, so that the caller's repair applies to it.
double readFinite(const SettingsAccess& s, const QString& key, double invalid)
{
    const double value = s.getSettingValueDouble(key);
    return std::isfinite(value) ? value : invalid;
}

// The eraser's mode numbers once meant something else; settings without the schema marker are
// read with the old meaning, and 0 (which then meant the standard eraser) becomes 5.
int migrateEraserMode(SettingsAccess& s)
{
    if (s.hasSettingValue(kEraserModeSchemaKey)) {
        const int mode = s.getSettingValueInt(kEraserModeKey);
        return (mode < 0 || mode > 5) ? 5 : mode;
    }
    int mode = s.hasSettingValue(kEraserModeKey) ? s.getSettingValueInt(kEraserModeKey) : 0;
    if (mode <= 0 || mode > 5)
        mode = 5;
    s.updateSettingInt(kEraserModeSchemaKey, 1);
    s.updateSettingInt(kEraserModeKey, mode);
    return mode;
}

int snapRadiusFromSensitivity(int sensitivity)
{
    if (sensitivity <= 0)
        return 8;
    return sensitivity == 1 ? 16 : 28;
}

} // namespace

void Director::setSettings()
{
    SettingsAccess* store = settings();
    if (!store)
        return;
    SettingsAccess& s = *store;
    const auto has = [&s](const QString& key) { return s.hasSettingValue(key); };

    // View toggles.
    ruleOfThirds = s.getSettingValueBool(QStringLiteral("viewer/ruleofthirds"));
    overlaysVisible = false;
    nextOnionSkin = s.getSettingValueBool(QStringLiteral("viewer/nextonion"));
    previousOnionSkin = s.getSettingValueBool(QStringLiteral("viewer/prevonion"));
    highQuality = s.getSettingValueBool(QStringLiteral("viewer/highquality"));
    drawMiddleDots = s.getSettingValueBool(QStringLiteral("viewer/drawmiddledots"));
    const QString showDotsKey = QStringLiteral("viewer/showdots");
    showDots = has(showDotsKey) ? s.getSettingValueBool(showDotsKey) : true;
    const QString dotModeKey = QStringLiteral("viewer/dotdisplaymode");
    dotDisplayMode = has(dotModeKey) ? std::clamp(s.getSettingValueInt(dotModeKey), 0, 2) : 0;

    // Folders offered by the file dialogs.
    lastBrowseFolder = s.getSettingValueString(QStringLiteral("director/lastbrowsefolder"));
    lastExportFolder = s.getSettingValueString(QStringLiteral("director/lastexportfolder"));
    lastSaveFolder = s.getSettingValueString(QStringLiteral("director/lastsavefolder"));

    // Onion skins.
    const QString nextCountKey = QStringLiteral("viewer/nextonions");
    const QString prevCountKey = QStringLiteral("viewer/prevonions");
    nextOnionSkins = has(nextCountKey) ? s.getSettingValueInt(nextCountKey) : 1;
    previousOnionSkins = has(prevCountKey) ? s.getSettingValueInt(prevCountKey) : 1;
    nextOnionSkins = std::clamp(nextOnionSkins, 0, 5);
    previousOnionSkins = std::clamp(previousOnionSkins, 0, 5);

    // Every start shows both sides as the onion switch was left: a side turned off alone stays
    // off for the session only. Stores written before the switch existed know only the sides.
    const QString enabledKey = QStringLiteral("viewer/onionenabled");
    onionSkinEnabled =
        has(enabledKey) ? s.getSettingValueBool(enabledKey) : (previousOnionSkin || nextOnionSkin);
    previousOnionSkin = onionSkinEnabled;
    nextOnionSkin = onionSkinEnabled;

    // The two modes are enumerations: a number outside them keeps the current mode.
    const QString sourceKey = QStringLiteral("viewer/onionsourcemode");
    if (has(sourceKey)) {
        const int mode = s.getSettingValueInt(sourceKey);
        if (mode == OnionDrawings || mode == OnionFrames)
            onionSkinSourceMode = mode;
    }
    const QString colorKey = QStringLiteral("viewer/onioncolormode");
    if (has(colorKey)) {
        const int mode = s.getSettingValueInt(colorKey);
        if (mode == OnionTinted || mode == OnionUntinted)
            onionSkinColorMode = mode;
    }
    const auto readTint = [&](const QString& key, QColor& tint) {
        if (!has(key))
            return;
        const QColor color = QColor::fromString(s.getSettingValueString(key));
        if (color.isValid())
            tint = color;
    };
    readTint(QStringLiteral("viewer/onionprevtint"), onionPrevTintColor);
    readTint(QStringLiteral("viewer/onionnexttint"), onionNextTintColor);
    const QString countsLinkedKey = QStringLiteral("viewer/onioncountslinked");
    if (has(countsLinkedKey))
        onionCountsLinked = s.getSettingValueBool(countsLinkedKey);
    const QString opacityLinkedKey = QStringLiteral("viewer/onionopacitylinked");
    if (has(opacityLinkedKey))
        onionOpacityLinked = s.getSettingValueBool(opacityLinkedKey);
    if (onionCountsLinked && nextOnionSkins != previousOnionSkins) {
        nextOnionSkins = previousOnionSkins;
        s.updateSettingInt(nextCountKey, nextOnionSkins);
    }
    for (int n = 1; n <= 5; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const auto readOpacity = [&](const QString& key, float& opacity) {
            // A hand-edited value is held to the range the setter keeps, so the flyout's slider
            // shows what is drawn; one that is not a number would poison every blend.
            if (!has(key))
                return;
            const double value = s.getSettingValueDouble(key);
            if (std::isfinite(value))
                opacity = static_cast<float>(std::clamp(value, 0.0, 1.0));
        };
        const auto readSlot = [&](const QString& key, bool& enabled) {
            if (has(key))
                enabled = s.getSettingValueBool(key);
        };
        readOpacity(QStringLiteral("viewer/onionprevopacity%1").arg(n), onionPrevOpacity[i]);
        readOpacity(QStringLiteral("viewer/onionnextopacity%1").arg(n), onionNextOpacity[i]);
        readSlot(QStringLiteral("viewer/onionprevslot%1").arg(n), onionPrevSlotEnabled[i]);
        readSlot(QStringLiteral("viewer/onionnextslot%1").arg(n), onionNextSlotEnabled[i]);
    }

    // Frame-rate memory. The rate divides time everywhere (timers, playback), so a remembered
    // rate that is missing, 0, negative or not a number keeps the default instead; one above the
    // 30 that the rate field and a saved project allow is held to 30, or the scene would run at a
    // rate the status bar does not show.
    const int rememberedFps = s.getSettingValueInt(QStringLiteral("settings/lastfps"));
    if (rememberedFps > 0)
        lastFps = std::min(rememberedFps, 30);
    rememberLastFrameRate = s.getSettingValueBool(QStringLiteral("settings/rememberlastframerate"));

    loadToolSettingsProfiles();

    // The order matters: user stamps and tiles keep the indexes saved for them and the shipped
    // items are numbered after them. Each loader deals with its own file; one that could not be
    // read leaves its list empty and its file kept, and the person is told which, or they would
    // take the empty list for their work gone.
    const bool stampsRead = loadUserStampRegistry();
    const bool tilesRead = loadUserTileTextureRegistry();
    loadBundledBrushAndTextureContent();
    const bool brushesRead = loadStrokeBrushLibrary();
    const bool fillsRead = loadFillTextureLibrary();
    if (!stampsRead)
        tellUserFileNotRead(tr("Your custom stamps"), UserStampRegistry::userStampsConfigPath());
    if (!tilesRead)
        tellUserFileNotRead(tr("Your custom textures"),
                            UserTileTextureRegistry::userTilesConfigPath());
    if (!brushesRead)
        tellUserFileNotRead(tr("Your brush library"), StrokeBrushLibrary::libraryFilePath());
    if (!fillsRead)
        tellUserFileNotRead(tr("Your fill texture library"), FillTextureLibrary::libraryFilePath());

    // Eraser, sculpt and width tools.
    eraserThickness = readFinite(s, QStringLiteral("draw/eraserthickness"), 0.0);
    if (eraserThickness <= 0.0)
        eraserThickness = 24.0;
    sculptThickness = readFinite(s, QStringLiteral("draw/sculptthickness"), 0.0);
    if (sculptThickness <= 0.0)
        sculptThickness = 40.0;
    sculptThickness = std::min(sculptThickness, 1500.0);
    sculptStrength = readFinite(s, QStringLiteral("draw/sculptstrength"), 0.0);
    if (sculptStrength <= 0.0)
        sculptStrength = 8.0;
    eraserMode = migrateEraserMode(s);
    const QString eraserStabilizationKey = QStringLiteral("draw/eraserstabilization");
    eraserStabilization =
        has(eraserStabilizationKey) ? s.getSettingValueInt(eraserStabilizationKey) : 20;
    if (eraserStabilization < 0 || eraserStabilization > 100)
        eraserStabilization = 20;
    const QString eraserPressureKey = QStringLiteral("draw/eraserpressure");
    eraserPressure = has(eraserPressureKey) ? s.getSettingValueBool(eraserPressureKey) : true;
    drawStabilizationType =
        s.getSettingValueInt(QStringLiteral("draw/stabilizationtype")) == 1 ? 1 : 0;

    // Snapping: the radius replaced an older three-step sensitivity.
    drawSnap = s.getSettingValueBool(QStringLiteral("draw/snap"));
    const QString snapRadiusKey = QStringLiteral("draw/snapradius");
    const QString snapSensitivityKey = QStringLiteral("draw/snapsensitivity");
    if (has(snapRadiusKey))
        drawSnapRadius = s.getSettingValueInt(snapRadiusKey);
    else if (has(snapSensitivityKey))
        drawSnapRadius = snapRadiusFromSensitivity(s.getSettingValueInt(snapSensitivityKey));
    else
        drawSnapRadius = 16;
    drawSnapRadius = std::clamp(drawSnapRadius, 2, 36);

    sculptMode = s.getSettingValueInt(QStringLiteral("draw/sculptmode"));
    if (sculptMode < 0 || sculptMode > 3)
        sculptMode = 0;
    const QString widthThicknessKey = QStringLiteral("draw/widththickness");
    widthThickness =
        has(widthThicknessKey) ? readFinite(s, widthThicknessKey, 0.0) : sculptThickness;
    if (widthThickness <= 0.0)
        widthThickness = 40.0;
    widthThickness = std::min(widthThickness, 1500.0);
    const QString widthStrengthKey = QStringLiteral("draw/widthstrength");
    widthStrength = has(widthStrengthKey) ? readFinite(s, widthStrengthKey, 0.0) : sculptStrength;
    if (widthStrength <= 0.0)
        widthStrength = 8.0;

    // IK and character tools.
    ikChainLength = s.getSettingValueInt(QStringLiteral("ik/chainlength"));
    if (ikChainLength < 2 || ikChainLength > 10)
        ikChainLength = 2;
    characterPlaceholderReach = s.getSettingValueInt(QStringLiteral("character/placeholderreach"));
    if (characterPlaceholderReach < 50 || characterPlaceholderReach > 500)
        characterPlaceholderReach = 100;

    // Bucket and shape tools: absent keys keep the current values.
    bucketHoles = s.getSettingValueBool(QStringLiteral("draw/bucketholes"));
    bucketHairlines = s.getSettingValueBool(QStringLiteral("draw/buckethairlines"));
    const auto readBounded = [&](const QString& key, double low, double high, double repair,
                                 double& member) {
        if (!has(key))
            return;
        const double value = s.getSettingValueDouble(key);
        member = (std::isfinite(value) && value >= low && value <= high) ? value : repair;
    };
    readBounded(QStringLiteral("draw/bucketgapsize"), 0.0, 20.0, 0.0, bucketGapSize);
    readBounded(QStringLiteral("tools/shape/pointrounding"), 0.0, 100.0, 100.0, shapePointRounding);
    const QString starPointsKey = QStringLiteral("tools/shape/starpoints");
    if (has(starPointsKey)) {
        shapeStarPoints = s.getSettingValueInt(starPointsKey);
        if (shapeStarPoints < 3 || shapeStarPoints > 12)
            shapeStarPoints = 5;
    }
    readBounded(QStringLiteral("tools/shape/starindent"), 0.0, 90.0, 62.0, shapeStarIndent);

    // Show what was read.
    setCommandChecked("remember_frame_rate", rememberLastFrameRate);
    setCheckedSilently(registeredCommand("prev_onion"), previousOnionSkin);
    setCheckedSilently(registeredCommand("next_onion"), nextOnionSkin);
    if (rememberLastFrameRate) {
        fps = lastFps;
        StopMotionHost::instance().setFrameRate(fps);
        emit updateFps(fps);
    }
    emit updateNextOnions(nextOnionSkins);
    emit updatePrevOnions(previousOnionSkins);

    if (!topBar)
        return;
    showInkOptionsInTopBar();
    topBar->setSculptMode(sculptMode);
    topBar->setIkChainLength(ikChainLength);
    topBar->setCharacterPlaceholderReach(characterPlaceholderReach);
    topBar->setBucketHoleOption(bucketHoles);
    topBar->setBucketHairlineOption(bucketHairlines);
    topBar->setBucketGapSize(bucketGapSize);
    topBar->setShapePointRounding(shapePointRounding);
    topBar->setShapeStarPoints(shapeStarPoints);
    topBar->setShapeStarIndent(shapeStarIndent);
}
