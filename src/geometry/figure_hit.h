#pragma once

// What a point hit in the current keyframe. Empty: nothing hit.
struct FigureHit
{
    int figureId = -1;
    int segmentId = -1; // -1 for a figure's root point, or when nothing was hit
    double distance = 20000.0;
    bool onMiddleHandle = false;
    int perpendicularHandle = 0; // 1 or 2: the circle ratio handle hit
    int polyfillId = -1;
};

// How the hit tests search: the active tool decides which static segments count, and the radii
// are in scene units.
struct FigureHitOptions
{
    int currentTool = 0;
    double tipRadius = 12.0;
    double rootRadius = 10.0;
    double handleRadius = 12.0;
};
