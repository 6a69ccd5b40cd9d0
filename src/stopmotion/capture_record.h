#pragma once

#include <QImage>
#include <QString>

// What the stop-motion session hands to the document for one capture: the capture's file name
// (without folder; the capture store finds its files by it), how many frames it is held, the
// frame of the slot prepared for it, and its thumbnail (may be null).
struct CaptureRecord
{
    QString fileName;
    int holdFrames = 1;
    int absFrame = -1;
    QImage image;
};
