#pragma once

class Director;

// Unmaps a body part of the selected figure's binding: no segment, no offset, no source. A part
// out of range, or one neither mapped nor driven, changes nothing.
void clearMotionPart(Director& d, int part);
// Unmaps a face target (1 left eye ... 5 nod: segment and source; 6 the mouth: its segment,
// image flag, buttons, open button and open/closed flag). The channels, skew and speeds stay.
void clearMotionFace(Director& d, int target);
