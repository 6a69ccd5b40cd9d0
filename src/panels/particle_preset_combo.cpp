/*
 * Fills one combo box with presets and actions, told apart by the string each row carries as user
 * data. refresh rebuilds the rows, onActivated dispatches on the string, and selectCurrent moves
 * the selection back to the row of m_currentId, so an action row does not stay selected.
 * m_currentId holds a prefixed preset id, or is empty for "(Custom)"; it must be set before
 * refresh or selectCurrent, which read it.
 */
#include "panels/particle_preset_combo.h"

#include "panels/particle_input_answers.h"
#include "particles/particle_presets.h"
#include "project/particle_preset_files.h"
#include "seams/user_messages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardItemModel>

namespace {
// User preset ids come from ParticlePresetFiles without this prefix; it is added for row data and
// m_currentId and stripped before a lookup. Built-in ids are expected to carry theirs already.
const QString kPresetUserPrefix = QStringLiteral("user:");
const QString kPresetBuiltinPrefix = QStringLiteral("builtin:");
QString presetFileFilter()
{
    return QCoreApplication::translate("ParticlePresetCombo", "Particle Presets (*.vkparticle)");
}
const QString kPresetRowIndent = QStringLiteral("   ");
} // namespace

ParticlePresetCombo::ParticlePresetCombo(SceneFxType type, std::function<SceneFx()> current,
                                         QWidget* parent)
    : QComboBox(parent), m_type(type), m_current(std::move(current))
{
    setMaxVisibleItems(28);
    refresh();
    connect(this, &QComboBox::activated, this, &ParticlePresetCombo::onActivated);
}

void ParticlePresetCombo::addHeading(const QString& text)
{
    insertSeparator(count());
    // The heading's data matches no branch of onActivated, so it would do nothing even if
    // activated.
    addItem(text, kHeading);
    const int row = count() - 1;
    // No item flags: the heading can be neither selected nor activated.
    setItemData(row, false, Qt::UserRole - 1);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    setItemData(row, bold, Qt::FontRole);
}

void ParticlePresetCombo::refresh()
{
    // Clearing and refilling would otherwise emit index changes for a selection the user never
    // touched.
    const bool blocked = blockSignals(true);
    clear();
    // This must stay row 0: selectCurrent and showCustom fall back to that index.
    addItem(tr("(Custom)"), QString());
    QString category;
    for (const ParticlePreset& preset : ParticlePresets::builtins(m_type)) {
        // A heading is added whenever the category differs from the previous preset's, so presets
        // of a category must be adjacent. The order A, A, B gives two headings; A, B, A gives
        // three.
        if (preset.category != category) {
            category = preset.category;
            addHeading(category);
        }
        addItem(kPresetRowIndent + preset.name, preset.id);
    }
    const std::vector<ParticlePreset> users = ParticlePresetFiles::userPresets(m_type);
    if (!users.empty()) {
        addHeading(tr("My Presets"));
        for (const ParticlePreset& preset : users)
            addItem(kPresetRowIndent + preset.name, kPresetUserPrefix + preset.id);
    }
    insertSeparator(count());
    addItem(tr("Save Current as Preset..."), kSave);
    addItem(tr("Import Preset..."), kImport);
    addItem(tr("Export Current..."), kExport);
    if (!users.empty())
        addItem(tr("Delete a Preset..."), kDelete);
    selectCurrent();
    blockSignals(blocked);
}

void ParticlePresetCombo::selectCurrent()
{
    const bool blocked = blockSignals(true);
    // The lookup uses the row data rather than the text, since presets may share a name.
    const int row = findData(m_currentId, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(row >= 0 ? row : 0);
    blockSignals(blocked);
}

void ParticlePresetCombo::onActivated(int row)
{
    // The string is copied first because the actions may call refresh, after which row no longer
    // refers to the same entry.
    const QString d = itemData(row).toString();
    if (d == kSave) {
        saveCurrent();
    } else if (d == kImport) {
        importPreset();
    } else if (d == kExport) {
        exportCurrent();
    } else if (d == kDelete) {
        deletePreset();
    } else if (d.startsWith(kPresetBuiltinPrefix)) {
        for (const ParticlePreset& preset : ParticlePresets::builtins(m_type)) {
            if (preset.id == d) {
                m_currentId = d;
                selectCurrent();
                // The id is set before the signal, so a receiver sees it in currentId(). If the
                // receiver calls showCustom, the closing selectCurrent keeps "(Custom)" selected.
                emit presetChosen(preset.fx);
                break;
            }
        }
    } else if (d.startsWith(kPresetUserPrefix)) {
        const QString id = d.mid(kPresetUserPrefix.size());
        // The list is fetched again here; if the preset is no longer in it, nothing is emitted and
        // the former selection returns.
        for (const ParticlePreset& preset : ParticlePresetFiles::userPresets(m_type)) {
            if (preset.id == id) {
                m_currentId = d;
                selectCurrent();
                emit presetChosen(preset.fx);
                break;
            }
        }
    } else if (d.isEmpty() && itemData(row).isValid()) {
        // The "(Custom)" row holds a valid but empty string, while a separator has no user data at
        // all and is ruled out by isValid().
        m_currentId.clear();
    }
    // Restores the current preset's row after an action, a cancelled dialog or a failed lookup.
    selectCurrent();
}

void ParticlePresetCombo::showCustom()
{
    m_currentId.clear();
    const bool blocked = blockSignals(true);
    setCurrentIndex(0);
    blockSignals(blocked);
}

void ParticlePresetCombo::saveCurrent()
{
    QString name;
    if (!ParticleInputAnswers::askText(this, tr("Save Preset"), tr("Preset name:"), name))
        return;
    name = name.trimmed();
    if (name.isEmpty())
        return;
    QString error;
    // m_current is called after the name dialog closes, so the emitter is saved as it is at that
    // moment. An empty id means failure.
    const QString id = ParticlePresetFiles::saveUserPreset(name, m_current(), &error);
    if (id.isEmpty()) {
        QString text = tr("The preset could not be saved.");
        if (!error.isEmpty())
            text += QStringLiteral("\n\n") + error;
        installedUserMessages().showWarning(this, tr("Save Preset"), text);
        return;
    }
    // The saved preset becomes the current one without presetChosen, because the panel already
    // holds its values.
    m_currentId = kPresetUserPrefix + id;
    refresh();
}

void ParticlePresetCombo::importPreset()
{
    const QString path = installedUserMessages().askOpenFileName(this, tr("Import Preset"),
                                                                 QString(), presetFileFilter());
    if (path.isEmpty())
        return;
    QString error;
    const QString id = ParticlePresetFiles::importPreset(path, &error);
    if (id.isEmpty()) {
        // The file may have read well and only its stored copy failed: say so rather than
        // showing an empty warning.
        installedUserMessages().showWarning(this, tr("Import Preset"),
                                            error.isEmpty() ? tr("The preset could not be saved.")
                                                            : error);
        return;
    }
    refresh();
    // This list covers only the panel's own effect type, so an imported preset missing from it
    // belongs to another type and is reported below.
    for (const ParticlePreset& preset : ParticlePresetFiles::userPresets(m_type)) {
        if (preset.id == id) {
            m_currentId = kPresetUserPrefix + id;
            // The second refresh selects the imported row, now that m_currentId names it.
            refresh();
            emit presetChosen(preset.fx);
            return;
        }
    }
    installedUserMessages().showInformation(
        this, tr("Import Preset"),
        tr("The preset was imported, but it is for a different effect type."));
}

void ParticlePresetCombo::exportCurrent()
{
    QString name = tr("My Effect");
    if (m_currentId.startsWith(kPresetUserPrefix) || m_currentId.startsWith(kPresetBuiltinPrefix)) {
        const int row =
            findData(m_currentId, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The row text starts with the list indent, which must not end up in the suggested file
        // name.
        if (row >= 0)
            name = itemText(row).trimmed();
    }
    const QString path = installedUserMessages().askSaveFileName(
        this, tr("Export Preset"), name + QStringLiteral(".vkparticle"), presetFileFilter());
    if (path.isEmpty())
        return;
    QString error;
    // The preset's name comes from the file the user settled on, not the suggestion:
    // "my.fx.vkparticle" gives "my.fx".
    if (!ParticlePresetFiles::exportPreset(path, QFileInfo(path).completeBaseName(), m_current(),
                                           &error))
        installedUserMessages().showWarning(this, tr("Export Preset"), error);
}

void ParticlePresetCombo::deletePreset()
{
    // The names shown and the id deleted come from this one list, so the chosen index fits both.
    const std::vector<ParticlePreset> list = ParticlePresetFiles::userPresets(m_type);
    QStringList names;
    for (const ParticlePreset& preset : list)
        names << preset.name;
    int chosen = 0;
    if (!ParticleInputAnswers::askItem(this, tr("Delete Preset"), tr("Preset to delete:"), names,
                                       chosen))
        return;
    // The choice is the row the user picked, so of two presets with one name the chosen one goes.
    if (chosen < 0 || chosen >= int(list.size()))
        return;
    const QString id = list[size_t(chosen)].id;
    QString error;
    if (!ParticlePresetFiles::deleteUserPreset(id, &error)) {
        installedUserMessages().showWarning(this, tr("Delete Preset"),
                                            tr("The preset could not be deleted.") +
                                                QStringLiteral("\n\n") + error);
        return;
    }
    // Deleting another preset keeps the selection. Deleting the current one falls back to
    // "(Custom)" and leaves the emitter as it is, since nothing is emitted.
    if (m_currentId == kPresetUserPrefix + id)
        m_currentId.clear();
    refresh();
}
