#pragma once

class Figure;
struct Segment;

// The id of the segment a clipped segment is clipped by: its explicit target when that names
// another segment, else the nearest ancestor that clips its children, else its direct parent;
// -1 when there is none.
int segmentClipParentId(const Figure& figure, const Segment& segment);
