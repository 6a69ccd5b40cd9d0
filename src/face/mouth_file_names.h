#pragma once

#include <QList>
#include <QString>

#include <map>

// Recognising mouth shapes in image file names (mouth_MBP.png, Lisa-E.png, idle.png), so that a
// mouth made of image files comes with its shape slots filled in.

// The lower-cased base name with only letters and digits kept.
QString normalizeMouthFileToken(const QString& name);
// The shape key the token names, or an empty string. `keys` are the current shape set's keys.
QString matchMouthShapeKey(const QString& token, const QList<QString>& keys);
// For each key some frame's file name names, the first such frame. Empty names match nothing.
std::map<QString, int> mouthShapeFramesFromFileNames(const QList<QString>& frameFileNames,
                                                     const QList<QString>& keys);
