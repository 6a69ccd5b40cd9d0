#pragma once

#include "model/fx_types.h"
#include "model/scene_fx.h"

#include <QComboBox>

#include <functional>

// The "Preset:" chooser of an emitter panel: the built-in presets of its type under their
// category headings, the user's presets under "My Presets", and the save, import, export and
// delete actions. Choosing a preset emits presetChosen; a hand edit makes the panel call
// showCustom.
class ParticlePresetCombo : public QComboBox
{
    Q_OBJECT
public:
    // `current` gives the panel's emitter as it is now; it must not be empty.
    ParticlePresetCombo(SceneFxType type, std::function<SceneFx()> current,
                        QWidget* parent = nullptr);

    void refresh();
    void onActivated(int row);
    void showCustom();

    void saveCurrent();
    void importPreset();
    void exportCurrent();
    void deletePreset();

    const QString& currentId() const { return m_currentId; }

    static inline const QString kHeading = QStringLiteral("hdr:");
    static inline const QString kSave = QStringLiteral("act:save");
    static inline const QString kImport = QStringLiteral("act:import");
    static inline const QString kExport = QStringLiteral("act:export");
    static inline const QString kDelete = QStringLiteral("act:delete");

signals:
    void presetChosen(const SceneFx& preset);

private:
    void addHeading(const QString& text);
    void selectCurrent();

    SceneFxType m_type;
    std::function<SceneFx()> m_current;
    QString m_currentId;
};
