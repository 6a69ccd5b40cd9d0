// The properties panel's refresh from the selection arrives with the property-editing subsystem.
#include "director/director.h"

void Director::updateProperties()
{}

// Placeholders: opacity, colour, segment flags and scaling arrive with property editing.

void Director::raiseAlpha(bool)
{}

void Director::lowerAlpha(bool)
{}

void Director::raiseFillAlpha(bool)
{}

void Director::lowerFillAlpha(bool)
{}

void Director::pickColor(bool)
{}

void Director::pickGradientColor(bool)
{}

void Director::toggleStatic(bool)
{}

void Director::toggleAnchor(bool)
{}

void Director::toggleFillCommand(bool)
{}

void Director::scaleUp(bool)
{}

void Director::scaleDown(bool)
{}

void Director::resetScale(bool)
{}

// Stroke caps of the whole scene arrive with the property-editing subsystem.
void Director::changeAllCapTypes0(bool)
{}
void Director::changeAllCapTypes1(bool)
{}
void Director::changeAllCapTypes2(bool)
{}
