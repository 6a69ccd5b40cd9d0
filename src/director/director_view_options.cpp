// The canvas's display options: each is a flag of the Director, most are stored for the next
// start, and the canvas takes them into account as it draws.
#include "director/director.h"

#include "director/commands.h"
#include "seams/settings_access.h"

#include <QAction>

namespace {

void storeViewOption(Director& director, const char* key, bool on)
{
    if (SettingsAccess* store = director.settings())
        store->updateSetting(QString::fromLatin1(key), on);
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
    dotDisplayMode = mode;
    if (SettingsAccess* store = settings())
        store->updateSettingInt(QStringLiteral("viewer/dotdisplaymode"), mode);
    static constexpr const char* kSizeCommands[] = {"dot_handles_normal", "dot_handles_half",
                                                    "dot_handles_tiny"};
    if (mode >= 0 && mode < 3)
        setCommandChecked(kSizeCommands[mode], true);
    if (viewer)
        viewer->repaintCanvas();
}

void Director::toggleRuleOfThirds(bool on)
{
    ruleOfThirds = on;
    storeViewOption(*this, "viewer/ruleofthirds", on);
}

void Director::togglePreviousOnionSkin(bool on)
{
    previousOnionSkin = on;
    storeViewOption(*this, "viewer/prevonion", on);
}

void Director::toggleNextOnionSkin(bool on)
{
    nextOnionSkin = on;
    storeViewOption(*this, "viewer/nextonion", on);
}

void Director::toggleHighQuality(bool on)
{
    highQuality = on;
    storeViewOption(*this, "viewer/highquality", on);
    if (viewer)
        viewer->rebuildInteractiveGlResources();
}

void Director::toggleOverlays(bool on)
{
    overlaysVisible = on;
}

void Director::setOnionSkinEnabled(bool on)
{
    // The onion-skin settings signal and the canvas refresh come with the onion-skin settings.
    onionSkinEnabled = on;
}
