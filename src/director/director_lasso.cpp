#include "director/director.h"

// Placeholder: lasso selection arrives with the selection tools; until then a lasso selects
// nothing.
void Director::freehandSelect(const std::vector<QPointF>&, bool)
{}
