#pragma once

#include <QString>

// What the frame-range dialog shows and, once accepted, what was typed in it.
struct FrameRangeQuestion
{
    QString title;
    QString note;
    QString fromCaption;
    QString toCaption;
    int minimum = 1;
    int maximum = 1;
    int from = 1;
    int to = 1;
    bool showExtra = false;
    QString extraCaption;
    int extraMinimum = 1;
    int extraMaximum = 1;
    int extra = 1;
    bool showCheck = false;
    QString checkText;
    bool checked = false;
};
