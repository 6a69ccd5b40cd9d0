#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class QAction;

// The group a command is listed under on the shortcut page. Values outside Playback..Scene are
// treated as Other.
enum class ShortcutCategory : int {
    Playback = 0,
    Editing = 1,
    Drawing = 2,
    View = 3,
    File = 4,
    Library = 5,
    Scene = 6,
    Other = 7,
};

// The process-wide index of every user command: a QAction whose object name is its command id
// ("play", "move_tool"). The registry neither creates nor owns the actions (they are children of
// the window that made them); it forgets an action when the action is destroyed, so a lookup
// never hands out a dangling pointer.
class Commands : public QObject
{
    Q_OBJECT
public:
    static Commands& instance();
    ~Commands() override;

    // Names the action after the id, tags it with the category and appends it; registering an
    // id again lists it again and replaces the id's category.
    void addAction(QAction* action, const char* id, ShortcutCategory category);

    QList<QAction*> allActions() const;
    // The first registered action whose current object name equals the id; null when none does.
    QAction* getActionById(const QString& id) const;
    ShortcutCategory categoryForActionId(const QString& id) const;
    ShortcutCategory categoryForAction(const QAction* action) const;

    // Back to the empty registry of a fresh start (between tests).
    void reset();

private:
    Commands() = default;
    void forgetAction(QObject* action);

    std::vector<QAction*> actions;
    QHash<QString, ShortcutCategory> categoryById;
};

// The registered command with that id; null when there is none.
QAction* registeredCommand(const char* id);
// Checks or unchecks a registered command (its handlers run); nothing when it is not registered.
void setCommandChecked(const char* id, bool checked);
// Sets the checked state without the change reaching the command's handlers; null is ignored.
void setCheckedSilently(QAction* action, bool checked);
