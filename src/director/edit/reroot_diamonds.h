#pragma once

class Director;
class Figure;

// After the figure of `key` was re-rooted at `segmentId` (from `before` to `after`), the image and
// clip changes on the diamonds that follow the key name the entries that now carry their bones;
// the changed diamonds join the open undo step.
void followRootChangeOnDiamonds(Director& d, int key, const Figure& before, const Figure& after,
                                int segmentId);
