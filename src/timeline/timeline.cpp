#include "timeline/timeline.h"

#include "timeline/advanced_timeline.h"

#include <QHBoxLayout>

Timeline::Timeline(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Timeline"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_advanced = new AdvancedTimeline(this);
    layout->addWidget(m_advanced);
    setAdvancedMode(false);
}

AdvancedTimelineLink* Timeline::advancedTimeline()
{
    return m_advanced;
}

void Timeline::setAdvancedMode(bool advanced)
{
    m_advancedMode = advanced;
    m_advanced->setVisible(advanced);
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
