#pragma once

#include <QIcon>

class MainWindow;

// Icons drawn for commands that come in variants. The corner form adds a small filled triangle
// in the bottom-right corner: the sign of a button that opens its variants when held.

// The outline of a shape kind (0 ellipse, 1 rectangle, 2 diamond, 3 star, 4 heart), as the
// window's Director builds it, stroked on a 20 by 20 transparent icon.
QIcon makeShapeToolIcon(MainWindow* window, int shapeType, bool corner);

// Four coloured dot handles of the dot size mode (0 normal, 1 half, 2 tiny; any other value
// draws normal dots) on a 20 by 20 transparent icon.
QIcon makeDotHandlesIcon(int mode, bool corner);
