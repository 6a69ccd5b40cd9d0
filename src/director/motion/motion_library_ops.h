#pragma once

// The Director's side of the pose and action library: the viewing settings clips are sampled
// with, the live preview on the selected figure, writing a pose or an action onto the timeline
// as one undo step, and placing a captured clip as a new coloured stick figure.

#include <QString>

class Director;
class Figure;
struct MotionLibraryClip;

// ---- viewing settings (not saved with the project) -------------------------------------------
int libraryView(const Director& d);
double libraryYaw(const Director& d);
double libraryPitch(const Director& d);
bool libraryForeshorten(const Director& d);
bool libraryMovesFigure(const Director& d);
int librarySpeedPercent(const Director& d);
bool libraryPreviewing(const Director& d);
// Each setter clamps, does nothing for the current value and otherwise restarts a running
// preview, so that it follows the change at once. A view brings its yaw and a yaw the nearest
// view.
void setLibraryView(Director& d, int view);
void setLibraryYaw(Director& d, double yaw);
void setLibraryPitch(Director& d, double pitch);
void setLibraryForeshorten(Director& d, bool on);
void setLibraryMovesFigure(Director& d, bool on);
void setLibrarySpeedPercent(Director& d, int percent);
// The limb flags of the selected figure's binding (head, torso, arms, legs); true for a limb
// outside 0..5, with nothing selected or without a binding.
bool libraryLimbIncluded(const Director& d, int limb);
void setLibraryLimbIncluded(Director& d, int limb, bool on);

// ---- the live preview ------------------------------------------------------------------------
void setLibraryPreview(Director& d, bool on, bool pose, int index);
void restartLibraryPreview(Director& d);
void ensureLibraryTimer(Director& d);
void onLibraryTick(Director& d);
void refreshLibraryDrive(Director& d);
// The selected figure has a binding with at least one body part bound to a segment.
bool libraryFigureMapped(const Director& d);
void rememberLibraryBoneLengths(Director& d, const Figure& figure);

// ---- writing onto the timeline ---------------------------------------------------------------
// A pose at the playhead, or an action from the playhead (a looping one over the range when
// both ends are 0 or more, at most 2000 frames); one undo step. True when every planned frame
// was written.
bool applyLibraryItem(Director& d, bool pose, int index, int rangeStart, int rangeEnd);
// Places the clip from the playhead as a new stick figure in the colours of its parts; on
// failure the reason goes to `error` (when given).
bool sendClipToTimeline(Director& d, const MotionLibraryClip& clip, bool facesLeft, QString* error);
