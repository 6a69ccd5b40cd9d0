/*
 * Covers how a mouth setup picks what to show: a frame for a role, for a cue or for live face
 * signals, or a position along a morph. A setup holds either roles by frame, frames by cue, or
 * morph stops, and its kind decides which of them is read. Most lookups go through a chain of
 * similar shapes before giving up with -1. The two helpers build configured setups, because an
 * unconfigured one yields no frame for signals.
 */
#include "face/mouth_setup_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Maps cue keys to frame numbers. The tests pass shapeSet as a plain number too: 0 with the
// Preston Blair keys, 1 with "open" and "closed".
MouthSetup cueSetup(std::map<QString, int> cues, int shapeSet = MouthShapeSet::PrestonBlair)
{
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Cues;
    setup.shapeSet = shapeSet;
    setup.cueFrames = std::move(cues);
    return setup;
}

// The position in the list is the frame number and the value is that frame's role. The kind is
// left at its default, which the lookups must treat as roles.
MouthSetup roleSetup(QList<int> roles)
{
    MouthSetup setup;
    setup.configured = true;
    setup.roles = std::move(roles);
    return setup;
}

using namespace MouthRole;

TEST(MouthSetupRules, FrameForRoleTakesOnlyTheFirstFrameOfEachRole)
{
    struct Case
    {
        const char* what;
        QList<int> roles;
        int role;
        int frameCount;
        int expected;
    };
    // A frame counts only if its index is below frameCount. In the last row Open sits at index 2
    // with 2 frames, so only 0 and 1 are valid and the answer is -1.
    const Case cases[] = {
        {"no frames", {Rest, Smile}, Rest, 0, -1},
        {"role 0 asks nothing", {Unused, Rest}, Unused, 2, -1},
        {"role past Closed", {Rest}, 6, 1, -1},
        // The first Smile sits at 7, beyond 5 frames: Smile is passed over for Open.
        {"first smile out of range falls to open",
         {Unused, Unused, Unused, Open, Unused, Unused, Unused, Smile},
         Smile,
         5,
         3},
        {"rest falls to closed", {Closed, Smile}, Rest, 2, 0},
        {"closed falls to rest before smile", {Smile, Rest}, Closed, 2, 1},
        {"round falls to open", {Smile, Open}, Round, 2, 1},
        {"nothing in range", {Unused, Unused, Open}, Open, 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mouthFrameForRole(roleSetup(c.roles), c.role, c.frameCount), c.expected)
            << c.what;
}

TEST(MouthSetupRules, PrestonCuesMapToRoles)
{
    // Each role sits on its own frame, so the frame number that comes back names the role: 0 Rest,
    // 1 Smile, 2 Open, 3 Round, 4 Closed. Cues without a role of their own, unknown ones included,
    // end at Rest.
    const MouthSetup setup = roleSetup({Rest, Smile, Open, Round, Closed});
    const std::pair<const char*, int> cases[] = {
        {"e", 1},  {" AI ", 2}, {"o", 3},   {"u", 3},     {"wq", 3},   {"MBP", 4},
        {"fv", 0}, {"l", 0},    {"etc", 0}, {"other", 0}, {"rest", 0}, {"zzz", 0},
    };
    for (const auto& [cue, frame] : cases)
        EXPECT_EQ(mouthFrameForPreston(setup, QString::fromLatin1(cue), 5), frame) << cue;
}

TEST(MouthSetupRules, PhonemeLookupFallsBackThroughSimilarShapes)
{
    struct Case
    {
        const char* what;
        std::map<QString, int> cues;
        int shapeSet;
        const char* cue;
        int frameCount;
        int expected;
    };
    // Fallback rows hold a decoy that a wrong order would pick. In "ai falls to o", e has the
    // lower frame 1 but o with frame 2 must win. For the unknown cue, ai at 9 is out of range, and
    // e at 2 then beats o at 1 because the map is walked by key and not by frame.
    const Case cases[] = {
        {"capitals and spaces", {{"ai", 3}, {"e", 1}}, 0, " AI ", 5, 3},
        {"unknown cue: first in-range in key order", {{"ai", 9}, {"e", 2}, {"o", 1}}, 0, "x", 5, 2},
        {"all out of range", {{"ai", 9}, {"e", 5}}, 0, "ai", 5, -1},
        {"negative frame out of range", {{"e", -1}, {"o", 4}}, 0, "e", 5, 4},
        {"no frames", {{"ai", 0}}, 0, "ai", 0, -1},
        {"ai falls to o", {{"o", 2}, {"e", 1}}, 0, "ai", 5, 2},
        {"e falls to ai", {{"ai", 2}, {"rest", 1}}, 0, "e", 5, 2},
        {"mbp falls to rest", {{"rest", 3}, {"e", 1}}, 0, "mbp", 5, 3},
        {"etc reads as other", {{"other", 4}, {"e", 1}}, 0, "ETC", 5, 4},
        {"rest falls to e then mbp", {{"mbp", 3}, {"e", 4}}, 0, "rest", 5, 4},
        {"open/closed: rest is closed", {{"closed", 1}, {"open", 2}}, 1, "rest", 3, 1},
        {"open/closed: e is open", {{"closed", 1}, {"open", 2}}, 1, "e", 3, 2},
        {"open/closed: closed falls to open", {{"open", 2}}, 1, "mbp", 3, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mouthFrameForPhoneme(cueSetup(c.cues, c.shapeSet), QString::fromLatin1(c.cue),
                                       c.frameCount),
                  c.expected)
            << c.what;
}

TEST(MouthSetupRules, ClosedCues)
{
    // Spaces are tried on one side at a time, so trimming only the front or only the back would
    // fail.
    EXPECT_TRUE(mouthCueIsClosed(" MBP"));
    EXPECT_TRUE(mouthCueIsClosed("Closed"));
    EXPECT_TRUE(mouthCueIsClosed("rest "));
    EXPECT_FALSE(mouthCueIsClosed("e"));
    EXPECT_FALSE(mouthCueIsClosed("open"));
}

TEST(MouthSetupRules, CueMapTurnsIntoRolesWithTheEarlierCueWinningASharedFrame)
{
    // ai and e share frame 1 and e's Smile is kept, although ai sorts first in the map. The -1 for
    // mbp gives it no frame at all.
    MouthSetup setup = cueSetup({{"ai", 1}, {"e", 1}, {"o", 3}, {"mbp", -1}, {"rest", 0}});
    // Old roles that must be replaced and not merged with the result.
    setup.roles = {Closed, Closed};
    const MouthSetup roles = mouthRolesForMotion(setup);
    EXPECT_EQ(roles.kind, MouthSetupKind::Roles);
    // The list reaches just to the highest frame used, 3, and frame 2, which no cue names, is
    // filled with Unused.
    EXPECT_EQ(roles.roles, (QList<int>{Rest, Smile, Unused, Round}));

    const MouthSetup oc = mouthRolesForMotion(cueSetup({{"open", 2}, {"closed", 0}}, 1));
    EXPECT_EQ(oc.roles, (QList<int>{Closed, Unused, Open}));

    const MouthSetup untouched = roleSetup({Open});
    // A setup that already holds roles comes back unchanged.
    EXPECT_EQ(mouthRolesForMotion(untouched), untouched);
}

TEST(MouthSetupRules, MorphStopForKey)
{
    MouthSetup setup;
    // "Other" appears twice so that the lookup has to stop at the first, 0.5. The stop with an
    // empty key is there to show that it cannot be asked for.
    setup.morphStops = {{0.0, QString()}, {0.5, "Other"}, {0.8, "mouthSmile"}, {0.9, "Other"}};
    double position = -1.0;
    EXPECT_TRUE(mouthMorphStopForKey(setup, " ETC ", &position));
    EXPECT_DOUBLE_EQ(position, 0.5);
    EXPECT_TRUE(mouthMorphStopForKey(setup, "mouthsmile", &position));
    EXPECT_DOUBLE_EQ(position, 0.8);
    // Reset to a value no stop has, so the check after the failed lookups proves that none of them
    // wrote to it.
    position = -1.0;
    EXPECT_FALSE(mouthMorphStopForKey(setup, "", &position));
    EXPECT_FALSE(mouthMorphStopForKey(setup, "e", &position));
    // The key exists here; the null pointer alone makes the call return false.
    EXPECT_FALSE(mouthMorphStopForKey(setup, "other", nullptr));
    EXPECT_DOUBLE_EQ(position, -1.0);
    // One named stop is enough to count as assigned, even beside an unnamed one.
    EXPECT_TRUE(mouthMorphHasAssignments(setup));
    EXPECT_FALSE(mouthMorphHasAssignments(MouthSetup()));
}

TEST(MouthSetupRules, ExpressionWeightsRampAndClamp)
{
    MouthSignals s;
    s.jawOpen = 0.5f;
    s.mouthSmile = 0.28f;
    s.mouthStretch = 1.0f;
    s.mouthClose = 0.9f;
    // The ramp starts at 0.08 and is full at 0.5, so this jaw gives exactly 1. The smile's ramp is
    // 0.40 long, hence (0.28 - 0.08) / 0.40 = 0.5 on the next line.
    EXPECT_FLOAT_EQ(mouthExpressionWeight(s, "jawOpen"), (0.5f - 0.08f) / 0.42f);
    EXPECT_FLOAT_EQ(mouthExpressionWeight(s, "mouthSmile"), 0.5f);
    EXPECT_FLOAT_EQ(mouthExpressionWeight(s, "mouthStretch"), 1.0f);
    EXPECT_FLOAT_EQ(mouthExpressionWeight(s, "mouthClose"), 0.9f * 0.15f); // jaw open
    EXPECT_FLOAT_EQ(mouthExpressionWeight(s, "MouthSmile"), 0.0f);         // keys keep their case
    // With the jaw nearly shut the same mouthClose of 0.9 counts in full, where the open jaw had
    // cut it to 0.135.
    s.jawOpen = 0.1f;
    EXPECT_FLOAT_EQ(mouthExpressionWeight(s, "mouthClose"), 1.0f);
    EXPECT_EQ(mouthExpressionLabel("mouthLower"), QStringLiteral("Lower lip"));
    // A key without a label of its own is returned as it is.
    EXPECT_EQ(mouthExpressionLabel("other"), QStringLiteral("other"));
}

TEST(MouthSetupRules, MorphWeightWithoutSignalsRestsClosed)
{
    MouthSetup setup;
    QString label;
    // With no stops and no signals the result is the resting value passed in, 0.25.
    EXPECT_DOUBLE_EQ(mouthMorphWeightForSignals(setup, MouthSignals(), 0.25, false, &label), 0.25);
    EXPECT_EQ(label, QStringLiteral("Closed"));
    // With snapping on, the rest position comes back 0.001 higher than the value passed in. Code
    // comparing it with the plain value must allow for that.
    EXPECT_DOUBLE_EQ(mouthMorphWeightForSignals(setup, MouthSignals(), 0.25, true), 0.251);
}

TEST(MouthSetupRules, BoostedSmileBeatsTheJawAndAThresholdScoreNeverWins)
{
    MouthSetup setup;
    setup.morphStops = {{1.0, "jawOpen"}, {2.0, "mouthSmile"}};
    MouthSignals s;
    s.jawOpen = 0.08f + 0.65f * 0.42f;   // activation 0.65, never boosted
    s.mouthSmile = 0.08f + 0.5f * 0.40f; // activation 0.5, boosted to 0.7
    QString label;
    EXPECT_DOUBLE_EQ(mouthMorphWeightForSignals(setup, s, 0.0, true, &label), 2.0);
    EXPECT_EQ(label, QStringLiteral("Smile"));
    // Without snapping the value moves toward the stop by the unboosted activation.
    EXPECT_NEAR(mouthMorphWeightForSignals(setup, s, 0.0, false), 2.0 * 0.5, 1e-5);
    // A smile of 0.4 stays unboosted and loses to the jaw's 0.65.
    s.mouthSmile = 0.08f + 0.4f * 0.40f;
    EXPECT_DOUBLE_EQ(mouthMorphWeightForSignals(setup, s, 0.0, true, &label), 1.0);
    EXPECT_EQ(label, QStringLiteral("Open"));

    // A smile whose single-precision activation is exactly 0.35 (too small for the boost) ties
    // the starting score and does not win; found by walking the floats around 0.22.
    float smile = 0.08f + 0.35f * 0.40f;
    // Steps 200 representable floats down, then up again by at most 400 until the division gives
    // 0.35f exactly. Rounding makes it uncertain which float near 0.22 does so.
    for (int step = 0; step < 200; ++step)
        smile = std::nextafter(smile, 0.0f);
    for (int step = 0; step < 400 && (smile - 0.08f) / 0.40f != 0.35f; ++step)
        smile = std::nextafter(smile, 1.0f);
    // Without an exact tie the next checks would prove nothing, so the test stops here if none was
    // found.
    ASSERT_EQ((smile - 0.08f) / 0.40f, 0.35f);
    MouthSetup smileOnly;
    smileOnly.morphStops = {{0.0, "mouthClose"}, {1.0, "mouthSmile"}};
    MouthSignals t;
    t.mouthSmile = smile;
    EXPECT_DOUBLE_EQ(mouthMorphWeightForSignals(smileOnly, t, 0.0, true, &label), 0.001);
    EXPECT_EQ(label, QStringLiteral("Closed"));
    // Adding 0.001 raises the activation by 0.0025, to about 0.3525, which is just enough to beat
    // the starting score.
    t.mouthSmile = smile + 0.001f;
    EXPECT_DOUBLE_EQ(mouthMorphWeightForSignals(smileOnly, t, 0.0, true), 1.0);
}

TEST(MouthSetupRules, FrameForSignalsRestsAtPointTwo)
{
    // All signals 0: resting offers (rest, ...) with 0.2. A closed-mouth signal of exactly 0.2 on
    // an earlier frame ties it and takes it by the lower index; 0.19 does not.
    MouthSetup setup = cueSetup({{"mbp", 0}, {"e", 1}, {"rest", 2}});
    QString label;
    EXPECT_EQ(mouthFrameForSignals(setup, MouthSignals(), 3, &label), 2);
    EXPECT_EQ(label, QStringLiteral("Rest"));
    MouthSignals s;
    s.mouthClose = 0.2f;
    EXPECT_EQ(mouthFrameForSignals(setup, s, 3, &label), 0);
    EXPECT_EQ(label, QStringLiteral("M B P"));
    s.mouthClose = 0.19f;
    EXPECT_EQ(mouthFrameForSignals(setup, s, 3), 2);
}

TEST(MouthSetupRules, FrameForSignalsClosedHalfScoresHalf)
{
    // Closed 0.5 with jaw 0.1 offers (mbp, rest) 0.5; a lower lip at 0.5 on an earlier frame
    // ties and wins by index, at 0.49 it loses.
    MouthSetup setup = cueSetup({{"fv", 1}, {"mbp", 3}, {"rest", 2}});
    MouthSignals s;
    s.jawOpen = 0.1f;
    s.mouthClose = 0.5f;
    QString label;
    EXPECT_EQ(mouthFrameForSignals(setup, s, 4, &label), 3);
    EXPECT_EQ(label, QStringLiteral("M B P"));
    s.mouthLower = 0.5f;
    EXPECT_EQ(mouthFrameForSignals(setup, s, 4), 1);
    s.mouthLower = 0.49f;
    EXPECT_EQ(mouthFrameForSignals(setup, s, 4), 3);
}

TEST(MouthSetupRules, FrameForSignalsOnRolesAndOpenClosed)
{
    MouthSignals open;
    open.jawOpen = 0.6f;
    QString label;
    // Closed and Rest are both present, so the jaw signal has to choose Open by its score and not
    // for lack of another frame.
    EXPECT_EQ(mouthFrameForSignals(roleSetup({Rest, Open, Closed}), open, 3, &label), 1);
    EXPECT_EQ(label, QStringLiteral("Open"));
    EXPECT_EQ(mouthFrameForSignals(roleSetup({Rest, Open}), MouthSignals(), 2, &label), 0);
    EXPECT_EQ(label, QStringLiteral("Rest"));
    // An open jaw takes from the smile: jaw 0.4 gives 0.4 × 1.15 = 0.46 for Open, and the smile of
    // 0.6 falls to max(1 - (0.4 - 0.18) × 2.5, 0.35) × 0.6 = 0.27, so Open wins over Smile.
    MouthSignals grin;
    grin.jawOpen = 0.4f;
    grin.mouthSmile = 0.6f;
    EXPECT_EQ(mouthFrameForSignals(roleSetup({Smile, Open}), grin, 2, &label), 1);
    EXPECT_EQ(label, QStringLiteral("Open"));
    // With the jaw nearly shut the smile stays whole and wins.
    grin.jawOpen = 0.15f;
    EXPECT_EQ(mouthFrameForSignals(roleSetup({Smile, Open}), grin, 2, &label), 0);
    EXPECT_EQ(label, QStringLiteral("Smile"));
    const MouthSetup oc = cueSetup({{"closed", 0}, {"open", 1}}, 1);
    EXPECT_EQ(mouthFrameForSignals(oc, open, 2), 1);
    // A set without a rest key falls back to its closed frame, and the label follows the frame
    // actually chosen.
    EXPECT_EQ(mouthFrameForSignals(oc, MouthSignals(), 2, &label), 0);
    EXPECT_EQ(label, QStringLiteral("Closed"));

    MouthSetup unconfigured = roleSetup({Open});
    unconfigured.configured = false;
    // The label must be cleared even when no frame is found, or a caller would go on showing the
    // previous one.
    label = "stale";
    EXPECT_EQ(mouthFrameForSignals(unconfigured, open, 1, &label), -1);
    EXPECT_TRUE(label.isEmpty());
    MouthSetup morph = roleSetup({Open});
    // A morph setup has no frames to offer, so its roles are ignored although one of them would
    // match.
    morph.kind = MouthSetupKind::Morph;
    EXPECT_EQ(mouthFrameForSignals(morph, open, 1), -1);
    EXPECT_EQ(mouthFrameForSignals(roleSetup({Open}), open, 0), -1);
}

TEST(MouthSetupRules, Vocabularies)
{
    EXPECT_EQ(mouthRoleNames().size(), 6);
    EXPECT_EQ(mouthRoleNames().at(Closed), QStringLiteral("Closed"));
    EXPECT_EQ(prestonBlairKeys().size(), 10);
    // Keys and names are separate lists joined only by position, so a key added or moved in one
    // needs the same change in the other. A key that is absent gives indexOf -1, which is no valid
    // index for at().
    EXPECT_EQ(prestonBlairNames().at(prestonBlairKeys().indexOf("mbp")), QStringLiteral("M B P"));
    EXPECT_EQ(mouthExpressionKeys().size(), mouthExpressionNames().size());
    EXPECT_EQ(mouthExpressionNames().at(mouthExpressionKeys().indexOf("mouthClose")),
              QStringLiteral("Closed"));
}

} // namespace
