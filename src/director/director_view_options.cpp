// The canvas's dot-handle display options.
#include "director/director.h"

#include "app/settings_access.h"
#include "director/commands.h"

#include <QAction>

namespace {

void setCommandChecked(const char* id, bool checked)
{
    if (QAction* action = Commands::instance().getActionById(QString::fromLatin1(id)))
        action->setChecked(checked);
}

} // namespace

void Director::toggleMiddleDots(bool on)
{
    drawMiddleDots = on;
    if (SettingsAccess* store = settings())
        store->updateSetting(QStringLiteral("viewer/drawmiddledots"), on);
    setCommandChecked("toggle_middle_dots", on);
    if (viewer)
        viewer->repaintCanvas();
}

void Director::toggleShowDots(bool on)
{
    showDots = on;
    if (SettingsAccess* store = settings())
        store->updateSetting(QStringLiteral("viewer/showdots"), on);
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
