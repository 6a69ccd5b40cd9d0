// The canvas's display options: each is a flag of the Director, most are stored for the next
// start, and the canvas takes them into account as it draws.
#include "director/core/director.h"
#include "model/next_free_id.h"

#include "director/core/commands.h"
#include "director/properties/property_edit.h"
#include "director/undo/undo.h"
#include "seams/settings_access.h"
#include "seams/user_messages.h"

#include <QAction>

#include <algorithm>

namespace {

void storeViewOption(Director& director, const char* key, bool on)
{
    if (SettingsAccess* store = director.settings())
        store->updateSetting(QString::fromLatin1(key), on);
}

void storeViewInt(Director& director, const char* key, int value)
{
    if (SettingsAccess* store = director.settings())
        store->updateSettingInt(QString::fromLatin1(key), value);
}

} // namespace

void Director::toggleMiddleDots(bool on)
{
    drawMiddleDots = on;
    storeViewOption(*this, "viewer/drawmiddledots", on);
    setCommandChecked("toggle_middle_dots", on);
    if (viewer)
        viewer->repaintCanvas();
}

void Director::toggleShowDots(bool on)
{
    showDots = on;
    storeViewOption(*this, "viewer/showdots", on);
    setCommandChecked("show_dot_handles", on);
    if (viewer)
        viewer->repaintCanvas();
}

void Director::setDotDisplayMode(int mode)
{
    mode = std::clamp(mode, 0, 2);
    dotDisplayMode = mode;
    if (SettingsAccess* store = settings())
        store->updateSettingInt(QStringLiteral("viewer/dotdisplaymode"), mode);
    static constexpr const char* kSizeCommands[] = {"dot_handles_normal", "dot_handles_half",
                                                    "dot_handles_tiny"};
    // Silently, so that nothing listening to the sizes runs again. A blocked action does not
    // tell its exclusive group, so each of the three gets its state here.
    for (int size = 0; size < 3; ++size)
        setCheckedSilently(registeredCommand(kSizeCommands[size]), size == mode);
    if (viewer)
        viewer->repaintCanvas();
}

void Director::toggleRuleOfThirds(bool on)
{
    ruleOfThirds = on;
    setCommandChecked("rule_of_thirds", on);
    storeViewOption(*this, "viewer/ruleofthirds", on);
    updateViews(false);
}

// The canvas keeps the onion skins it drew in an accumulator: a side turned off must leave it.
void Director::togglePreviousOnionSkin(bool on)
{
    previousOnionSkin = on;
    setCommandChecked("prev_onion", on);
    storeViewOption(*this, "viewer/prevonion", on);
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
}

void Director::toggleNextOnionSkin(bool on)
{
    nextOnionSkin = on;
    setCommandChecked("next_onion", on);
    storeViewOption(*this, "viewer/nextonion", on);
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
}

void Director::toggleHighQuality(bool on)
{
    highQuality = on;
    setCommandChecked("high_quality", on);
    storeViewOption(*this, "viewer/highquality", on);
    if (viewer)
        viewer->rebuildInteractiveGlResources();
    updateViews(false);
}

void Director::toggleOverlays(bool on)
{
    overlaysVisible = on;
    setCommandChecked("show_overlays", on);
    updateViews(false);
}

namespace {

void refreshOnionSettings(Director& d)
{
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    emit d.onionSkinSettingsChanged();
}

} // namespace

void Director::setOnionSkinEnabled(bool on)
{
    onionSkinEnabled = on;
    previousOnionSkin = on;
    nextOnionSkin = on;
    setCommandChecked("onion_skin", on);
    // The View menu shows each side's check: it must not claim a side is off that now shows.
    // Their stored switches stay as they are; a start follows the onion switch alone.
    setCommandChecked("prev_onion", on);
    setCommandChecked("next_onion", on);
    storeViewOption(*this, "viewer/onionenabled", on);
    refreshOnionSettings(*this);
}

void Director::setPreviousOnionSkins(int count)
{
    count = std::clamp(count, 0, 5);
    previousOnionSkins = count;
    storeViewInt(*this, "viewer/prevonions", count);
    if (onionCountsLinked) {
        nextOnionSkins = count;
        storeViewInt(*this, "viewer/nextonions", count);
    }
    refreshOnionSettings(*this);
}

void Director::setNextOnionSkins(int count)
{
    count = std::clamp(count, 0, 5);
    nextOnionSkins = count;
    storeViewInt(*this, "viewer/nextonions", count);
    if (onionCountsLinked) {
        previousOnionSkins = count;
        storeViewInt(*this, "viewer/prevonions", count);
    }
    refreshOnionSettings(*this);
}

void Director::setOnionSkinSourceMode(int mode)
{
    onionSkinSourceMode = mode;
    storeViewInt(*this, "viewer/onionsourcemode", mode);
    refreshOnionSettings(*this);
}

void Director::setOnionSkinColorMode(int mode)
{
    onionSkinColorMode = mode;
    storeViewInt(*this, "viewer/onioncolormode", mode);
    refreshOnionSettings(*this);
}

void Director::setOnionPrevTintColor(const QColor& color)
{
    onionPrevTintColor = color;
    if (SettingsAccess* store = settings())
        store->updateSettingString(QStringLiteral("viewer/onionprevtint"),
                                   color.name(QColor::HexArgb));
    refreshOnionSettings(*this);
}

void Director::setOnionNextTintColor(const QColor& color)
{
    onionNextTintColor = color;
    if (SettingsAccess* store = settings())
        store->updateSettingString(QStringLiteral("viewer/onionnexttint"),
                                   color.name(QColor::HexArgb));
    refreshOnionSettings(*this);
}

void Director::setOnionOpacity(bool previous, int slot, float value)
{
    if (slot < 1 || slot > 5)
        return;
    const float stored = std::clamp(value, 0.0f, 1.0f);
    (previous ? onionPrevOpacity : onionNextOpacity)[std::size_t(slot - 1)] = stored;
    if (SettingsAccess* store = settings())
        store->updateSettingDouble(
            QStringLiteral("viewer/onion%1opacity%2").arg(previous ? "prev" : "next").arg(slot),
            stored);
    refreshOnionSettings(*this);
}

void Director::setOnionSlotEnabled(bool previous, int slot, bool on)
{
    if (slot < 1 || slot > 5)
        return;
    (previous ? onionPrevSlotEnabled : onionNextSlotEnabled)[std::size_t(slot - 1)] = on;
    if (SettingsAccess* store = settings())
        store->updateSetting(
            QStringLiteral("viewer/onion%1slot%2").arg(previous ? "prev" : "next").arg(slot), on);
    refreshOnionSettings(*this);
}

void Director::setOnionCountsLinked(bool on)
{
    onionCountsLinked = on;
    storeViewOption(*this, "viewer/onioncountslinked", on);
    if (on && nextOnionSkins != previousOnionSkins) {
        nextOnionSkins = previousOnionSkins;
        storeViewInt(*this, "viewer/nextonions", nextOnionSkins);
        if (viewer)
            viewer->invalidateOnions();
        updateViews(false);
    }
    emit onionSkinSettingsChanged();
}

void Director::setOnionOpacityLinked(bool on)
{
    onionOpacityLinked = on;
    storeViewOption(*this, "viewer/onionopacitylinked", on);
    emit onionSkinSettingsChanged();
}

// ---- the background image ----------------------------------------------------------------------

// Ids start at 1 and follow the largest id in use; gaps below it are never filled again.
int Director::getNextImageId() const
{
    std::vector<int> used;
    used.reserve(images.size());
    for (const Image& image : images)
        used.push_back(image.ImageId);
    return nextFreeId(used);
}

namespace {

void setBackgroundImageOnEditFrames(Director& d, const std::vector<int>& frames, int imageId)
{
    std::vector<PropKeyframeFrameSnapshot> before;
    std::vector<PropKeyframeFrameSnapshot> after;
    for (int frame : frames) {
        before.push_back(d.sceneKeys.snapshotAt(frame));
        d.editableBackgroundAt(frame);
        d.sceneKeys.backgroundAt(frame).backgroundId = imageId;
        d.updateBackgroundAffectedThumbnails(frame);
        after.push_back(d.sceneKeys.snapshotAt(frame));
    }
    // The Delete command reaches this too, so the change is undoable like every other key edit.
    if (!frames.empty() && before != after)
        Undo::instance().addChangedPropKeyframesUndo(frames, std::move(before), std::move(after));
    d.updateProperties();
    d.updateViews(false);
    d.setSceneDirty();
}

} // namespace

bool Director::addBackground(const QString& path, QString* error)
{
    // Without a frame to take it the picture would be stored and the scene marked changed while
    // nothing shows it.
    const std::vector<int> frames = propedit::backgroundEditFrames(*this);
    if (frames.empty()) {
        if (error)
            *error = propedit::noBackgroundFrameText();
        return false;
    }
    Image loaded;
    if (!loaded.loadImage(path, error))
        return false;
    setBackgroundImageOnEditFrames(*this, frames, storePicture(loaded));
    return true;
}

void Director::clearBackground()
{
    const std::vector<int> frames = propedit::backgroundEditFrames(*this);
    if (frames.empty()) {
        installedUserMessages().showMessage(propedit::noBackgroundFrameText());
        return;
    }
    setBackgroundImageOnEditFrames(*this, frames, -1);
}
