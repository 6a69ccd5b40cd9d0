#pragma once

// The motion-capture mouth settings the lip-sync window reads and writes, on the selected
// figure's motion binding.

class Director;
struct MotionBinding;

// The selected figure's binding; null with nothing selected or when it has none (never creates
// one).
const MotionBinding* motionBinding(const Director& d);
// The mouth shows only a shut and an open drawing.
void setMotionMouthOpenClosed(Director& d, bool on);
// The controller button that holds the open mouth; 0 clears it.
void setMotionMouthOpenButton(Director& d, int button);
