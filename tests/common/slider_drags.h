#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QTest>

#include <functional>

namespace vktest {

// Drags a horizontal slider's handle with the mouse, as a person does: a press on the handle,
// moves a few pixels at a time to where the position `to` (in the slider's own units) lies, and
// the release; `held` runs while the button is still down.
inline void dragSliderHandle(QSlider* slider, int to, const std::function<void()>& held = {})
{
    const int length = slider->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, slider);
    const auto xFor = [&](int position) {
        return QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), position,
                                               slider->width() - length) +
               length / 2;
    };
    const int y = slider->height() / 2;
    const int from = xFor(slider->sliderPosition());
    const int target = xFor(to);
    const auto moveTo = [&](int x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), slider->mapToGlobal(QPointF(x, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &move);
    };
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(from, y));
    const int step = target >= from ? 4 : -4;
    for (int x = from; step > 0 ? x < target : x > target; x += step)
        moveTo(x);
    moveTo(target);
    if (held)
        held();
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(target, y));
}

} // namespace vktest
