/*
 * Builds both timelines once and keeps them in a stack: page 0 is the classic strip in its scroll
 * area, page 1 the advanced timeline. The stack's current index is the only record of the mode, so
 * setAdvancedMode switches the page before it calls syncCurrentModeHeight, which reads the mode
 * back to choose the height limits. Resizing the viewport or the panel, and showing the panel, all
 * lead to the strip's updateSize.
 */
#include "timeline/timeline.h"

#include "director/core/director.h"
#include "timeline/advanced_timeline.h"
#include "timeline/frame_viewer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

Timeline::Timeline(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Timeline"));
    setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Timeline"));
    setAccessibleDescription(tr("Timeline panel containing the frame strip."));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_stripArea = new QScrollArea(this);
    m_stripArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_stripArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stripArea->setFrameShape(QFrame::NoFrame);
    m_stripArea->horizontalScrollBar()->setObjectName(QStringLiteral("LevelStripScrollBar"));
    m_strip = new FrameViewer(m_stripArea);
    m_stripArea->setWidget(m_strip);
    m_stripArea->setContentsMargins(0, 0, 0, 0);
    // The viewport can change size on its own, and its resize events reach the panel only through
    // this filter.
    m_stripArea->viewport()->installEventFilter(this);

    m_classicHeight = m_strip->height() + m_stripArea->horizontalScrollBar()->sizeHint().height();
    setFixedHeight(m_classicHeight);

    m_advanced = new AdvancedTimeline(this);
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_stripArea);
    m_stack->addWidget(m_advanced);
    m_stack->setCurrentIndex(0);
    m_layout->addWidget(m_stack);

    setFocusProxy(m_strip);
    syncCurrentModeHeight();
}

// The children go with the Qt parent tree; the filter on the viewport must not outlive the panel.
Timeline::~Timeline()
{
    if (m_stripArea)
        m_stripArea->viewport()->removeEventFilter(this);
}

FrameViewerLink* Timeline::frameViewer()
{
    return m_strip;
}

AdvancedTimelineLink* Timeline::advancedTimeline()
{
    return m_advanced;
}

void Timeline::setAdvancedMode(bool advanced)
{
    if (!m_stack)
        return;
    m_stack->setCurrentIndex(advanced ? 1 : 0);
    // Without a proxy the panel takes the focus itself in advanced mode.
    setFocusProxy(advanced ? nullptr : m_strip);
    syncCurrentModeHeight();
}

bool Timeline::isAdvancedMode() const
{
    return m_stack && m_stack->currentIndex() == 1;
}

void Timeline::syncCurrentModeHeight()
{
    // The constructor creates the stack last, so once both pointers are set the strip and its
    // scroll area exist too.
    if (!isHeightConstraintsReady())
        return;
    if (!isAdvancedMode()) {
        m_classicHeight =
            m_strip->height() + m_stripArea->horizontalScrollBar()->sizeHint().height();
        // Equal limits pin the panel to the strip plus its scroll bar; in advanced mode the height
        // may vary from minimumSizeHint to sizeHint.
        setMinimumHeight(m_classicHeight);
        setMaximumHeight(m_classicHeight);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return;
    }
    const int maxHeight = m_advanced->sizeHint().height();
    setMinimumHeight(m_advanced->minimumSizeHint().height());
    setMaximumHeight(maxHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (height() > maxHeight)
        resize(width(), maxHeight);
    // Without a main window only the panel's own limits change.
    if (MainWindowLink* window = Director::instance().mainWindow)
        window->fitTimelineSplitterToContent();
}

bool Timeline::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is only observed: the event still goes on to the base class.
    if (m_stripArea && watched == m_stripArea->viewport() && event->type() == QEvent::Resize)
        m_strip->updateSize();
    return QWidget::eventFilter(watched, event);
}

void Timeline::resizeEvent(QResizeEvent*)
{
    if (m_strip)
        m_strip->updateSize();
}

void Timeline::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_strip)
        m_strip->updateSize();
    syncCurrentModeHeight();
}
