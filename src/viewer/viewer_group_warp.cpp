// The canvas side of the group warp: the active warp it holds while bent content is drawn, the
// builders that begin one for a clip or drawing segment, and the mapping through it.
#include "brushes/stamp_brush_gpu.h"

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/segment.h"
#include "platform/content_signature.h"
#include "skin/skin_needs_deform.h"
#include "viewer/viewer.h"
#include "viewer/viewer_clip_content_state.h"

#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstring>

// Sets up the warp that bends clip or drawing content, maps points, frames, paths and render items
// through it on the CPU, and hands the same warp to the shaders as a spine texture plus uniforms.
// The begin functions fill groupWarp, and the mapping and GPU functions read it. Warps nest:
// groupWarp is the innermost layer and its outer pointers lead to the layers around it. For a GPU
// draw, ensureGroupWarpSpineTexture has to succeed for the current warp before
// applyGroupWarpGlUniforms, which reads the sample offsets and texel count stored there. Chains
// with a skin layer or more than three layers do not take that path.
GroupWarpMoment Viewer::groupWarpMoment() const
{
    GroupWarpMoment moment;
    moment.playing = paintPlaying;
    // The left gesture's press state stands for "a mouse button is held on the canvas".
    moment.mouseHeld = director && director->mousePressed;
    moment.dragging = director && director->dragging;
    return moment;
}

// Both caches go together with the warp, so that nothing bent by the old warp is found under the
// next one.
void Viewer::clearGroupWarp()
{
    groupWarp = GroupWarpData();
    warpedRenderItemCache.clear();
    warpedPolyfillPathCache.clear();
    // The spine texture and its key stay: the key is made from the samples themselves, so a
    // warp begun again over the same spine, as every paint begins it, finds them uploaded.
}

// Read from the live playing and mouse state at each call, not stored with the warp, so the same
// point may be mapped in a different mode once a drag starts or ends.
bool Viewer::groupWarpInteractivePass() const
{
    return groupWarpMoment().interactivePass();
}

QPointF Viewer::mapWarpPoint(const GroupWarpData& layer, const QPointF& p) const
{
    return GroupWarp::mapPoint(layer, p, groupWarpInteractivePass());
}

// Without an active warp the point comes back unchanged, so callers need not ask first.
QPointF Viewer::mapGroupWarpPoint(const QPointF& p) const
{
    if (!groupWarp.active)
        return p;
    return mapWarpPoint(groupWarp, p);
}

WarpFrame Viewer::mapGroupWarpFrame(const QPointF& p) const
{
    if (!groupWarp.active) {
        // With no warp only the position is filled in; the other fields keep the defaults of
        // WarpFrame.
        WarpFrame frame;
        frame.pos = p;
        return frame;
    }
    return GroupWarp::mapFrame(groupWarp, p, groupWarpInteractivePass());
}

StampPlacement Viewer::mapGroupWarpStampPlacement(const StampPlacement& placement) const
{
    return GroupWarp::mapStampPlacement(groupWarp, placement, groupWarpInteractivePass());
}

QPainterPath Viewer::mapGroupWarpPath(const QPainterPath& path) const
{
    return GroupWarp::mapPath(groupWarp, path, groupWarpMoment());
}

QPainterPath Viewer::mapGroupWarpFilledPath(const QPainterPath& path, bool coarse,
                                            double step) const
{
    return GroupWarp::mapFilledPath(groupWarp, path, coarse, step, groupWarpInteractivePass());
}

RenderItem Viewer::mapGroupWarpRenderItem(const RenderItem& item) const
{
    return GroupWarp::mapRenderItem(groupWarp, item, groupWarpMoment());
}

// An active warp alone is not enough: beginRubberWarpForDrawingSegment uses the same groupWarp for
// drawings, which are not clip content.
bool Viewer::clipGroupInkWarpActive() const
{
    return inGroupContent && groupContentWarped && groupWarp.active;
}

// True when clip content is bent by a chain the shaders cannot take, that is one with a skin layer
// or with more than three layers.
bool Viewer::clipStrokesBentOnCpu() const
{
    return clipGroupInkWarpActive() && !groupWarpChainGpuEligible();
}

double Viewer::currentGroupEffectScale() const
{
    // Warped content gets a factor of 1.0 here, and the instance transforms are left out of it.
    if (!inGroupContent || groupContentWarped)
        return 1.0;
    return GroupWarp::effectScale(groupInstanceOuterStack, groupInstanceTransform);
}

double Viewer::groupWarpPenScale() const
{
    return GroupWarp::penScale(groupWarp);
}

QTransform Viewer::outerGroupMatrix() const
{
    return GroupWarp::outerGroupMatrix(groupInstanceOuterStack);
}

// Each lookup that fails gives a null pixmap: no Director, no image group on the segment, an
// unknown group, an empty group or an unknown image.
QPixmap Viewer::clipMeshImage(const Director* d, const Figure& figure, const Segment& segment) const
{
    if (!d || segment.imageGroupId == -1)
        return QPixmap();
    const int groupPos = d->getImageGroupPosition(segment.imageGroupId);
    if (groupPos < 0)
        return QPixmap();
    const std::vector<int>& ids = d->imageGroups[static_cast<std::size_t>(groupPos)].ImageIds;
    if (ids.empty())
        return QPixmap();
    const int count = static_cast<int>(ids.size());
    // Content whose picture is worked out per frame is meshed around the picture it shows now.
    int index = segment.imageIndex;
    // An index of -1 is resolved only while a clip's content is being drawn, as the held and
    // current frames are needed for it.
    if (index == -1 && clipContentGroup)
        index = clipContentImageIndex(*clipContentGroup, heldClipFrame, currentDrawFrame, figure.id,
                                      segment, count);
    // With 3 pictures, an index of 5 becomes 2 and an unresolved -1 becomes 0, the first picture.
    // The check for an empty group above keeps the upper bound from falling below 0.
    index = std::clamp(index, 0, count - 1);
    const int imagePos = d->getImagePosition(ids[static_cast<std::size_t>(index)]);
    if (imagePos < 0)
        return QPixmap();
    return imagePixelsForPaint(d->images[static_cast<std::size_t>(imagePos)].pixmap);
}

// The old warp is cleared before anything is checked, so a false return leaves no warp active and
// the content is drawn unbent.
bool Viewer::beginSkinWarpForGroupSegment(const Figure& figure, const Segment& segment,
                                          const Group& group)
{
    clearGroupWarp();
    if (director && director->skinPlacingOn(figure.id, segment.id))
        return false;
    if (!skinNeedsDeform(segment))
        return false;
    SkinArtSpace space;
    space.mode = 1;
    // The art space is a square whose side is the longer of the clip's two sides.
    space.side = std::max(group.width, group.length);
    std::vector<SkinBonePose> poses;
    // The poses go into a local list first; groupWarp is not touched until they are known to
    // exist.
    if (!skinBuildPoses(figure, segment, space, Utilities::instance(), poses) || poses.empty())
        return false;
    groupWarp.active = true;
    groupWarp.skinActive = true;
    // The figure id fills the upper 32 bits and the segment id the lower: figure 2, segment 5
    // gives 0x0000000200000005. Going through quint32 first keeps a negative segment id from
    // spreading its sign bits over the figure's half.
    groupWarp.skinKey = (static_cast<quint64>(static_cast<quint32>(figure.id)) << 32) |
                        static_cast<quint32>(segment.id);
    groupWarp.skinPoses = std::move(poses);
    // Taken anew at each begin, whereas skinKey is the same every time for the same figure and
    // segment.
    groupWarp.skinSerial = GroupWarp::nextSkinSerial();
    groupWarp.skinRigidity = segment.rigidity;
    groupWarp.skinArtSpace = space;
    // The spine fields get neutral values, unit axes and factors of 1, since a skin layer is bent
    // by its poses and not along a spine.
    groupWarp.sourceTangent = QPointF(1.0, 0.0);
    groupWarp.sourceNormal = QPointF(0.0, 1.0);
    groupWarp.sourceLength = 1.0;
    groupWarp.widthScale = 1.0;
    groupWarp.targetLength = 1.0;
    groupWarp.stampScale = 1.0;
    groupWarp.flipAcross = segment.flippedH;
    groupWarp.reverseAlong = segment.flippedV;
    return true;
}

bool Viewer::beginRubberWarpForGroupSegment(const Figure& figure, const Segment& segment,
                                            const Group& group)
{
    clearGroupWarp();
    const QPainterPath centerline = Utilities::instance().getRubberCenterlinePath(figure, segment);
    // thumbnailScale counts only while a thumbnail is rendered; at other times the limb is at full
    // size and the factor is 1.0.
    const double scale = renderingThumbnail ? thumbnailScale : 1.0;
    // Built in a local, so a failed build leaves groupWarp cleared and not half filled.
    GroupWarpData warp;
    if (!GroupWarp::buildRubberClipWarp(centerline, segment, std::max(group.width, group.length),
                                        scale, warp))
        return false;
    groupWarp = std::move(warp);
    return true;
}

// Unlike the two clip builders, this clears the old warp only once the parameters are known to be
// good: on a false return whatever warp was active before is still there.
bool Viewer::beginRubberWarpForDrawingSegment(const Figure& figure, const Segment& segment)
{
    DrawingRubberWarpParams params;
    if (!Utilities::instance().buildDrawingRubberWarpParams(figure, segment, params))
        return false;
    clearGroupWarp();
    applyDrawingRubberWarpParams(params);
    return true;
}

void Viewer::applyDrawingRubberWarpParams(const DrawingRubberWarpParams& params)
{
    GroupWarp::applyDrawingRubberWarpParams(params, groupWarp);
}

void Viewer::applyRubberWarpSlab(const RubberClipSlab& slab, bool repeatPass)
{
    GroupWarp::applyRubberWarpSlab(groupWarp, slab, repeatPass);
}

void Viewer::clearRubberWarpSlab()
{
    GroupWarp::clearRubberWarpSlab(groupWarp);
}

namespace {

// The layers of the active chain, innermost first.
std::vector<const GroupWarpData*> groupWarpChainLayers(const GroupWarpData& warp)
{
    // The pointers are borrowed from the chain and hold only until groupWarp is changed or
    // cleared.
    std::vector<const GroupWarpData*> layers;
    for (const GroupWarpData* layer = &warp; layer; layer = layer->outer.get())
        layers.push_back(layer);
    return layers;
}

} // namespace

// Identifies what the spine texture has to hold for the current chain; ensureGroupWarpSpineTexture
// compares it with the key of the last upload. It is 0 when no warp is active.
quint64 Viewer::groupWarpSpineUploadKey() const
{
    if (!groupWarp.active)
        return 0;
    quint64 key = 0x51f15e0d3c2b1a09ULL;
    for (const GroupWarpData* layer : groupWarpChainLayers(groupWarp)) {
        if (layer->affine) {
            // An affine layer has no samples in the texture, and its transform travels as a
            // uniform. Only a marker is folded, so moving such a layer does not force an upload,
            // while adding or removing one changes the key.
            foldSignature(key, 0xaffe0001ULL);
            continue;
        }
        const std::vector<QPointF>& points = layer->points();
        const std::vector<QPointF>& tangents = layer->tangents();
        const std::vector<QPointF>& normals = layer->normals();
        const std::vector<double>& fractions = layer->fractions();
        // The lengths go in ahead of the values, so the same run of numbers split differently
        // among the lists does not fold the same way.
        foldSignature(key, points.size());
        foldSignature(key, tangents.size());
        foldSignature(key, normals.size());
        foldSignature(key, fractions.size());
        // The packing takes only the four sample lists, yet flips, width and taper count in the
        // key too, so changing one of them also leads to a new upload.
        foldSignature(key, layer->flipAcross ? 1 : 0);
        foldSignature(key, layer->reverseAlong ? 1 : 0);
        foldSignature(key, signatureBits(layer->widthScale));
        foldSignature(key, signatureBits(layer->taperStart));
        foldSignature(key, signatureBits(layer->taperMiddle));
        foldSignature(key, signatureBits(layer->taperEnd));
        for (const std::vector<QPointF>* list : {&points, &tangents, &normals})
            for (const QPointF& p : *list) {
                foldSignature(key, signatureBits(p.x()));
                foldSignature(key, signatureBits(p.y()));
            }
        for (double f : fractions)
            foldSignature(key, signatureBits(f));
    }
    return key;
}

bool Viewer::groupWarpChainGpuEligible() const
{
    if (!groupWarp.active || groupWarp.isSkinLayer())
        return false;
    const std::vector<const GroupWarpData*> layers = groupWarpChainLayers(groupWarp);
    // The same limit of three stands in the loop of applyGroupWarpGlUniforms; the two have to
    // change together.
    if (layers.size() > 3)
        return false;
    return std::none_of(layers.begin(), layers.end(),
                        [](const GroupWarpData* l) { return l->isSkinLayer(); });
}

// Returns true when the texture and the stored layer offsets match the current chain, uploading
// only if the key has changed. The GL context must be current.
bool Viewer::ensureGroupWarpSpineTexture()
{
    if (!groupWarpChainGpuEligible())
        return false;
    const quint64 key = groupWarpSpineUploadKey();
    if (groupWarpSpineTexture && groupWarpSpineTexture->isCreated() &&
        key == groupWarpSpineStoredKey && !groupWarpSpineLayers.empty())
        return true;

    groupWarpSpineStaging.clear();
    // Offsets are gathered in a local and stored with the key after the upload, so an early return
    // leaves the stored pair as the last success set it.
    std::vector<std::pair<int, int>> layers;
    int total = 0;
    for (const GroupWarpData* layer : groupWarpChainLayers(groupWarp)) {
        if (layer->affine) {
            // An empty entry holds the affine layer's place, because applyGroupWarpGlUniforms
            // matches entries to layers by index.
            layers.emplace_back(0, 0);
            continue;
        }
        // The shortest list decides, so no list is read past its end should their lengths differ.
        const std::size_t n = std::min({layer->points().size(), layer->tangents().size(),
                                        layer->normals().size(), layer->fractions().size()});
        if (n < 2 || layer->sourceLength <= 1e-6)
            return false;
        // These stay empty unless the layer has too many samples; otherwise the pointers below
        // read the layer's own lists without a copy.
        std::vector<QPointF> points, tangents, normals;
        std::vector<double> fractions;
        const std::vector<QPointF>* pp = &layer->points();
        const std::vector<QPointF>* tp = &layer->tangents();
        const std::vector<QPointF>* np = &layer->normals();
        const std::vector<double>* fp = &layer->fractions();
        if (n > static_cast<std::size_t>(GroupWarpGl::kMaxLayerSamples)) {
            // Decimated to the texture's share of a layer, first and last samples kept.
            const int keep = GroupWarpGl::kMaxLayerSamples;
            for (int k = 0; k < keep; ++k) {
                // Multiplying before dividing makes the last step land on n - 1. With 9 samples
                // cut to 4, the indices are 0, 2, 5 and 8; dividing first would give 0, 2, 4 and 6
                // and lose the end of the spine.
                const std::size_t i = static_cast<std::size_t>(k) * (n - 1) / (keep - 1);
                points.push_back((*pp)[i]);
                tangents.push_back((*tp)[i]);
                normals.push_back((*np)[i]);
                fractions.push_back((*fp)[i]);
            }
            pp = &points;
            tp = &tangents;
            np = &normals;
            fp = &fractions;
        }
        // Kept as an index, since the resize may move the staging buffer. Room for a full layer is
        // added and then trimmed: with first at 40 and 12 samples packed, the buffer ends at 52,
        // where the next layer starts.
        const int first = static_cast<int>(groupWarpSpineStaging.size());
        groupWarpSpineStaging.resize(groupWarpSpineStaging.size() +
                                     static_cast<std::size_t>(GroupWarpGl::kMaxLayerSamples));
        const int packed =
            GroupWarpGl::packSpineSamples(*pp, *tp, *np, *fp, groupWarpSpineStaging.data() + first,
                                          GroupWarpGl::kMaxLayerSamples);
        groupWarpSpineStaging.resize(static_cast<std::size_t>(first + packed));
        if (packed < 2)
            return false;
        layers.emplace_back(first, packed);
        // Counts the samples before decimation, so this total can be larger than the number of
        // texel pairs uploaded.
        total += static_cast<int>(n);
    }
    const int pairs = static_cast<int>(groupWarpSpineStaging.size());
    // A chain made only of affine layers packs nothing and ends here with false.
    if (pairs <= 1)
        return false;
    if (!groupWarpSpineTexture) {
        groupWarpSpineTexture = std::make_shared<QOpenGLTexture>(QOpenGLTexture::Target2D);
        groupWarpSpineTexture->setWrapMode(QOpenGLTexture::ClampToEdge);
        // Nearest filtering reads each texel exactly; blending would mix a sample with its
        // neighbour, which may belong to another layer.
        groupWarpSpineTexture->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
    }
    // On failure the new key is not stored, so this chain is not taken for uploaded at the next
    // call.
    if (!GroupWarpGl::uploadSpineTexture(groupWarpSpineTexture.get(), groupWarpSpineStaging.data(),
                                         pairs))
        return false;
    ++groupWarpSpineUploads;
    groupWarpSpineStoredKey = key;
    groupWarpSpineSampleTotal = total;
    groupWarpSpineTexelPairs = pairs;
    groupWarpSpineLayers = std::move(layers);
    return true;
}

// The uniforms are applied even when the warp is disabled or not eligible, then with the defaults
// of Uniforms, since a program keeps its uniform values from one draw to the next.
void Viewer::applyGroupWarpGlUniforms(QOpenGLShaderProgram* program, bool enabled)
{
    GroupWarpGl::Uniforms u;
    if (enabled && groupWarpChainGpuEligible() && !groupWarpSpineLayers.empty()) {
        u.active = 1;
        u.spineSampleCount = groupWarpSpineTexelPairs;
        int index = 0;
        for (const GroupWarpData* layer : groupWarpChainLayers(groupWarp)) {
            if (index >= 3)
                break;
            GroupWarpGl::LayerUniforms& l = u.layers[static_cast<std::size_t>(index)];
            l.affine = layer->affine;
            l.hasLocalTransform = layer->hasLocalTransform;
            l.localTransform = layer->localTransform;
            // Offsets come from the last successful ensureGroupWarpSpineTexture; a layer without
            // an entry keeps the default offset and count.
            if (index < static_cast<int>(groupWarpSpineLayers.size())) {
                l.sampleOffset = groupWarpSpineLayers[static_cast<std::size_t>(index)].first;
                l.sampleCount = groupWarpSpineLayers[static_cast<std::size_t>(index)].second;
            }
            l.flipAcross = layer->flipAcross ? 1 : 0;
            l.reverseAlong = layer->reverseAlong ? 1 : 0;
            l.sourceOriginX = static_cast<float>(layer->sourceOrigin.x());
            l.sourceOriginY = static_cast<float>(layer->sourceOrigin.y());
            l.sourceTangentX = static_cast<float>(layer->sourceTangent.x());
            l.sourceTangentY = static_cast<float>(layer->sourceTangent.y());
            l.sourceNormalX = static_cast<float>(layer->sourceNormal.x());
            l.sourceNormalY = static_cast<float>(layer->sourceNormal.y());
            l.sourceLength = static_cast<float>(layer->sourceLength);
            l.targetLength = static_cast<float>(layer->targetLength);
            l.widthScale = static_cast<float>(layer->widthScale);
            l.stampScale = static_cast<float>(layer->stampScale);
            l.taperStart = static_cast<float>(layer->taperStart);
            l.taperMiddle = static_cast<float>(layer->taperMiddle);
            l.taperEnd = static_cast<float>(layer->taperEnd);
            l.startFraction = static_cast<float>(layer->startFraction);
            ++index;
        }
        u.layerCount = index;
        // The slab is taken from the innermost layer alone; slabs of outer layers are not passed
        // on.
        u.slabActive = groupWarp.slabActive ? 1 : 0;
        u.slabMin = groupWarp.slabMin;
        u.slabMax = groupWarp.slabMax;
    }
    GroupWarpGl::applyUniforms(program, u, 1);
}
