#pragma once

#include <QList>
#include <QSize>

#include <vector>

// One format a camera offers, as plain values: what choosing a format needs to know of it.
struct WebcamFormatCandidate
{
    int width = 0;
    int height = 0;
    double maxFps = 0.0; // the fastest rate the format reports; 0 when it reports none
    bool isMjpeg = false;
};

// One frame-rate range of a format.
struct WebcamRateRange
{
    double minFps = 0.0;
    double maxFps = 0.0;
};

// The sizes worth offering, smallest first (by pixel count, then by width). A size that reports
// a rate but never reaches 15 fps is left out; a size with no rate at all is kept.
QList<QSize> usableWebcamResolutions(const std::vector<WebcamFormatCandidate>& candidates);

// The position of the format to capture `width` × `height` with (1280 × 720 when a side is
// below 1), or -1 when none fits. A format reaching 30 fps outweighs the size, then the
// compression preference, then the rate.
int chooseWebcamFormat(const std::vector<WebcamFormatCandidate>& candidates, int width, int height,
                       bool preferMjpg);

// The rate range to run a format at: the narrowest one that holds 30 fps, else the fastest;
// -1 when there are none.
int chooseWebcamRateRange(const std::vector<WebcamRateRange>& ranges);

// One format as the camera describes it: its size, its pixel layout (an id the camera system
// gives; formats of one size and layout differ only in their rate range), whether it is MJPEG, and
// its one rate range.
struct WebcamFormatDescription
{
    int width = 0;
    int height = 0;
    int pixelFormat = 0;
    bool isMjpeg = false;
    double minFps = 0.0;
    double maxFps = 0.0;
};

// What to set on a camera to capture a size: the position of the format in the camera's list
// (-1 when none fits) and its size. The camera runs the format at the format's own rate range,
// which is why the plan picks among formats by their ranges.
struct WebcamFormatPlan
{
    int format = -1;
    int width = 0;
    int height = 0;
};

// The format for `width` × `height` (`chooseWebcamFormat` among the formats of a usable size),
// then, among the formats of that size and layout, the one whose rate range runs best at 30 fps
// (`chooseWebcamRateRange`).
WebcamFormatPlan planWebcamFormat(const std::vector<WebcamFormatDescription>& formats, int width,
                                  int height, bool preferMjpg);
