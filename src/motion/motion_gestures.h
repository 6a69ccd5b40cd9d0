#pragma once

#include "motion/pose_sample.h"

#include <QPointF>
#include <QtGlobal>

#include <map>

class Figure;

// The record gesture: one arm raised straight up and the other stretched out level to the side,
// held for `kRecordGestureHoldMs`. Call once per sample; `sinceMs`, `latched` and `progress`
// carry the state (0, false and 0 at the start). True on the one call at which a hold is complete.
constexpr qint64 kRecordGestureHoldMs = 1200;
bool noteRecordGesture(const PoseSample& sample, qint64 nowMs, qint64& sinceMs, bool& latched,
                       float& progress);

// The arms-up test of the home gesture: nose, shoulders, elbows and wrists seen, both arms up.
bool motionBothArmsUp(const PoseSample& sample);

// Where a segment ends when its chain hangs from `origin`, under absolute angles from `angles`
// (segments without an entry turn along with their nearest overridden ancestor) and lengths from
// `lengths` when given. A missing segment or a broken chain gives the origin.
QPointF chainEndPoint(const Figure& figure, int segmentId, const QPointF& origin,
                      const std::map<int, double>& angles, const std::map<int, double>* lengths);

// Bends a two-segment chain so that the lower segment ends at `target` (or as near as it reaches)
// and writes both absolute angles into `angles`. False, with nothing written, when the lower
// segment is not the upper one's child, a segment is missing or has no length, or the target sits
// on the chain's root.
bool solveTwoBoneChain(const Figure& figure, int upperId, int lowerId, const QPointF& origin,
                       const QPointF& target, std::map<int, double>& angles,
                       const std::map<int, double>* lengths);

// Plants one leg of a library pose: the ankle is placed `footOffset` from the hip.
bool plantLibraryFeet(const Figure& figure, const QPointF& origin, int thighId, int shinId,
                      const QPointF& footOffset, std::map<int, double>& angles,
                      const std::map<int, double>* lengths);
