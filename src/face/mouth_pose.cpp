/*
 * Looks up the fixed pose of a lip-sync cue, and lists the frames of a mouth clip with their cues,
 * setup keys and captions. Each cue in that list also has a row in the pose table, so a rename
 * must be made in both.
 */
#include "face/mouth_pose.h"

#include <QtGlobal>

#include <array>

namespace {

struct CuePoseRow
{
    const char* cue;
    // The order must match the rows below, which are filled by position. Smirk has no column, and
    // the lookup sets it to 0.
    double open, smile, round, tongue, press, lowerLip, wide;
};

constexpr std::array<CuePoseRow, 11> kCuePoses{{
    {"ai", 0.9, 0.1, 0, 0, 0, 0, 0},
    {"e", 0.35, 0.5, 0, 0, 0, 0, 0.6},
    {"o", 0.5, 0, 0.55, 0, 0, 0, 0},
    {"u", 0.22, 0, 1, 0, 0, 0, 0},
    {"fv", 0.2, 0.15, 0, 0, 0, 1, 0},
    {"l", 0.5, 0.05, 0, 1, 0, 0, 0},
    {"mbp", 0, 0, 0, 0, 1, 0, 0},
    {"wq", 0.18, 0, 1, 0, 0, 0, 0},
    {"etc", 0.18, 0.25, 0, 0, 0, 0, 0.3},
    {"other", 0.18, 0.25, 0, 0, 0, 0, 0.3},
    {"rest", 0, 0, 0, 0, 0, 0, 0},
}};

} // namespace

bool mouthPoseForCue(const QString& cue, MouthPose* pose)
{
    // Five is the length of the longest cue, "other". A longer cue added to the table would be
    // turned away here until the limit is raised.
    if (!pose || cue.isEmpty() || cue.size() > 5)
        return false;
    for (const CuePoseRow& row : kCuePoses) {
        if (cue != QLatin1String(row.cue))
            continue;
        *pose = MouthPose{row.open,   row.smile, row.round,    0.0,
                          row.tongue, row.press, row.lowerLip, row.wide};
        return true;
    }
    return false;
}

// "etc" draws the in-between mouth, but lip sync looks that frame up as "other".
// The captions are shown translated under the Create Mouth preview.
const MouthClipShape mouthClipShapes[kMouthClipShapeCount] = {
    {"ai", "ai", QT_TRANSLATE_NOOP("CreateMouthDialog", "AI")},
    {"e", "e", QT_TRANSLATE_NOOP("CreateMouthDialog", "E")},
    {"o", "o", QT_TRANSLATE_NOOP("CreateMouthDialog", "O")},
    {"u", "u", QT_TRANSLATE_NOOP("CreateMouthDialog", "U")},
    {"fv", "fv", QT_TRANSLATE_NOOP("CreateMouthDialog", "FV")},
    {"l", "l", QT_TRANSLATE_NOOP("CreateMouthDialog", "L")},
    {"mbp", "mbp", QT_TRANSLATE_NOOP("CreateMouthDialog", "MBP")},
    {"wq", "wq", QT_TRANSLATE_NOOP("CreateMouthDialog", "WQ")},
    {"etc", "other", QT_TRANSLATE_NOOP("CreateMouthDialog", "etc")},
    {"rest", "rest", QT_TRANSLATE_NOOP("CreateMouthDialog", "rest")},
};
