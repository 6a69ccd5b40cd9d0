/*
 * Shows Director's active character as a combo box and a list of parts, and turns clicks, edits
 * and drags into Director calls. rebuildList() copies names, indices and flags from Director into
 * combo entries and item roles; the slots read the roles back to tell Director which part is
 * meant. The updating flag and the signal blockers keep changes made by code from being taken for
 * user input. The event filter notes which character was active when the name field gained the
 * focus, and a rename is dropped if another one has become active since.
 */
#include "panels/character_panel.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/character_part_list_widget.h"
#include "seams/user_messages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Paints a part row: eye, lock and name, never the style's check box or icon.
class CharacterPartItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Shared by paint() and the inline editor, so the text does not jump when editing starts. A
    // row 220 wide at x 0 gives a name from x 46 with width 168, leaving 6 pixels on the right; a
    // row narrower than 52 gives width 0, not a negative one.
    static QRect nameRect(const QRect& row)
    {
        return QRect(row.left() + character_rows::kNameLeft, row.top(),
                     std::max(row.width() - character_rows::kNameMargin, 0), row.height());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        using namespace character_rows;
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.features &=
            ~(QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration);
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);

        const bool active = index.data(CharacterPanel::ActivePartRole).toBool();
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        const bool locked = index.data(CharacterPanel::LockedRole).toBool();
        const QRect row = opt.rect;
        // Centres the icons: a row 24 high leaves (24 - 14) / 2 = 5 pixels above them.
        const int top = row.top() + (row.height() - kIconSize) / 2;

        const QIcon eye(checked ? QStringLiteral(":/Resources/onionskin_eye_open.svg")
                                : QStringLiteral(":/Resources/onionskin_eye_closed.svg"));
        // The dimmed eye marks the part whose visibility cannot be switched off here; save and
        // restore keep the opacity from reaching the lock and the name.
        painter->save();
        if (active)
            painter->setOpacity(0.4);
        eye.paint(painter, QRect(row.left() + kEyeIconLeft, top, kIconSize, kIconSize),
                  Qt::AlignCenter, QIcon::Normal);
        painter->restore();
        const QIcon lock(locked ? QStringLiteral(":/Resources/lock_closed.svg")
                                : QStringLiteral(":/Resources/lock_open.svg"));
        lock.paint(painter, QRect(row.left() + kLockIconLeft, top, kIconSize, kIconSize),
                   Qt::AlignCenter, QIcon::Normal);

        const bool selected = opt.state & QStyle::State_Selected;
        style->drawItemText(painter, nameRect(row),
                            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic, opt.palette,
                            opt.state & QStyle::State_Enabled, opt.text,
                            selected ? QPalette::HighlightedText : QPalette::Text);
    }

    // The default geometry follows the style's text rectangle, which allows for a check box this
    // delegate does not draw.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override
    {
        if (editor)
            editor->setGeometry(nameRect(option.rect));
    }
};

// The parent owns the button. An icon-only button shows no text, so the accessible name is what
// assistive tools read; the tip may be empty when it is set later, as for the humanoid button.
QToolButton* makeToolButton(QWidget* parent, const QString& icon, const QSize& iconSize,
                            const QSize& size, const QString& tip, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(icon));
    button->setIconSize(iconSize);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFixedSize(size);
    button->setToolTip(tip);
    button->setAccessibleName(name);
    return button;
}

} // namespace

// Builds the widgets from top to bottom. refresh() has to come last because it writes to the
// combo, the list, the hint and the humanoid button without checking them for null.
CharacterPanel::CharacterPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CharacterPanel"));
    setAttribute(Qt::WA_StyledBackground, true);
    setMinimumWidth(220);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    auto* characterRow = new QHBoxLayout();
    characterRow->setSpacing(4);
    characterCombo = new QComboBox(this);
    characterCombo->setEditable(true);
    // Typed text is a new name for the active character, so Return must not insert it as another
    // entry, and a completer must not extend it to an existing name.
    characterCombo->setInsertPolicy(QComboBox::NoInsert);
    characterCombo->setCompleter(nullptr);
    characterCombo->setToolTip(tr("Switch character. Click the name to rename."));
    characterCombo->lineEdit()->setPlaceholderText(tr("Character name"));
    characterCombo->installEventFilter(this);
    characterCombo->lineEdit()->installEventFilter(this);
    connect(characterCombo, &QComboBox::currentIndexChanged, this,
            &CharacterPanel::onCharacterComboChanged);
    connect(characterCombo->lineEdit(), &QLineEdit::editingFinished, this,
            &CharacterPanel::onCharacterNameEditingFinished);
    characterRow->addWidget(characterCombo, 1);
    optionsButton = makeToolButton(this, QStringLiteral(":/Resources/more.svg"), QSize(16, 16),
                                   QSize(24, 24), tr("Character options"), tr("Character options"));
    connect(optionsButton, &QToolButton::clicked, this, &CharacterPanel::showCharacterOptionsMenu);
    characterRow->addWidget(optionsButton);
    layout->addLayout(characterRow);

    auto* addToFrame = new QPushButton(tr("Add to Frame"), this);
    addToFrame->setObjectName(QStringLiteral("AddToFrameButton"));
    addToFrame->setIcon(QIcon(QStringLiteral(":/Resources/add_to_stage.svg")));
    addToFrame->setIconSize(QSize(16, 16));
    addToFrame->setCursor(Qt::PointingHandCursor);
    addToFrame->setToolTip(tr("Place visible clips on the Animation frame you were on"));
    addToFrame->setAccessibleName(tr("Add to Frame"));
    connect(addToFrame, &QPushButton::clicked, this, &CharacterPanel::onAddToStage);
    layout->addWidget(addToFrame);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(4);
    QToolButton* newClip =
        makeToolButton(this, QStringLiteral(":/Resources/plus.svg"), QSize(16, 16), QSize(24, 24),
                       tr("Add a blank clip to this character"), tr("New Clip"));
    connect(newClip, &QToolButton::clicked, this, &CharacterPanel::onNewClip);
    buttons->addWidget(newClip);
    humanoidButton = makeToolButton(this, QStringLiteral(":/Resources/humanoid_rig.svg"),
                                    QSize(16, 16), QSize(24, 24), QString(), tr("Humanoid Rig"));
    connect(humanoidButton, &QToolButton::clicked, this, &CharacterPanel::onAddHumanoidClips);
    buttons->addWidget(humanoidButton);
    QToolButton* fromFigure =
        makeToolButton(this, QStringLiteral(":/Resources/from_figure.svg"), QSize(16, 16),
                       QSize(24, 24), tr("Add clips from the selected figure"), tr("From Figure"));
    connect(fromFigure, &QToolButton::clicked, this, &CharacterPanel::onAddFromFigure);
    buttons->addWidget(fromFigure);
    QToolButton* psd =
        makeToolButton(this, QStringLiteral(":/Resources/psd.svg"), QSize(24, 16), QSize(36, 24),
                       tr("Import a Photoshop file as clips"), tr("Import Photoshop"));
    connect(psd, &QToolButton::clicked, this, &CharacterPanel::onImportPsd);
    buttons->addWidget(psd);
    buttons->addStretch(1);
    QToolButton* remove =
        makeToolButton(this, QStringLiteral(":/Resources/trash.svg"), QSize(16, 16), QSize(24, 24),
                       tr("Remove the selected clip from this character"), tr("Remove"));
    connect(remove, &QToolButton::clicked, this, &CharacterPanel::onRemovePart);
    buttons->addWidget(remove);
    layout->addLayout(buttons);

    partList = new CharacterPartListWidget(this);
    // A view does not own its delegate; the parent given here deletes it along with the list.
    partList->setItemDelegate(new CharacterPartItemDelegate(partList));
    partList->setSelectionMode(QAbstractItemView::SingleSelection);
    // A single press stays free for selecting a row or starting a drag.
    partList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(partList, &QListWidget::currentRowChanged, this, &CharacterPanel::onCurrentRowChanged);
    connect(partList, &QListWidget::itemChanged, this, &CharacterPanel::onItemChanged);
    connect(partList, &CharacterPartListWidget::dragReorderFinished, this,
            &CharacterPanel::commitDragOrder);
    layout->addWidget(partList, 1);

    emptyHint = new QLabel(
        tr("Add clips here, then Add to Frame to place them on the Animation timeline."), this);
    emptyHint->setWordWrap(true);
    emptyHint->setAlignment(Qt::AlignCenter);
    layout->addWidget(emptyHint);

    refresh();
}

// Skips the rebuild while a row is dragged or renamed, because clearing the list would delete the
// item in hand. Calls arriving while updating is set are dropped, not queued; rebuildList() is the
// way to rebuild regardless.
void CharacterPanel::refresh()
{
    if (updating || partList->reorderActive() || partList->isEditingName())
        return;
    rebuildList();
}

void CharacterPanel::rebuildList()
{
    Director& d = Director::instance();
    updating = true;
    QLineEdit* edit = characterCombo->lineEdit();
    // clear() would lose a half-typed name, so the combo keeps its old entries until a later
    // rebuild.
    if (!(edit->hasFocus() && edit->isModified())) {
        // Refilling can change the current index several times, which would otherwise look like
        // picks by the user.
        const QSignalBlocker block(characterCombo);
        characterCombo->clear();
        int current = 0;
        for (const Character& character : d.characters) {
            if (character.id == d.activeCharacterId)
                current = characterCombo->count();
            characterCombo->addItem(character.name, character.id);
        }
        const bool any = !d.characters.empty();
        if (any)
            characterCombo->insertSeparator(characterCombo->count());
        // -2 marks the entry that creates a character; onCharacterComboChanged() and the event
        // filter both test for it.
        characterCombo->addItem(tr("New Character…"), -2);
        if (any)
            characterCombo->setCurrentIndex(current);
    }

    {
        const QSignalBlocker block(partList);
        partList->clear();
        const Character* character = d.activeCharacter();
        if (character && !character->parts.empty()) {
            emptyHint->hide();
            partList->show();
            int activeRow = 0;
            // Parts are listed from last to first: with three parts, rows 0, 1 and 2 hold parts 2,
            // 1 and 0. Slots must therefore take the index from PartIndexRole, not from the row.
            for (int i = static_cast<int>(character->parts.size()) - 1; i >= 0; --i) {
                const CharacterPart& part = character->parts[static_cast<std::size_t>(i)];
                const bool active = i == character->activePart;
                auto* item = new QListWidgetItem(d.clipDisplayName(part.groupId));
                item->setData(PartIndexRole, i);
                item->setData(ClipIdRole, part.groupId);
                item->setData(ActivePartRole, active);
                item->setData(LockedRole, part.locked);
                item->setCheckState(part.visible || active ? Qt::Checked : Qt::Unchecked);
                applyItemFlags(item, active);
                if (active)
                    activeRow = partList->count();
                partList->addItem(item);
            }
            if (partList->count() > 0)
                partList->setCurrentRow(activeRow);
        } else {
            emptyHint->show();
            partList->hide();
        }
    }
    updating = false;
    syncHumanoidButton();
}

// Locked rows get the same flags as the others, so they can still be renamed or hidden from the
// list. Drag flags are left out because the list moves rows by its own mouse handling. A lock
// outranks the active state in the tool tip. The list's mousePressEvent() sets the same three
// texts, so change both together.
void CharacterPanel::applyItemFlags(QListWidgetItem* item, bool active)
{
    if (!item)
        return;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable |
                   Qt::ItemIsEnabled);
    if (item->data(LockedRole).toBool())
        item->setToolTip(tr("Locked — can't be edited or selected on the board."));
    else if (active)
        item->setToolTip(tr("The active clip stays visible while you edit it."));
    else
        item->setToolTip(QString());
}

// Runs at the end of a rebuild and after a clip rename, when the state shown by the button may
// have gone stale.
void CharacterPanel::syncHumanoidButton()
{
    const bool enabled = Director::instance().canAddHumanoidClipsToActiveCharacter();
    humanoidButton->setEnabled(enabled);
    humanoidButton->setToolTip(enabled ? tr("Add a humanoid clip set (head, torso, arms, and legs)")
                                       : tr("This character already has a humanoid clip set"));
}

void CharacterPanel::onNewClip()
{
    Director::instance().addBlankClipToActiveCharacter();
}

void CharacterPanel::onAddHumanoidClips()
{
    Director::instance().addHumanoidClipsToActiveCharacter();
}

void CharacterPanel::onAddFromFigure()
{
    Director::instance().addFigureClipsToActiveCharacter();
}

void CharacterPanel::onImportPsd()
{
    Director& d = Director::instance();
    QString folder = d.lastBrowseFolder;
    // The empty test is needed on its own: QDir treats an empty path as the current directory,
    // which exists.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString path = installedUserMessages().askOpenFileName(
        this, tr("Import Photoshop File"), folder, tr("Photoshop Files (*.psd *.psb)"));
    if (path.isEmpty())
        return;
    d.updateBrowseFolder(QFileInfo(path).absolutePath());
    d.importPsdToActiveCharacter(path);
}

// Goes through the registered command, so a disabled action also stops the button: trigger() does
// nothing then. An id without an action leaves the click without effect.
void CharacterPanel::onAddToStage()
{
    if (QAction* action =
            Commands::instance().getActionById(QStringLiteral("character_add_to_stage")))
        action->trigger();
}

// The index comes from the item's role: with three parts, the top row removes part 2. Without a
// current row nothing happens.
void CharacterPanel::onRemovePart()
{
    QListWidgetItem* item = partList->currentItem();
    if (!item)
        return;
    Director::instance().removeActiveCharacterPart(item->data(PartIndexRole).toInt());
}

void CharacterPanel::onCurrentRowChanged()
{
    QListWidgetItem* item = partList->currentItem();
    if (!item || updating || partList->reorderActive())
        return;
    Director::instance().activateCharacterPart(item->data(PartIndexRole).toInt());
}

// itemChanged does not say what changed, so the check state and the name are each compared with
// Director's data and only a difference is written back. A lock toggle on the row arrives here
// too.
void CharacterPanel::onItemChanged(QListWidgetItem* item)
{
    if (!item || updating || partList->reorderActive())
        return;
    Director& d = Director::instance();
    const Character* character = d.activeCharacter();
    const int index = item->data(PartIndexRole).toInt();
    // Guards the subscript below against a stored index that no longer fits the parts.
    if (!character || index < 0 || index >= static_cast<int>(character->parts.size()))
        return;
    const int clipId = item->data(ClipIdRole).toInt();
    const bool checked = item->checkState() == Qt::Checked;
    // The active part's row is always checked, whether or not the part is hidden: any change to
    // that row (a lock, a rename) must leave its visibility alone.
    if (index == character->activePart) {
        if (!checked) {
            // setCheckState() emits itemChanged again; the flag ends that nested call at once.
            updating = true;
            item->setCheckState(Qt::Checked);
            updating = false;
        }
    } else if ((item->flags() & Qt::ItemIsUserCheckable) &&
               checked != character->parts[static_cast<std::size_t>(index)].visible) {
        // item is still read below. With the flag set, a refresh() arriving during this call
        // returns early instead of deleting it.
        updating = true;
        d.setCharacterPartVisible(index, checked);
        updating = false;
    }
    const QString text = item->text().trimmed();
    if (!text.isEmpty()) {
        if (text != d.clipDisplayName(clipId)) {
            d.setClipName(clipId, text);
            // The humanoid set is judged by the parts' names.
            syncHumanoidButton();
        }
        // The row shows the name the part was given, without the spaces typed around it.
        if (item->text() != text) {
            updating = true;
            item->setText(text);
            updating = false;
        }
    } else {
        // A blank name is refused: the row goes back to the clip's current name.
        updating = true;
        item->setText(d.clipDisplayName(clipId));
        updating = false;
    }
}

// Sends the part indices as the rows now show them, top first. With rows holding 2, 1 and 0,
// dragging the top one between the other two sends 1, 2, 0.
void CharacterPanel::commitDragOrder()
{
    if (updating)
        return;
    std::vector<int> order;
    for (int row = 0; row < partList->count(); ++row)
        order.push_back(partList->item(row)->data(PartIndexRole).toInt());
    Director::instance().applyCharacterPartVisualOrder(order);
    // The rows still carry the indices from before the move; rebuilding numbers them afresh.
    rebuildList();
}

// A true result consumes the event. Focus-in is only noted and goes on to the base class, so the
// field still gets it.
bool CharacterPanel::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* edit = characterCombo ? characterCombo->lineEdit() : nullptr;
    if (watched == characterCombo || (edit && watched == edit)) {
        if (event->type() == QEvent::Wheel)
            return true;
        // The combo holds the keyboard focus for its line edit: a click into the field brings
        // the focus-in to the combo, which hands it to the line edit past this filter.
        if (event->type() == QEvent::FocusIn)
            renameCharacterId = Director::instance().activeCharacterId;
        // Claimed before a window shortcut on Escape can take it: the key press below then puts
        // the name back.
        if (watched == edit && event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        // Stepping through the characters with the keys stops at the last one: the entry after
        // it makes a character, which only a pick from the list should do.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool step = key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown ||
                              key->key() == Qt::Key_End;
            // With two characters the entries are 0, 1, separator 2 and the creating entry 3. Down
            // on 1 gives target 2, which has no data, so it moves on to 3, finds -2 and is
            // swallowed; Down on 0 reaches 1 and passes. Alt is let through because Alt+Down opens
            // the list.
            if (step && !(key->modifiers() & Qt::AltModifier)) {
                int target = key->key() == Qt::Key_Down ? characterCombo->currentIndex() + 1
                                                        : characterCombo->count() - 1;
                // The separator before the entry is passed over, as the combo does.
                while (target < characterCombo->count() - 1 &&
                       !characterCombo->itemData(target).isValid())
                    ++target;
                if (target >= 0 && target < characterCombo->count() &&
                    characterCombo->itemData(target).toInt() == -2)
                    return true;
            }
        }
        // Return on a typed name renames: the combo would look the text up among the
        // characters and switch to one of the same name instead.
        if (watched == edit && event->type() == QEvent::KeyPress && edit->isModified()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Called directly, since consuming the key keeps the line edit from reporting
                // editingFinished for it. The call clears the modified mark, so losing the focus
                // later does not rename again.
                onCharacterNameEditingFinished();
                return true;
            }
        }
        if (watched == edit && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (const Character* character = Director::instance().activeCharacter()) {
                // setEditText() also clears the modified mark, so an editingFinished on losing the
                // focus finds nothing to rename.
                const QSignalBlocker block(characterCombo);
                characterCombo->setEditText(character->name);
            }
            renameCharacterId = -1;
            edit->clearFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CharacterPanel::onCharacterComboChanged(int index)
{
    if (index < 0 || updating)
        return;
    const int data = characterCombo->itemData(index).toInt();
    if (data == -2) {
        // Puts the combo back on the active character first, with signals blocked, so the creating
        // entry does not stay selected.
        restoreActiveCharacterComboSelection();
        onNewCharacter();
        return;
    }
    // The separator has no data, and toInt() turns that into 0, which the sign test alone would
    // take for an id.
    if (data < 0 || !characterCombo->itemData(index).isValid())
        return;
    // Text typed before the switch belonged to the previous character. Clearing the mark keeps it
    // from renaming the new one and lets rebuildList() refill the combo.
    characterCombo->lineEdit()->setModified(false);
    Director::instance().setActiveCharacter(data);
    renameCharacterId = data;
}

void CharacterPanel::onCharacterNameEditingFinished()
{
    if (updating)
        return;
    QLineEdit* edit = characterCombo->lineEdit();
    if (!edit->isModified()) {
        renameCharacterId = -1;
        return;
    }
    // Cleared before Director is called, so a rebuild during the rename may refill the combo and a
    // second editingFinished does nothing.
    edit->setModified(false);
    const int id = renameCharacterId;
    renameCharacterId = -1;
    Director& d = Director::instance();
    // If character 3 was active at focus-in and 5 is active now, the text was meant for 3 and is
    // dropped. With -1 no id is on record, and the name goes to the active character.
    if (id >= 0 && id != d.activeCharacterId)
        return;
    const QString text = edit->text().trimmed();
    const Character* character = d.activeCharacter();
    if (!character)
        return;
    if (!text.isEmpty()) {
        d.setCharacterName(character->id, text);
    } else {
        const QSignalBlocker block(characterCombo);
        characterCombo->setEditText(character->name);
    }
}

void CharacterPanel::restoreActiveCharacterComboSelection()
{
    const QSignalBlocker block(characterCombo);
    const int index = characterCombo->findData(Director::instance().activeCharacterId);
    if (index >= 0)
        characterCombo->setCurrentIndex(index);
}

// exec() blocks until the menu closes, so the menu can live on the stack. sender() is null when
// the slot is called directly; the menu then opens at the pointer instead of under the button.
void CharacterPanel::showCharacterOptionsMenu()
{
    QMenu menu(this);
    menu.addAction(QIcon(QStringLiteral(":/Resources/duplicate_character.svg")),
                   tr("Duplicate Character"), this, &CharacterPanel::onDuplicateCharacter);
    menu.addAction(QIcon(QStringLiteral(":/Resources/trash.svg")), tr("Delete Character"), this,
                   &CharacterPanel::onDeleteCharacter);
    auto* button = qobject_cast<QToolButton*>(sender());
    const QPoint at = button ? button->mapToGlobal(button->rect().bottomLeft()) : QCursor::pos();
    menu.exec(at);
}

// The zero timer waits for the event loop, so the popup or menu that led here can finish its own
// focus handling first. Passing this as context drops the call if the panel is destroyed.
// Selecting the whole name lets typing replace it.
void CharacterPanel::focusNameFieldLater()
{
    QTimer::singleShot(0, this, [this] {
        QLineEdit* edit = characterCombo->lineEdit();
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    });
}

// Director is called before the focus moves, because focus-in records the id active at that moment
// as the rename target.
void CharacterPanel::onNewCharacter()
{
    Director::instance().createNewCharacter();
    focusNameFieldLater();
}

void CharacterPanel::onDuplicateCharacter()
{
    Director::instance().duplicateActiveCharacter();
    focusNameFieldLater();
}

// The name is copied before the question appears and character is not used after it, so the
// pointer need not outlive the dialog. A blank name is replaced by a general wording.
void CharacterPanel::onDeleteCharacter()
{
    Director& d = Director::instance();
    const Character* character = d.activeCharacter();
    if (!character)
        return;
    const QString trimmed = character->name.trimmed();
    const QString name = trimmed.isEmpty() ? tr("this character") : trimmed;
    if (installedUserMessages().askYesNo(
            this, tr("Delete Character"),
            tr("Delete “%1”? Figures already on the Animation timeline are kept.").arg(name),
            false))
        d.removeActiveCharacter();
}
