#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The motion library: ready-made body motion reduced, per sample time, to the screen angles of 15
// limbs seen from five fixed camera turns, plus the 3D data needed to compute any other turn and
// tilt on demand. Angles are radians, lengths are in the skeleton's units (metres).

constexpr int kLibraryViewCount = 5;
constexpr int kLibraryLimbCount = 15;
constexpr int kLibraryBuiltinActionCount = 35;
constexpr int kLibraryPoseCount = 10;

using LibraryVec3 = std::array<float, 3>;

// One pose at one time; a zero sample stands for no pose at all.
struct MotionLibrarySample
{
    float time = 0.0f;
    float angle[kLibraryViewCount][kLibraryLimbCount]{};
    bool angleValid[kLibraryViewCount][kLibraryLimbCount]{};
    float
        rootOffset[3]{}; // pelvis minus the first frame's pelvis, as forward (z), side (x), up (y)
    float travel[2]{};   // the last frame's rootOffset z and x: one pass's horizontal travel
    LibraryVec3 leftLeg{};
    LibraryVec3 rightLeg{};
    bool leftPlanted = false;
    bool rightPlanted = false;
    float lowerTorsoAngle[kLibraryViewCount]{};
    bool lowerTorsoValid[kLibraryViewCount]{};
    LibraryVec3 limbVector[kLibraryLimbCount]{};
    bool limbVectorValid[kLibraryLimbCount]{};
    LibraryVec3 lowerTorsoVector{};
    bool lowerTorsoVectorValid = false;
    LibraryVec3 limbAnchor[kLibraryLimbCount]{};
    bool limbAnchorValid[kLibraryLimbCount]{};
    LibraryVec3 lowerTorsoMid{};
    bool lowerTorsoMidValid = false;
    bool hasSkeleton = false;
    bool customView = false;
    float limbScale[kLibraryLimbCount]{};
    float lowerTorsoScale = 0.0f;
};

struct MotionLibraryClip
{
    QString name;
    float duration = 0.0f;
    std::vector<MotionLibrarySample> samples; // ascending time
    bool loops = false;                       // the last frame matches the first
};

struct MotionLibraryEntry
{
    QString key;
    MotionLibraryClip clip;
};

// One captured action of a pack.
struct MotionLibraryExtra
{
    QString key;
    QString label;
    QString group;
    bool loop = false;
    bool personal = false;
};

struct LibraryPoseRow
{
    const char* clip;
    const char* label;
    bool atEnd;
};

struct LibraryActionRow
{
    const char* clip;
    const char* label;
    const char* group;
    bool loop;
    bool flipOnly;
    bool personal;
};

struct CapturedActionRecord;

class MotionLibrary
{
public:
    MotionLibrary();
    static MotionLibrary& instance();

    bool ready();
    bool load();
    QString error() const { return error_; }
    float legLength() const { return legLength_; }
    float clipDuration(bool rootMotion, const QString& key) const;
    MotionLibrarySample samplePose(const QString& key, bool atEnd, double yaw, bool foreshorten,
                                   double pitch) const;
    MotionLibrarySample sampleAction(bool rootMotion, const QString& key, double time, bool loop,
                                     double yaw, bool foreshorten, double pitch) const;

    // Reads one GLB skeleton animation file (a resource or file path) and appends its clips.
    // With the standing check on it also measures the leg length and requires "Idle_Loop" to
    // start upright. On failure `error` is set and false returned.
    bool readLibraryGlb(const QString& path, std::vector<MotionLibraryEntry>& clips,
                        bool standingCheck);
    bool readLibraryGlbBytes(const QByteArray& bytes, std::vector<MotionLibraryEntry>& clips,
                             bool standingCheck);

    // Action packs.
    void readCapturedPacks();
    bool storeCaptured(const MotionLibraryClip& clip, const QString& name, const QString& group,
                       bool loop, bool ship, const QString& replaceKey, QString* error);
    bool removeCaptured(const QString& key, QString* error);
    bool writePersonal(QString* error) const;
    bool writeShipped(QString* error) const;
    // Where the personal pack lives: the app-data folder + "/motion-library/actions.vact".
    static QString personalPackPath();
    // The development checkout's shipped pack, or empty (release builds).
    QString developmentPackPath() const;
    // The checkout root a developer build was configured with; empty by default.
    void setDevelopmentRoot(const QString& root) { developmentRoot_ = root; }

    int builtinActionCount() const { return kLibraryBuiltinActionCount; }
    const MotionLibraryExtra* extraAt(int index) const;
    bool actionFlipOnly(int index) const;
    bool actionPersonal(int index) const;
    QString actionClipName(int index) const;
    QStringList shippedActionNames() const;
    void forgetClip(const QString& key);

    const std::vector<MotionLibraryEntry>& standardClips() const { return standardClips_; }
    const std::vector<MotionLibraryEntry>& rootMotionClips() const { return rootMotionClips_; }
    const std::vector<MotionLibraryExtra>& extras() const { return extras_; }
    // Bumped whenever the captured actions change, so the action table knows to rebuild.
    quint64 extrasRevision() const { return extrasRevision_; }

private:
    const MotionLibraryEntry* findEntry(bool rootMotion, const QString& key) const;
    MotionLibrarySample sampleEntry(const MotionLibraryEntry* entry, double time, double yaw,
                                    bool foreshorten, double pitch) const;
    // Whether every record was taken (none empty, none of a key already listed).
    bool mergeRecords(const std::vector<CapturedActionRecord>& records, const QString& prefix,
                      bool personal);
    bool hasKey(const QString& key) const;
    void addCaptured(const QString& key, const MotionLibraryClip& clip, const QString& label,
                     const QString& group, bool loop, bool personal);

    bool loaded_ = false;
    QString error_;
    // A pack that was read short of what its file holds: set aside before the next write.
    mutable bool personalNotWhole_ = false;
    mutable bool shippedNotWhole_ = false;
    float legLength_ = 0.0f;
    std::vector<MotionLibraryEntry> standardClips_;
    std::vector<MotionLibraryEntry> rootMotionClips_;
    std::vector<MotionLibraryExtra> extras_;
    quint64 extrasRevision_ = 1;
    QString developmentRoot_;
};

const LibraryPoseRow* libraryPoses(int* count);
// The built-in rows, then one per captured action. The table and the texts of its captured rows
// live until the captured actions change, so rows kept across calls stay readable.
const LibraryActionRow* libraryActions(int* count);
double libraryViewYaw(int view);
int libraryViewForYaw(double yaw);
double libraryYawFromTurn(int turn);
double libraryPitchFromTilt(int tilt);
int libraryFrameCount(float seconds, int fps);
MotionLibrarySample sampleLibraryClip(const MotionLibraryClip& clip, double time);

// The screen angle of a 3D direction under a yaw and pitch: atan2(-v, h).
void libraryProject(const LibraryVec3& d, double yaw, double pitch, double& h, double& v);
// Replaces the five stored views by one computed view of the whole clip at the sample's time.
void applyLibraryCustomView(const MotionLibraryClip& clip, MotionLibrarySample& sample, double yaw,
                            double pitch, bool foreshorten);
