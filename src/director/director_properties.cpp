// The properties panel's refresh from the selection arrives with the property-editing subsystem.
#include "director/director.h"

void Director::updateProperties()
{}

// Stroke caps of the whole scene arrive with the property-editing subsystem.
void Director::changeAllCapTypes0()
{}
void Director::changeAllCapTypes1()
{}
void Director::changeAllCapTypes2()
{}
