#ifndef VK_DIRECTOR_OPTIONS_DRAWING_TOOL_STATE_H
#define VK_DIRECTOR_OPTIONS_DRAWING_TOOL_STATE_H

// The options of the eraser, sculpt, width, draw, bucket and shape tools and of the IK and
// character tools, as the tool options bar sets them and the settings restore them. The
// Director carries it as a base, so its members keep their names as Director members.

struct DrawingToolState
{
    double eraserThickness = 24.0;
    double sculptThickness = 40.0;
    double sculptStrength = 8.0;
    int sculptMode = 0;
    double widthThickness = 40.0;
    double widthStrength = 8.0;
    int eraserMode = 5;
    int eraserStabilization = 20;
    bool eraserPressure = true;
    int drawStabilizationType = 0; // 0 "Smoothing", 1 "String"
    bool drawSnap = false;
    int drawSnapRadius = 16;
    int ikChainLength = 2;
    int characterPlaceholderReach = 100;
    bool bucketHoles = false;
    bool bucketHairlines = false;
    double bucketGapSize = 0.0;
    // Set only while the bucket's layer mask is drawn, for renderers that draw it differently.
    bool bucketMaskPass = false;
    int shapeKind = 0; // 0 ellipse, 1 rectangle, 2 diamond, 3 star, 4 heart
    double shapePointRounding = 100.0;
    int shapeStarPoints = 5;
    double shapeStarIndent = 62.0;
    bool shapeRelativeThickness = false;
    // New line and circle segments take the style of the segment they grow from.
    bool segmentInherit = true;
};

#endif // VK_DIRECTOR_OPTIONS_DRAWING_TOOL_STATE_H
