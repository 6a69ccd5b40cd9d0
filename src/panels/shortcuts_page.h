#pragma once

#include <QFrame>
#include <QKeySequence>
#include <QString>

class Commands;
class QAction;
class QKeySequenceEdit;
class QLineEdit;
class QListWidget;
class QTableWidget;

// The keyboard shortcut editor: every command that is not locked, with an editor for its key,
// narrowed by category, by name and by a key press. Edits reach the commands at once; the
// settings window that holds the page undoes them on Cancel and writes them on OK.
class ShortcutsPage : public QFrame
{
    Q_OBJECT
public:
    explicit ShortcutsPage(Commands* commands, QWidget* parent = nullptr);

    // What each show of the settings window does: filters cleared, all categories, rows rebuilt.
    void resetPage();
    void repopulateShortcutsTable();
    void applyShortcutTableFilters();
    static QString shortcutCategoryTitle(const QString& slug);

    // Sizes the column titles and filter fields above the table to the table's columns.
    void syncPinnedShortcutColumnWidths();
    QWidget* pinnedActionColumn() const { return m_actionColumn; }
    QWidget* pinnedShortcutColumn() const { return m_shortcutColumn; }
    QWidget* pinnedGap() const { return m_gap; }

    QKeySequenceEdit* keySequenceEditorForAction(QAction* action) const;
    void applyShortcutWithConflictResolution(QKeySequenceEdit* editor, QAction* command,
                                             const QKeySequence& shortcut);

    // Export and import of a chosen file; the buttons ask for the file first. `csvFilter` tells
    // which name filter was selected, for a name typed without a known suffix.
    bool exportShortcutMapTo(QString path, bool csvFilter);
    void importShortcutMapFrom(const QString& path);
    // The Save PDF button after its file dialog: writes the cheat sheet, adding ".pdf" when the
    // name lacks it, and says "Saved" only when the file was written.
    bool exportShortcutCheatSheetTo(const QString& path);

    // ---- parts, for tests ----
    QListWidget* categoryList() const { return m_categoryList; }
    QLineEdit* nameFilterField() const { return m_nameFilter; }
    QLineEdit* keyFilterField() const { return m_keyFilterField; }
    QTableWidget* table() const { return m_table; }
    QKeySequence keyFilter() const { return m_keyFilter; }
    QAction* keyFilterClearAction() const { return m_keyFilterClear; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setKeyFilterFieldText(const QString& text);
    void clearKeyFilter();
    void exportShortcutMap();
    void importShortcutMap();
    void exportShortcutCheatSheetToPdf();
    QString commandName(const QAction* action) const;

    Commands* m_commands = nullptr;
    QListWidget* m_categoryList = nullptr;
    QString m_categorySlug = QStringLiteral("all");
    QLineEdit* m_nameFilter = nullptr;
    QLineEdit* m_keyFilterField = nullptr;
    QAction* m_keyFilterClear = nullptr;
    QKeySequence m_keyFilter;
    QTableWidget* m_table = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_actionColumn = nullptr;
    QWidget* m_shortcutColumn = nullptr;
    QWidget* m_gap = nullptr;
    bool m_applying = false;
};
