/*
 * Holds the stroke's memberwise copy, move and destroy code, so a new member is covered without an
 * edit here.
 */
#include "model/drawing_stroke.h"

DrawingStroke::DrawingStroke() = default;
DrawingStroke::DrawingStroke(const DrawingStroke& other) = default;
DrawingStroke::DrawingStroke(DrawingStroke&& other) noexcept = default;
DrawingStroke& DrawingStroke::operator=(const DrawingStroke& other) = default;
DrawingStroke& DrawingStroke::operator=(DrawingStroke&& other) noexcept = default;
DrawingStroke::~DrawingStroke() = default;
