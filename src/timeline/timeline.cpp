#include "timeline/timeline.h"

Timeline::Timeline(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Timeline"));
    setAdvancedMode(false);
}

void Timeline::setAdvancedMode(bool advanced)
{
    m_advancedMode = advanced;
    // The classic strip has one height; the advanced timeline can be dragged taller.
    if (advanced) {
        setMinimumHeight(120);
        setMaximumHeight(900);
    } else {
        setMinimumHeight(120);
        setMaximumHeight(120);
    }
    updateGeometry();
}
