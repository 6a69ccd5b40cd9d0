/*
 * Serves body motion from loaded animation clips: it finds a clip by key, blends its samples at a
 * given time and, on request, recomputes the limb angles for a free camera turn and tilt. Data
 * flows from load(), which fills the clip lists, through findEntry and sampleEntry to
 * sampleLibraryClip and applyLibraryCustomView. load() or ready() has to run first: the sampling
 * calls load nothing themselves and give zero samples while the lists are empty. The action table
 * is a cached static compared with the library's revision counter, so code that changes the
 * captured actions must bump that counter.
 */
#include "motion/motion_library.h"

#include "motion/action_pack.h"
#include "motion/motion_drive.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

constexpr double kLibPi = 3.14159265358979323846;

// The clip names are matched exactly against entry keys, so a misspelt one yields a zero sample
// rather than an error. The labels are only marked for translation and still have to be translated
// when shown. The last column picks the clip's final pose instead of its first.
const LibraryPoseRow kPoseRows[kLibraryPoseCount] = {
    {"Idle_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Stand"), false},
    {"Idle_Talking_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Talking"), false},
    {"Crouch_Idle_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Crouch"), false},
    {"Sitting_Idle_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Sit"), false},
    {"Sitting_Talking_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Sit talking"), false},
    {"Swim_Idle_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Swim"), false},
    {"Sword_Idle", QT_TRANSLATE_NOOP("MotionLibrary", "Sword"), false},
    {"Spell_Simple_Idle_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Spell"), false},
    {"Driving_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Drive"), false},
    {"Death01", QT_TRANSLATE_NOOP("MotionLibrary", "Fallen"), true},
};

// Row order matters: the index of a row is the action index that actionClipName and extraAt work
// with, and captured actions are numbered from the end of this table. The array has a fixed size,
// so a row too few still compiles and leaves null text pointers at the end.
const LibraryActionRow kActionRows[kLibraryBuiltinActionCount] = {
    {"Walk_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Walk"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Move"), true, false, false},
    {"Walk_Formal_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Walk formal"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Move"), true, false, false},
    {"Jog_Fwd_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Jog"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Move"), true, false, false},
    {"Sprint_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Sprint"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Move"), true, false, false},
    {"Crouch_Fwd_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Crouch walk"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Move"), true, false, false},
    {"Swim_Fwd_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Swim"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Move"), true, false, false},
    {"Push_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Push"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Move"), true, false, false},
    {"Idle_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Idle"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Idle"), true, false, false},
    {"Idle_Talking_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Talking"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Idle"), true, false, false},
    {"Crouch_Idle_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Crouch"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Idle"), true, false, false},
    {"Swim_Idle_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Treading"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Idle"), true, false, false},
    {"Sword_Idle", QT_TRANSLATE_NOOP("MotionLibrary", "Sword"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Idle"), false, false, false},
    {"Spell_Simple_Idle_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Spell"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Idle"), true, false, false},
    {"Driving_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Driving"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Idle"), true, false, false},
    {"Sitting_Idle_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Sitting"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Idle"), true, false, false},
    {"Sitting_Talking_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Sitting talking"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Idle"), true, false, false},
    {"Jump_Start", QT_TRANSLATE_NOOP("MotionLibrary", "Jump start"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Jump"), false, false, false},
    {"Jump_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Jump"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Jump"), true, false, false},
    {"Jump_Land", QT_TRANSLATE_NOOP("MotionLibrary", "Jump land"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Jump"), false, false, false},
    {"Roll", QT_TRANSLATE_NOOP("MotionLibrary", "Roll"), QT_TRANSLATE_NOOP("MotionLibrary", "Jump"),
     false, false, false},
    {"Punch_Jab", QT_TRANSLATE_NOOP("MotionLibrary", "Jab"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Fight"), false, false, false},
    {"Punch_Cross", QT_TRANSLATE_NOOP("MotionLibrary", "Cross"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Fight"), false, false, false},
    {"Sword_Attack", QT_TRANSLATE_NOOP("MotionLibrary", "Sword attack"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Fight"), false, false, false},
    {"Hit_Chest", QT_TRANSLATE_NOOP("MotionLibrary", "Hit chest"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Fight"), false, false, false},
    {"Hit_Head", QT_TRANSLATE_NOOP("MotionLibrary", "Hit head"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Fight"), false, false, false},
    {"Spell_Simple_Shoot", QT_TRANSLATE_NOOP("MotionLibrary", "Cast"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Fight"), false, false, false},
    {"Death01", QT_TRANSLATE_NOOP("MotionLibrary", "Death"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Fight"), false, false, false},
    {"Sitting_Enter", QT_TRANSLATE_NOOP("MotionLibrary", "Sit down"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Sit"), false, false, false},
    {"Sitting_Exit", QT_TRANSLATE_NOOP("MotionLibrary", "Stand up"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Sit"), false, false, false},
    {"Spell_Simple_Enter", QT_TRANSLATE_NOOP("MotionLibrary", "Spell in"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Sit"), false, false, false},
    {"Spell_Simple_Exit", QT_TRANSLATE_NOOP("MotionLibrary", "Spell out"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Sit"), false, false, false},
    {"Interact", QT_TRANSLATE_NOOP("MotionLibrary", "Interact"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Other"), false, false, false},
    {"PickUp_Table", QT_TRANSLATE_NOOP("MotionLibrary", "Pick up"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Other"), false, false, false},
    {"Fixing_Kneeling", QT_TRANSLATE_NOOP("MotionLibrary", "Kneel"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Other"), false, false, false},
    {"Dance_Loop", QT_TRANSLATE_NOOP("MotionLibrary", "Dance"),
     QT_TRANSLATE_NOOP("MotionLibrary", "Other"), true, false, false},
};

// The action table and the UTF-8 texts of its captured rows. It is rebuilt only when the captured
// actions change, so a row kept from an earlier call never points into freed text.
struct LibraryActionTable
{
    // Starts at 0 while the library's counter starts at 1, so the first libraryActions call finds
    // a difference and builds the table.
    quint64 revision = 0;
    std::vector<LibraryActionRow> rows;
    std::deque<QByteArray> texts;
};

LibraryActionTable& actionTable()
{
    static LibraryActionTable table;
    return table;
}

float lerpF(float a, float b, double u)
{
    return float(a + (b - a) * u);
}

LibraryVec3 lerpV(const LibraryVec3& a, const LibraryVec3& b, double u)
{
    return {lerpF(a[0], b[0], u), lerpF(a[1], b[1], u), lerpF(a[2], b[2], u)};
}

// Index of the segment [i - 1, i] holding `time`, and the fraction within it.
int librarySegment(const std::vector<float>& times, double time, double& u)
{
    // Starts at 1 so that i - 1 is a valid index; the list needs at least two times. With times 0,
    // 0.1, 0.2 and time 0.15 the loop stops at 2 and u becomes 0.5.
    size_t i = 1;
    while (i + 1 < times.size() && !(time <= times[i]))
        ++i;
    const double gap = double(times[i]) - double(times[i - 1]);
    // Two samples at practically the same time give fraction 0, the earlier sample, instead of a
    // division by zero.
    u = gap > 1e-6 ? (time - times[i - 1]) / gap : 0.0;
    return int(i);
}

// The per-sample result of a custom view.
struct CustomViewRecord
{
    float angle[kLibraryLimbCount]{};
    bool valid[kLibraryLimbCount]{};
    float scale[kLibraryLimbCount];
    float torsoAngle = 0.0f;
    bool torsoValid = false;
    float torsoScale = 1.0f;
    // Scales start at 1, not 0, because a limb without a usable vector is never projected and
    // keeps these defaults.
    CustomViewRecord() { std::fill(std::begin(scale), std::end(scale), 1.0f); }
};

float vecLength(const LibraryVec3& d)
{
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// Projects one vector for a custom view with the near-vertical hold.
void projectHeld(const LibraryVec3& d, double yaw, double pitch, bool foreshorten, bool& held,
                 float& memory, float& angle, bool& valid, float& scale)
{
    const float len = vecLength(d);
    // A vector of no length has no direction. The outputs stay untouched, so the record keeps
    // valid = false and scale 1, and the remembered angle survives for the next sample.
    if (!(len >= 0.00001f))
        return;
    double h = 0.0, v = 0.0;
    libraryProject(d, yaw, pitch, h, v);
    const double projected = std::hypot(h, v);
    // A limb pointing almost along the line of sight has a tiny projection whose angle can swing
    // wildly, so the last well-defined angle is reused. With length 0.5 the limit is 0.1: a
    // projection of 0.08 takes the remembered angle. The first usable sample has nothing to reuse
    // and takes its own angle, however short. Because of this memory, samples must be fed in time
    // order.
    if (projected < 0.2 * len && held) {
        angle = memory;
    } else {
        angle = float(std::atan2(-v, h));
        memory = angle;
        held = true;
    }
    valid = true;
    // The scale uses the real projection even when the angle is held; 0.08 of 0.5 gives 0.16. The
    // floor of 0.05 keeps a limb seen end-on from shrinking to nothing.
    scale = foreshorten ? float(std::clamp(projected / len, 0.05, 1.0)) : 1.0f;
}

// Blends two values when both are valid. If only a is valid, it is used for the whole gap; if only
// b is valid, the result is invalid until u reaches 0.5 and is b from there on. The blend function
// is passed in so that angles and vectors share these rules.
template <typename T>
void nearerOrBlend(bool validA, bool validB, double u, const T& a, const T& b, T& out, bool& valid,
                   T (*blend)(const T&, const T&, double))
{
    if (validA && validB) {
        out = blend(a, b, u);
        valid = true;
    } else if (u < 0.5 || !validB) {
        out = a;
        valid = validA;
    } else {
        out = b;
        valid = true;
    }
}

// Adds a share of the wrapped difference to a. A plain blend from 3.1 to -3.1 would sweep back
// through 0, although the two directions almost coincide. The sum is not wrapped again.
float blendAngle(const float& a, const float& b, double u)
{
    return float(a + wrapMotionAngle(double(b) - double(a)) * u);
}

LibraryVec3 blendVec(const LibraryVec3& a, const LibraryVec3& b, double u)
{
    return lerpV(a, b, u);
}

} // namespace

// ----- free functions -----

void libraryProject(const LibraryVec3& d, double yaw, double pitch, double& h, double& v)
{
    // A projection without perspective: yaw turns the vector about the vertical axis, then pitch
    // mixes its depth into the height. At yaw 0 h is x, at a quarter turn it is -z, and at pitch 0
    // v is simply y. v grows upwards, which is why projectHeld negates it for the screen angle.
    const double cy = std::cos(yaw), sy = std::sin(yaw);
    h = d[0] * cy - d[2] * sy;
    v = d[1] * std::cos(pitch) - (d[0] * sy + d[2] * cy) * std::sin(pitch);
}

const LibraryPoseRow* libraryPoses(int* count)
{
    if (count)
        *count = kLibraryPoseCount;
    return kPoseRows;
}

const LibraryActionRow* libraryActions(int* count)
{
    const MotionLibrary& library = MotionLibrary::instance();
    LibraryActionTable& table = actionTable();
    // Besides the first call, this is true after every change of the revision, for example when
    // load() or forgetClip() has altered the captured actions. A rebuild replaces the rows, so a
    // pointer returned earlier must not be used after such a change.
    if (table.revision != library.extrasRevision() || table.rows.empty()) {
        table.revision = library.extrasRevision();
        table.rows.assign(std::begin(kActionRows), std::end(kActionRows));
        // Cleared only after the old captured rows are gone from the table, since their pointers
        // lead into these texts.
        table.texts.clear();
        for (const MotionLibraryExtra& extra : library.extras()) {
            // Appending to a deque leaves its existing elements in place, so the pointers taken
            // from earlier texts hold while more are added.
            table.texts.push_back(extra.key.toUtf8());
            const char* clip = table.texts.back().constData();
            table.texts.push_back(extra.label.toUtf8());
            const char* label = table.texts.back().constData();
            table.texts.push_back(extra.group.toUtf8());
            const char* group = table.texts.back().constData();
            // Captured rows follow the built-in ones in the order of extras(), which keeps the row
            // index in step with extraAt. They are always marked flip-only, as actionFlipOnly also
            // reports.
            table.rows.push_back({clip, label, group, extra.loop, true, extra.personal});
        }
    }
    if (count)
        *count = int(table.rows.size());
    return table.rows.empty() ? nullptr : table.rows.data();
}

double libraryViewYaw(int view)
{
    // The views run from a quarter turn to minus a quarter turn in steps of 45 degrees. View 0 and
    // any number outside 1 to 4 share the default.
    switch (view) {
    case 1:
        return kLibPi / 4.0;
    case 2:
        return 0.0;
    case 3:
        return -kLibPi / 4.0;
    case 4:
        return -kLibPi / 2.0;
    default:
        return kLibPi / 2.0;
    }
}

int libraryViewForYaw(double yaw)
{
    int best = 0;
    double bestDistance = std::abs(yaw - libraryViewYaw(0));
    for (int view = 1; view < kLibraryViewCount; ++view) {
        const double distance = std::abs(yaw - libraryViewYaw(view));
        // The strict comparison lets the lower view win a tie: a yaw of pi/8 lies midway between
        // views 1 and 2 and gives 1. The distances are plain differences and are not wrapped
        // around a full turn.
        if (distance < bestDistance) {
            best = view;
            bestDistance = distance;
        }
    }
    return best;
}

double libraryYawFromTurn(int turn)
{
    const int t = std::clamp(turn, 0, 180);
    // Turn 0 gives pi/2, 90 gives 0 and 180 gives -pi/2, so turns of 0, 45, 90, 135 and 180 land
    // on the five fixed views in order.
    return (1.0 - 2.0 * t / 180.0) * kLibPi / 2.0;
}

double libraryPitchFromTilt(int tilt)
{
    const int t = std::clamp(tilt, 0, 180);
    // Tilt 90 is level; 0 gives -pi/2 and 180 gives pi/2.
    return (t - 90) / 90.0 * kLibPi / 2.0;
}

int libraryFrameCount(float seconds, int fps)
{
    // A rate of zero or less falls back to 12. One second then gives 12 frames, while 0.1 seconds
    // rounds to 1; the result is never below 1, even for a negative length.
    const int rate = fps <= 0 ? 12 : fps;
    const long n = std::lround(double(rate) * double(seconds));
    return n < 2 ? 1 : int(n);
}

MotionLibrarySample sampleLibraryClip(const MotionLibraryClip& clip, double time)
{
    const auto& s = clip.samples;
    if (s.empty())
        return MotionLibrarySample{};
    // Times outside the clip clamp to its first or last sample, so the search below runs only with
    // at least two samples and a time strictly between the ends.
    if (s.size() == 1 || time <= s.front().time)
        return s.front();
    if (time >= s.back().time)
        return s.back();
    size_t i = 1;
    while (i + 1 < s.size() && !(time <= s[i].time))
        ++i;
    const MotionLibrarySample& a = s[i - 1];
    const MotionLibrarySample& b = s[i];
    const double gap = double(b.time) - double(a.time);
    const double u = gap > 1e-6 ? (time - a.time) / gap : 0.0;
    // Starts as a copy of the earlier sample, so whatever is not blended below, such as the limb
    // vectors, the travel and hasSkeleton, comes from that sample.
    MotionLibrarySample r = a;
    r.time = lerpF(a.time, b.time, u);
    for (int k = 0; k < 3; ++k)
        r.rootOffset[k] = lerpF(a.rootOffset[k], b.rootOffset[k], u);
    r.leftLeg = lerpV(a.leftLeg, b.leftLeg, u);
    r.rightLeg = lerpV(a.rightLeg, b.rightLeg, u);
    // Flags cannot be blended, so each foot takes the state of the nearer sample and switches
    // halfway.
    r.leftPlanted = u < 0.5 ? a.leftPlanted : b.leftPlanted;
    r.rightPlanted = u < 0.5 ? a.rightPlanted : b.rightPlanted;
    for (int v = 0; v < kLibraryViewCount; ++v) {
        for (int k = 0; k < kLibraryLimbCount; ++k)
            nearerOrBlend<float>(a.angleValid[v][k], b.angleValid[v][k], u, a.angle[v][k],
                                 b.angle[v][k], r.angle[v][k], r.angleValid[v][k], blendAngle);
        nearerOrBlend<float>(a.lowerTorsoValid[v], b.lowerTorsoValid[v], u, a.lowerTorsoAngle[v],
                             b.lowerTorsoAngle[v], r.lowerTorsoAngle[v], r.lowerTorsoValid[v],
                             blendAngle);
    }
    for (int k = 0; k < kLibraryLimbCount; ++k)
        nearerOrBlend<LibraryVec3>(a.limbAnchorValid[k], b.limbAnchorValid[k], u, a.limbAnchor[k],
                                   b.limbAnchor[k], r.limbAnchor[k], r.limbAnchorValid[k],
                                   blendVec);
    nearerOrBlend<LibraryVec3>(a.lowerTorsoMidValid, b.lowerTorsoMidValid, u, a.lowerTorsoMid,
                               b.lowerTorsoMid, r.lowerTorsoMid, r.lowerTorsoMidValid, blendVec);
    return r;
}

void applyLibraryCustomView(const MotionLibraryClip& clip, MotionLibrarySample& sample, double yaw,
                            double pitch, bool foreshorten)
{
    const auto& samples = clip.samples;
    // The first sample stands for the whole clip here. Without a skeleton there are no vectors to
    // project, and the sample keeps its stored views.
    if (samples.empty() || !samples.front().hasSkeleton)
        return;
    std::vector<CustomViewRecord> records(samples.size());
    std::vector<float> times(samples.size());
    bool held[kLibraryLimbCount]{};
    float memory[kLibraryLimbCount]{};
    bool torsoHeld = false;
    float torsoMemory = 0.0f;
    // The whole clip is projected although one time is wanted, because a held angle depends on the
    // samples before it. The held flags and memories therefore live outside the loop, and the cost
    // of a call grows with the clip's length.
    for (size_t i = 0; i < samples.size(); ++i) {
        const MotionLibrarySample& s = samples[i];
        CustomViewRecord& r = records[i];
        times[i] = s.time;
        for (int k = 0; k < kLibraryLimbCount; ++k) {
            if (s.limbVectorValid[k])
                projectHeld(s.limbVector[k], yaw, pitch, foreshorten, held[k], memory[k],
                            r.angle[k], r.valid[k], r.scale[k]);
        }
        if (s.lowerTorsoVectorValid)
            projectHeld(s.lowerTorsoVector, yaw, pitch, foreshorten, torsoHeld, torsoMemory,
                        r.torsoAngle, r.torsoValid, r.torsoScale);
    }
    // The first record was made with no remembered angles, the last with those of the full pass.
    // Copying the last over the first makes both ends of a loop agree, so no limb jumps at the
    // seam.
    if (clip.loops && records.size() >= 2)
        records.front() = records.back();

    CustomViewRecord out;
    const double time = sample.time;
    if (records.size() == 1 || time <= times.front()) {
        out = records.front();
    } else if (time >= times.back()) {
        out = records.back();
    } else {
        double u = 0.0;
        const int i = librarySegment(times, time, u);
        const CustomViewRecord& a = records[size_t(i - 1)];
        const CustomViewRecord& b = records[size_t(i)];
        out = a;
        for (int k = 0; k < kLibraryLimbCount; ++k) {
            nearerOrBlend<float>(a.valid[k], b.valid[k], u, a.angle[k], b.angle[k], out.angle[k],
                                 out.valid[k], blendAngle);
            // The scale follows the same choice as the angle in nearerOrBlend, so the two always
            // come from the same side when only one sample is valid.
            if (a.valid[k] && b.valid[k])
                out.scale[k] = lerpF(a.scale[k], b.scale[k], u);
            else
                out.scale[k] = (u < 0.5 || !b.valid[k]) ? a.scale[k] : b.scale[k];
        }
        nearerOrBlend<float>(a.torsoValid, b.torsoValid, u, a.torsoAngle, b.torsoAngle,
                             out.torsoAngle, out.torsoValid, blendAngle);
        if (a.torsoValid && b.torsoValid)
            out.torsoScale = lerpF(a.torsoScale, b.torsoScale, u);
        else
            out.torsoScale = (u < 0.5 || !b.torsoValid) ? a.torsoScale : b.torsoScale;
    }
    // Writes the one computed view into all five slots, so a reader gets it whichever view index
    // it uses.
    for (int v = 0; v < kLibraryViewCount; ++v) {
        for (int k = 0; k < kLibraryLimbCount; ++k) {
            sample.angle[v][k] = out.angle[k];
            sample.angleValid[v][k] = out.valid[k];
        }
        sample.lowerTorsoAngle[v] = out.torsoAngle;
        sample.lowerTorsoValid[v] = out.torsoValid;
    }
    for (int k = 0; k < kLibraryLimbCount; ++k)
        sample.limbScale[k] = out.scale[k];
    sample.lowerTorsoScale = out.torsoScale;
    sample.customView = true;
}

// ----- the library -----

MotionLibrary::MotionLibrary()
{
#ifdef VK_MOTION_DEVELOPMENT_ROOT
    developmentRoot_ = QStringLiteral(VK_MOTION_DEVELOPMENT_ROOT);
#endif
}

MotionLibrary& MotionLibrary::instance()
{
    static MotionLibrary library;
    return library;
}

bool MotionLibrary::ready()
{
    // Loads at most once: load() sets the flag before doing anything else, so a failure is not
    // retried here and its error text keeps the answer false. Another attempt needs a direct
    // load() call.
    if (!loaded_)
        load();
    return error_.isEmpty();
}

bool MotionLibrary::load()
{
    loaded_ = true;
    error_.clear();
    personalNotWhole_ = false;
    shippedNotWhole_ = false;
    standardClips_.clear();
    rootMotionClips_.clear();
    extras_.clear();
    // Bumped before any reading, so the action table drops its old captured rows even when the
    // load fails part-way.
    ++extrasRevision_;
    if (!readLibraryGlb(QStringLiteral(":/Resources/motion/UAL1_Standard.glb"), standardClips_,
                        true))
        return false;
    if (!readLibraryGlb(QStringLiteral(":/Resources/motion/UAL1_Standard_RM.glb"), rootMotionClips_,
                        false))
        return false;
    // Relies on the first read above, whose standing check measures the leg length, so this test
    // has to come after it.
    if (legLength_ < 0.001f) {
        error_ = QCoreApplication::translate("MotionLibrary",
                                             "The action library skeleton is missing a limb.");
        return false;
    }
    // Gives each standard clip the foot-planted flags of the root-motion clip with the same key. A
    // clip without such a counterpart, or with no samples on either side, keeps its own flags.
    for (MotionLibraryEntry& entry : standardClips_) {
        const MotionLibraryEntry* rm = nullptr;
        for (const MotionLibraryEntry& candidate : rootMotionClips_) {
            if (candidate.key == entry.key) {
                rm = &candidate;
                break;
            }
        }
        if (!rm || rm->clip.samples.empty() || entry.clip.samples.empty())
            continue;
        for (MotionLibrarySample& s : entry.clip.samples) {
            const MotionLibrarySample* nearest = &rm->clip.samples.front();
            double best = std::abs(double(nearest->time) - s.time);
            for (const MotionLibrarySample& candidate : rm->clip.samples) {
                const double d = std::abs(double(candidate.time) - s.time);
                // Picks the sample nearest in time, the earlier one on a tie. For 0.05 with
                // candidates at 0.04 and 0.07 it is 0.04.
                if (d < best) {
                    best = d;
                    nearest = &candidate;
                }
            }
            s.leftPlanted = nearest->leftPlanted;
            s.rightPlanted = nearest->rightPlanted;
        }
    }
    // Comes after the flag copy, so captured clips do not pass through it, and is reached only
    // when both library files were read.
    readCapturedPacks();
    return true;
}

const MotionLibraryEntry* MotionLibrary::findEntry(bool rootMotion, const QString& key) const
{
    const auto& clips = rootMotion ? rootMotionClips_ : standardClips_;
    // The first entry with the key wins. The pointer leads into the list itself and is valid only
    // until that list changes, for example through load() or forgetClip().
    for (const MotionLibraryEntry& entry : clips) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

float MotionLibrary::clipDuration(bool rootMotion, const QString& key) const
{
    const MotionLibraryEntry* entry = findEntry(rootMotion, key);
    return entry ? entry->clip.duration : 0.0f;
}

MotionLibrarySample MotionLibrary::sampleEntry(const MotionLibraryEntry* entry, double time,
                                               double yaw, bool foreshorten, double pitch) const
{
    if (!entry || entry->clip.samples.empty())
        return MotionLibrarySample{};
    MotionLibrarySample sample = sampleLibraryClip(entry->clip, time);
    // A yaw above pi asks for the five stored views; pitch and foreshortening then have no effect.
    // Any other yaw replaces them with one computed view, provided the sample has a skeleton.
    if (yaw <= kLibPi && sample.hasSkeleton)
        applyLibraryCustomView(entry->clip, sample, yaw, pitch, foreshorten);
    return sample;
}

MotionLibrarySample MotionLibrary::samplePose(const QString& key, bool atEnd, double yaw,
                                              bool foreshorten, double pitch) const
{
    const MotionLibraryEntry* entry = findEntry(false, key);
    // Poses come from the standard clips. An unknown key gives time 0 and then a zero sample from
    // sampleEntry.
    const double time = entry && atEnd ? entry->clip.duration : 0.0;
    return sampleEntry(entry, time, yaw, foreshorten, pitch);
}

MotionLibrarySample MotionLibrary::sampleAction(bool rootMotion, const QString& key, double time,
                                                bool loop, double yaw, bool foreshorten,
                                                double pitch) const
{
    const MotionLibraryEntry* entry = findEntry(rootMotion, key);
    if (!entry || entry->clip.samples.empty())
        return MotionLibrarySample{};
    const double duration = entry->clip.duration;
    double passes = 0.0;
    // Splits the time into whole passes and a rest: 2.5 seconds of a 1 second clip are 2 passes
    // and 0.5. A time equal to the duration still shows the last sample. A loop with next to no
    // duration skips the division and is clamped like a single run.
    if (loop && duration > 0.0001 && time > duration) {
        passes = std::floor(time / duration);
        time -= passes * duration;
    } else if (time > duration) {
        time = duration;
    }
    MotionLibrarySample sample = sampleEntry(entry, time, yaw, foreshorten, pitch);
    // Adds the ground covered by the finished passes, so a looping walk moves on instead of
    // snapping back to its start. Only the two horizontal offsets grow; the height in
    // rootOffset[2] repeats with each pass.
    if (passes > 0.0) {
        sample.rootOffset[0] = float(sample.rootOffset[0] + passes * sample.travel[0]);
        sample.rootOffset[1] = float(sample.rootOffset[1] + passes * sample.travel[1]);
    }
    return sample;
}

const MotionLibraryExtra* MotionLibrary::extraAt(int index) const
{
    // Checked before the cast, as a negative difference would turn into a huge unsigned number.
    // With 35 built-in actions, index 35 is the first captured one; built-in, negative and too
    // large indices give null.
    if (index < kLibraryBuiltinActionCount)
        return nullptr;
    const size_t i = size_t(index - kLibraryBuiltinActionCount);
    return i < extras_.size() ? &extras_[i] : nullptr;
}

bool MotionLibrary::actionFlipOnly(int index) const
{
    return extraAt(index) != nullptr;
}

bool MotionLibrary::actionPersonal(int index) const
{
    const MotionLibraryExtra* extra = extraAt(index);
    return extra && extra->personal;
}

QString MotionLibrary::actionClipName(int index) const
{
    if (index >= 0 && index < kLibraryBuiltinActionCount)
        return QString::fromUtf8(kActionRows[index].clip);
    const MotionLibraryExtra* extra = extraAt(index);
    // Gives the key that the sampling calls look up, not the label, and an empty string for an
    // index outside the table.
    return extra ? extra->key : QString();
}

QStringList MotionLibrary::shippedActionNames() const
{
    QStringList names;
    for (const MotionLibraryExtra& extra : extras_) {
        if (!extra.personal)
            names << extra.key;
    }
    return names;
}

// Removes the key from both clip lists and from the captured actions; an unknown key changes
// nothing.
void MotionLibrary::forgetClip(const QString& key)
{
    const auto byKey = [&](const MotionLibraryEntry& e) { return e.key == key; };
    standardClips_.erase(std::remove_if(standardClips_.begin(), standardClips_.end(), byKey),
                         standardClips_.end());
    rootMotionClips_.erase(std::remove_if(rootMotionClips_.begin(), rootMotionClips_.end(), byKey),
                           rootMotionClips_.end());
    const auto before = extras_.size();
    extras_.erase(std::remove_if(extras_.begin(), extras_.end(),
                                 [&](const MotionLibraryExtra& e) { return e.key == key; }),
                  extras_.end());
    // The counter moves only when a captured action really went away, since the action table is
    // built from those and the fixed rows, not from the clip lists.
    if (extras_.size() != before)
        ++extrasRevision_;
}
