#ifndef VK_COLOR_LINKED_COLOR_TARGET_H
#define VK_COLOR_LINKED_COLOR_TARGET_H

// Which colour slot the colour picker binds to, reads the link of or unbinds from a swatch of the
// project palette. The values are the picker's target numbers and never change.
enum class LinkedColorTarget : int {
    StrokeColor = 0,
    FillPaint = 1,
    SegmentStrokeGradient = 2,
    SegmentFillColor = 3,
    PolyfillFill = 4,
    PolyfillOutline = 5,
    Background = 6,
    DrawingStrokeColor = 7,
    DrawingStrokeFill = 8,
    TextFill = 9,
    TextOutline = 10,
    ToolStroke = 11,
    ToolFill = 12,
    FxColor = 13,
};

// The effect colour an effect panel last opened the picker on: the stack (0 figure, 1 layer,
// 2 scene effects), the effect's index in it (-1: none) and its colour slot (an FxColorSlot).
struct FxColorAddress
{
    int scope = 0;
    int fxIndex = -1;
    int slot = 0;

    friend bool operator==(const FxColorAddress&, const FxColorAddress&) = default;
};

#endif // VK_COLOR_LINKED_COLOR_TARGET_H
