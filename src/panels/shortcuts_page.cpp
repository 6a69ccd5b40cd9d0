/*
 * Builds a table of commands and their keys, and turns key presses, button clicks and imported
 * files into changes on the QActions themselves. The constructor lays out the widgets but leaves
 * the table empty; repopulateShortcutsTable, which resetPage also calls, adds the rows and stores
 * each row's QAction pointer in its name cell. A key pressed in a row's editor goes through
 * applyShortcutWithConflictResolution, while applyShortcutTableFilters combines the category, name
 * and key filters to hide rows. Editors do not follow their action, so code that changes actions
 * in another way has to update the editor or rebuild the rows.
 */
#include "panels/shortcuts_page.h"

#include "director/core/commands.h"
#include "panels/shortcut_cheat_sheet.h"
#include "panels/shortcut_store.h"
#include "seams/user_messages.h"

#include <QAction>
#include <QCollator>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A row's editor has room for one key, so a command with several shows the first of its list. A
// command without keys gives an empty sequence.
QKeySequence shownShortcut(const QAction* action)
{
    const QList<QKeySequence> list = action->shortcuts();
    return list.isEmpty() ? action->shortcut() : list.first();
}

// Qt returns an empty string when it finds no documents location. Callers append "/name" to the
// result, which would then point at the file system root, so the home folder stands in.
QString exchangeFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

const char* const kColumnTitleStyle =
    "QLabel { font-weight: 600; padding: 4px 6px; background: palette(button); border: 1px solid "
    "palette(mid); border-bottom: none; }";

// The selectors match the object name that repopulateShortcutsTable gives each clear button, so
// the two must change together. The 11px radius is half of the button's fixed 22 pixel size, which
// makes the border a circle.
const char* const kClearButtonStyle =
    "QToolButton#ShortcutClearButton {  border: 1px solid palette(mid);  border-radius: 11px;  "
    "font-size: 11px;  font-weight: bold;  padding: 0;  margin: 0;}"
    "QToolButton#ShortcutClearButton:hover {  background: palette(button);}"
    "QToolButton#ShortcutClearButton:pressed {  background: palette(midlight);}";

} // namespace

// Creates the widgets and connections only. No command is read here, so the table has no rows
// until resetPage or repopulateShortcutsTable runs.
ShortcutsPage::ShortcutsPage(Commands* commands, QWidget* parent)
    : QFrame(parent), m_commands(commands)
{
    setObjectName(QStringLiteral("SettingsFormPage"));
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(16, 16, 16, 16);
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    pageLayout->addWidget(row, 1);

    m_categoryList = new QListWidget(row);
    m_categoryList->setObjectName(QStringLiteral("ShortcutCategoryList"));
    m_categoryList->setFixedWidth(124);
    m_categoryList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_categoryList->setSpacing(2);
    for (const QString& slug : ShortcutCategories::orderedCategorySlugs()) {
        auto* item = new QListWidgetItem(shortcutCategoryTitle(slug), m_categoryList);
        item->setData(Qt::UserRole, slug);
    }
    // Selected before the signal is connected, so no filtering starts while the page is half
    // built. Row 0 is paired with the slug "all", here through the member's initial value and
    // again in resetPage, so the ordered slugs must begin with "all".
    m_categoryList->setCurrentRow(0);
    // With no current row the filter falls back to "all" instead of keeping the slug of the
    // previous selection.
    connect(m_categoryList, &QListWidget::currentRowChanged, this, [this](int current) {
        QListWidgetItem* item = current < 0 ? nullptr : m_categoryList->item(current);
        m_categorySlug = item ? item->data(Qt::UserRole).toString() : QStringLiteral("all");
        applyShortcutTableFilters();
    });
    auto* line = new QFrame(row);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    rowLayout->addWidget(m_categoryList);
    rowLayout->addWidget(line);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    rowLayout->addLayout(right, 1);

    auto* header = new QWidget(row);
    header->setObjectName(QStringLiteral("ShortcutsPinnedHeader"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    // Stacks a title over its filter field. Adding the field to the layout also gives it a parent,
    // which is why the two fields can be created without one below.
    auto column = [header](const QString& title, QLineEdit* field) {
        auto* widget = new QWidget(header);
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        auto* label = new QLabel(title, widget);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setStyleSheet(QString::fromLatin1(kColumnTitleStyle));
        label->setBuddy(field);
        layout->addWidget(label);
        layout->addWidget(field);
        return widget;
    };
    m_nameFilter = new QLineEdit;
    m_nameFilter->setPlaceholderText(tr("Search by command name…"));
    m_nameFilter->setClearButtonEnabled(true);
    m_nameFilter->setToolTip(tr("Show commands whose name contains this text."));
    connect(m_nameFilter, &QLineEdit::textChanged, this, &ShortcutsPage::applyShortcutTableFilters);
    m_keyFilterField = new QLineEdit;
    // Read-only keeps typed characters out of the field; eventFilter catches the key presses and
    // writes the name of the key instead. The strong focus policy lets the field be reached by
    // click and by Tab.
    m_keyFilterField->setReadOnly(true);
    m_keyFilterField->setFocusPolicy(Qt::StrongFocus);
    m_keyFilterField->setPlaceholderText(tr("Search by shortcut…"));
    m_keyFilterField->setToolTip(tr("Filter shortcuts by key press"));
    m_keyFilterField->installEventFilter(this);
    // Handles the text being emptied from outside. The page's own writes go through
    // setKeyFilterFieldText, which blocks this signal.
    connect(m_keyFilterField, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            clearKeyFilter();
    });
    m_keyFilterClear = m_keyFilterField->addAction(
        style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    m_keyFilterClear->setToolTip(tr("Clear shortcut filter"));
    m_keyFilterClear->setVisible(false);
    connect(m_keyFilterClear, &QAction::triggered, this, &ShortcutsPage::clearKeyFilter);
    m_header = header;
    m_actionColumn = column(tr("Action"), m_nameFilter);
    m_shortcutColumn = column(tr("Shortcut"), m_keyFilterField);
    // Takes up the header width to the right of the two columns, such as the strip above the
    // table's vertical scroll bar, so that the titles stay over their columns.
    m_gap = new QWidget(header);
    m_gap->setObjectName(QStringLiteral("ShortcutsPinnedViewportGap"));
    m_gap->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    headerLayout->addWidget(m_actionColumn);
    headerLayout->addWidget(m_shortcutColumn);
    headerLayout->addWidget(m_gap);
    right->addWidget(header);

    m_table = new QTableWidget(0, 2, row);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(true);
    m_table->horizontalHeader()->setStretchLastSection(false);
    // The name column absorbs all width changes while the key column keeps its 134 pixels.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_table->setColumnWidth(1, 134);
    m_table->setAlternatingRowColors(true);
    m_table->setFrameShape(QFrame::NoFrame);
    // The viewport changes width when the scroll bar appears or goes, without the page itself
    // being resized, so resizeEvent alone would miss it.
    m_table->viewport()->installEventFilter(this);
    m_table->verticalScrollBar()->installEventFilter(this);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this,
            &ShortcutsPage::syncPinnedShortcutColumnWidths);
    // Column widths are not settled until the layouts have run, so the first sync waits for the
    // event loop.
    QTimer::singleShot(0, this, &ShortcutsPage::syncPinnedShortcutColumnWidths);
    right->addWidget(m_table, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->setSpacing(12);
    // The slot is a template parameter so that both a lambda and a member function pointer can be
    // passed.
    auto button = [&](const QString& text, const QString& tip, auto slot) {
        auto* b = new QPushButton(text, row);
        b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b, 0, Qt::AlignLeft);
    };
    // The rows are rebuilt because the editors would go on showing the old keys. The current
    // filters stay in force, since the rebuild ends by applying them.
    button(tr("Reset All"), tr("Reset all shortcuts to defaults"), [this] {
        ShortcutStore::resetToFactoryDefaults(m_commands);
        repopulateShortcutsTable();
    });
    button(tr("Export"), tr("Export shortcuts as JSON or CSV"), &ShortcutsPage::exportShortcutMap);
    button(tr("Import"), tr("Import shortcuts from JSON or CSV"),
           &ShortcutsPage::importShortcutMap);
    button(tr("Save PDF"), tr("Export shortcuts cheat sheet PDF"),
           &ShortcutsPage::exportShortcutCheatSheetToPdf);
    buttons->addStretch(1);
    right->addLayout(buttons);
}

// QT_TR_NOOP only marks the titles for translation; tr() looks them up on each call, so the static
// table holds no text in a fixed language. A slug without an entry is returned unchanged and
// serves as its own title.
QString ShortcutsPage::shortcutCategoryTitle(const QString& slug)
{
    static const struct
    {
        const char* slug;
        const char* title;
    } titles[] = {
        {"all", QT_TR_NOOP("All shortcuts")}, {"playback", QT_TR_NOOP("Playback")},
        {"editing", QT_TR_NOOP("Editing")},   {"drawing", QT_TR_NOOP("Drawing")},
        {"view", QT_TR_NOOP("View")},         {"file", QT_TR_NOOP("File")},
        {"library", QT_TR_NOOP("Library")},   {"scene", QT_TR_NOOP("Scene")},
        {"other", QT_TR_NOOP("Other")},
    };
    for (const auto& t : titles) {
        if (slug == QLatin1String(t.slug))
            return tr(t.title);
    }
    return slug;
}

// A command without text is shown by its object name, so neither a row nor a conflict message has
// a blank name while the action has an id.
QString ShortcutsPage::commandName(const QAction* action) const
{
    return action->text().isEmpty() ? action->objectName() : action->text();
}

// Every filter is put back before the rows are rebuilt, because the rebuild ends by applying the
// filters.
void ShortcutsPage::resetPage()
{
    m_nameFilter->clear();
    m_keyFilter = QKeySequence();
    setKeyFilterFieldText(QString());
    {
        // Blocking the signal saves a filter pass over rows that are about to be dropped. It also
        // skips the handler that updates the slug, so the slug is set by hand below.
        const QSignalBlocker blocker(m_categoryList);
        m_categoryList->setCurrentRow(0);
    }
    m_categorySlug = QStringLiteral("all");
    repopulateShortcutsTable();
}

// Drops all rows and makes new ones from the current commands. Rows and their handlers keep plain
// QAction pointers, so an action must outlive its row: rebuild the table if the set of commands
// changes. Without a Commands object the table stays empty.
void ShortcutsPage::repopulateShortcutsTable()
{
    m_table->setRowCount(0);
    if (!m_commands)
        return;
    QList<QAction*> actions = m_commands->allActions();
    // Orders the names by the rules of the locale instead of by character code.
    QCollator collator;
    std::sort(actions.begin(), actions.end(), [&collator](const QAction* a, const QAction* b) {
        return collator.compare(a->text(), b->text()) < 0;
    });
    for (QAction* action : actions) {
        // The object name is the id used for locks and categories, so an action without one cannot
        // be handled here. Locked commands get no row, which means keySequenceEditorForAction
        // returns null for them.
        if (!action || action->objectName().isEmpty() ||
            ShortcutStore::isShortcutLockedToDefaults(action->objectName()))
            continue;
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        auto* item = new QTableWidgetItem(commandName(action));
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // Ties the row to its command. The filters and keySequenceEditorForAction read this
        // pointer back as a QObject*, so row order and displayed text play no part in finding a
        // command.
        item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(action));
        m_table->setItem(row, 0, item);

        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(4, 2, 6, 2);
        layout->setSpacing(6);
        // The key is set in the constructor, before keySequenceChanged is connected, so filling
        // the table does not count as an edit.
        auto* editor = new QKeySequenceEdit(shownShortcut(action), cell);
        editor->setObjectName(QStringLiteral("ShortcutKeySequenceEdit"));
        if (auto* inner = editor->findChild<QLineEdit*>())
            inner->setObjectName(QStringLiteral("ShortcutKeySequenceLineEdit"));
        auto* clear = new QToolButton(cell);
        clear->setObjectName(QStringLiteral("ShortcutClearButton"));
        clear->setText(QStringLiteral("✕"));
        clear->setToolTip(tr("Clear shortcut"));
        clear->setAccessibleName(tr("Clear shortcut"));
        clear->setAutoRaise(true);
        // Clicking the button leaves the keyboard focus where it was.
        clear->setFocusPolicy(Qt::NoFocus);
        clear->setFixedSize(22, 22);
        clear->setStyleSheet(QString::fromLatin1(kClearButtonStyle));
        layout->addWidget(editor, 1);
        layout->addWidget(clear, 0, Qt::AlignVCenter);
        m_table->setCellWidget(row, 1, cell);

        connect(editor, &QKeySequenceEdit::keySequenceChanged, this,
                [this, editor, action](const QKeySequence& sequence) {
                    // A press into the editor first reports the sequence emptied: the key that
                    // comes with it decides, or a refused key would leave the command with
                    // none. Clearing is the row's clear button.
                    if (sequence.isEmpty())
                        return;
                    // One key combination per command: a second press replaces the first.
                    if (sequence.count() > 1) {
                        // Setting the editor emits keySequenceChanged again, now with one
                        // combination, and that nested call does the assignment. Ctrl+A followed
                        // by Ctrl+B arrives here with a count of 2, the editor is set to Ctrl+B,
                        // and the second call passes Ctrl+B on. This is why the outer call returns
                        // right after.
                        editor->setKeySequence(QKeySequence(sequence[sequence.count() - 1]));
                        return;
                    }
                    applyShortcutWithConflictResolution(editor, action, sequence);
                });
        connect(clear, &QToolButton::clicked, this, [this, editor, action] {
            {
                const QSignalBlocker blocker(editor);
                editor->clear();
            }
            // The editor's handler ignores empty sequences, so emptying the editor would not reach
            // the command; it is cleared directly. Freeing a key cannot cause a conflict, so no
            // check is needed.
            action->setShortcut(QKeySequence());
            // With a key filter active, the row may no longer match once its key is gone.
            applyShortcutTableFilters();
        });
    }
    applyShortcutTableFilters();
    syncPinnedShortcutColumnWidths();
}

// Copies the table's column widths to the title widgets and gives the rest of the header to the
// gap. With a header and table 500 wide, a viewport of 485 and columns of 351 and 134, the gap is
// 15, the slack 0 and the action title 351 wide.
void ShortcutsPage::syncPinnedShortcutColumnWidths()
{
    if (!m_table || !m_header || !m_actionColumn || !m_shortcutColumn || !m_gap)
        return;
    const int w1 = m_table->columnWidth(1);
    // The table has no usable width yet; a later resize, show or timer call does the work.
    if (w1 <= 0)
        return;
    const int w0 = m_table->columnWidth(0);
    const int headerWidth = m_header->width();
    int gap = std::max(0, m_table->width() - m_table->viewport()->width());
    // Slack is what the header has over or under the sum of the parts. A positive value widens the
    // gap; a negative one shrinks it, down to zero.
    const int slack = headerWidth - (w0 + w1 + gap);
    gap = std::max(0, gap + slack);
    constexpr int kMinActionWidth = 40;
    // When the parts do not fit, the action title gives way and the shortcut title keeps its
    // width. A header of 400 with columns of 351 and 134 has a gap of 0, and the action title
    // becomes 400 - 134 = 266. The minimum of 40 applies last, so in a very narrow header the
    // parts can add up to more than the header.
    int actionWidth =
        std::max(w0, kMinActionWidth) + w1 + gap <= headerWidth ? w0 : headerWidth - w1 - gap;
    actionWidth = std::max(actionWidth, kMinActionWidth);
    m_actionColumn->setFixedWidth(actionWidth);
    m_shortcutColumn->setFixedWidth(w1);
    m_gap->setFixedWidth(gap);
}

void ShortcutsPage::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    syncPinnedShortcutColumnWidths();
}

void ShortcutsPage::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The layouts may still be pending during the show event, so the widths are read on the next
    // turn of the event loop.
    QTimer::singleShot(0, this, &ShortcutsPage::syncPinnedShortcutColumnWidths);
}

// A row stays visible only if it passes the name, key and category tests together. Rows are
// hidden, not removed, so their editors can still be found and updated. Call this after any change
// to a filter or to a command's keys.
void ShortcutsPage::applyShortcutTableFilters()
{
    if (!m_table)
        return;
    // Surrounding spaces and letter case are ignored, so " play " finds "Playback". Text of spaces
    // alone counts as no filter.
    const QString needle = m_nameFilter->text().trimmed().toLower();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem* item = m_table->item(row, 0);
        const bool nameMatch =
            needle.isEmpty() || (item && item->text().toLower().contains(needle));
        const QAction* action =
            item ? qobject_cast<QAction*>(item->data(Qt::UserRole).value<QObject*>()) : nullptr;

        // A row without an action passes the key test, but the category test below lets it through
        // under "all" only.
        bool keyMatch = m_keyFilter.isEmpty() || !action;
        if (!keyMatch) {
            const QKeyCombination wanted = m_keyFilter[0];
            for (const QKeySequence& sequence : ShortcutStore::effectiveShortcuts(action)) {
                for (int i = 0; i < sequence.count() && !keyMatch; ++i) {
                    const QKeyCombination have = sequence[i];
                    // A filter key without modifiers matches that key under any modifiers: S finds
                    // S, Ctrl+S and Ctrl+Shift+S. With modifiers the match is exact, so Ctrl+S
                    // does not find Ctrl+Shift+S. Each combination in a multi-key sequence is
                    // tried.
                    keyMatch = wanted.keyboardModifiers() == Qt::NoModifier
                                   ? have.key() == wanted.key()
                                   : have == wanted;
                }
            }
        }
        const bool categoryMatch = m_categorySlug == QLatin1String("all") ||
                                   (action && ShortcutCategories::categorySlugForActionId(
                                                  action->objectName()) == m_categorySlug);
        m_table->setRowHidden(row, !(nameMatch && keyMatch && categoryMatch));
    }
}

// Compares the stored pointers row by row and also finds rows that a filter has hidden. Returns
// null for a command that has no row.
QKeySequenceEdit* ShortcutsPage::keySequenceEditorForAction(QAction* action) const
{
    if (!m_table || !action)
        return nullptr;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem* item = m_table->item(row, 0);
        if (!item || item->data(Qt::UserRole).value<QObject*>() != action)
            continue;
        QWidget* cell = m_table->cellWidget(row, 1);
        return cell ? cell->findChild<QKeySequenceEdit*>() : nullptr;
    }
    return nullptr;
}

// Checks run from refusal to question: reserved key, key held by a locked command, then consent to
// take it from others. No command changes until all have passed, so each early exit after a
// refusal needs only the editor put back.
void ShortcutsPage::applyShortcutWithConflictResolution(QKeySequenceEdit* editor, QAction* command,
                                                        const QKeySequence& shortcut)
{
    // The message boxes and the changes to actions below can lead back here before the first call
    // has finished. The nested call is dropped.
    if (m_applying || !command)
        return;
    m_applying = true;
    // Clears the flag on every return path. A return that left it set would make the page ignore
    // all later edits.
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_applying};

    const QList<QKeySequence> had = ShortcutStore::effectiveShortcuts(command);
    // Read from the command, because the editor already shows the newly pressed key by now.
    const QKeySequence previous = had.isEmpty() ? QKeySequence() : had.first();
    auto restoreEditor = [editor, previous] {
        if (!editor)
            return;
        // Without the blocker, putting the old key back would count as a new edit.
        const QSignalBlocker blocker(editor);
        editor->setKeySequence(previous);
    };

    // Serves direct callers; the row editor's handler returns before passing on an empty sequence.
    if (shortcut.isEmpty()) {
        command->setShortcut(QKeySequence());
        applyShortcutTableFilters();
        return;
    }
    UserMessages& messages = installedUserMessages();
    if (ShortcutStore::isShortcutKeyReserved(shortcut)) {
        messages.showWarning(
            this, tr("Shortcut reserved"),
            tr("Escape is reserved for Cancel and cannot be assigned to other commands."));
        restoreEditor();
        return;
    }

    const QList<QAction*> conflicts =
        ShortcutStore::commandsHoldingKey(m_commands, shortcut, command);
    if (conflicts.isEmpty()) {
        command->setShortcut(shortcut);
        applyShortcutTableFilters();
        return;
    }
    const QString keyText = shortcut.toString(QKeySequence::NativeText);
    // One locked holder is enough to refuse the key, even when other holders could give it up.
    // Checking this before the question avoids asking for consent to something that cannot be
    // done.
    for (const QAction* other : conflicts) {
        if (ShortcutStore::isShortcutLockedToDefaults(other->objectName())) {
            messages.showWarning(this, tr("Shortcut in use"),
                                 tr("\"%1\" is reserved for %2 and cannot be reassigned here.")
                                     .arg(keyText, commandName(other)));
            restoreEditor();
            return;
        }
    }
    QStringList names;
    for (const QAction* other : conflicts)
        names << commandName(other);
    const bool proceed = messages.askContinueCancel(
        this, tr("Shortcut already in use"),
        tr("\"%1\" is already assigned to:\n\n%2\n\nContinue removes it from the other "
           "command(s) and assigns it here.")
            .arg(keyText, names.join(QLatin1Char('\n'))));
    if (!proceed) {
        restoreEditor();
        return;
    }
    // Holders give up the key before the command receives it, so two actions do not share it in
    // between; Qt treats a key shared by active actions as ambiguous and triggers neither. A
    // holder's editor is emptied too, if it has a row, with its signal blocked.
    for (QAction* other : conflicts) {
        other->setShortcuts(QList<QKeySequence>());
        if (QKeySequenceEdit* otherEditor = keySequenceEditorForAction(other)) {
            const QSignalBlocker blocker(otherEditor);
            otherEditor->clear();
        }
    }
    command->setShortcut(shortcut);
    applyShortcutTableFilters();
}

// Writes the field and shows the clear icon only while there is text. The signal is blocked
// because the textChanged handler answers an empty text with clearKeyFilter, which would run the
// filters a second time.
void ShortcutsPage::setKeyFilterFieldText(const QString& text)
{
    {
        const QSignalBlocker blocker(m_keyFilterField);
        m_keyFilterField->setText(text);
    }
    m_keyFilterClear->setVisible(!text.isEmpty());
}

void ShortcutsPage::clearKeyFilter()
{
    m_keyFilter = QKeySequence();
    setKeyFilterFieldText(QString());
    applyShortcutTableFilters();
}

// Watches two kinds of object: the table's viewport and scroll bar, whose events are passed on
// after a width sync, and the key filter field, whose key presses are turned into the filter.
// Returning true consumes an event; returning false lets the widget handle it.
bool ShortcutsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The key field's filter is installed before the table is created, so the table pointer can
    // still be null here.
    if (m_table && (watched == m_table->viewport() || watched == m_table->verticalScrollBar())) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)
            syncPinnedShortcutColumnWidths();
        return QFrame::eventFilter(watched, event);
    }
    if (watched != m_keyFilterField)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // The hint disappears while the field waits for a key and returns when focus leaves.
        m_keyFilterField->setPlaceholderText(QString());
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        m_keyFilterField->setPlaceholderText(tr("Search by shortcut…"));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);

    auto* key = static_cast<QKeyEvent*>(event);
    // Holding a key down would otherwise rebuild the same filter over and over.
    if (key->isAutoRepeat())
        return true;
    switch (key->key()) {
    // Tab and Backtab are let through so that focus can move on. A modifier or lock key alone sets
    // no filter: for Ctrl+F the Ctrl press passes here, and the F press that follows carries the
    // Ctrl modifier.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return false;
    // Consumed even when no filter is set, so the press does not travel on to the window holding
    // the page, where Escape commonly closes a dialog.
    case Qt::Key_Escape:
        clearKeyFilter();
        return true;
    // These keys empty the filter whatever modifiers are held, so they cannot be searched for by
    // pressing them.
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!m_keyFilter.isEmpty())
            clearKeyFilter();
        return true;
    default:
        break;
    }
    // Keeps the five modifiers listed and drops others, such as the group switch, which would
    // spoil the exact comparison in applyShortcutTableFilters.
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                            Qt::MetaModifier | Qt::KeypadModifier);
    // Each press replaces the last one, so the filter holds a single combination. The row test
    // relies on this when it reads element 0.
    m_keyFilter = QKeySequence(QKeyCombination(modifiers, Qt::Key(key->key())));
    setKeyFilterFieldText(m_keyFilter.toString(QKeySequence::NativeText));
    applyShortcutTableFilters();
    return true;
}

// Returns true only once the file has been written; an empty path returns false without a message.
bool ShortcutsPage::exportShortcutMapTo(QString path, bool csvFilter)
{
    if (path.isEmpty())
        return false;
    // A known suffix is kept in any letter case and wins over the selected filter. "keys.CSV"
    // stays as it is, "keys" becomes "keys.csv" with the CSV filter, and "keys.txt" becomes
    // "keys.txt.json" with the JSON one.
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) &&
        !path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        path += csvFilter ? QStringLiteral(".csv") : QStringLiteral(".json");
    UserMessages& messages = installedUserMessages();
    QString reason;
    if (!ShortcutStore::writeShortcutMapToFile(path, ShortcutStore::currentStrings(m_commands),
                                               m_commands, &reason)) {
        messages.showWarning(
            this, tr("Settings"),
            tr("Could not write the shortcut map file:\n%1").arg(QDir::toNativeSeparators(path)) +
                QStringLiteral("\n\n") + reason);
        return false;
    }
    messages.showInformation(this, tr("Exported"), tr("Shortcut map saved to:\n%1").arg(path));
    return true;
}

void ShortcutsPage::exportShortcutMap()
{
    const QString jsonFilter = tr("JSON shortcut map (*.json)");
    const QString csvFilter = tr("CSV spreadsheet (*.csv)");
    QString selected = jsonFilter;
    // A name typed without a suffix takes the one of the filter chosen with it.
    const QString path = installedUserMessages().askSaveFileNameAndFilter(
        this, tr("Export shortcut map"), exchangeFolder() + QStringLiteral("/vrel-shortcuts.json"),
        jsonFilter + QStringLiteral(";;") + csvFilter, &selected);
    if (path.isEmpty())
        return;
    // Looks for the pattern inside the translated filter text, so a translation must keep "*.csv"
    // as it is.
    exportShortcutMapTo(path, selected.contains(QLatin1String("*.csv")));
}

void ShortcutsPage::importShortcutMap()
{
    const QString path = installedUserMessages().askOpenFileName(
        this, tr("Import shortcut map"), exchangeFolder(),
        tr("Shortcut maps (*.json *.csv);;JSON (*.json);;CSV (*.csv)"));
    if (!path.isEmpty())
        importShortcutMapFrom(path);
}

// Parses, asks, then applies. A file that fails to parse or a refused question leaves the commands
// as they were.
void ShortcutsPage::importShortcutMapFrom(const QString& path)
{
    UserMessages& messages = installedUserMessages();
    ShortcutMap map;
    const QString error = ShortcutStore::parseShortcutMapFromFile(path, map);
    if (!error.isEmpty()) {
        messages.showWarning(this, tr("Import failed"), error);
        return;
    }
    if (!messages.askYesNo(
            this, tr("Import shortcuts"),
            tr("Import %1 shortcut assignment(s) from this file?\n\nConflicting keys are cleared "
               "from other commands. Reserved shortcuts (such as Delete and Escape) are not "
               "changed.\n\nClick OK in Settings to save, or Cancel to discard all changes since "
               "opening Settings.")
                .arg(map.size()),
            true))
        return;
    const ShortcutImportSummary summary = ShortcutStore::applyImportedMap(m_commands, map);
    // The import changes the actions behind the editors' backs, so the rows are built anew to show
    // the result.
    repopulateShortcutsTable();
    QString report = tr("Imported %1 shortcut assignment(s).").arg(summary.appliedCount);
    if (summary.reservedCount > 0)
        report += QLatin1Char('\n') +
                  tr("%1 reserved shortcut(s) were left unchanged.").arg(summary.reservedCount);
    if (summary.unregisteredCount > 0) {
        report += QLatin1Char('\n') +
                  tr("%1 unknown action id(s) were skipped.").arg(summary.unregisteredCount);
        if (!summary.unregisteredIds.isEmpty()) {
            // Lists at most 8 ids to keep the message short. With 11 ids the text ends in "…and 3
            // more"; with exactly 8 no such ending is added.
            QStringList shown = summary.unregisteredIds.mid(0, 8);
            if (summary.unregisteredIds.size() > 8)
                shown << tr("…and %1 more").arg(summary.unregisteredIds.size() - 8);
            report += QLatin1Char('\n') + shown.join(QStringLiteral(", "));
        }
    }
    messages.showInformation(this, tr("Imported"), report);
}

void ShortcutsPage::exportShortcutCheatSheetToPdf()
{
    const QString path = installedUserMessages().askSaveFileName(
        this, tr("Save shortcut cheat sheet"),
        exchangeFolder() + QStringLiteral("/vrel-shortcuts.pdf"), tr("PDF files (*.pdf)"));
    if (!path.isEmpty())
        exportShortcutCheatSheetTo(path);
}

bool ShortcutsPage::exportShortcutCheatSheetTo(const QString& chosen)
{
    // The written name can differ from the chosen one, so the messages below quote this path.
    const QString path = ShortcutCheatSheet::pdfPath(chosen);
    UserMessages& messages = installedUserMessages();
    QString reason;
    if (!ShortcutCheatSheet::writePdf(path, m_commands, QDate::currentDate(), &reason)) {
        messages.showWarning(this, tr("Settings"),
                             tr("Could not write the shortcut cheat sheet file:\n%1")
                                     .arg(QDir::toNativeSeparators(path)) +
                                 QStringLiteral("\n\n") + reason);
        return false;
    }
    messages.showInformation(this, tr("Saved"), tr("Shortcut cheat sheet saved to:\n%1").arg(path));
    return true;
}
