/*
 * Builds the tables that turn a mouth cue key into a drawing index or a morph channel value, and
 * tells whether two setups hold the same mapping. The frame table leaves out keys without a
 * drawing, while the weight table gives each Preston Blair key a value through a chain of
 * fallbacks. Both end by giving "etc" the entry of "other", if there is one.
 */
#include "face/lip_sync_tables.h"

#include "face/mouth_setup_rules.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kEtc = QStringLiteral("etc");
const QString kOther = QStringLiteral("other");

// The tool writes "etc" for the shape the tables call "other".
template <typename Value> void copyOtherToEtc(QHash<QString, Value>& table)
{
    // An "etc" entry already in the table is replaced when "other" exists and kept when it does
    // not.
    const auto other = table.constFind(kOther);
    if (other != table.constEnd())
        table.insert(kEtc, *other);
}

} // namespace

QHash<QString, int> lipSyncFrameTable(const MouthSetup& setup, int picker,
                                      const QList<std::pair<QString, int>>& tiles, int frameCount)
{
    QHash<QString, int> table;
    if (picker == 1) {
        for (const QString& key : prestonBlairKeys()) {
            const int frame = mouthFrameForPreston(setup, key, frameCount);
            if (frame >= 0)
                table.insert(key, frame);
        }
        copyOtherToEtc(table);
        return table;
    }
    const auto slotFrame = [&](const std::pair<QString, int>& slot) {
        // A negative drawing sends the key to the setup's own mapping. That result can be negative
        // too, which is why the values are tested again before they are inserted.
        if (slot.second < 0)
            return mouthFrameForPhoneme(setup, slot.first, frameCount);
        // With 5 drawings a slot of 9 becomes 4. The count is tested first because std::clamp
        // needs a lower bound no higher than the upper, and a count of 0 would give it 0 and -1.
        return frameCount < 1 ? 0 : std::clamp(slot.second, 0, frameCount - 1);
    };
    if (setup.shapeSet == MouthShapeSet::OpenClosed) {
        int open = -1;
        int closed = -1;
        for (const auto& slot : tiles) {
            if (slot.first == QStringLiteral("open"))
                open = slotFrame(slot);
            else if (slot.first == QStringLiteral("closed"))
                closed = slotFrame(slot);
        }
        for (const QString& key : prestonBlairKeys()) {
            // A side still at -1 has no drawing: its keys stay out instead of borrowing the other
            // side's.
            const int frame = mouthCueIsClosed(key) ? closed : open;
            if (frame >= 0)
                table.insert(key, frame);
        }
        if (open >= 0)
            table.insert(kEtc, open);
    } else {
        // When two tiles share a key, the later one that has a drawing wins.
        for (const auto& slot : tiles) {
            const int frame = slotFrame(slot);
            if (frame >= 0)
                table.insert(slot.first, frame);
        }
    }
    copyOtherToEtc(table);
    return table;
}

QHash<QString, double> lipSyncWeightTable(const MouthSetup& setup, double rest)
{
    QHash<QString, double> table;
    const auto stopFor = [&](const QString& key, double fallback) {
        double position = fallback;
        return mouthMorphStopForKey(setup, key, &position) ? position : fallback;
    };
    if (setup.shapeSet == MouthShapeSet::OpenClosed) {
        const double closed = stopFor(QStringLiteral("closed"), rest);
        double open = rest;
        if (!mouthMorphStopForKey(setup, QStringLiteral("open"), &open)) {
            // Without an open stop the mouth opens as far as the channel's stops go.
            open = rest;
            // Starting below zero lets the first stop count even at distance 0, and the strict
            // comparison keeps the earlier of two equally far stops. With rest 0.2 and stops at 0,
            // 0.5 and 1 the distances are 0.2, 0.3 and 0.8, so open becomes 1. With no stops it
            // stays at rest.
            double farthest = -1.0;
            for (const MouthMorphStop& stop : setup.morphStops) {
                const double distance = std::abs(stop.position - rest);
                if (distance > farthest) {
                    farthest = distance;
                    open = stop.position;
                }
            }
        }
        for (const QString& key : prestonBlairKeys())
            table.insert(key, mouthCueIsClosed(key) ? closed : open);
        table.insert(kEtc, open);
    } else if (mouthMorphHasAssignments(setup)) {
        // Two fallbacks in a row: a key without a stop takes the position of the "rest" stop, and
        // without that one the channel's rest value.
        const double restValue = stopFor(QStringLiteral("rest"), rest);
        for (const QString& key : prestonBlairKeys())
            table.insert(key, stopFor(key, restValue));
    } else {
        // These weights are fixed, so the `rest` argument plays no part in this branch.
        for (const QString& key : prestonBlairKeys()) {
            double weight = 0.0;
            if (key == QStringLiteral("e"))
                weight = -1.0;
            else if (key == QStringLiteral("ai") || key == QStringLiteral("o") ||
                     key == QStringLiteral("u") || key == QStringLiteral("wq"))
                weight = 1.0;
            table.insert(key, weight);
        }
    }
    copyOtherToEtc(table);
    return table;
}

bool mouthSetupsMatch(const MouthSetup& a, const MouthSetup& b)
{
    if (a.configured != b.configured || a.kind != b.kind || a.shapeSet != b.shapeSet ||
        a.roles != b.roles || a.cueFrames != b.cueFrames || a.morphChannel != b.morphChannel ||
        a.morphStops.size() != b.morphStops.size())
        return false;
    // Stops are compared by index, so the same stops in another order do not match. The size check
    // above keeps the index valid for both lists.
    for (qsizetype i = 0; i < a.morphStops.size(); ++i) {
        if (a.morphStops.at(i).key != b.morphStops.at(i).key ||
            std::abs(a.morphStops.at(i).position - b.morphStops.at(i).position) >= 1e-4)
            return false;
    }
    return true;
}
