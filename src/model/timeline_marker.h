#ifndef VK_MODEL_TIMELINE_MARKER_H
#define VK_MODEL_TIMELINE_MARKER_H

#include <QColor>

// A coloured flag on one absolute frame of the timeline; a new marker is green.
struct TimelineMarker
{
    QColor color{Qt::green};

    bool operator==(const TimelineMarker& other) const { return color == other.color; }
    bool operator!=(const TimelineMarker& other) const { return !(*this == other); }
};

#endif // VK_MODEL_TIMELINE_MARKER_H
