#pragma once

// Helpers of the clip operations that need no Director state.

class Figure;

// A figure worth keeping: it has a segment or some text.
bool figureHasContent(const Figure& figure);
