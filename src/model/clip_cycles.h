#pragma once

#include "model/group.h"

#include <vector>

// How many clips deep the content of clips is drawn and walked. Real work nests a handful; a
// chain of clips each showing the next (a damaged or hand-made file) stops here instead of
// exhausting the call stack, and the clips further in are not drawn.
inline constexpr int kMaxClipNesting = 64;

// Cuts the clip references that make a clip contain itself, directly or through the clips it
// holds (a damaged or hand-made file): each such segment stops showing a clip. The clips are
// walked in list order and their references in layer, key, figure and segment order; the
// reference that closes a ring is the one cut, so every clip keeps what it can show. Returns how
// many references were cut.
int cutClipCycles(std::vector<Group>& clips);
