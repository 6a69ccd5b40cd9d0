#pragma once

#include <QString>

class Director;

// Keeps a user sprite set with the open scene before the set leaves the user library: it is
// registered again as a project set (named by its content and saved with the project, as sets
// read from a project are) and every emitter of the scene keys that draws it is pointed at that
// copy, outside the undo history; a state of the history that still names the user set finds
// the copy under that name. Returns the copy's reference; empty, with nothing changed, when
// the reference is no registered user set.
QString keepUserSpriteInScene(Director& director, const QString& userRef);
