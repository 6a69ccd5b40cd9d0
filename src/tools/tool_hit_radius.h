#pragma once

class Director;

// A pick radius given in screen pixels, in scene units at the canvas zoom (zoom 1 without a
// canvas, never below 0.001), and never below 8 units.
double toolHitRadius(const Director* director, double screenPixels);
