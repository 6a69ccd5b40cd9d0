/*
 * Indexes the program's QActions by object name and keeps a shortcut category for each id.
 * Registration fills a list of actions and a hash of categories, which the lookups read. The
 * destroyed signal of an action takes its pointer out of the list, while its category stays in the
 * hash until a reset.
 */
#include "director/core/commands.h"

#include <QAction>

#include <algorithm>

namespace {
const char* const kCategoryProperty = "_vrelShortcutCategory";
}

Commands& Commands::instance()
{
    static Commands commands;
    return commands;
}

Commands::~Commands()
{
    reset();
}

void Commands::addAction(QAction* action, const char* id, ShortcutCategory category)
{
    const QString name = id ? QString::fromLatin1(id) : QString();
    // Stored before the null check, so an id registered without an action still has a category.
    categoryById.insert(name, category);
    if (!action)
        return;
    action->setObjectName(name);
    action->setProperty(kCategoryProperty, static_cast<int>(category));
    // The search must precede the append: an action registered twice is listed twice but connected
    // once, and forgetAction removes both entries.
    if (std::find(actions.begin(), actions.end(), action) == actions.end())
        connect(action, &QObject::destroyed, this, &Commands::forgetAction);
    actions.push_back(action);
}

QList<QAction*> Commands::allActions() const
{
    return QList<QAction*>(actions.begin(), actions.end());
}

QAction* Commands::getActionById(const QString& id) const
{
    for (QAction* action : actions) {
        if (action->objectName() == id)
            return action;
    }
    return nullptr;
}

ShortcutCategory Commands::categoryForActionId(const QString& id) const
{
    return categoryById.value(id, ShortcutCategory::Other);
}

ShortcutCategory Commands::categoryForAction(const QAction* action) const
{
    if (!action)
        return ShortcutCategory::Other;
    // The action's own tag wins over the hash, so renaming the action does not change its
    // category.
    const QVariant stored = action->property(kCategoryProperty);
    if (stored.isValid())
        return static_cast<ShortcutCategory>(stored.toInt());
    return categoryForActionId(action->objectName());
}

void Commands::reset()
{
    for (QAction* action : actions)
        disconnect(action, &QObject::destroyed, this, &Commands::forgetAction);
    actions.clear();
    categoryById.clear();
}

void Commands::forgetAction(QObject* action)
{
    // Only the pointer is compared: the action is already being destroyed.
    actions.erase(std::remove(actions.begin(), actions.end(), action), actions.end());
}

QAction* registeredCommand(const char* id)
{
    return Commands::instance().getActionById(QString::fromLatin1(id));
}

void setCommandChecked(const char* id, bool checked)
{
    if (QAction* action = registeredCommand(id))
        action->setChecked(checked);
}

void setCheckedSilently(QAction* action, bool checked)
{
    if (!action)
        return;
    // Restoring the earlier state, rather than plain false, keeps a block set by the caller in
    // force.
    const bool wasBlocked = action->blockSignals(true);
    action->setChecked(checked);
    action->blockSignals(wasBlocked);
}
