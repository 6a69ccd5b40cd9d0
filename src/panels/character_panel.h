#pragma once

#include <QWidget>

class CharacterPartListWidget;
class QComboBox;
class QLabel;
class QListWidgetItem;
class QToolButton;

// The panel of the character workspace: the character combo (whose field renames the active
// character), the part buttons and the list of parts. It keeps no character data: every change
// goes to Director and the panel rebuilds itself from Director afterwards.
class CharacterPanel : public QWidget
{
    Q_OBJECT
public:
    enum Roles {
        PartIndexRole = Qt::UserRole,
        ClipIdRole = Qt::UserRole + 1,
        ActivePartRole = Qt::UserRole + 2,
        LockedRole = Qt::UserRole + 3,
    };

    explicit CharacterPanel(QWidget* parent = nullptr);

    void refresh();
    void rebuildList();
    void applyItemFlags(QListWidgetItem* item, bool active);
    void syncHumanoidButton();

    QComboBox* combo() const { return characterCombo; }
    CharacterPartListWidget* list() const { return partList; }
    QLabel* hint() const { return emptyHint; }
    QToolButton* humanoid() const { return humanoidButton; }

public slots:
    void onNewClip();
    void onAddHumanoidClips();
    void onAddFromFigure();
    void onImportPsd();
    void onAddToStage();
    void onRemovePart();
    void onCurrentRowChanged();
    void onItemChanged(QListWidgetItem* item);
    void commitDragOrder();
    void onCharacterComboChanged(int index);
    void onCharacterNameEditingFinished();
    void showCharacterOptionsMenu();
    void onNewCharacter();
    void onDuplicateCharacter();
    void onDeleteCharacter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreActiveCharacterComboSelection();
    void focusNameFieldLater();

    QComboBox* characterCombo = nullptr;
    QToolButton* humanoidButton = nullptr;
    CharacterPartListWidget* partList = nullptr;
    QLabel* emptyHint = nullptr;
    bool updating = false;
    int renameCharacterId = -1;
    QToolButton* optionsButton = nullptr;
};
