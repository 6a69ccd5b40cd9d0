/*
 * Turns clicks, drags and menu choices on the brush panel's rows into changes of the brush library
 * and the custom stamps, and runs their import and export. A row with a library entry id acts as a
 * preset; a user stamp's row in the custom category has a selection and an anchor of its own.
 * Library edits go through the host and end in afterLibraryChanged, while stamp deletions save
 * both lists and rebuild the rows themselves. Menus run an event loop in which rows may vanish, so
 * ids and indexes are read before them.
 */
#include "panels/stroke_brush_panel_rows.h"

#include "brushes/adobe_brush_import.h"
#include "brushes/stamp_brush_catalog.h"
#include "brushes/stroke_brush_library.h"
#include "brushes/stroke_brush_pack.h"
#include "panels/color_picker_popup.h"
#include "panels/stroke_brush_panel_host.h"
#include "panels/stroke_brush_panel_widget.h"
#include "seams/clock.h"
#include "seams/user_messages.h"
#include "textures/brush_textures.h"
#include "textures/user_stamp_registry.h"
#include "widgets/brush_strip_row_widget.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kMaxListedDeletionNames = 10;
// An import that ends within this time shows no dialog.
constexpr qint64 kBrushImportProgressDelayMs = 1000;

} // namespace

QString strokeBrushExportFileName(const QString& brushName)
{
    // These characters are refused in Windows file names. Each becomes one underscore, so "Ink:
    // 1/2" gives "Ink_ 1_2.vkbrush". The pattern is static so that it is built only once.
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|]"));
    QString name = brushName;
    name.replace(refused, QStringLiteral("_"));
    return name + QStringLiteral(".vkbrush");
}

QString strokeBrushDeletionSummary(const QStringList& names, const QString& countText)
{
    // Ten names are still listed, one to a line; eleven give the count text instead, such as "11
    // presets", which keeps the question from outgrowing the screen.
    if (names.size() > kMaxListedDeletionNames)
        return countText.arg(names.size());
    return names.join(QLatin1Char('\n'));
}

int strokeBrushReorderDestination(int sourcePosition, int targetPosition, bool before)
{
    // Both positions count in the list before the move, the result in the list without the moved
    // entry. Moving 1 to after 3 gives 4, less one for the gap, so 3; moving 3 to before 1 gives 1
    // unchanged. Moving 1 to before 2 gives 1 again, its own place.
    int destination = before ? targetPosition : targetPosition + 1;
    // The entry leaves its old place first, so everything after it moves up by one.
    if (sourcePosition < destination)
        --destination;
    return destination;
}

// ---- The panel's rows, favourites, custom stamps and file actions

namespace {

ColorPickerPopup* brushRowsHostPopup(const QWidget* widget)
{
    // The walk starts at the widget itself and goes up its parents. It ends in null when the panel
    // does not sit inside a colour picker popup, and callers pass that null on as it is.
    for (QWidget* w = const_cast<QWidget*>(widget); w; w = w->parentWidget()) {
        if (auto* popup = qobject_cast<ColorPickerPopup*>(w))
            return popup;
    }
    return nullptr;
}

const QString kCustomCategory = QStringLiteral("custom");
// The first generated stamp: what the panel falls back to when the current stamp is deleted.
constexpr int kFallbackStampIndex = 100;

} // namespace

void StrokeBrushPanelWidget::wireRowFileActions()
{
    // Keeping button and slot in one table means that a button is enabled exactly when it has an
    // action behind it.
    const std::pair<QToolButton*, void (StrokeBrushPanelWidget::*)()> actions[] = {
        {importStampButton, &StrokeBrushPanelWidget::importStamp},
        {importButton, &StrokeBrushPanelWidget::importLibrary},
        {exportButton, &StrokeBrushPanelWidget::exportCurrentBrush},
    };
    for (const auto& [button, slot] : actions) {
        button->setEnabled(true);
        // Run this once per panel: a second run would connect the buttons again, and one click
        // would then start its action twice.
        connect(button, &QToolButton::clicked, this, slot);
    }
}

void StrokeBrushPanelWidget::installRowActions(BrushStripRowWidget* row)
{
    const QString name = row->nameLabel()->text();
    // The entry id decides the kind of row. The early return matters for a preset that is drawn
    // with a user stamp: it must get the preset menu, not the one that deletes the stamp.
    if (!row->libraryEntryId().isEmpty()) {
        row->onClickedWithModifiers = [this](BrushStripRowWidget* r, Qt::KeyboardModifiers m) {
            handleFavoriteRowClicked(r, m);
        };
        row->onFavoriteToggled = [this](BrushStripRowWidget* r) { toggleFavoriteForRow(r); };
        row->onContextMenuRequested = [this](BrushStripRowWidget* r, const QPoint& at) {
            showPresetContextMenu(r, at);
        };
        row->onReorderRequested = [this](const QString& id, BrushStripRowWidget* target,
                                         bool before) { reorderPresetRow(id, target, before); };
        row->setPresetListInteractionsEnabled(true);
        // Set after the interactions, which bring a tooltip of their own.
        row->setToolTip(name + QLatin1Char('\n') +
                        tr("Drag to reorder. Right-click for preset actions.\nCtrl+click or "
                           "Shift+click to select multiple, then right-click to delete."));
        // The selection lives in the panel, not in the rows, so a newly built row has to be given
        // its mark here.
        row->setSelected(favoriteSelection.contains(row->libraryEntryId()));
        return;
    }
    row->onFavoriteToggled = [this](BrushStripRowWidget* r) { toggleFavoriteForRow(r); };
    // Other brush rows get only the favourite toggle. Both conditions are needed: a user stamp
    // listed under another category has no multiple selection and no delete menu.
    if (categoryKey == kCustomCategory && BrushTextures::isUserStamp(row->brushIndex())) {
        row->onClickedWithModifiers = [this](BrushStripRowWidget* r, Qt::KeyboardModifiers m) {
            handleCustomStampRowClicked(r, m);
        };
        row->onContextMenuRequested = [this](BrushStripRowWidget* r, const QPoint& at) {
            showCustomStampContextMenu(r, at);
        };
        row->setToolTip(name + QLatin1Char('\n') +
                        tr("Right-click to delete this custom stamp.\nCtrl+click or Shift+click "
                           "to select multiple, then right-click to delete."));
        row->setSelected(customStampSelection.contains(row->brushIndex()));
    }
}

void StrokeBrushPanelWidget::toggleFavoriteForRow(BrushStripRowWidget* row)
{
    if (!row)
        return;
    StrokeBrushLibrary& library = host->strokeBrushLibrary();
    const QString rowEntryId = row->libraryEntryId();
    // A preset's own row stands for a stored entry, so toggling it can only remove that entry.
    if (!rowEntryId.isEmpty()) {
        library.removeEntry(rowEntryId);
        if (currentEntryId == rowEntryId)
            currentEntryId.clear();
        favoriteSelection.remove(rowEntryId);
        afterLibraryChanged(QString());
        return;
    }
    // The row of the current brush stands for the live settings, including edits made in the
    // panel; other rows stand for the preset of their brush index.
    StrokeBrushSettings settings = currentBrush;
    if (!isCurrentBrushRow(row)) {
        settings = presetForBrushIndex(row->brushIndex());
        // The index is set from the row, so the favourite belongs to the clicked brush whatever
        // index the preset carried.
        settings.index = row->brushIndex();
    }
    // The toggle looks for an entry with matching settings, not just the same brush. Toggling a
    // brush whose settings have changed since can therefore add a second favourite beside the
    // first.
    const QString matching = library.findMatchingEntryId(settings);
    if (!matching.isEmpty()) {
        library.removeEntry(matching);
        if (currentEntryId == matching)
            currentEntryId.clear();
    } else {
        library.addFavorite(settings, QString());
    }
    afterLibraryChanged(QString());
}

void StrokeBrushPanelWidget::handleFavoriteRowClicked(BrushStripRowWidget* row,
                                                      Qt::KeyboardModifiers modifiers)
{
    if (!row || syncing || row->libraryEntryId().isEmpty())
        return;
    const QString id = row->libraryEntryId();
    // The range is added to what is already selected, and the anchor stays put, so a further
    // Shift+click again spans from the same row. Without an anchor, Shift alone counts as a plain
    // click.
    if ((modifiers & Qt::ShiftModifier) && !favoriteAnchorId.isEmpty()) {
        selectFavoriteRange(favoriteAnchorId, id);
        updateFavoriteRowSelectionStyles();
        return;
    }
    if (modifiers & Qt::ControlModifier) {
        // QSet::remove returns true when the id was there, so this one test toggles it: a selected
        // row is dropped, an unselected one is added.
        if (!favoriteSelection.remove(id))
            favoriteSelection.insert(id);
        favoriteAnchorId = id;
        updateFavoriteRowSelectionStyles();
        return;
    }
    // A plain click gives up the multiple selection, makes this row the anchor for a later
    // Shift+click and applies the preset.
    favoriteAnchorId = id;
    if (!favoriteSelection.isEmpty()) {
        favoriteSelection.clear();
        updateFavoriteRowSelectionStyles();
    }
    if (const auto entry = host->strokeBrushLibrary().entry(id))
        applyLibraryEntry(*entry, true);
}

void StrokeBrushPanelWidget::selectFavoriteRange(const QString& anchorId, const QString& targetId)
{
    int anchorPosition = -1;
    int targetPosition = -1;
    // The range follows the rows as shown. The two tests below are independent because anchor and
    // target can be the same row, which then selects just itself.
    for (int i = 0; i < rows.size(); ++i) {
        const QString id = rows[i]->libraryEntryId();
        if (id.isEmpty())
            continue;
        if (id == anchorId)
            anchorPosition = i;
        if (id == targetId)
            targetPosition = i;
    }
    // The anchor's row can be gone since it was clicked, after a deletion for instance. The click
    // then selects its target alone.
    if (anchorPosition < 0 || targetPosition < 0) {
        if (!targetId.isEmpty())
            favoriteSelection.insert(targetId);
        return;
    }
    // Sorting the ends lets a range run upwards: anchor 5 and target 2 select rows 2 to 5.
    const auto [from, to] = std::minmax(anchorPosition, targetPosition);
    for (int i = from; i <= to; ++i) {
        const QString id = rows[i]->libraryEntryId();
        if (!id.isEmpty())
            favoriteSelection.insert(id);
    }
}

void StrokeBrushPanelWidget::updateFavoriteRowSelectionStyles()
{
    // Every row is set, not only those that changed, so marks left from an earlier selection go as
    // well. Rows without an entry id come out unmarked, since the handlers put no empty id in the
    // set.
    for (BrushStripRowWidget* row : std::as_const(rows))
        row->setSelected(favoriteSelection.contains(row->libraryEntryId()));
}

void StrokeBrushPanelWidget::clearFavoriteSelection()
{
    // This changes the stored selection only; the marks on the rows change when they are restyled
    // or rebuilt.
    favoriteSelection.clear();
    favoriteAnchorId.clear();
}

void StrokeBrushPanelWidget::handleCustomStampRowClicked(BrushStripRowWidget* row,
                                                         Qt::KeyboardModifiers modifiers)
{
    if (!row || syncing)
        return;
    const int index = row->brushIndex();
    // A negative anchor means none is set. Shift+click then falls through to the plain click
    // below, which sets one.
    if ((modifiers & Qt::ShiftModifier) && customStampAnchor >= 0) {
        selectCustomStampRange(customStampAnchor, index);
        updateCustomStampSelectionStyles();
        return;
    }
    // A plain click ends the multiple selection before it makes the stamp the current brush;
    // Ctrl+click changes the selection and leaves the brush alone.
    if (!(modifiers & Qt::ControlModifier)) {
        customStampAnchor = index;
        if (!customStampSelection.isEmpty()) {
            customStampSelection.clear();
            updateCustomStampSelectionStyles();
        }
        setSelectedBrushIndex(index, true);
        return;
    }
    // The order of the test does the toggling: when remove finds the index, the insertion is
    // skipped. Only user stamps may enter the set, because its members are what the delete action
    // removes.
    if (!customStampSelection.remove(index) && BrushTextures::isUserStamp(index))
        customStampSelection.insert(index);
    customStampAnchor = index;
    updateCustomStampSelectionStyles();
}

void StrokeBrushPanelWidget::selectCustomStampRange(int anchorIndex, int targetIndex)
{
    int anchorPosition = -1;
    int targetPosition = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i]->brushIndex() == anchorIndex)
            anchorPosition = i;
        if (rows[i]->brushIndex() == targetIndex)
            targetPosition = i;
    }
    // With one end no longer among the rows there is no range to span, so only the target is
    // added, and only if it is a user stamp.
    if (anchorPosition < 0 || targetPosition < 0) {
        if (BrushTextures::isUserStamp(targetIndex))
            customStampSelection.insert(targetIndex);
        return;
    }
    const auto [from, to] = std::minmax(anchorPosition, targetPosition);
    for (int i = from; i <= to; ++i) {
        // Rows between the two ends that are not user stamps are passed over, so a range can never
        // mark a built-in brush for deletion.
        if (BrushTextures::isUserStamp(rows[i]->brushIndex()))
            customStampSelection.insert(rows[i]->brushIndex());
    }
}

void StrokeBrushPanelWidget::updateCustomStampSelectionStyles()
{
    for (BrushStripRowWidget* row : std::as_const(rows))
        row->setSelected(customStampSelection.contains(row->brushIndex()));
}

void StrokeBrushPanelWidget::clearCustomStampSelection()
{
    customStampSelection.clear();
    // Minus one stands for no anchor; zero would pass the test for a set anchor in the click
    // handler.
    customStampAnchor = -1;
}

QAction* StrokeBrushPanelWidget::execRowMenu(QMenu& menu, const QPoint& globalPos)
{
    // Blocks until the menu closes, handling events meanwhile, and returns null when the user
    // picks nothing.
    return menu.exec(globalPos);
}

void StrokeBrushPanelWidget::showPresetContextMenu(BrushStripRowWidget* row,
                                                   const QPoint& globalPos)
{
    if (!row)
        return;
    const QString id = row->libraryEntryId();
    if (id.isEmpty() || !host->strokeBrushLibrary().containsEntry(id))
        return;
    const bool isCurrent = currentBrush.index > 0 && currentEntryId == id;
    // The action for several presets is offered only when the clicked row is part of the
    // selection. With three rows selected, a right-click on a fourth offers the single actions
    // alone.
    const bool isMulti = favoriteSelection.size() > 1 && favoriteSelection.contains(id);

    // This object lives to the end of the method, so it spans the menu and also the questions that
    // the chosen action asks.
    ColorPickerNestedDialogScope nested(brushRowsHostPopup(this));
    QMenu menu(dialogParentWidget());
    QAction* deleteSelected = nullptr;
    QAction* update = nullptr;
    if (isMulti) {
        deleteSelected =
            menu.addAction(tr("Delete %1 Selected Presets…").arg(favoriteSelection.size()));
        menu.addSeparator();
    }
    if (isCurrent) {
        update = menu.addAction(tr("Update with Current Settings"));
        menu.addSeparator();
    }
    QAction* rename = menu.addAction(tr("Rename…"));
    QAction* duplicate = menu.addAction(tr("Duplicate"));
    menu.addSeparator();
    QAction* exportPreset = menu.addAction(tr("Export preset…"));
    QAction* exportAll = menu.addAction(tr("Export All Presets…"));
    menu.addSeparator();
    QAction* remove = menu.addAction(tr("Delete…"));

    // The row may be rebuilt away while the menu waits for the user.
    const QPointer<BrushStripRowWidget> clicked(row);
    QAction* chosen = execRowMenu(menu, globalPos);
    // This return must stay ahead of the comparisons. An action that was not offered is a null
    // pointer, and so is the result of a dismissed menu: without it, closing the menu on a single
    // preset would match deleteSelected.
    if (!chosen)
        return;
    // The rows may have been rebuilt while the menu was open: act on the entry's row of now.
    BrushStripRowWidget* target = clicked;
    if (!target) {
        for (BrushStripRowWidget* candidate : std::as_const(rows)) {
            if (candidate->libraryEntryId() == id)
                target = candidate;
        }
    }
    // Deleting the selection, updating and exporting all need no row and work even when the
    // clicked one is gone. The other actions take a row and are dropped when the entry has none
    // any more.
    if (chosen == deleteSelected) {
        deleteSelectedFavorites();
    } else if (chosen == update) {
        if (host->strokeBrushLibrary().updateEntrySettings(id, currentBrush))
            afterLibraryChanged(id);
    } else if (target && chosen == rename) {
        renamePresetRow(target);
    } else if (target && chosen == duplicate) {
        duplicatePresetRow(target);
    } else if (target && chosen == exportPreset) {
        exportPresetRow(target);
    } else if (chosen == exportAll) {
        exportAllPresets();
    } else if (target && chosen == remove) {
        deletePresetRow(target);
    }
}

void StrokeBrushPanelWidget::renamePresetRow(BrushStripRowWidget* row)
{
    if (!row)
        return;
    // The id is read before the question, because the row may not outlast the dialog; the renaming
    // goes by id alone.
    const QString id = row->libraryEntryId();
    const auto entry = host->strokeBrushLibrary().entry(id);
    if (id.isEmpty() || !entry)
        return;
    QString name;
    // A name of nothing but spaces is treated like a cancel, so a preset cannot lose its visible
    // name here.
    if (!host->askText(dialogParentWidget(), tr("Rename Preset"), tr("Name:"), entry->name,
                       &name) ||
        name.trimmed().isEmpty())
        return;
    if (host->strokeBrushLibrary().renameEntry(id, name))
        afterLibraryChanged(id);
}

void StrokeBrushPanelWidget::duplicatePresetRow(BrushStripRowWidget* row)
{
    if (!row || row->libraryEntryId().isEmpty())
        return;
    const QString newId = host->strokeBrushLibrary().duplicateEntry(row->libraryEntryId());
    // An empty id means that no copy was made, and the panel is left as it is.
    if (!newId.isEmpty())
        afterLibraryChanged(newId);
}

void StrokeBrushPanelWidget::deletePresetRow(BrushStripRowWidget* row)
{
    if (!row)
        return;
    const QString id = row->libraryEntryId();
    const auto entry = host->strokeBrushLibrary().entry(id);
    if (id.isEmpty() || !entry)
        return;
    if (!installedUserMessages().askYesNo(dialogParentWidget(), tr("Delete Preset"),
                                          tr("Delete preset \"%1\"?").arg(entry->name), false))
        return;
    // The current entry and the selection let go of the id only once the library has removed it;
    // after a failed removal they still name a preset that exists.
    if (!host->strokeBrushLibrary().removeEntry(id))
        return;
    if (currentEntryId == id)
        currentEntryId.clear();
    favoriteSelection.remove(id);
    afterLibraryChanged(QString());
}

void StrokeBrushPanelWidget::deleteSelectedFavorites()
{
    if (favoriteSelection.isEmpty())
        return;
    StrokeBrushLibrary& library = host->strokeBrushLibrary();
    // The entries that still exist, listed in the order the user sees them (a set has none).
    QStringList names;
    // Guards the count and the list against an id that occurs twice in the library, so each
    // selected preset is named once.
    QSet<QString> listed;
    for (const StrokeBrushLibraryEntry& entry : std::as_const(library.entries)) {
        if (favoriteSelection.contains(entry.id) && !listed.contains(entry.id)) {
            listed.insert(entry.id);
            names << entry.name;
        }
    }
    // The selection may hold ids whose entries have gone since. When none is left there is nothing
    // to ask about, and the stale selection is dropped.
    if (names.isEmpty()) {
        clearFavoriteSelection();
        return;
    }
    ColorPickerNestedDialogScope nested(brushRowsHostPopup(this));
    const QString summary = strokeBrushDeletionSummary(names, tr("%1 presets"));
    if (!installedUserMessages().askYesNo(
            dialogParentWidget(), tr("Delete Presets"),
            tr("Delete %1 selected presets?\n\n%2").arg(names.size()).arg(summary), false))
        return;
    // The loop runs over the selection itself, so ids must not be taken out of it here; it is
    // cleared as a whole afterwards.
    for (const QString& id : std::as_const(favoriteSelection)) {
        library.removeEntry(id);
        if (currentEntryId == id)
            currentEntryId.clear();
    }
    clearFavoriteSelection();
    afterLibraryChanged(QString());
}

void StrokeBrushPanelWidget::reorderPresetRow(const QString& sourceEntryId,
                                              BrushStripRowWidget* targetRow, bool before)
{
    if (sourceEntryId.isEmpty() || !targetRow || targetRow->libraryEntryId().isEmpty() ||
        sourceEntryId == targetRow->libraryEntryId())
        return;
    StrokeBrushLibrary& library = host->strokeBrushLibrary();
    // Positions are counted in the library's entries, the list that is reordered, and not among
    // the panel's rows. Either one missing leaves the order untouched.
    int source = -1;
    int target = -1;
    for (int i = 0; i < library.entries.size(); ++i) {
        if (library.entries[i].id == sourceEntryId)
            source = i;
        if (library.entries[i].id == targetRow->libraryEntryId())
            target = i;
    }
    if (source < 0 || target < 0)
        return;
    // The current entry's id is handed back as it was, since a move changes the order and not
    // which preset is in use.
    if (library.moveEntryToIndex(sourceEntryId,
                                 strokeBrushReorderDestination(source, target, before)))
        afterLibraryChanged(currentEntryId);
}

void StrokeBrushPanelWidget::exportBrushEntry(const StrokeBrushLibraryEntry& entry,
                                              const QString& proposedName)
{
    // The proposed name only fills in the file dialog; the file's content comes from the entry.
    // Success is silent, while a failed write shows the exporter's message.
    const QString path = installedUserMessages().askSaveFileName(
        dialogParentWidget(), tr("Export Brush Preset"), strokeBrushExportFileName(proposedName),
        tr("Brush packs (*.vkbrush);;All files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!exportStrokeBrushPresetToFile(entry, path, &error))
        installedUserMessages().showWarning(dialogParentWidget(), tr("Export Brush Preset"), error);
}

void StrokeBrushPanelWidget::exportPresetRow(BrushStripRowWidget* row)
{
    if (!row)
        return;
    const auto entry = host->strokeBrushLibrary().entry(row->libraryEntryId());
    if (row->libraryEntryId().isEmpty() || !entry)
        return;
    ColorPickerNestedDialogScope nested(brushRowsHostPopup(this));
    exportBrushEntry(*entry, entry->name);
}

void StrokeBrushPanelWidget::exportAllPresets()
{
    // The whole library is written whatever is selected in the rows, under a proposed name that is
    // translated and then cleared of refused characters.
    const StrokeBrushLibrary& library = host->strokeBrushLibrary();
    ColorPickerNestedDialogScope nested(brushRowsHostPopup(this));
    const QString path =
        installedUserMessages().askSaveFileName(dialogParentWidget(), tr("Export Brush Library"),
                                                strokeBrushExportFileName(tr("Brush Library")),
                                                tr("Brush packs (*.vkbrush);;All files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!exportStrokeBrushLibraryToFile(library, path, &error))
        installedUserMessages().showWarning(dialogParentWidget(), tr("Export Brush Library"),
                                            error);
}

void StrokeBrushPanelWidget::showCustomStampContextMenu(BrushStripRowWidget* row,
                                                        const QPoint& globalPos)
{
    if (!row || !BrushTextures::isUserStamp(row->brushIndex()))
        return;
    const int index = row->brushIndex();
    // As with presets, the action for several stamps appears only when the clicked stamp is among
    // those selected.
    const bool isMulti = customStampSelection.size() > 1 && customStampSelection.contains(index);
    ColorPickerNestedDialogScope nested(brushRowsHostPopup(this));
    QMenu menu(dialogParentWidget());
    QAction* deleteSelected = nullptr;
    if (isMulti) {
        deleteSelected = menu.addAction(
            tr("Delete %1 Selected Custom Stamps…").arg(customStampSelection.size()));
        menu.addSeparator();
    }
    QAction* remove = menu.addAction(tr("Delete custom stamp…"));
    const QPointer<BrushStripRowWidget> clicked(row);
    QAction* chosen = execRowMenu(menu, globalPos);
    // The rows may have been rebuilt while the menu was open: act on the stamp's row of now.
    BrushStripRowWidget* target = clicked;
    if (!target) {
        for (BrushStripRowWidget* candidate : std::as_const(rows)) {
            // A preset drawn with this stamp has the same brush index, so rows with an entry id
            // are left out; only the stamp's own row will do.
            if (candidate->brushIndex() == index && candidate->libraryEntryId().isEmpty())
                target = candidate;
        }
    }
    // The test for a choice comes first because deleteSelected is null when it was not offered,
    // and a dismissed menu would otherwise equal it.
    if (chosen && chosen == deleteSelected)
        deleteSelectedCustomStamps();
    else if (chosen && chosen == remove && target)
        deleteCustomStampRow(target);
}

void StrokeBrushPanelWidget::restoreCategoryAfterStampDeletion(const QString& shownKey)
{
    // Deleting a stamp also removes the presets that use it, and the current entry may have been
    // one of them.
    if (!currentEntryId.isEmpty() && !host->strokeBrushLibrary().containsEntry(currentEntryId))
        currentEntryId.clear();
    // Falling back to the first generated stamp would show its own category; the user stays
    // where the deletion happened.
    if (categoryKey != shownKey) {
        categoryKey = shownKey;
        syncCategoryRail();
    }
}

void StrokeBrushPanelWidget::forgetDeletedStamp(int index)
{
    // Presets go along with their stamp, as they would otherwise name a brush index that no longer
    // exists. This changes the library in memory; the callers save it afterwards.
    host->strokeBrushLibrary().removeEntriesForBrushIndex(index);
    if (host->hasCanvas())
        host->invalidateStampTipTexture(index);
    // The panel must not keep a deleted stamp as its current brush. Only that case switches
    // brushes; deleting some other stamp leaves the current one alone.
    if (currentBrush.index == index)
        setBrush(StrokeBrushSettings::defaultsForIndex(kFallbackStampIndex));
}

void StrokeBrushPanelWidget::deleteCustomStampRow(BrushStripRowWidget* row)
{
    if (!row || !BrushTextures::isUserStamp(row->brushIndex()))
        return;
    const int index = row->brushIndex();
    ColorPickerNestedDialogScope nested(brushRowsHostPopup(this));
    const QString question =
        tr("Delete custom stamp \"%1\"?\n\nThis removes the imported PNG(s) from your library and "
           "any saved presets that use this stamp. Strokes already in this project keep their "
           "embedded copy when the file is saved.")
            .arg(StampBrushCatalog::displayName(index));
    if (!installedUserMessages().askYesNo(dialogParentWidget(), tr("Delete Custom Stamp"), question,
                                          false))
        return;
    QString error;
    // The host is asked first and may refuse. Nothing has been changed in the panel or the library
    // by then, so showing the message is enough.
    if (!host->removeUserStamp(index, &error)) {
        installedUserMessages().showWarning(dialogParentWidget(), tr("Delete Custom Stamp"), error);
        return;
    }
    // The category is noted before forgetDeletedStamp, which may switch to the fallback brush and
    // with it to another category.
    const QString shownKey = categoryKey;
    customStampSelection.remove(index);
    const bool stampsSaved = host->saveUserStampRegistry();
    forgetDeletedStamp(index);
    // The library is saved after the stamp's presets have left it; saved any earlier, the file
    // would still list them. Both results are kept and reported last, when the rows already show
    // the deletion.
    const bool librarySaved = host->saveStrokeBrushLibrary();
    if (host->hasCanvas())
        host->clearStampGlCache();
    restoreCategoryAfterStampDeletion(shownKey);
    clearPreviewCache();
    rebuildBrushRows();
    warnUnsavedStampDeletion(tr("Delete Custom Stamp"), stampsSaved, librarySaved);
}

void StrokeBrushPanelWidget::deleteSelectedCustomStamps()
{
    if (customStampSelection.isEmpty())
        return;
    // A set has no fixed order. The sorted copy gives the question a steady one and lets the names
    // below share positions with the indexes: names[i] belongs to indexes[i].
    QList<int> indexes = customStampSelection.values();
    std::sort(indexes.begin(), indexes.end());
    QStringList names;
    for (int index : std::as_const(indexes))
        names << StampBrushCatalog::displayName(index);
    ColorPickerNestedDialogScope nested(brushRowsHostPopup(this));
    const QString summary = strokeBrushDeletionSummary(names, tr("%1 custom stamps"));
    const QString question =
        tr("Delete %1 selected custom stamps?\n\n%2\n\nThis removes the imported PNG(s) from your "
           "library and any saved presets that use them. Strokes already in this project keep "
           "their embedded copy when the file is saved.")
            .arg(names.size())
            .arg(summary);
    if (!installedUserMessages().askYesNo(dialogParentWidget(), tr("Delete Custom Stamps"),
                                          question, false))
        return;
    const QString shownKey = categoryKey;
    QStringList failed;
    for (int i = 0; i < indexes.size(); ++i) {
        // One refusal does not stop the rest. The stamp's name is collected in place of the
        // registry's message, and a single warning at the end lists all that remained.
        if (host->removeUserStamp(indexes[i], nullptr))
            forgetDeletedStamp(indexes[i]);
        else
            failed << names[i];
    }
    if (host->hasCanvas())
        host->clearStampGlCache();
    // Both lists are saved once after the loop, so deleting five stamps writes each list one time
    // and not five.
    const bool stampsSaved = host->saveUserStampRegistry();
    const bool librarySaved = host->saveStrokeBrushLibrary();
    restoreCategoryAfterStampDeletion(shownKey);
    // Stamps that could not be deleted lose their selection mark too; the warning below names
    // them.
    clearCustomStampSelection();
    clearPreviewCache();
    rebuildBrushRows();
    if (!failed.isEmpty())
        installedUserMessages().showWarning(dialogParentWidget(), tr("Delete Custom Stamps"),
                                            tr("Could not delete: %1").arg(failed.join(", ")));
    warnUnsavedStampDeletion(tr("Delete Custom Stamps"), stampsSaved, librarySaved);
}

void StrokeBrushPanelWidget::warnUnsavedStampDeletion(const QString& title, bool stampsSaved,
                                                      bool librarySaved)
{
    QStringList unsaved;
    if (!stampsSaved)
        unsaved << UserStampRegistry::listNotSavedMessage();
    if (!librarySaved)
        unsaved << tr("The brush library could not be saved.");
    // Both failures share one warning, a line for each, and nothing is shown when both lists were
    // saved.
    if (!unsaved.isEmpty())
        installedUserMessages().showWarning(dialogParentWidget(), title,
                                            unsaved.join(QLatin1Char('\n')));
}

void StrokeBrushPanelWidget::importLibrary()
{
    ColorPickerNestedDialogScope nested(brushRowsHostPopup(this));
    const QString path = installedUserMessages().askOpenFileName(
        dialogParentWidget(), tr("Import Brush Pack"), QString(),
        tr("Brush packs (*.vkbrush *.abr);;Brush packs (*.vkbrush);;Adobe brush presets "
           "(*.abr);;All files (*)"));
    if (path.isEmpty())
        return;
    StrokeBrushLibrary& library = host->strokeBrushLibrary();
    // Only the file's suffix decides, in upper or lower case, so "Ink.ABR" is read as an Adobe
    // file. Any other name is taken as a brush pack, also when chosen under "All files".
    const bool adobe =
        QFileInfo(path).suffix().compare(QLatin1String("abr"), Qt::CaseInsensitive) == 0;
    // An Adobe file is read and its tips prepared on a worker: the window goes on meanwhile, and
    // after a second a progress dialog offers Cancel.
    const qint64 start = installedClock().nowMs();
    std::unique_ptr<ExportProgressLink> progress;
    // The Adobe import calls this with its progress, and a false result asks it to stop. It works
    // on the calling thread's event loop, which keeps the window painted.
    const auto pace = [&](int prepared, int total) {
        // The time is checked only when the import reports, so the dialog comes with the first
        // report after 1000 ms. If the host has no dialog to give, the import goes on without one.
        if (!progress && installedClock().nowMs() - start >= kBrushImportProgressDelayMs)
            progress = host->openProgress(tr("Importing brushes…"));
        if (progress) {
            // Turned into a percentage, 3 of 8 gives 37. A total of zero would divide by zero and
            // shows as 0.
            progress->setValue(total > 0 ? prepared * 100 / total : 0);
            if (progress->wasCanceled())
                return false;
        }
        // Before the dialog is up, clicks and keys are held back so that they cannot reach the
        // panel in the middle of an import. Once it is up they must get through, or Cancel would
        // not work.
        QCoreApplication::processEvents(progress ? QEventLoop::AllEvents
                                                 : QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    const StrokeBrushImportResult result = adobe ? importAdobeBrushPackFromFile(library, path, pace)
                                                 : importStrokeBrushPackFromFile(library, path);
    // The dialog is closed before any message appears, also when the import was cancelled.
    progress.reset();
    if (result.cancelled)
        return;
    // The stamps and tiles a pack brings come in before its presets, and stay even when the
    // presets do not: the rows show them at once, whatever tab is up.
    ensureCategoryRailCurrent();
    rebuildBrushRows();
    // The pack's stamps and textures are in use now but, their list unsaved, gone at the next
    // start: that outweighs any report of success.
    QString unsaved;
    if (!result.saveErrors.isEmpty())
        unsaved = tr("%1\n\nThe stamps and textures this pack brought can be used until "
                     "Vellumkin closes, but will be missing the next time it starts.")
                      .arg(result.saveErrors.join(QLatin1Char('\n')));
    // An error ends the report here. The note about unsaved stamps is added to it, because stamps
    // may have come in although the presets failed.
    if (!result.error.isEmpty()) {
        installedUserMessages().showWarning(
            dialogParentWidget(), tr("Import Brush Pack"),
            unsaved.isEmpty() ? result.error : result.error + QStringLiteral("\n\n") + unsaved);
        return;
    }
    const QString details = result.warnings.join(QLatin1Char('\n'));
    // Puts the importer's warnings, if there are any, below a message after an empty line.
    const auto withDetails = [&details](const QString& text) {
        return details.isEmpty() ? text : text + QStringLiteral("\n\n") + details;
    };
    // One message at most is shown here, the gravest first: unsaved lists, then skipped presets,
    // then mere warnings. With 12 imported and 3 skipped it reads "Imported 12 preset(s); 3 could
    // not be imported." An import without any of these stays silent, since the new rows show it.
    if (result.importedCount > 0) {
        afterLibraryChanged(QString());
        // A pack that came in part says how much of it did not, as a warning: the reasons
        // follow.
        const QString partial = tr("Imported %1 preset(s); %2 could not be imported.")
                                    .arg(result.importedCount)
                                    .arg(result.skippedCount);
        if (!unsaved.isEmpty())
            installedUserMessages().showWarning(
                dialogParentWidget(), tr("Import Brush Pack"),
                withDetails(result.skippedCount > 0 ? partial + QStringLiteral("\n\n") + unsaved
                                                    : unsaved));
        else if (result.skippedCount > 0)
            installedUserMessages().showWarning(dialogParentWidget(), tr("Import Brush Pack"),
                                                withDetails(partial));
        else if (!details.isEmpty())
            installedUserMessages().showInformation(
                dialogParentWidget(), tr("Import Brush Pack"),
                tr("Imported %1 preset(s).\n\n%2").arg(result.importedCount).arg(details));
        return;
    }
    // This warning does not replace the message below: the user is told first that the list was
    // not saved, then what the pack brought.
    if (!unsaved.isEmpty())
        installedUserMessages().showWarning(dialogParentWidget(), tr("Import Brush Pack"), unsaved);
    // The stamps and textures a pack brought without presets are in the rows now: say so, or
    // the import reads as a failure.
    QString text = tr("No brush presets were imported.");
    // The first case must be the one with both kinds, as either of the later tests would also
    // match it and leave out half of what came in.
    if (result.stampsAdded > 0 && result.tilesAdded > 0)
        text = tr("Imported %1 stamp(s), %2 texture(s) and no presets.")
                   .arg(result.stampsAdded)
                   .arg(result.tilesAdded);
    else if (result.stampsAdded > 0)
        text = tr("Imported %1 stamp(s) and no presets.").arg(result.stampsAdded);
    else if (result.tilesAdded > 0)
        text = tr("Imported %1 texture(s) and no presets.").arg(result.tilesAdded);
    installedUserMessages().showInformation(dialogParentWidget(), tr("Import Brush Pack"),
                                            withDetails(text));
}

void StrokeBrushPanelWidget::importStamp()
{
    ColorPickerNestedDialogScope nested(brushRowsHostPopup(this));
    const QStringList files = installedUserMessages().askOpenFileNames(
        dialogParentWidget(), tr("Import Stamp Images"), QString(),
        tr("PNG images (*.png);;All files (*)"));
    if (files.isEmpty())
        return;
    QString name;
    // The first file's name without its last suffix is proposed, so "ink.soft.png" offers
    // "ink.soft". A blank answer counts as a cancel, and nothing has been imported yet.
    if (!host->askText(dialogParentWidget(), tr("Import Custom Stamp"), tr("Name:"),
                       QFileInfo(files.first()).completeBaseName(), &name) ||
        name.trimmed().isEmpty())
        return;
    // All the chosen files go into one stamp under one name and one brush index; the importer's
    // count is that of its variants.
    const UserStampImportResult result =
        host->userStampRegistry().importFromPngFiles(files, name.trimmed());
    if (!result.error.isEmpty()) {
        installedUserMessages().showWarning(dialogParentWidget(), tr("Import Custom Stamp"),
                                            result.error);
        return;
    }
    // A failed save does not undo the import: the stamp is selected and shown first, and the
    // warning follows when the panel is up to date.
    const bool saved = host->saveUserStampRegistry();
    setBrush(StrokeBrushSettings::defaultsForIndex(result.brushIndex));
    clearPreviewCache();
    // Shown as the current brush, the new stamp is the brush of what the panel edits too.
    setSelectedBrushIndex(result.brushIndex, true);
    if (!saved) {
        installedUserMessages().showWarning(
            dialogParentWidget(), tr("Import Custom Stamp"),
            tr("%1\n\nThe stamp can be used until Vellumkin closes, but will be missing the next "
               "time it starts.")
                .arg(UserStampRegistry::listNotSavedMessage()));
        return;
    }
    // Any count below two uses the singular text, which has no place for a number.
    installedUserMessages().showInformation(
        dialogParentWidget(), tr("Import Custom Stamp"),
        result.importedCount < 2 ? tr("Imported 1 stamp variant.")
                                 : tr("Imported %1 stamp variants.").arg(result.importedCount));
}

void StrokeBrushPanelWidget::exportCurrentBrush()
{
    // A stored preset lends its name when one is current. An entry that has gone, or a blank name,
    // falls back to a name made from the settings.
    QString name;
    if (!currentEntryId.isEmpty()) {
        if (const auto entry = host->strokeBrushLibrary().entry(currentEntryId))
            name = entry->name;
    }
    if (name.trimmed().isEmpty())
        name = StrokeBrushLibrary::autoDisplayName(currentBrush);
    ColorPickerNestedDialogScope nested(brushRowsHostPopup(this));
    // This entry exists only for the file and is never added to the library. Its settings come
    // from the live brush, so edits not yet stored in the preset are exported, even under that
    // preset's name.
    StrokeBrushLibraryEntry exported;
    exported.id = QStringLiteral("export");
    exported.name = name;
    exported.settings = strokeBrushSettingsFullSnapshot(currentBrush);
    exportBrushEntry(exported, name);
}
