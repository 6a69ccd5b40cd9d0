#pragma once

#include "model/mouth_setup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What the lip-sync window shows, turned into the mouth setup it stores. Every change on a page is
// stored at once, so this runs after each edit.

namespace MouthSetupPage {
enum : int { Drawings = 0, Morph = 1, Generated = 2 };
}
namespace MouthSetupPicker {
enum : int { Phonemes = 0, Custom = 1 };
}

// One row of the morph-stop page: its position, the key its shape combo shows (empty for none)
// and the keys that combo offers.
struct MouthMorphStopRow
{
    double position = 0.0;
    QString key;
    QStringList comboKeys;
};

struct MouthSetupChoices
{
    int page = MouthSetupPage::Drawings;
    int picker = MouthSetupPicker::Phonemes;
    int shapeSet = MouthShapeSet::PrestonBlair;
    std::optional<QString> morphChannel; // empty while the page has no channel combo
    QList<MouthMorphStopRow> morphRows;
    QList<std::pair<QString, int>> slotIndexes; // shape key and frame index (-1 Off), in slot order
    QList<int> customRoles; // the role chosen for each frame on the Custom picker
};

// The setup to store, given what was stored before. The page, not the mode, decides what is
// taken from the window: the Generated page keeps the drawn mappings of the old setup.
MouthSetup mouthSetupFromChoices(const MouthSetup& old, const MouthSetupChoices& choices);
