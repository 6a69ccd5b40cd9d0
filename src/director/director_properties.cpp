// The properties panel's refresh from the selection arrives with the property-editing subsystem.
#include "director/director.h"

void Director::updateProperties()
{}
