#include "director/director.h"

// Placeholder: the tool eyedropper's colour arrives with the eyedropper.
void Director::applyToolEyedropperColor(const QColor&)
{}
