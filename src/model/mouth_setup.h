#ifndef VK_MODEL_MOUTH_SETUP_H
#define VK_MODEL_MOUTH_SETUP_H

#include <QList>
#include <QString>

#include <map>

// How the frames of a mouth (an image group used as a mouth set, or a clip used as a mouth) map to
// mouth shapes for lip sync and motion capture.

namespace MouthSetupKind {
enum : int { Roles = 0, Cues = 1, Morph = 2 };
}

// Role of a frame: 0 unused, 1 rest, 2 smile, 3 open, 4 round, 5 closed.
namespace MouthRole {
enum : int { Unused = 0, Rest = 1, Smile = 2, Open = 3, Round = 4, Closed = 5 };
}

// Shape set of a cue map: the ten Preston Blair shapes, or just open and closed.
namespace MouthShapeSet {
enum : int { PrestonBlair = 0, OpenClosed = 1 };
}

struct MouthMorphStop
{
    double position = 0.0;
    QString key;

    bool operator==(const MouthMorphStop&) const = default;
};

struct MouthSetup
{
    // A damaged file could name any drawing: the role list grows no further than this.
    static constexpr int kMaxRoleFrame = 100000;

    bool configured = false; // an unconfigured setup is never written and never picks a frame
    int kind = MouthSetupKind::Roles;
    int shapeSet = MouthShapeSet::PrestonBlair;
    QList<int> roles;
    std::map<QString, int> cueFrames; // lower-case cue key to frame index, ascending key order
    QString morphChannel;
    QList<MouthMorphStop> morphStops;

    // The role at the index; 0 for a negative index or one past the end.
    int roleAt(int index) const;
    // Grows the list with 0 entries as needed; a negative index does nothing.
    void setRole(int index, int role);
    // The first index with the role; -1 when none, or for role 0.
    int frameWithRole(int role) const;

    bool operator==(const MouthSetup&) const = default;
};

#endif // VK_MODEL_MOUTH_SETUP_H
