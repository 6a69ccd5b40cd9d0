#pragma once

class Figure;

// Where a clip host's overlays fall due, by position in the figure's stored order.
// The greatest position of the host itself or of a segment of its subtree that draws over or
// clips; -1 when the host is absent.
int clipSubtreeEndPosition(const Figure& figure, int hostId);
// The greatest position of a segment clipped to the host through a clip target chain (at most 8
// hosts deep); -1 when none.
int lastTargetClippedPosition(const Figure& figure, int hostId);
