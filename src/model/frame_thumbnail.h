#pragma once

#include <QByteArray>
#include <QPixmap>

// The text form of a frame thumbnail in the project file: a PNG as Base64. Neither direction
// scales or crops, and a missing thumbnail stays missing (null pixmap <-> empty text).
QByteArray frameThumbnailToBase64(const QPixmap& pixmap);
// Sets the pixmap from the text; empty or undecodable text gives a null pixmap.
void setFrameThumbnailFromBase64(QPixmap& pixmap, const QByteArray& text);
