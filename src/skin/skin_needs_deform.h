#pragma once

struct Segment;

// Whether the bones bound to a picture segment bend its picture: some included bone other than
// the host itself, or the host's own bone moved off the picture's reference line by more than
// 0.001 (city-block distance in picture fractions, at either end). A host bound only to itself
// and unmoved is drawn as a plain picture.
bool skinNeedsDeform(const Segment& segment);
