#pragma once

#include <QString>

// Tells the person that a file of theirs could not be read whole, so that a list shown short or
// empty is not taken for their work gone, and where that work still is. `what` names what the
// file holds, already translated ("Your palettes"); `keptAs` is the name the file was set aside
// under, or empty when it stays where it is and nothing will be saved over it. Shown as a warning
// through the installed UserMessages.
void tellUserFileNotRead(const QString& what, const QString& path, const QString& keptAs = {});

// The text of that warning.
QString userFileNotReadText(const QString& what, const QString& path, const QString& keptAs);
