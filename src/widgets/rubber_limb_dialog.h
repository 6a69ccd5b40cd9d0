#pragma once

class QWidget;

// The "Make Rubber Limb" question over `parent`: the number of pieces, starting at `count`.
// False when it was not accepted.
bool askRubberLimbPieces(QWidget* parent, double& count);
