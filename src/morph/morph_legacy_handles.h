#pragma once

class Frame;

// Older files hold a span's handle change as a move of the control point itself, which the
// reader keeps as a residual offset (`cp1Offset`, `cp2Offset`); the current written form holds
// handle changes only as a turn and a stretch of the handle around its anchor. Once a drawing
// and its channels are read, this turns every such offset into the turn and stretch that give
// the same handle on the span of the drawing it changes, and clears it, so the drawing is saved
// again without losing the change. An offset whose span the drawing does not hold stays as it is
// (nothing would apply it).
void morphConvertLegacyHandleOffsets(Frame& frame);
