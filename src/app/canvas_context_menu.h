#pragma once

#include "director/core/links.h"

#include <QPoint>

#include <vector>

class QWidget;

// The canvas context menu: the registry's actions for the entries, shown at the global point over
// `parent`, until the user chose one or dismissed it. A chosen action runs as from anywhere else.
void runCanvasContextMenu(QWidget* parent, const std::vector<CanvasMenuEntry>& entries,
                          const QPoint& globalPoint);
