// Pictures bent along rubber chains, drawn as textured meshes; the picture texture cache and the
// vertex buffer all image meshes share.
#include "director/core/director.h"
#include "geometry/rubber_centerline.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"
#include "viewer/viewer.h"
#include "viewer/image_mesh_draw.h"

#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QPainter>
#include <QPixmap>

#include <QVector2D>

#include <algorithm>
#include <limits>

namespace {

// The starting size only: at 16 bytes a vertex, 1048576 bytes hold 65536 vertices.
// drawRubberImageMeshGl allocates the buffer again when a mesh needs more.
constexpr int kImageMeshBufferBytes = 1048576;

// Keeps the order list free of duplicates with the latest use at the end. Removing the key before
// appending it is what stops a repeated hit from listing it twice.
void moveRubberTextureKeyToEnd(QStringList& order, quint64 key)
{
    // The key is written as a signed number, so one with the top bit set becomes negative text.
    // Code that turns an entry back into a key has to parse it as signed too.
    const QString text = QString::number(static_cast<qint64>(key));
    order.removeAll(text);
    order.append(text);
}

} // namespace

// Tells the two mesh builders whether to use the reduced grid. A press at (10, 10) with the
// pointer still at (10, 10) gives false; the first move away from it gives true.
bool Viewer::canvasInteractionActive() const
{
    // Tested before the director, so a stroke in progress counts even when there is no director.
    if (!liveStrokeId.isEmpty())
        return true;
    if (!director)
        return false;
    // Tools that drag by themselves (shapes, clip handles, guide handles) never raise the drag
    // flag: a press counts once the pointer has left the point it went down on, so that a plain
    // click keeps the fine grid.
    return director->dragging || director->rightDragging ||
           (director->mousePressed && scenePoint != pressScenePoint);
}

// Hands out a borrowed pointer: the cache entry owns the texture, so callers use it at once and do
// not keep or delete it. On a miss the texture is made and filled in the current GL context, so
// one must be current.
QOpenGLTexture* Viewer::rubberImageTextureForPixmap(const QPixmap& picture)
{
    if (picture.isNull())
        return nullptr;
    const quint64 key = static_cast<quint64>(picture.cacheKey());
    const auto found = rubberImageTextures.constFind(key);
    // Key, size and a live GL texture must agree for a hit. Otherwise the code goes on to build a
    // new texture, and the insert below replaces the stale entry.
    if (found != rubberImageTextures.constEnd() && found->texture && found->texture->isCreated() &&
        found->cacheKey == picture.cacheKey() && found->width == picture.width() &&
        found->height == picture.height()) {
        moveRubberTextureKeyToEnd(rubberImageTextureOrder, key);
        return found->texture.get();
    }
    // Premultiplied colour is what the GL_ONE blending in drawRubberImageMeshGl expects, and the
    // RGBA byte order matches the upload below.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return nullptr;
    auto texture = std::make_shared<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
    texture->setSize(image.width(), image.height());
    texture->setMipLevels(1);
    texture->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    // Linear filtering at the border would otherwise mix in texels from the opposite edge of the
    // picture.
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    texture->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
    if (!texture->isStorageAllocated())
        return nullptr;
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    texture->bind(0);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    texture->setData(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, image.constBits());
    // Unpack alignment is state of the whole context, so it goes back to GL's default of 4 for
    // later uploads.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    texture->release();
    RubberImageTextureEntry entry;
    entry.texture = texture;
    entry.cacheKey = picture.cacheKey();
    entry.width = picture.width();
    entry.height = picture.height();
    rubberImageTextures.insert(key, entry);
    // The key joins the order list before the trim, so the trim sees the new texture as the most
    // recently used.
    moveRubberTextureKeyToEnd(rubberImageTextureOrder, key);
    trimRubberImageTextureCache();
    // Looked up again because the trim may have dropped the new entry too. The local shared
    // pointer ends with this method, so returning its raw pointer without this check could leave
    // the caller with a deleted texture.
    const auto kept = rubberImageTextures.constFind(key);
    return kept == rubberImageTextures.constEnd() ? nullptr : kept->texture.get();
}

// Makes the shared buffer and its vertex array on first need. It reports nothing, so both drawing
// methods check the objects themselves afterwards.
void Viewer::ensureImageRubberMeshGlObjects()
{
    // An existing buffer ends the work here, even if the vertex array failed. The program must be
    // linked first, because its attribute locations are recorded in the vertex array.
    if (imageMeshBuffer || !alphaBlendProgram || !alphaBlendProgram->isLinked())
        return;
    imageMeshBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    if (!imageMeshBuffer->create()) {
        delete imageMeshBuffer;
        imageMeshBuffer = nullptr;
        return;
    }
    imageMeshBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
    imageMeshBuffer->bind();
    imageMeshBuffer->allocate(kImageMeshBufferBytes);
    imageMeshBuffer->release();
    // A failed vertex array is remembered, so a buffer made anew does not lead to another attempt.
    if (imageMeshVaoFailed)
        return;
    imageMeshVao = new QOpenGLVertexArrayObject();
    if (!imageMeshVao->create()) {
        delete imageMeshVao;
        imageMeshVao = nullptr;
        imageMeshVaoFailed = true;
        return;
    }
    // The buffer has to be bound while the attributes are set: the vertex array records it with
    // each attribute, and the draws then rely on that record.
    imageMeshVao->bind();
    imageMeshBuffer->bind();
    alphaBlendProgram->bind();
    const int position = alphaBlendProgram->attributeLocation("aPosition");
    const int texCoord = alphaBlendProgram->attributeLocation("aTexCoord");
    // A location is -1 when the program lacks the attribute. Each vertex takes 16 bytes: two
    // floats of position at offset 0, then two floats of texture coordinates at offset 8.
    if (position >= 0 && texCoord >= 0) {
        alphaBlendProgram->enableAttributeArray(position);
        alphaBlendProgram->setAttributeBuffer(position, GL_FLOAT, 0, 2, 16);
        alphaBlendProgram->enableAttributeArray(texCoord);
        alphaBlendProgram->setAttributeBuffer(texCoord, GL_FLOAT, 8, 2, 16);
    }
    alphaBlendProgram->release();
    imageMeshVao->release();
    imageMeshBuffer->release();
}

// Returns true once the mesh is drawn. Each false return comes before the draw calls and leaves
// native painting closed, so the caller can still use the painter.
bool Viewer::drawRubberImageMeshGl(QPainter& painter, const Figure& figure, const Segment& segment,
                                   const QPixmap& picture, const QPointF& imageStart,
                                   const QPointF& imageEnd, const QPointF& imageAxis,
                                   const QPointF& root, const QPointF& tip, double rotation,
                                   double scale, double axisAngle, double axisLength,
                                   const QColor& tint)
{
    if (!tint.isValid())
        return false;
    if (context() && QOpenGLContext::currentContext() != context())
        makeCurrent();
    ensureImageRubberMeshGlObjects();
    if (!imageMeshBuffer || !imageMeshBuffer->isCreated() || !imageMeshVao ||
        !imageMeshVao->isCreated() || !alphaBlendProgram || !alphaBlendProgram->isLinked() ||
        !QOpenGLContext::currentContext())
        return false;

    // The centre line: the chain's cached one when there is one, else the segment's own path.
    Utilities& utilities = Utilities::instance();
    // The entry is held as a shared result because its points, params and signature are read again
    // further down.
    const RubberCenterlineEntryPtr entry =
        utilities.findRubberCenterlineCacheEntry(figure, segment);
    RubberCenterlineSamples line;
    const bool fromChain = entry && entry->centerline.points.size() >= 2 && entry->length > 1e-6;
    // A cached line with fewer than two points or almost no length cannot carry a mesh, so the
    // segment's own path is sampled instead.
    if (fromChain) {
        line = RubberImageMeshing::resampleRubberCenterline(entry->centerline, entry->length);
    } else {
        const QPainterPath path = utilities.getRubberCenterlinePath(figure, segment);
        line = RubberImageMeshing::sampleRubberCenterlinePath(path);
        if (line.points.size() < 2)
            return false;
    }
    // The dot product is the squared length, so an axis of 0.001 or shorter is refused.
    if (QPointF::dotProduct(imageAxis, imageAxis) <= 1e-6)
        return false;

    RubberImageMeshInput input;
    input.picture = QSizeF(picture.width(), picture.height());
    input.imageStart = imageStart;
    input.imageEnd = imageEnd;
    input.root = root;
    input.tip = tip;
    input.rotation = rotation;
    input.scale = scale;
    input.axisAngle = axisAngle;
    input.axisLength = axisLength;
    input.segmentId = segment.id;
    input.thickness = segment.thickness;
    input.taperStart = segment.taperStart;
    input.taperMiddle = segment.taperMiddle;
    input.taperEnd = segment.taperEnd;
    input.flippedH = segment.flippedH;
    input.flippedV = segment.flippedV;
    input.reduced = !paintPlaying && canvasInteractionActive();

    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    // A stamp brush's open native painting is closed first: ours ends the painter's native mode,
    // and the stamp renderer would go on believing it open.
    endStampNativePainting(painter);
    painter.beginNativePainting();
    // The cached vertices are already in device coordinates, so a mesh is reusable only under the
    // view it was built for.
    const quint64 view = rubberImageViewSignature(painter);
    int viewport[4] = {0, 0, 1, 1};
    gl->glGetIntegerv(GL_VIEWPORT, viewport);
    const double vw = std::max(1, viewport[2]);
    const double vh = std::max(1, viewport[3]);
    const QTransform device = painter.deviceTransform();
    // Maps painter coordinates to GL's -1 to 1 range with y turned upwards. In an 800 by 600
    // viewport at the origin, device point (200, 150) becomes (-0.5, 0.5).
    auto toDevice = [&](const QPointF& p) {
        const QPointF d = device.map(p);
        return QPointF(2.0 * (d.x() - viewport[0]) / vw - 1.0,
                       1.0 - 2.0 * (d.y() - viewport[1]) / vh);
    };

    // The figure id fills the upper half and the segment id the lower: figure 2, segment 3 gives
    // 0x0000000200000003. Going through quint32 keeps a negative segment id from spreading its
    // sign into the upper half.
    const quint64 key = (static_cast<quint64>(static_cast<quint32>(figure.id)) << 32) |
                        static_cast<quint32>(segment.id);
    const quint64 centerlineSignature = fromChain ? entry->signature : 0;
    // There is one cached mesh, matching the one shared buffer, so drawing two bent pictures in
    // turn rebuilds the mesh each time.
    RubberImageMeshCache& cache = rubberImageMeshCache;
    // The mesh signature needs the resolution, which the build works out first; when everything
    // else matches the cache, the build stops there if the signature does too.
    const bool cacheHolds = cache.key == key && cache.centerlineSignature == centerlineSignature &&
                            cache.viewSignature == view && cache.byteCount > 0 &&
                            !cache.vertexStream.empty();
    RubberImageMesh mesh;
    if (!RubberImageMeshing::buildRubberImageMesh(input, line, toDevice, mesh,
                                                  cacheHolds ? cache.meshSignature : 0)) {
        painter.endNativePainting();
        return false;
    }
    // When this holds, the buffer still has the right vertices, and the build and upload are
    // skipped.
    const bool current = cacheHolds && cache.meshSignature == mesh.signature;
    if (!current) {
        ++rubberImageMeshBuilds;
        // Slabs need the chain's points and params, so for a line sampled from the segment's own
        // path the list stays empty.
        std::vector<RubberClipSlab> slabs;
        if (fromChain)
            utilities.buildRubberClipSlabs(figure, segment, entry->centerline.points,
                                           entry->centerline.params, slabs);
        std::vector<float> stream;
        std::vector<RubberImageDrawRange> ranges;
        RubberImageMeshing::appendRubberImageTriangles(mesh.triangles, slabs, line.length, stream,
                                                       ranges);
        // One float takes 4 bytes, so fewer than 4 means that no triangle came out. Leaving here,
        // before the cache is touched, keeps the previous mesh and buffer in step.
        const int bytes = static_cast<int>(stream.size() * sizeof(float));
        if (bytes < 4) {
            painter.endNativePainting();
            return false;
        }
        cache.key = key;
        cache.centerlineSignature = centerlineSignature;
        cache.meshSignature = mesh.signature;
        cache.viewSignature = view;
        cache.vertexStream = std::move(stream);
        cache.byteCount = bytes;
        cache.ranges = std::move(ranges);
        imageMeshBuffer->bind();
        // A smaller mesh is written over the start of the buffer and old vertices stay behind it,
        // so the draws below must keep to the cached ranges or byte count.
        if (imageMeshBuffer->size() < bytes)
            imageMeshBuffer->allocate(cache.vertexStream.data(), bytes);
        else
            imageMeshBuffer->write(0, cache.vertexStream.data(), bytes);
        imageMeshBuffer->release();
        ++rubberImageMeshUploads;
    }

    // Fetched after the upload, so a failure here still leaves a valid mesh cached for the next
    // paint.
    QOpenGLTexture* texture = rubberImageTextureForPixmap(picture);
    if (!texture) {
        painter.endNativePainting();
        return false;
    }
    // Remembered so that the same draw framebuffer can be bound again before the painter takes
    // over.
    GLint framebuffer = 0;
    gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    gl->glActiveTexture(GL_TEXTURE0);
    texture->bind(0);
    gl->glEnable(GL_BLEND);
    // Blending for premultiplied colour: half-covered red (0.5, 0, 0, 0.5) over opaque blue gives
    // (0.5, 0, 0.5, 1).
    gl->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl->glDisable(GL_DEPTH_TEST);
    alphaBlendProgram->bind();
    alphaBlendProgram->setUniformValue("uTexture", 0);
    alphaBlendProgram->setUniformValue("uTexCropOrigin", QVector2D(0.0f, 0.0f));
    alphaBlendProgram->setUniformValue("uTexCropScale", QVector2D(1.0f, 1.0f));
    alphaBlendProgram->setUniformValue("uUseMask", 0);
    // The tint's alpha is the one part of it used here: 128 gives about 0.5, and its red, green
    // and blue have no effect.
    alphaBlendProgram->setUniformValue("uAlpha", static_cast<float>(tint.alpha() / 255.0));
    imageMeshVao->bind();
    imageMeshBuffer->bind();
    if (cache.ranges.size() >= 2) {
        // A copy is sorted, so the cached ranges keep their stream order.
        std::vector<RubberImageDrawRange> ordered = cache.ranges;
        // An id the figure no longer has sorts last instead of first, as its -1 would make it.
        auto position = [&figure](int id) {
            const int p = figure.getSegmentPosition(id);
            return p < 0 ? std::numeric_limits<int>::max() : p;
        };
        // Ranges are drawn in the figure's segment order, so where they overlap the later segment
        // lands on top. The stable sort keeps ranges of equal position in stream order.
        std::stable_sort(ordered.begin(), ordered.end(), [&](const auto& a, const auto& b) {
            return position(a.segmentId) < position(b.segmentId);
        });
        for (const RubberImageDrawRange& range : ordered)
            if (range.vertexCount > 0)
                gl->glDrawArrays(GL_TRIANGLES, range.firstVertex, range.vertexCount);
    } else {
        // With one range or none the whole stream is drawn: 96 bytes at 16 a vertex are 6
        // vertices, or two triangles.
        gl->glDrawArrays(GL_TRIANGLES, 0, cache.byteCount / 16);
    }
    imageMeshBuffer->release();
    imageMeshVao->release();
    alphaBlendProgram->release();
    texture->release();
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gl->glDisable(GL_BLEND);
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    painter.endNativePainting();
    return true;
}

// Lays a grid over the picture, bends its points through the active group warp and draws the
// cells. Unlike the rubber mesh, it is computed and uploaded anew on each call.
bool Viewer::drawGroupWarpedImageGl(QPainter& painter, const QPixmap& picture,
                                    const QTransform& pictureToGroup, const QColor& tint)
{
    if (!tint.isValid() || picture.isNull() || !groupWarp.active)
        return false;
    if (context() && QOpenGLContext::currentContext() != context())
        makeCurrent();
    ensureImageRubberMeshGlObjects();
    if (!imageMeshBuffer || !imageMeshBuffer->isCreated() || !imageMeshVao ||
        !imageMeshVao->isCreated() || !alphaBlendProgram || !alphaBlendProgram->isLinked() ||
        !QOpenGLContext::currentContext())
        return false;

    const double w = picture.width();
    const double h = picture.height();
    const QSize grid = RubberImageMeshing::groupWarpedImageGridSize(
        QSizeF(w, h), !paintPlaying && canvasInteractionActive());
    const int columns = grid.width();
    const int rows = grid.height();
    groupWarpedImageCells = columns * rows;
    // A grid has one more point than cells in each direction: 4 columns by 3 rows need 5 * 4 = 20
    // points, and row 2, column 3 is at index 2 * 5 + 3 = 13.
    std::vector<QPointF> points(static_cast<std::size_t>((columns + 1) * (rows + 1)));
    // Each point goes from picture to group coordinates first, because the warp is applied to
    // points of the group.
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j)
            points[static_cast<std::size_t>(i * (columns + 1) + j)] =
                mapWarpPoint(groupWarp, pictureToGroup.map(QPointF(j * w / columns, i * h / rows)));

    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    endStampNativePainting(painter);
    painter.beginNativePainting();
    int viewport[4] = {0, 0, 1, 1};
    gl->glGetIntegerv(GL_VIEWPORT, viewport);
    const double vw = std::max(1, viewport[2]);
    const double vh = std::max(1, viewport[3]);
    const QTransform device = painter.deviceTransform();
    std::vector<float> stream;
    // Six vertices of four floats make 24 floats a cell.
    stream.reserve(static_cast<std::size_t>(columns * rows * 24));
    // The position comes from the warped point but the texture coordinates from the even grid;
    // that difference is what bends the picture.
    auto push = [&](int j, int i) {
        const QPointF d = device.map(points[static_cast<std::size_t>(i * (columns + 1) + j)]);
        stream.push_back(static_cast<float>(2.0 * (d.x() - viewport[0]) / vw - 1.0));
        stream.push_back(static_cast<float>(1.0 - 2.0 * (d.y() - viewport[1]) / vh));
        stream.push_back(static_cast<float>(static_cast<double>(j) / columns));
        stream.push_back(static_cast<float>(static_cast<double>(i) / rows));
    };
    // Each cell is split into two triangles along the diagonal from (j, i) to (j + 1, i + 1).
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            push(j, i);
            push(j + 1, i);
            push(j + 1, i + 1);
            push(j, i);
            push(j + 1, i + 1);
            push(j, i + 1);
        }
    }
    const int bytes = static_cast<int>(stream.size() * sizeof(float));
    // Checked before the shared buffer is overwritten, so a failure here leaves the cached rubber
    // mesh usable.
    QOpenGLTexture* texture = bytes >= 4 ? rubberImageTextureForPixmap(picture) : nullptr;
    if (!texture) {
        painter.endNativePainting();
        return false;
    }
    drawImageMeshStream(gl, alphaBlendProgram, imageMeshVao, imageMeshBuffer, texture,
                        stream.data(), bytes, static_cast<float>(tint.alpha() / 255.0));
    rubberImageMeshCache.byteCount = 0; // the shared buffer no longer holds the rubber mesh
    painter.endNativePainting();
    return true;
}
