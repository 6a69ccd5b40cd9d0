// Live bone dynamics arrive with the physics subsystem; a tick only counts itself so far.
#include "director/director.h"

void Director::tickLiveDynamics(bool)
{
    insideLiveDynamicsTick = true;
    ++liveDynamics.tickCount;
    insideLiveDynamicsTick = false;
}
