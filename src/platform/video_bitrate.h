#pragma once

// The H.264 average bit rate for a video of that size and frame rate, in bits per second: 35
// Mbit/s for 1920 x 1080 at 30 fps, in proportion to the pixels and the rate (a rate of 0 or
// below counts as 12 fps), kept within 12 to 150 Mbit/s. The export size estimate uses it too.
int recommendedVideoBitrateBps(int width, int height, double fps);
