#pragma once

// The steps of a take the motion tick runs, and what a take reads of the world.

#include <QString>

class Director;

// One step of the countdown: it waits while the scene plays, counts a number down each second
// and begins the take after the last one.
void stepMotionCountdown(Director& d);
// One step of a running take: the playhead follows the record clock (the voice, the followed
// scene audio, else the record clock itself) and a frame whose time has come is written.
void stepMotionRecord(Director& d);
// The take time in microseconds as the record step reads it.
long long motionTakeTimeUs(Director& d);
// Where a voice that could not be added to the scene is kept for the user.
QString motionVoiceKeepFolder();
