// The morphs panel's commands that open a dialog, a menu or an in-place editor: Add Morph, delete,
// rename, drive a channel of a nested clip, and copy a channel to another drawing of the clip.
#include "panels/morphs_panel.h"

#include "director/core/director.h"
#include "director/morph/morph_authoring.h"
#include "model/group.h"
#include "morph/morph_channel_names.h"
#include "seams/user_messages.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

// Asks the user for a name, a target or a confirmation and then passes one operation to the morph
// authoring object. Each command leaves early when the panel is in the wrong mode or the user
// cancels, and a successful change ends in refreshFromSelection, which rebuilds the rows if
// needed. Renaming is the one command that spans several events: eventFilter starts or cancels it,
// beginRenameChannel puts an editor in place of the row's title, and finishRenameChannel takes it
// away again. The fields renameEditor and renamingChannel are set and cleared together to mark
// that state.
void MorphsPanel::onAddChannelClicked()
{
    if (!editingClip)
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Add Morph"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout();
    auto* nameEdit = new QLineEdit(&dialog);
    nameEdit->setObjectName(QStringLiteral("MorphName"));
    // A hint only: an empty name adds nothing.
    nameEdit->setPlaceholderText(tr("Eyes Closed"));
    form->addRow(tr("Name"), nameEdit);
    auto* range = new QComboBox(&dialog);
    range->setObjectName(QStringLiteral("MorphRange"));
    range->addItem(tr("0 to 1 (one direction)"), 0);
    range->addItem(tr("-1 to 1 (two directions)"), 1);
    range->setCurrentIndex(0);
    form->addRow(tr("Range"), range);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Outer spaces are dropped, so "  Blink " becomes "Blink", and a name of spaces alone counts
    // as empty and adds nothing.
    const QString name = nameEdit->text().trimmed();
    if (name.isEmpty())
        return;
    // The item data, not the translated text, carries the choice: 1 gives a minimum of -1 and
    // anything else gives 0. The maximum is 1 in both cases.
    const double minimum = range->currentData().toInt() == 1 ? -1.0 : 0.0;
    MorphAuthoring& authoring = Director::instance().morphAuthoring;
    if (authoring.addMorphChannel(name, minimum, 1.0)) {
        refreshFromSelection();
        return;
    }
    // The add call reports only failure, so the reason is worked out here: a channel of that name
    // on the drawing means a duplicate, otherwise the message is about a missing drawing.
    const Frame* drawing = authoring.editedClipFrame();
    installedUserMessages().showInformation(
        this, tr("Add Morph"),
        drawing && MorphAuthoring::findMorphChannel(*drawing, name)
            ? tr("This drawing already has a morph called \"%1\".").arg(name)
            : tr("There is no drawing at the playhead to add \"%1\" to. Move the playhead onto a "
                 "drawing of the clip.")
                  .arg(name));
    refreshFromSelection();
}

// Acts only after a yes, because the shapes go with the channel. The name arrives from the
// button's captured copy, so it does not depend on the row surviving the refresh.
void MorphsPanel::onDeleteChannelClicked(const QString& name)
{
    const bool yes = installedUserMessages().askYesNo(
        this, tr("Delete Morph"),
        tr("Delete \"%1\" from this drawing? Its shapes are lost. Other drawings in the clip keep "
           "their own copy.")
            .arg(name),
        false);
    if (!yes)
        return;
    Director::instance().morphAuthoring.removeMorphChannel(name);
    refreshFromSelection();
}

// ---- rename -------------------------------------------------------------------------------------

bool MorphsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (renameEditor && watched == renameEditor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        finishRenameChannel(false);
        return true;
    }
    if (editingClip && event->type() == QEvent::MouseButtonDblClick)
        for (const Row& row : rows)
            if (!row.instanceRow && row.title == watched) {
                // Copied first because beginRenameChannel may commit another open rename and
                // rebuild the rows, which would leave a reference into row dangling.
                const QString name = row.name;
                beginRenameChannel(name);
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

// Only one editor can be open. Asking again for the same channel just refocuses it, while asking
// for another commits the open one first.
void MorphsPanel::beginRenameChannel(const QString& name)
{
    if (!editingClip || name.isEmpty())
        return;
    if (renameEditor) {
        if (renamingChannel == name) {
            renameEditor->setFocus();
            renameEditor->selectAll();
            return;
        }
        finishRenameChannel(true);
    }
    // The commit above may have rebuilt the rows: look the row up now.
    Row* row = mutableRowByName(name);
    // The row may be gone after that commit, and the lookup falls back to a nested clip's row when
    // no own row matches. Such a row cannot be renamed here.
    if (!row || !row->title || row->instanceRow)
        return;
    renamingChannel = name;
    renameEditor = new QLineEdit(name, row->widget);
    renameEditor->setFrame(false);
    // The index is read before the editor goes in, so the editor lands exactly where the title
    // stands and in front of the buttons.
    const int at = row->titleLayout->indexOf(row->title);
    row->title->hide();
    row->titleLayout->insertWidget(at, renameEditor, 1);
    // A layout shows a new child only later: the editor must be visible to take the focus now.
    renameEditor->show();
    renameEditor->installEventFilter(this);
    connect(renameEditor, &QLineEdit::editingFinished, this, [this] { finishRenameChannel(true); });
    renameEditor->setFocus();
    renameEditor->selectAll();
}

// Closes the editor and, if commit is set, applies the new name. Safe to call with no rename open,
// as refreshFromSelection does before each rebuild.
void MorphsPanel::finishRenameChannel(bool commit)
{
    if (!renameEditor)
        return;
    const QString oldName = renamingChannel;
    const QString newName = renameEditor->text().trimmed();
    QLineEdit* editor = renameEditor;
    // The fields are cleared and the signals cut before the editor is hidden. Hiding a focused
    // line edit takes its focus and can emit editingFinished, which would otherwise enter this
    // method a second time.
    renameEditor = nullptr;
    renamingChannel.clear();
    editor->disconnect(this);
    editor->removeEventFilter(this);
    if (Row* row = mutableRowByName(oldName)) {
        row->titleLayout->removeWidget(editor);
        row->title->show();
    }
    editor->hide();
    // Deferred because this method may be running inside one of the editor's own signals or
    // events.
    editor->deleteLater();
    if (!commit || newName.isEmpty() || newName == oldName)
        return;
    if (Director::instance().morphAuthoring.renameMorphChannel(oldName, newName)) {
        refreshFromSelection();
        return;
    }
    installedUserMessages().showInformation(
        this, tr("Rename Morph"),
        tr("Couldn't rename to \"%1\" — a morph by that name already exists on one of this clip's "
           "drawings.")
            .arg(newName));
}

// ---- drive and copy -----------------------------------------------------------------------------

void MorphsPanel::onDriveSelectedClip(const QString& name)
{
    if (!childClipSelected || !target.valid || name.isEmpty())
        return;
    Director& d = Director::instance();
    const int at = d.getGroupPosition(target.targetId);
    if (at < 0)
        return;
    const QStringList childChannels = morphChannelNames(d.groups[static_cast<std::size_t>(at)]);
    const QString linked =
        d.morphAuthoring.editedClipLinkedChildChannel(name, target.figureId, target.segmentId);
    QMenu menu(this);
    QAction* none = menu.addAction(tr("Don't drive"));
    none->setCheckable(true);
    none->setChecked(linked.isEmpty());
    for (const QString& child : childChannels) {
        QAction* action = menu.addAction(child);
        action->setCheckable(true);
        action->setChecked(child == linked);
        // The name is kept as data because an action's text is for display, where "&" marks a
        // shortcut key. The link is set from this value.
        action->setData(child);
    }
    QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return;
    const int figureId = target.figureId;
    const int segmentId = target.segmentId;
    // Compared by pointer, so a channel that happens to have the same text as this entry is still
    // treated as a channel.
    if (chosen == none)
        d.morphAuthoring.clearEditedClipMorphLink(name, figureId, segmentId);
    else
        d.morphAuthoring.setEditedClipMorphLink(name, figureId, segmentId,
                                                chosen->data().toString());
    refreshFromSelection();
}

// Lists the other drawings of the active layer and copies the channel from the current frame to
// the chosen one.
void MorphsPanel::onCopyChannelClicked(const QString& name)
{
    if (!editingClip)
        return;
    Director& d = Director::instance();
    const int current = d.currentFrame;
    QStringList items;
    std::vector<int> frames;
    // The copy goes to another drawing of the layer being edited: only its keys can take it.
    if (d.activeLayer >= 0 && d.activeLayer < static_cast<int>(d.layers.size()))
        for (const auto& [frame, key] : d.layers[static_cast<std::size_t>(d.activeLayer)].frames) {
            if (frame == current)
                continue;
            // items and frames grow together, so an index in one is valid in the other. Labels
            // count from 1: frame 4 is shown as "Drawing 5".
            items << tr("Drawing %1").arg(frame + 1);
            frames.push_back(frame);
        }
    if (items.isEmpty()) {
        installedUserMessages().showInformation(
            this, tr("Copy Morph"),
            tr("This layer of the clip only has one drawing, so there's nowhere to copy to."));
        return;
    }
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        this, tr("Copy Morph"),
        tr("Copy \"%1\" to which drawing? Its shapes are re-derived against that drawing's "
           "artwork, matching strokes that exist in both.")
            .arg(name),
        items, 0, false, &ok);
    const int index = static_cast<int>(items.indexOf(chosen));
    // Both tests are needed: getItem can return the preselected text on cancel, so a found index
    // alone does not mean that the user agreed.
    if (!ok || index < 0)
        return;
    if (d.morphAuthoring.copyMorphChannelToFrame(name, current,
                                                 frames[static_cast<std::size_t>(index)])) {
        refreshFromSelection();
        return;
    }
    installedUserMessages().showInformation(
        this, tr("Copy Morph"),
        tr("Couldn't copy \"%1\" — that drawing has no strokes in common with this one, so none "
           "of its shapes can be made there.")
            .arg(name));
}
