#pragma once

#include "model/mouth_setup.h"

#include <QString>
#include <QStringList>

// The live face signals a mouth setup reads, each roughly 0..1, filled from the face tracker's
// blendshape scores by motion capture.
struct MouthSignals
{
    float jawOpen = 0.0f;
    float mouthSmile = 0.0f;
    float mouthSmileLeft = 0.0f;
    float mouthSmileRight = 0.0f;
    float mouthFrown = 0.0f;
    float mouthStretch = 0.0f;
    float mouthFunnel = 0.0f;
    float mouthPucker = 0.0f;
    float mouthClose = 0.0f;
    float mouthLower = 0.0f;
    float tongueOut = 0.0f;
    float mouthPress = 0.0f;
    float mouthRollLower = 0.0f;
};

// The shape vocabularies. Each list is in its fixed order; the index of mouthRoleNames() is the
// MouthRole value.
QStringList mouthRoleNames();
QStringList prestonBlairKeys();
QStringList prestonBlairNames();
QStringList mouthExpressionKeys();
QStringList mouthExpressionNames();

// The frame showing `role`, falling back through related roles; -1 when none lies below
// frameCount. Only the first frame carrying a role is ever considered.
int mouthFrameForRole(const MouthSetup& setup, int role, int frameCount);
// A Preston Blair cue through the frames' roles.
int mouthFrameForPreston(const MouthSetup& setup, const QString& cue, int frameCount);
// A cue through the cue map, falling back through similar shapes, then to the first mapped frame
// in range (in key order); -1 when nothing maps into range.
int mouthFrameForPhoneme(const MouthSetup& setup, const QString& cue, int frameCount);
// "mbp", "closed" or "rest", ignoring case and surrounding space.
bool mouthCueIsClosed(const QString& cue);
// A copy whose cue map (for a Cues setup) is turned into roles, for consumers that read roles.
// Kept as the setup's interface: the program's own readers take a cue map as it stands.
MouthSetup mouthRolesForMotion(const MouthSetup& setup);

bool mouthMorphHasAssignments(const MouthSetup& setup);
// The position of the first stop carrying `key` (ignoring case; "etc" reads as "other").
bool mouthMorphStopForKey(const MouthSetup& setup, const QString& key, double* position);
// The activation of one face-signal key, 0..1 (the closed mouth of an open jaw excepted).
float mouthExpressionWeight(const MouthSignals& face, const QString& key);
// The display name of a face-signal key; any other key unchanged.
QString mouthExpressionLabel(const QString& key);
// The morph channel value the live face asks for. `label` receives the winning key's name.
double mouthMorphWeightForSignals(const MouthSetup& setup, const MouthSignals& face,
                                  double restPosition, bool snapToStops, QString* label = nullptr);
// The frame the live face asks for; -1 for none. `label` receives the winning shape's name.
int mouthFrameForSignals(const MouthSetup& setup, const MouthSignals& face, int frameCount,
                         QString* label = nullptr);
