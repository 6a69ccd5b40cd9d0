#pragma once

#include <QString>

// Tells the person that a file of theirs could not be read whole, so that a list shown short or
// empty is not taken for their work gone, and where that work still is. `what` names what the
// file holds, already translated ("Your palettes"); `keptAs` is the name the file was set aside
// under, or empty when it stays where it is and nothing will be saved over it. Shown as a warning
// through the installed UserMessages.
void tellUserFileNotRead(const QString& what, const QString& path, const QString& keptAs = {});

// Tells the person that some entries of a list of theirs could not be read from `folder` (their
// pictures, say) and stay listed for a later start. `what` names them, already translated.
void tellUserEntriesNotRead(const QString& what, const QString& folder);

// The text of the warning of tellUserFileNotRead.
QString userFileNotReadText(const QString& what, const QString& path, const QString& keptAs);
