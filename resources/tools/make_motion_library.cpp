// Writes the motion library's two skeleton animation files: a 21-bone humanoid (metres, y up,
// facing +z) with one LINEAR animation per built-in pose and action. The first file keeps every
// clip in place; the second ("_RM") carries the same clips with their root travel.
//
// Usage: vk_make_motion_library <standard.glb> <root-motion.glb>
#include <tiny_gltf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// One joint of the skeleton. Its place in kBones is its bone index, its glTF node index and its
// place in the rotations array alike, so reordering the table means changing the numbers in
// rotations too.
struct Bone
{
    const char* name;
    int parent;
    double x, y, z; // rest offset from the parent
};

// The skeleton, parents first. The character's left is +x.
const Bone kBones[] = {
    {"root", -1, 0, 0, 0},             // 0
    {"pelvis", 0, 0, 0.95, 0},         // 1
    {"spine_02", 1, 0, 0.12, 0},       // 2
    {"spine_03", 2, 0, 0.18, 0},       // 3
    {"neck_01", 3, 0, 0.22, 0},        // 4
    {"Head", 4, 0, 0.10, 0},           // 5
    {"upperarm_l", 3, 0.18, 0.18, 0},  // 6
    {"lowerarm_l", 6, 0, -0.28, 0},    // 7
    {"hand_l", 7, 0, -0.25, 0},        // 8
    {"middle_01_l", 8, 0, -0.08, 0},   // 9
    {"upperarm_r", 3, -0.18, 0.18, 0}, // 10
    {"lowerarm_r", 10, 0, -0.28, 0},   // 11
    {"hand_r", 11, 0, -0.25, 0},       // 12
    {"middle_01_r", 12, 0, -0.08, 0},  // 13
    {"thigh_l", 1, 0.1, -0.05, 0},     // 14
    {"calf_l", 14, 0, -0.42, 0},       // 15
    {"foot_l", 15, 0, -0.40, 0},       // 16
    {"ball_l", 16, 0, -0.05, 0.12},    // 17
    {"thigh_r", 1, -0.1, -0.05, 0},    // 18
    {"calf_r", 18, 0, -0.42, 0},       // 19
    {"foot_r", 19, 0, -0.40, 0},       // 20
    {"ball_r", 20, 0, -0.05, 0.12},    // 21
};
constexpr int kBoneCount = int(sizeof kBones / sizeof kBones[0]);

// A pose as joint angles (radians). Swings turn about x: positive swings a hanging limb forward
// (+z); bends fold the knee backwards and the elbow forwards; raises lift an arm sideways.
struct Pose
{
    double forward = 0.0; // root travel (+z), used only by the root-motion file
    // Sideways shift of the pelvis towards +x, written to the root-motion file and replaced by 0
    // in the other.
    double side = 0.0;
    // Subtracted from the rest height of 0.95, so a negative value lifts the body. Nothing
    // computes foot contact: drop and the leg angles have to be chosen together.
    double drop = 0.0;  // pelvis lowered by this much
    double lean = 0.0;  // whole body pitched forward about the pelvis
    double spine = 0.0; // upper spine pitched forward
    double neck = 0.0;
    double turn = 0.0; // upper body turned about y
    // In these pairs index 0 is the left side and 1 the right.
    double thigh[2] = {0, 0};
    double knee[2] = {0, 0};
    // Positive points the toes down, negative pulls them up towards the shin.
    double ankle[2] = {0, 0};
    double arm[2] = {0, 0};
    double raise[2] = {0, 0};
    double elbow[2] = {0, 0};
};

// Blends joint angles, not quaternions: u = 0 gives a and u = 1 gives b. A field added to Pose has
// to be added here too, or it falls back to its default in blended clips.
Pose mix(const Pose& a, const Pose& b, double u)
{
    const auto m = [u](double x, double y) { return x + (y - x) * u; };
    Pose p;
    p.forward = m(a.forward, b.forward);
    p.side = m(a.side, b.side);
    p.drop = m(a.drop, b.drop);
    p.lean = m(a.lean, b.lean);
    p.spine = m(a.spine, b.spine);
    p.neck = m(a.neck, b.neck);
    p.turn = m(a.turn, b.turn);
    for (int s = 0; s < 2; ++s) {
        p.thigh[s] = m(a.thigh[s], b.thigh[s]);
        p.knee[s] = m(a.knee[s], b.knee[s]);
        p.ankle[s] = m(a.ankle[s], b.ankle[s]);
        p.arm[s] = m(a.arm[s], b.arm[s]);
        p.raise[s] = m(a.raise[s], b.raise[s]);
        p.elbow[s] = m(a.elbow[s], b.elbow[s]);
    }
    return p;
}

struct Quat
{
    double x = 0, y = 0, z = 0, w = 1;
};

// The axis has to be of unit length, or the result is not a unit quaternion and does not describe
// a pure rotation.
Quat axisAngle(double ax, double ay, double az, double angle)
{
    const double s = std::sin(angle / 2.0);
    return {ax * s, ay * s, az * s, std::cos(angle / 2.0)};
}

// The Hamilton product: the result applies b first, then a. Swapping the arguments changes poses
// that combine a turn or a raise with a swing.
Quat multiply(const Quat& a, const Quat& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// About x, a positive angle turns -y towards +z when negated: a forward swing is a negative turn.
Quat swing(double forward)
{
    // With forward = pi/2 a limb hanging along -y ends up along +z. Upright bones go the other
    // way, which is why rotations negates lean, spine and neck.
    return axisAngle(1, 0, 0, -forward);
}

// The local rotation of every bone in a pose.
std::vector<Quat> rotations(const Pose& p)
{
    // Bones not set below keep the identity and simply follow their parent: the root, the head,
    // the hands, the middle_01 bones and the balls of the feet.
    std::vector<Quat> r(kBoneCount);
    // This turns the pelvis and with it the legs. The thighs add the lean back below; as both turn
    // about x the angles sum, -lean + (thigh + lean) = thigh, so thigh is measured from the
    // vertical.
    r[1] = swing(-p.lean); // leaning forward tips the spine towards +z: a backward "swing" of -y
    // The bend and the turn are shared evenly by two bones, so a turn of -0.5 gives -0.25 at each.
    // The bend applies first, then the turn.
    r[2] = multiply(axisAngle(0, 1, 0, p.turn * 0.5), swing(-p.spine * 0.5));
    r[3] = multiply(axisAngle(0, 1, 0, p.turn * 0.5), swing(-p.spine * 0.5));
    r[4] = swing(-p.neck);
    for (int s = 0; s < 2; ++s) {
        // First bone of each limb. The lower arm, calf and foot are reached as +1 and +2, so a
        // limb's bones must stay consecutive in kBones.
        const int arm = s == 0 ? 6 : 10;
        const int leg = s == 0 ? 14 : 18;
        const double outward = s == 0 ? 1.0 : -1.0; // a raise turns the arm away from the body
        // The legs stay under the pelvis whatever the lean.
        r[size_t(leg)] = swing(p.thigh[s] + p.lean);
        r[size_t(leg + 1)] = swing(-p.knee[s]);
        r[size_t(leg + 2)] = swing(-p.ankle[s]);
        // The forward swing applies first, then the raise about the chest's z axis. An arm already
        // swung straight forward lies along that axis, so a raise hardly moves it.
        r[size_t(arm)] = multiply(axisAngle(0, 0, 1, outward * p.raise[s]), swing(p.arm[s]));
        r[size_t(arm + 1)] = swing(p.elbow[s]);
    }
    return r;
}

// The base that the other poses copy and adjust. Clips also start or end on it, so a change here
// shows in many of them.
Pose standing()
{
    Pose p;
    p.raise[0] = p.raise[1] = 0.12;
    p.elbow[0] = p.elbow[1] = 0.15;
    return p;
}

// A walking or running cycle: legs opposite, arms opposite the legs, a bob twice per cycle.
Pose gait(double phase, double stride, double kneeLift, double armSwing, double elbow, double bob,
          double lean, double drop)
{
    Pose p = standing();
    // phase runs over 2 pi per cycle. At pi/2 the left thigh is at +stride and the right at
    // -stride; at 3 pi/2 they have changed places.
    const double s = std::sin(phase);
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? 1.0 : -1.0;
        const double leg = sign * s;
        p.thigh[side] = stride * leg;
        // The knee folds while the leg swings through (the rising half of its cycle).
        const double swingPhase = std::cos(phase + (side == 0 ? 0.0 : kPi));
        // The cosine is the rate of change of the thigh's sine, hence positive while that leg
        // moves forward. At phase 0 of Walk_Loop (kneeLift 0.9) the left knee is at 1.0 and the
        // right at 0.1. drop bends knee and thigh further to shorten the leg.
        p.knee[side] = 0.1 + kneeLift * std::max(0.0, swingPhase) + drop * 1.2;
        p.thigh[side] += drop * 0.6;
        p.ankle[side] = -0.1 * leg;
        p.arm[side] = -armSwing * leg;
        p.elbow[side] = elbow + 0.3 * std::max(0.0, -leg) * armSwing;
    }
    // The pelvis is lowest when the legs are furthest apart, at pi/2 and 3 pi/2, and back at its
    // top height when they pass each other.
    p.drop = drop + bob * (0.5 - 0.5 * std::cos(2.0 * phase));
    p.lean = lean;
    return p;
}

// A named animation as a function of time in seconds. writeLibrary samples pose from 0 to duration
// inclusive, so a clip meant to repeat has to give the same pose at both ends.
struct Clip
{
    std::string name;
    double duration;
    double speed; // root travel, metres per second (root-motion file only)
    std::function<Pose(double)> pose;
};

// The shin's angle from the vertical is thigh minus knee: 1.45 - 1.5 = -0.05, so the lower legs
// stand nearly upright under almost level thighs.
Pose sitting()
{
    Pose p = standing();
    p.drop = 0.45;
    p.thigh[0] = p.thigh[1] = 1.45;
    p.knee[0] = p.knee[1] = 1.5;
    p.arm[0] = p.arm[1] = 0.4;
    p.elbow[0] = p.elbow[1] = 0.9;
    return p;
}

Pose crouching()
{
    Pose p = standing();
    p.drop = 0.35;
    p.lean = 0.35;
    p.thigh[0] = p.thigh[1] = 1.2;
    p.knee[0] = p.knee[1] = 2.0;
    p.ankle[0] = p.ankle[1] = -0.5;
    p.arm[0] = p.arm[1] = 0.5;
    p.elbow[0] = p.elbow[1] = 0.8;
    return p;
}

Pose kneeling()
{
    Pose p = standing();
    p.drop = 0.42;
    p.thigh[0] = 1.5;
    p.knee[0] = 1.6;
    p.thigh[1] = -0.2;
    p.knee[1] = 1.6;
    p.lean = 0.3;
    p.arm[0] = p.arm[1] = 1.0;
    p.elbow[0] = p.elbow[1] = 0.6;
    return p;
}

Pose armsForward(double reach, double elbow)
{
    Pose p = standing();
    p.arm[0] = p.arm[1] = reach;
    p.elbow[0] = p.elbow[1] = elbow;
    return p;
}

Pose guard()
{
    Pose p = standing();
    p.thigh[0] = 0.25;
    p.thigh[1] = -0.2;
    p.knee[0] = p.knee[1] = 0.25;
    p.drop = 0.04;
    p.arm[0] = p.arm[1] = 0.6;
    p.elbow[0] = p.elbow[1] = 2.0;
    return p;
}

Pose swordReady()
{
    Pose p = guard();
    p.arm[1] = 0.9;
    p.elbow[1] = 0.6;
    p.raise[0] = 0.3;
    p.elbow[0] = 0.4;
    p.arm[0] = 0.1;
    return p;
}

Pose spellReady()
{
    Pose p = standing();
    p.arm[0] = p.arm[1] = 1.1;
    p.raise[0] = p.raise[1] = 0.3;
    p.elbow[0] = p.elbow[1] = 0.7;
    return p;
}

Pose driving()
{
    Pose p = sitting();
    p.drop = 0.4;
    p.thigh[0] = p.thigh[1] = 1.3;
    p.knee[0] = p.knee[1] = 1.0;
    p.arm[0] = p.arm[1] = 1.2;
    p.elbow[0] = p.elbow[1] = 0.6;
    return p;
}

Pose fallen()
{
    Pose p = standing();
    p.drop = 0.82;
    p.lean = -kPi / 2.0;
    p.raise[0] = p.raise[1] = 0.6;
    // The legs lie along the body: their swing undoes the compensation for the lean.
    p.thigh[0] = kPi / 2.0 + 0.1;
    p.thigh[1] = kPi / 2.0;
    p.knee[0] = 0.3;
    return p;
}

// Goes from a to b and back within one clip (u 0 -> 1 -> 0), easing at both ends.
std::function<Pose(double)> there(const Pose& a, const Pose& b, double duration)
{
    // Captures by value, since the function returned outlives the arguments. b is reached at half
    // the duration, so a 0.5 s jab is fully out at 0.25 s.
    return [a, b, duration](double t) {
        return mix(a, b, 0.5 - 0.5 * std::cos(2.0 * kPi * t / duration));
    };
}

// Goes from a to b over the clip, easing at both ends.
std::function<Pose(double)> toward(const Pose& a, const Pose& b, double duration)
{
    return
        [a, b, duration](double t) { return mix(a, b, 0.5 - 0.5 * std::cos(kPi * t / duration)); };
}

// A held pose that breathes; it repeats seamlessly.
std::function<Pose(double)> breathing(const Pose& base, double duration, double amount)
{
    return [base, duration, amount](double t) {
        Pose p = base;
        // One whole sine wave per clip, so both ends are the plain base pose. The arms move in
        // opposite directions by the same amount.
        const double b = std::sin(2.0 * kPi * t / duration);
        p.spine += amount * b;
        p.arm[0] += amount * b;
        p.arm[1] -= amount * b;
        return p;
    };
}

std::vector<Clip> clips()
{
    std::vector<Clip> list;
    const auto cycle = [](double duration, double stride, double knee, double arm, double elbow,
                          double bob, double lean, double drop) {
        // Copies the settings, as the parameters are gone by the time the clip is sampled. At t =
        // duration the phase is 2 pi, the same pose as at 0, which closes the loop.
        return [=](double t) {
            return gait(2.0 * kPi * t / duration, stride, knee, arm, elbow, bob, lean, drop);
        };
    };
    list.push_back({"Idle_Loop", 2.0, 0.0, breathing(standing(), 2.0, 0.03)});
    // The duration appears twice, as the clip's own and as the first argument of cycle; if they
    // differed, the loop would not close.
    list.push_back({"Walk_Loop", 1.0, 1.4, cycle(1.0, 0.45, 0.9, 0.4, 0.2, 0.04, 0.05, 0.0)});
    list.push_back(
        {"Walk_Formal_Loop", 1.1, 1.3, cycle(1.1, 0.38, 0.7, 0.15, 0.1, 0.03, 0.0, 0.0)});
    list.push_back({"Jog_Fwd_Loop", 0.7, 3.0, cycle(0.7, 0.6, 1.5, 0.6, 1.3, 0.06, 0.15, 0.02)});
    list.push_back({"Sprint_Loop", 0.55, 6.0, cycle(0.55, 0.85, 2.0, 0.9, 1.5, 0.08, 0.3, 0.03)});
    list.push_back({"Crouch_Fwd_Loop", 1.2, 0.8, cycle(1.2, 0.35, 0.6, 0.2, 0.8, 0.02, 0.4, 0.25)});
    list.push_back({"Swim_Fwd_Loop", 1.4, 0.9, [](double t) {
                        Pose p = standing();
                        const double ph = 2.0 * kPi * t / 1.4;
                        p.lean = 1.3;
                        p.arm[0] = 1.6 + 1.4 * std::sin(ph);
                        p.arm[1] = 1.6 - 1.4 * std::sin(ph);
                        p.thigh[0] = -0.3 + 0.25 * std::sin(2.0 * ph);
                        p.thigh[1] = -0.3 - 0.25 * std::sin(2.0 * ph);
                        p.drop = 0.2;
                        return p;
                    }});
    list.push_back({"Push_Loop", 1.2, 0.6, [](double t) {
                        Pose p = gait(2.0 * kPi * t / 1.2, 0.35, 0.6, 0.0, 0.0, 0.02, 0.4, 0.1);
                        p.arm[0] = p.arm[1] = 1.3;
                        p.elbow[0] = p.elbow[1] = 0.7;
                        return p;
                    }});
    list.push_back({"Idle_Talking_Loop", 2.0, 0.0, [](double t) {
                        Pose p = standing();
                        const double ph = 2.0 * kPi * t / 2.0;
                        p.arm[0] = 0.5 + 0.3 * std::sin(ph);
                        p.elbow[0] = 1.2 + 0.3 * std::sin(2.0 * ph);
                        p.arm[1] = 0.3 - 0.2 * std::sin(ph);
                        p.elbow[1] = 1.0;
                        p.neck = 0.1 * std::sin(2.0 * ph);
                        return p;
                    }});
    list.push_back({"Crouch_Idle_Loop", 2.0, 0.0, breathing(crouching(), 2.0, 0.03)});
    list.push_back({"Swim_Idle_Loop", 1.6, 0.0, [](double t) {
                        Pose p = standing();
                        const double ph = 2.0 * kPi * t / 1.6;
                        p.raise[0] = p.raise[1] = 1.0 + 0.3 * std::sin(ph);
                        p.thigh[0] = 0.3 * std::sin(ph);
                        p.thigh[1] = -0.3 * std::sin(ph);
                        p.knee[0] = p.knee[1] = 0.6;
                        p.drop = 0.05 * std::sin(ph);
                        return p;
                    }});
    list.push_back({"Sword_Idle", 1.0, 0.0, toward(swordReady(), swordReady(), 1.0)});
    list.push_back({"Spell_Simple_Idle_Loop", 2.0, 0.0, breathing(spellReady(), 2.0, 0.05)});
    list.push_back({"Driving_Loop", 2.0, 0.0, breathing(driving(), 2.0, 0.04)});
    list.push_back({"Sitting_Idle_Loop", 2.0, 0.0, breathing(sitting(), 2.0, 0.03)});
    list.push_back({"Sitting_Talking_Loop", 2.0, 0.0, [](double t) {
                        Pose p = sitting();
                        const double ph = 2.0 * kPi * t / 2.0;
                        p.arm[0] = 0.7 + 0.3 * std::sin(ph);
                        p.elbow[0] = 1.3 + 0.3 * std::sin(2.0 * ph);
                        p.neck = 0.1 * std::sin(ph);
                        return p;
                    }});
    Pose gathered = crouching();
    gathered.drop = 0.2;
    gathered.arm[0] = gathered.arm[1] = -0.6;
    Pose airborne = standing();
    // A negative drop lifts the pelvis to 1.20. Jump_Start ends on this pose and Jump_Loop starts
    // and ends on it, so the two join without a step.
    airborne.drop = -0.25;
    airborne.arm[0] = airborne.arm[1] = 2.6;
    airborne.knee[0] = airborne.knee[1] = 0.6;
    airborne.thigh[0] = airborne.thigh[1] = 0.4;
    list.push_back({"Jump_Start", 0.6, 1.0, toward(standing(), airborne, 0.6)});
    list.push_back({"Jump_Loop", 0.8, 1.5, [airborne](double t) {
                        Pose p = airborne;
                        const double ph = 2.0 * kPi * t / 0.8;
                        p.thigh[0] += 0.1 * std::sin(ph);
                        p.thigh[1] -= 0.1 * std::sin(ph);
                        return p;
                    }});
    list.push_back({"Jump_Land", 0.6, 0.5, toward(gathered, standing(), 0.6)});
    list.push_back({"Roll", 1.0, 1.6, [](double t) {
                        Pose p = crouching();
                        // The lean passes through a full turn. Keys 1/30 s apart differ by about
                        // 0.21 radians, small enough for a player to interpolate the right way
                        // round; the first and last key alone would show no turn.
                        p.lean = 0.35 + 2.0 * kPi * t / 1.0;
                        p.drop = 0.55;
                        return p;
                    }});
    Pose jab = guard();
    jab.arm[0] = 1.55;
    jab.elbow[0] = 0.05;
    list.push_back({"Punch_Jab", 0.5, 0.0, there(guard(), jab, 0.5)});
    Pose cross = guard();
    cross.arm[1] = 1.55;
    cross.elbow[1] = 0.05;
    cross.turn = -0.5;
    list.push_back({"Punch_Cross", 0.6, 0.0, there(guard(), cross, 0.6)});
    // From here to the end of clips this name hides the function swing.
    Pose swing = swordReady();
    swing.arm[1] = 2.6;
    swing.elbow[1] = 0.3;
    Pose strike = swordReady();
    strike.arm[1] = 0.8;
    strike.elbow[1] = 0.0;
    strike.lean = 0.3;
    // Winds up until 0.4 s, strikes until 0.6 s and recovers until 1.0 s. One blend ends on the
    // pose the next starts from, so the arm does not jump; at 0.5 s it is midway, (2.6 + 0.8) / 2
    // = 1.7.
    list.push_back({"Sword_Attack", 1.0, 0.3, [swing, strike](double t) {
                        if (t < 0.4)
                            return mix(swordReady(), swing, t / 0.4);
                        if (t < 0.6)
                            return mix(swing, strike, (t - 0.4) / 0.2);
                        return mix(strike, swordReady(), (t - 0.6) / 0.4);
                    }});
    Pose chest = standing();
    chest.lean = -0.35;
    chest.arm[0] = chest.arm[1] = -0.3;
    chest.raise[0] = chest.raise[1] = 0.5;
    list.push_back({"Hit_Chest", 0.7, -0.4, there(standing(), chest, 0.7)});
    Pose head = standing();
    head.neck = -0.6;
    head.spine = -0.3;
    list.push_back({"Hit_Head", 0.7, -0.2, there(standing(), head, 0.7)});
    Pose shoot = spellReady();
    shoot.arm[0] = shoot.arm[1] = 1.57;
    shoot.elbow[0] = shoot.elbow[1] = 0.0;
    list.push_back({"Spell_Simple_Shoot", 0.8, 0.0, there(spellReady(), shoot, 0.8)});
    list.push_back({"Death01", 1.5, -0.6, toward(standing(), fallen(), 1.5)});
    // Ends on the pose that Sitting_Idle_Loop starts from, and Sitting_Exit starts there too, so
    // the three can follow one another without a jump.
    list.push_back({"Sitting_Enter", 1.2, 0.0, toward(standing(), sitting(), 1.2)});
    list.push_back({"Sitting_Exit", 1.2, 0.0, toward(sitting(), standing(), 1.2)});
    list.push_back({"Spell_Simple_Enter", 0.8, 0.0, toward(standing(), spellReady(), 0.8)});
    list.push_back({"Spell_Simple_Exit", 0.8, 0.0, toward(spellReady(), standing(), 0.8)});
    list.push_back({"Interact", 1.0, 0.0, there(standing(), armsForward(1.4, 0.2), 1.0)});
    Pose reach = crouching();
    reach.drop = 0.15;
    reach.lean = 0.9;
    reach.arm[0] = reach.arm[1] = 1.6;
    reach.elbow[0] = reach.elbow[1] = 0.2;
    list.push_back({"PickUp_Table", 1.4, 0.0, there(standing(), reach, 1.4)});
    list.push_back({"Fixing_Kneeling", 2.0, 0.0, [](double t) {
                        Pose p = kneeling();
                        // A period of 0.5 s fits four times into the 2 s clip, so both ends match.
                        p.elbow[1] = 0.6 + 0.5 * std::sin(2.0 * kPi * t / 0.5);
                        return p;
                    }});
    list.push_back({"Dance_Loop", 1.6, 0.0, [](double t) {
                        Pose p = standing();
                        const double ph = 2.0 * kPi * t / 1.6;
                        p.raise[0] = 1.2 + 0.8 * std::sin(ph);
                        p.raise[1] = 1.2 - 0.8 * std::sin(ph);
                        p.elbow[0] = p.elbow[1] = 0.5;
                        // Cutting off the negative half of the sine lifts the left leg in the
                        // first half of the clip and the right in the second, while the other
                        // stays down.
                        p.thigh[0] = 0.3 * std::max(0.0, std::sin(ph));
                        p.thigh[1] = 0.3 * std::max(0.0, -std::sin(ph));
                        p.knee[0] = 0.6 * std::max(0.0, std::sin(ph));
                        p.knee[1] = 0.6 * std::max(0.0, -std::sin(ph));
                        p.drop = 0.04 * (0.5 - 0.5 * std::cos(2.0 * ph));
                        p.side = 0.1 * std::sin(ph);
                        return p;
                    }});
    return list;
}

void appendFloats(std::vector<unsigned char>& data, const std::vector<float>& values)
{
    const size_t at = data.size();
    data.resize(at + values.size() * sizeof(float));
    std::memcpy(data.data() + at, values.data(), values.size() * sizeof(float));
}

// Adds an accessor (with its buffer view) over float data appended to buffer 0.
int addAccessor(tinygltf::Model& model, const std::vector<float>& values, int type, size_t count,
                bool bounds)
{
    tinygltf::Buffer& buffer = model.buffers[0];
    tinygltf::BufferView view;
    view.buffer = 0;
    // Taken before the append, as this is where the new data will start. Only floats go into the
    // buffer, so offsets stay multiples of 4, as glTF asks of float accessors.
    view.byteOffset = buffer.data.size();
    appendFloats(buffer.data, values);
    view.byteLength = values.size() * sizeof(float);
    model.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = int(model.bufferViews.size() - 1);
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.type = type;
    accessor.count = count;
    if (bounds) {
        // First and last are the minimum and maximum because the key times ascend; values must not
        // be empty. glTF wants these bounds on the time input of a sampler.
        accessor.minValues = {values.front()};
        accessor.maxValues = {values.back()};
    }
    model.accessors.push_back(accessor);
    return int(model.accessors.size() - 1);
}

bool writeLibrary(const std::string& path, bool rootMotion)
{
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "vk_make_motion_library";
    model.buffers.resize(1);
    for (const Bone& bone : kBones) {
        tinygltf::Node node;
        node.name = bone.name;
        // No rotation is given, which glTF reads as identity, so the rest pose is made of these
        // offsets alone.
        node.translation = {bone.x, bone.y, bone.z};
        model.nodes.push_back(node);
    }
    for (int i = 0; i < kBoneCount; ++i) {
        if (kBones[i].parent >= 0)
            model.nodes[size_t(kBones[i].parent)].children.push_back(i);
    }
    tinygltf::Scene scene;
    scene.nodes = {0};
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    constexpr double kKeyStep = 1.0 / 30.0;
    for (const Clip& clip : clips()) {
        std::vector<float> times;
        // Rounds up so that a part step still gets a key, while the 1e-9 keeps rounding noise from
        // adding one. 0.55 s is 16.5 steps, hence 17 steps and 18 keys; the last would fall at
        // 0.567 and is cut back to 0.55.
        const int steps = int(std::ceil(clip.duration / kKeyStep - 1e-9));
        for (int k = 0; k <= steps; ++k)
            times.push_back(float(std::min(clip.duration, k * kKeyStep)));
        std::vector<std::vector<float>> rotationsOf(kBoneCount);
        std::vector<float> pelvis;
        for (float t : times) {
            const Pose p = clip.pose(t);
            const std::vector<Quat> r = rotations(p);
            for (int b = 0; b < kBoneCount; ++b) {
                rotationsOf[size_t(b)].insert(rotationsOf[size_t(b)].end(),
                                              {float(r[size_t(b)].x), float(r[size_t(b)].y),
                                               float(r[size_t(b)].z), float(r[size_t(b)].w)});
            }
            const double travel = rootMotion ? clip.speed * t : 0.0;
            // An animated translation replaces the node's own, so 0.95 repeats the pelvis height
            // of kBones and has to change with it. Travel is put on the pelvis; the root node
            // stays put.
            pelvis.insert(pelvis.end(), {float(rootMotion ? p.side : 0.0), float(0.95 - p.drop),
                                         float(travel + p.forward)});
        }
        tinygltf::Animation animation;
        animation.name = clip.name;
        // One time accessor serves all samplers of the clip, so their values must have one entry
        // per time.
        const int input = addAccessor(model, times, TINYGLTF_TYPE_SCALAR, times.size(), true);
        const auto channel = [&](int node, const char* path, const std::vector<float>& values,
                                 int type) {
            tinygltf::AnimationSampler sampler;
            sampler.input = input;
            sampler.output = addAccessor(model, values, type, times.size(), false);
            sampler.interpolation = "LINEAR";
            animation.samplers.push_back(sampler);
            tinygltf::AnimationChannel c;
            c.sampler = int(animation.samplers.size() - 1);
            c.target_node = node;
            c.target_path = path;
            animation.channels.push_back(c);
        };
        channel(1, "translation", pelvis, TINYGLTF_TYPE_VEC3);
        for (int b = 1; b < kBoneCount; ++b)
            channel(b, "rotation", rotationsOf[size_t(b)], TINYGLTF_TYPE_VEC4);
        model.animations.push_back(animation);
    }

    tinygltf::TinyGLTF writer;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !writer.WriteGltfSceneToStream(&model, out, false, true))
        return false;
    // Closing flushes what is still buffered, so a full disk shows in the stream's state before it
    // is tested.
    out.close();
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <standard.glb> <root-motion.glb>\n", argv[0]);
        return 2;
    }
    // The first path gets the clips in place, the second those with travel. If the first fails,
    // the second is not attempted.
    if (!writeLibrary(argv[1], false) || !writeLibrary(argv[2], true)) {
        std::fprintf(stderr, "%s: could not write the motion library\n", argv[0]);
        return 1;
    }
    return 0;
}
