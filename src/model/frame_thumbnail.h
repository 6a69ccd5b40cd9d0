#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>

// The text form of a frame thumbnail in the project file: a PNG as Base64. Neither direction
// scales or crops, and a missing thumbnail stays missing (null pixmap <-> empty text).
QByteArray frameThumbnailToBase64(const QPixmap& pixmap);
// The picture of the text; empty or undecodable text gives a null image. Safe off the GUI thread.
QImage frameThumbnailImageFromBase64(const QByteArray& text);
// Sets the pixmap from the text; empty or undecodable text gives a null pixmap.
void setFrameThumbnailFromBase64(QPixmap& pixmap, const QByteArray& text);
