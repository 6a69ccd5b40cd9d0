// The automatic motion binding of a new figure: which of its segments the motion-capture parts
// drive. Pending: the motion-capture bindings; until they land a new figure keeps no binding, so
// no part of it is driven.
#include "director/director.h"
#include "model/figure.h"

void Director::applyAutoMotionBinding(Figure& figure)
{
    (void)figure;
}
