#pragma once

// Setting a morph stop bar the way a person does: a press on the track where the value lies and
// the release there, Alt held so that no snapping moves it. The ends of the range land exactly.
#include "widgets/morph_stop_bar.h"

#include <QTest>

#include <cmath>

namespace vktest {

inline QPoint morphStopBarPointFor(const MorphStopBar& bar, double value)
{
    return QPoint(static_cast<int>(std::lround(bar.xForPosition(value))),
                  bar.trackRect().center().y());
}

inline void clickMorphStopBarAt(MorphStopBar* bar, double value)
{
    const QPoint at = morphStopBarPointFor(*bar, value);
    QTest::mousePress(bar, Qt::LeftButton, Qt::AltModifier, at);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::AltModifier, at);
}

} // namespace vktest
