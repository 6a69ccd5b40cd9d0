/*
 * Builds a new mouth setup from the choices made in a dialog and the setup that was there before.
 * Settings that belong to a page or picker not in use are carried over from the old setup, so
 * switching between them does not lose earlier work.
 */
#include "face/mouth_setup_choices.h"

#include <cmath>

// The old setup is only read; the result is a fresh one marked as configured.
MouthSetup mouthSetupFromChoices(const MouthSetup& old, const MouthSetupChoices& c)
{
    MouthSetup setup;
    setup.configured = true;
    const bool drawings = c.page == MouthSetupPage::Drawings;
    const bool phonemes = drawings && c.picker == MouthSetupPicker::Phonemes;
    const bool custom = drawings && c.picker == MouthSetupPicker::Custom;
    if (c.page == MouthSetupPage::Morph)
        setup.kind = MouthSetupKind::Morph;
    else if (drawings)
        setup.kind = phonemes ? MouthSetupKind::Cues : MouthSetupKind::Roles;
    else
        setup.kind = old.configured ? old.kind : MouthSetupKind::Roles;
    // Anything other than OpenClosed falls back to PrestonBlair.
    setup.shapeSet = c.shapeSet == MouthShapeSet::OpenClosed ? MouthShapeSet::OpenClosed
                                                             : MouthShapeSet::PrestonBlair;
    setup.morphChannel = c.morphChannel.value_or(old.morphChannel);

    if (c.morphRows.isEmpty()) {
        // No rows means the stops were not edited here, so the old ones stay.
        setup.morphStops = old.morphStops;
    } else {
        for (const MouthMorphStopRow& row : c.morphRows) {
            QString key = row.key;
            if (key.isEmpty()) {
                // A stored key the row's combo can't show is kept; one it offers was cleared.
                for (const MouthMorphStop& stop : old.morphStops) {
                    // Positions are compared with a small tolerance, so a stored 0.5 still matches
                    // a row at 0.50004. The first stop with a key at that position decides,
                    // whether or not its key is kept.
                    if (std::abs(stop.position - row.position) < 1e-4 && !stop.key.isEmpty()) {
                        if (!row.comboKeys.contains(stop.key))
                            key = stop.key;
                        break;
                    }
                }
            }
            // Rows that still have no key are dropped, so a cleared stop disappears from the
            // setup.
            if (!key.isEmpty())
                setup.morphStops.append({row.position, key});
        }
    }

    if (custom) {
        // The position in customRoles is the frame index.
        for (int i = 0; i < c.customRoles.size(); ++i)
            setup.setRole(i, c.customRoles.at(i));
    } else {
        setup.roles = old.roles;
    }

    if (phonemes) {
        for (const auto& [key, index] : c.slotIndexes) {
            // A negative index marks a slot without a frame, which gets no entry.
            if (index >= 0)
                setup.cueFrames[key] = index;
        }
        if (setup.shapeSet == MouthShapeSet::OpenClosed) {
            // Roles follow the two slots, so motion capture reads the same mouth; "open" is set
            // last and wins a shared frame.
            setup.roles.clear();
            if (const auto it = setup.cueFrames.find(QStringLiteral("closed"));
                it != setup.cueFrames.end())
                setup.setRole(it->second, MouthRole::Closed);
            if (const auto it = setup.cueFrames.find(QStringLiteral("open"));
                it != setup.cueFrames.end())
                setup.setRole(it->second, MouthRole::Open);
        }
    } else {
        // Without the phoneme picker the cue frames are not on offer, so the old ones stay.
        setup.cueFrames = old.cueFrames;
    }
    return setup;
}
