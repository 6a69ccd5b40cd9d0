// Filled figures made from the regions a bucket click found.
#include "director/director.h"
#include "director/director_bucket.h"

// Pending: the fitted fill stroke; until it is in, a found region adds nothing.
int addFilledFigureFromContours(Director&, const std::vector<std::vector<QPointF>>&, int,
                                const std::vector<int>*)
{
    return -1;
}

int addFilledFigureFromContour(Director& d, const std::vector<QPointF>& contour)
{
    return addFilledFigureFromContours(d, {contour}, -1, nullptr);
}
