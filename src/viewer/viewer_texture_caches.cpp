// The canvas's texture caches: image alpha masks, stamp tips, tile brushes and fill textures,
// each uploaded once from its picture and reused on every frame.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "model/image.h"
#include "textures/brush_textures.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>

namespace {

// The one upload recipe: one level, linear filtering, tightly packed rows.
std::shared_ptr<QOpenGLTexture> uploadCacheTexture(const QPixmap& source, QImage::Format format,
                                                   QOpenGLTexture::WrapMode wrap)
{
    // Without a picture there is no texture at all, rather than an empty one, so a caller can test
    // the result and keep failures out of its map.
    if (source.isNull())
        return nullptr;
    // The conversion brings any pixmap to four bytes per pixel in the order red, green, blue,
    // alpha, which is what the GL_RGBA and GL_UNSIGNED_BYTE upload below reads. The caller's
    // format decides only whether the colours are premultiplied by alpha.
    const QImage image = source.toImage().convertToFormat(format);
    if (image.isNull())
        return nullptr;
    // The texture object and the raw GL calls work on the current context, so the getters have to
    // run while one is current. Otherwise the upload gives up before it creates anything.
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return nullptr;
    auto texture = std::make_shared<QOpenGLTexture>(QOpenGLTexture::Target2D);
    // Format, size and level count have to be set before allocateStorage, which fixes them for the
    // life of the texture.
    texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
    texture->setSize(image.width(), image.height());
    texture->setMipLevels(1);
    texture->setMinificationFilter(QOpenGLTexture::Linear);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    texture->setWrapMode(wrap);
    texture->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
    if (!texture->isCreated())
        return nullptr;
    QOpenGLFunctions* f = context->functions();
    texture->bind(0, QOpenGLTexture::ResetTextureUnit);
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    f->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width(), image.height(), GL_RGBA,
                       GL_UNSIGNED_BYTE, image.constBits());
    // Four is GL's default alignment. The setting belongs to the context, not to the texture, so
    // leaving it at one would carry over into later uploads.
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    texture->release();
    return texture;
}

// A texture that was destroyed can still sit in a map behind a non-null pointer. Testing isCreated
// as well makes such an entry count as a miss, so it is uploaded again.
bool cachedTextureUsable(const std::shared_ptr<QOpenGLTexture>& texture)
{
    return texture && texture->isCreated();
}

} // namespace

bool isKnownTileBrushIndex(int index)
{
    // Indices 1 to 49 pass by range alone. Any other index needs one of the three lookups to know
    // it, so 49 is accepted at once while 50 depends on them.
    return (index >= 1 && index <= 49) || BrushTextures::isBundledTile(index) ||
           BrushTextures::isUserTile(index) || BrushTextures::isProjectEmbeddedTile(index);
}

QPixmap Viewer::textureSourcePixmap(TextureSourceKind kind, int index) const
{
    // The override is asked first, and a null pixmap from it means it has nothing for this index,
    // so the usual source is used. Tile brushes and fill textures share that source; only stamp
    // tips have their own.
    if (textureSourceOverride) {
        const QPixmap given = textureSourceOverride(kind, index);
        if (!given.isNull())
            return given;
    }
    return kind == TextureSourceKind::StampTip ? BrushTextures::stampTipPixmap(index)
                                               : BrushTextures::pixmap(index);
}

std::shared_ptr<QOpenGLTexture> Viewer::getOrUploadImageMaskTexture(int imageIndex)
{
    if (!director || imageIndex < 0 || imageIndex >= int(director->images.size()))
        return nullptr;
    Image& image = director->images[std::size_t(imageIndex)];
    image.sanitizeAlphaEdgeColors();
    // This one choice picks both the key and the pixels, so the two agree. Entries are stored by
    // image index alone, and it is the differing pixmap key that replaces the texture when the
    // choice flips.
    const bool clear = image.ClearImage && image.checkTransparentImage();
    // The key first: a picture standing on its embedded file keeps its key while its pixels are
    // decoded or let go, and an uploaded texture does not need them again.
    const qint64 key = clear ? image.transparentPixmap.cacheKey() : image.pixmap.cacheKey();
    const auto it = imageMaskTextures.find(imageIndex);
    if (it != imageMaskTextures.end() && cachedTextureUsable(it->texture) && it->pixmapKey == key)
        return it->texture;
    // Pixels still being decoded are not waited for: the canvas repaints when they are ready.
    const QPixmap source = clear ? image.transparentPixmap : imagePixelsForPaint(image.pixmap);
    // Leaving here happens before the old texture is destroyed or its entry touched, so the next
    // call simply tries again.
    if (source.isNull())
        return nullptr;
    // Destroying frees the GL storage now, even if someone else still holds the shared pointer.
    if (it != imageMaskTextures.end() && cachedTextureUsable(it->texture))
        it->texture->destroy();
    auto texture = uploadCacheTexture(source, QImage::Format_RGBA8888, QOpenGLTexture::ClampToEdge);
    if (!texture)
        return nullptr;
    imageMaskTextures.insert(imageIndex, ImageMaskTextureEntry{key, texture});
    return texture;
}

std::shared_ptr<QOpenGLTexture> Viewer::getOrUploadStampTipTexture(int brushIndex)
{
    // The source first: asking for it makes the generated tips, which sets their revisions.
    const QPixmap source = textureSourcePixmap(TextureSourceKind::StampTip, brushIndex);
    const quint64 revision = BrushTextures::stampTipRevision(brushIndex);
    const auto it = stampTipTextures.constFind(brushIndex);
    if (it != stampTipTextures.constEnd() && cachedTextureUsable(*it) &&
        stampTipRevisions.value(brushIndex) == revision)
        return *it;
    // The outdated tip goes before the upload, so a failed upload leaves no old tip to be returned
    // later. The iterator found above must not be used after this.
    removeStampTipTexture(stampTipTextures, brushIndex);
    // Tips are uploaded with premultiplied alpha, unlike the other textures here, so whatever
    // blends them has to expect that.
    auto texture = uploadCacheTexture(source, QImage::Format_RGBA8888_Premultiplied,
                                      QOpenGLTexture::ClampToEdge);
    if (texture) {
        stampTipTextures.insert(brushIndex, texture);
        stampTipRevisions.insert(brushIndex, revision);
    }
    return texture;
}

std::shared_ptr<QOpenGLTexture> Viewer::getOrUploadTileBrushTexture(int brushIndex)
{
    if (!isKnownTileBrushIndex(brushIndex))
        return nullptr;
    // The revision is kept beside the texture, and a tile whose picture changed is noticed here by
    // the mismatch and uploaded again under the same index.
    const quint64 revision = BrushTextures::tileRevision(brushIndex);
    const auto it = tileBrushTextures.find(brushIndex);
    if (it != tileBrushTextures.end() && cachedTextureUsable(it->texture)) {
        if (it->tileRevision == revision)
            return it->texture;
        it->texture->destroy();
    }
    // Repeat wrapping lets texture coordinates beyond 0 to 1 continue the pattern.
    auto texture = uploadCacheTexture(textureSourcePixmap(TextureSourceKind::TileBrush, brushIndex),
                                      QImage::Format_RGBA8888, QOpenGLTexture::Repeat);
    if (texture)
        tileBrushTextures.insert(brushIndex, TileTextureEntry{revision, texture});
    else
        tileBrushTextures.remove(brushIndex);
    return texture;
}

quint64 Viewer::fillTextureCacheKey(int textureIndex, int colourMode, const QColor& colour)
{
    // The index takes bits 32 to 59, the mode bits 60 to 63 and the colour the low 32. Index 5 in
    // mode 0 with opaque red (0xFFFF0000) gives 0x00000005FFFF0000.
    const quint64 index = quint64(quint32(textureIndex) & 0x0FFFFFFFu) << 32;
    const quint64 mode = quint64(quint32(colourMode) & 0xFu) << 60;
    // Only mode 0 depends on the colour. In other modes it is left out, so one texture serves all
    // fill colours.
    const quint64 argb = colourMode == 0 ? quint64(quint32(colour.rgba())) : 0u;
    return index | mode | argb;
}

std::shared_ptr<QOpenGLTexture>
Viewer::getOrUploadFillTexture(int textureIndex, const QColor& colour, bool tintWithFillColor)
{
    if (textureIndex <= 0)
        return nullptr;
    if (textureIndex >= 50 && !BrushTextures::isBundledFillTexture(textureIndex) &&
        !BrushTextures::isUserTile(textureIndex) &&
        !BrushTextures::isProjectEmbeddedTile(textureIndex))
        return nullptr;
    const int mode = BrushTextures::effectiveFillTextureColorMode(textureIndex, tintWithFillColor);
    const quint64 key = fillTextureCacheKey(textureIndex, mode, colour);
    const quint64 revision = BrushTextures::tileRevision(textureIndex);
    const auto it = fillTextures.find(key);
    if (it != fillTextures.end() && cachedTextureUsable(it->texture)) {
        if (it->tileRevision == revision)
            return it->texture;
        it->texture->destroy();
    }
    QPixmap source;
    if (mode != 0) {
        source = textureSourcePixmap(TextureSourceKind::FillTexture, textureIndex);
    } else if (textureSourceOverride) {
        // The tint is baked into the pixels, which is why the key carries the colour in this mode.
        // With an override set, its picture has to be fetched first and then tinted, as
        // tintedForStroke is given only an index.
        source = BrushTextures::tintPixmapForStroke(
            textureSourcePixmap(TextureSourceKind::FillTexture, textureIndex), colour);
    } else {
        source = BrushTextures::tintedForStroke(textureIndex, colour);
    }
    auto texture = uploadCacheTexture(source, QImage::Format_RGBA8888, QOpenGLTexture::Repeat);
    if (texture)
        fillTextures.insert(key, TileTextureEntry{revision, texture});
    else
        fillTextures.remove(key);
    return texture;
}
