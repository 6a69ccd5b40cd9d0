#include "director/director.h"

// Placeholders: the right-button gestures (point edits, the context menu) arrive with the
// right-button editing; until then a right press, drag and release change nothing.
void Director::handleRightClick(const QPointF&)
{}

void Director::handleRightMove(const QPointF&, bool)
{}

void Director::handleRightRelease(const QPointF&)
{}

void Director::handleContextClick(const QPointF&, const QPointF&)
{}
