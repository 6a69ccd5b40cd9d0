#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Stop-motion stills (captures and the pictures of a rebuilt folder) are read as Import reads a
// picture: turned upright by their orientation tag, within the same decoded-size limit, a cut-off
// or damaged file refused with its reason. So a still shows as the same file imported would.

// The still decoded upright; a null image and the reason when it cannot be. A still whose header
// tells a size past the limit is refused by that size, without decoding it.
QImage readStill(const QString& path, QString* error = nullptr);
// The size the still shows at (a photo turned by its tag has its sides swapped), from its header
// where the header tells (a size past the limit is refused by it); an empty size and the reason
// when the still cannot be shown. `decoded` tells whether the whole still had to be decoded for
// it, its header telling no size: its size then also says that it decodes.
QSize stillShownSize(const QString& path, QString* error = nullptr, bool* decoded = nullptr);
