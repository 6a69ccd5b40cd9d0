#include "director_snapshot.h"

#include "director/director.h"
#include "model/figure.h"
#include "model/polyfill.h"

#include <QCryptographicHash>
#include <QMap>

namespace {

class Writer
{
public:
    explicit Writer(DirectorSnapshot& s) : m_s(s) {}

    void add(const QString& path, const QString& value) { m_s.lines << path + " = " + value; }
    void add(const QString& path, int value) { add(path, QString::number(value)); }
    void add(const QString& path, double value) { add(path, QString::number(value, 'g', 17)); }
    void add(const QString& path, bool value) { add(path, QString(value ? "true" : "false")); }
    void add(const QString& path, const QColor& c)
    {
        add(path, c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("invalid"));
    }
    void add(const QString& path, const QPointF& p)
    {
        add(path, QString::number(p.x(), 'g', 17) + "," + QString::number(p.y(), 'g', 17));
    }
    void add(const QString& path, const QRectF& r)
    {
        add(path, QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    }
    template <typename T> void addList(const QString& path, const T& values)
    {
        QStringList parts;
        for (const auto& v : values)
            parts << QString::number(v);
        add(path, parts.join(','));
    }

    void stroke(const QString& p, const DrawingStroke& s)
    {
        add(p + ".id", s.id);
        add(p + ".color", s.color);
        add(p + ".hasColor", s.hasColor);
        add(p + ".hasBrush", s.hasBrush);
        add(p + ".thickness", s.thickness);
        add(p + ".hasThickness", s.hasThickness);
        add(p + ".filled", s.filled);
        add(p + ".closed", s.closed);
        add(p + ".joinStyle", s.joinStyle);
        add(p + ".hasFillGradient", s.hasFillGradient);
        add(p + ".hasFillTexture", s.hasFillTexture);
        add(p + ".fillPaintMode", s.fillPaintMode);
        add(p + ".hasFillPaintMode", s.hasFillPaintMode);
        m_s.links.push_back(s.colorLink);
        m_s.links.push_back(s.fillLink);
        m_s.paints.push_back(s.fillGradient);
        m_s.brushes.push_back(s.brush);
        spans(p + ".curves", s.curves);
        for (std::size_t h = 0; h < s.holeContours.size(); ++h)
            spans(p + ".hole" + QString::number(h), s.holeContours[h]);
    }

    void spans(const QString& p, const std::vector<ThickCubic>& curves)
    {
        add(p + ".count", static_cast<int>(curves.size()));
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const ThickCubic& c = curves[i];
            const QString q = p + "[" + QString::number(i) + "]";
            add(q + ".points",
                QString("%1;%2;%3;%4").arg(pt(c.p0), pt(c.cp1), pt(c.cp2), pt(c.p3)));
            add(q + ".pressures", QString("%1,%2,%3,%4")
                                      .arg(c.pressure0)
                                      .arg(c.pressureCp1)
                                      .arg(c.pressureCp2)
                                      .arg(c.pressure1));
            add(q + ".corners", QString("%1,%2").arg(c.cornerP0).arg(c.cornerP3));
        }
    }

    void segment(const QString& p, const Segment& s)
    {
        add(p + ".id", s.id);
        add(p + ".location", s.location);
        add(p + ".angle", s.angle);
        add(p + ".useSegmentColor", s.useSegmentColor);
        add(p + ".bendy", s.bendy);
        add(p + ".color", s.color);
        add(p + ".fillColor", s.fillColor);
        add(p + ".gradientColor", s.gradientColor);
        add(p + ".length", s.length);
        add(p + ".thickness", s.thickness);
        add(p + ".ratio", s.ratio);
        add(p + ".curve", s.curve);
        add(p + ".filled", s.filled);
        add(p + ".parent", s.parent);
        add(p + ".type", s.type);
        add(p + ".curveGeometry", s.curveGeometry);
        add(p + ".bezierHandleMode", s.bezierHandleMode);
        add(p + ".bezierCp1", s.bezierCp1);
        add(p + ".bezierCp2", s.bezierCp2);
        add(p + ".taper", QString("%1,%2,%3").arg(s.taperStart).arg(s.taperEnd).arg(s.taperMiddle));
        add(p + ".isStatic", s.isStatic);
        add(p + ".anchor", s.anchor);
        add(p + ".fixedAngle", s.fixedAngle);
        add(p + ".clip", QString("%1,%2,%3,%4,%5")
                             .arg(s.clipToParent)
                             .arg(s.clipTargetId)
                             .arg(s.clipsChildren)
                             .arg(s.clipMaskOnly)
                             .arg(s.clipMaskMode));
        add(p + ".drawOver", s.drawOver);
        add(p + ".ignoreFillOnly", s.ignoreFillOnly);
        add(p + ".imageGroupId", s.imageGroupId);
        add(p + ".imageIndex", s.imageIndex);
        add(p + ".segGroupId", s.segGroupId);
        add(p + ".segGroupFrame", s.segGroupFrame);
        add(p + ".blendGroupFrames", s.blendGroupFrames);
        add(p + ".lookOffset", s.lookOffset);
        add(p + ".flipped", QString("%1,%2").arg(s.flippedH).arg(s.flippedV));
        add(p + ".capStyle", s.capStyle);
        add(p + ".smart", s.smart);
        add(p + ".parentSide", QString("%1,%2").arg(s.parentSideDistance).arg(s.parentRatio));
        add(p + ".stretch", s.stretch);
        add(p + ".dontRotateChildren", s.dontRotateChildren);
        add(p + ".rubber", QString("%1,%2").arg(s.rubber).arg(s.rubberBend));
        add(p + ".dynamics", QString("%1,%2,%3,%4")
                                 .arg(s.dynamics)
                                 .arg(s.dynamicsWeight)
                                 .arg(s.dynamicsTension)
                                 .arg(s.dynamicsDamping));
        add(p + ".polyfillMarker", QString("%1,%2").arg(s.polyfillMarker).arg(s.markerPolyfillId));
        add(p + ".imagePoints", QString("%1;%2").arg(pt(s.imageStartPoint), pt(s.imageEndPoint)));
        add(p + ".skinBones", static_cast<int>(s.skinBones.size()));
        add(p + ".curvedChain", s.curvedChain);
        add(p + ".flexiSolver", s.flexiSolver);
        add(p + ".picture",
            QString("%1;%2;%3").arg(s.hasPicture).arg(pt(s.picture), pt(s.pictureOrigin)));
        addList(p + ".rigidity", s.rigidity);
        add(p + ".meshEdge", s.meshEdge);
        for (const auto& [name, weight] : s.morphWeights)
            add(p + ".morphWeight." + name, weight);
        add(p + ".inkRestBounds", s.inkRestBounds);
        add(p + ".inkLocalSpace", s.inkLocalSpace);
        m_s.links.push_back(s.colorLink);
        m_s.links.push_back(s.fillColorLink);
        m_s.links.push_back(s.gradientLink);
        m_s.paints.push_back(s.gradient);
        add(p + ".strokes", static_cast<int>(s.drawingStrokes.size()));
        for (std::size_t i = 0; i < s.drawingStrokes.size(); ++i)
            stroke(p + ".stroke" + QString::number(i), s.drawingStrokes[i]);
    }

    void figure(const QString& p, const Figure& f)
    {
        add(p + ".id", f.id);
        add(p + ".text", f.text);
        add(p + ".font", f.font);
        add(p + ".strokeText", f.strokeText);
        add(p + ".textStrokeWidth", f.textStrokeWidth);
        add(p + ".fontStyle", f.fontStyle);
        add(p + ".color", f.color);
        add(p + ".fillPaintMode", f.fillPaintMode);
        add(p + ".filled", f.filled);
        add(p + ".scale", f.scale);
        add(p + ".thickness", f.thickness);
        add(p + ".location", f.location);
        add(p + ".rotation", f.rotation);
        add(p + ".attached", QString("%1,%2").arg(f.attachedFigure).arg(f.attachedSegment));
        QStringList groups;
        for (const auto& group : f.coMoveGroups) {
            QStringList ids;
            for (int id : group)
                ids << QString::number(id);
            groups << ids.join(',');
        }
        add(p + ".coMoveGroups", groups.join('|'));
        add(p + ".drawingStrokeSmoothing", f.drawingStrokeSmoothing);
        add(p + ".wobble", QString("%1,%2,%3,%4")
                               .arg(f.wobble)
                               .arg(f.wobbleAmplitude)
                               .arg(f.wobbleBoil)
                               .arg(f.wobbleBoilHoldFrames));
        add(p + ".physics", QString("%1,%2,%3,%4,%5,%6,%7,%8,%9")
                                .arg(f.physicsEnabled)
                                .arg(f.physicsBodyType)
                                .arg(f.physicsShapeMode)
                                .arg(f.physicsRagdollAmount)
                                .arg(f.physicsDensity)
                                .arg(f.physicsFriction)
                                .arg(f.physicsRestitution)
                                .arg(f.physicsLinearDamping)
                                .arg(f.physicsAngularDamping));
        add(p + ".physics2", QString("%1,%2,%3,%4,%5,%6,%7,%8,%9")
                                 .arg(f.physicsGravityScale)
                                 .arg(f.physicsLockedRotation)
                                 .arg(f.physicsPinned)
                                 .arg(f.physicsAllowSleep)
                                 .arg(f.physicsColliderPadding)
                                 .arg(f.physicsMotorSpeed)
                                 .arg(f.physicsMotorTorque)
                                 .arg(pt(f.physicsLinearVelocity))
                                 .arg(f.physicsAngularVelocity));
        add(p + ".tempRootSegment", f.tempRootSegment);
        m_s.paints.push_back(f.textStrokeGradient);
        m_s.paints.push_back(f.textGradient);
        m_s.paints.push_back(f.fillGradient);
        m_s.links.push_back(f.textStrokeLink);
        m_s.links.push_back(f.textGradientLink);
        m_s.links.push_back(f.colorLink);
        m_s.links.push_back(f.fillLink);
        m_s.brushes.push_back(f.figureBrush);
        m_s.figureEffects.push_back(f.fxStack);
        add(p + ".segments", static_cast<int>(f.segments.size()));
        for (std::size_t i = 0; i < f.segments.size(); ++i)
            segment(p + ".seg" + QString::number(i), f.segments[i]);
        add(p + ".polyfills", static_cast<int>(f.polyfills.size()));
        for (std::size_t i = 0; i < f.polyfills.size(); ++i) {
            const Polyfill& fill = f.polyfills[i];
            const QString q = p + ".fill" + QString::number(i);
            add(q + ".id", fill.id);
            QStringList ids;
            for (int id : fill.segmentIds)
                ids << QString::number(id);
            add(q + ".segmentIds", ids.join(','));
            add(q + ".color", fill.getColor());
            m_s.paints.push_back(fill.getGradient());
            m_s.paints.push_back(fill.getStrokeGradient());
        }
    }

    void frame(const QString& p, const Frame& f)
    {
        add(p + ".tweenType", f.tweenType);
        add(p + ".tweenStepAmount", f.tweenStepAmount);
        add(p + ".clipOnlyChange", f.clipOnlyChange);
        m_s.clipChanges.push_back(f.clipChanges);
        m_s.morphChannels.push_back(f.morphChannels);
        add(p + ".figures", static_cast<int>(f.figures.size()));
        for (std::size_t i = 0; i < f.figures.size(); ++i)
            figure(p + ".fig" + QString::number(i), f.figures[i]);
    }

    void layers(const QString& p, const std::vector<Layer>& list)
    {
        add(p + ".count", static_cast<int>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Layer& l = list[i];
            const QString q = p + "[" + QString::number(i) + "]";
            add(q + ".name", l.name);
            add(q + ".visible", l.visible);
            add(q + ".color", l.color);
            add(q + ".locked", l.locked);
            add(q + ".role", l.role);
            add(q + ".nextFxClipId", l.nextFxClipId);
            m_s.layerEffectKeys.push_back(l.layerFxKeyframes);
            m_s.effectClips.push_back(l.fxClips);
            QStringList keys;
            for (const auto& [key, f] : l.frames)
                keys << QString::number(key);
            add(q + ".keys", keys.join(','));
            for (const auto& [key, f] : l.frames)
                frame(q + ".key" + QString::number(key), f);
        }
    }

    static QString pt(const QPointF& p)
    {
        return QString::number(p.x(), 'g', 17) + "," + QString::number(p.y(), 'g', 17);
    }

private:
    DirectorSnapshot& m_s;
};

QString pixmapDigest(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return QStringLiteral("null");
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(
        QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    return QString("%1x%2 %3")
        .arg(image.width())
        .arg(image.height())
        .arg(QString::fromLatin1(hash.result().toHex()));
}

template <typename T> QString vectorText(const std::vector<T>& values)
{
    QStringList parts;
    for (const T& v : values)
        parts << QString::number(v);
    return parts.join(',');
}

} // namespace

DirectorSnapshot takeDirectorSnapshot(const Director& d)
{
    DirectorSnapshot s;
    Writer w(s);

    w.layers(QStringLiteral("layers"), d.layers);
    w.layers(QStringLiteral("stashedStageLayers"), d.stashedStageLayers);
    w.layers(QStringLiteral("stashedSceneLayers"), d.stashedSceneLayers);

    w.add("groups.count", static_cast<int>(d.groups.size()));
    for (std::size_t i = 0; i < d.groups.size(); ++i) {
        const Group& g = d.groups[i];
        const QString p = "groups[" + QString::number(i) + "]";
        w.add(p + ".id", g.id);
        w.add(p + ".name", g.name);
        w.add(p + ".path", g.path);
        w.add(p + ".origin", QPointF(g.x, g.y));
        w.add(p + ".length", g.length);
        w.add(p + ".width", g.width);
        w.add(p + ".handleStart", g.handleStart);
        w.add(p + ".handleEnd", g.handleEnd);
        w.add(p + ".lookTargets", vectorText(g.lookTargets));
        s.morphLinks.push_back(g.morphLinks);
        s.mouthSetups.push_back(g.mouthSetup);
        w.layers(p + ".layers", g.layers);
    }

    w.add("images.count", static_cast<int>(d.images.size()));
    for (std::size_t i = 0; i < d.images.size(); ++i) {
        const Image& image = d.images[i];
        const QString p = "images[" + QString::number(i) + "]";
        w.add(p + ".id", image.ImageId);
        w.add(p + ".path", image.ImagePath);
        w.add(p + ".linked", image.LinkedExternal);
        w.add(p + ".clear", image.ClearImage);
        w.add(p + ".hash", image.contentHash());
    }
    w.add("imageGroups.count", static_cast<int>(d.imageGroups.size()));
    for (std::size_t i = 0; i < d.imageGroups.size(); ++i) {
        const QString p = "imageGroups[" + QString::number(i) + "]";
        w.add(p + ".id", d.imageGroups[i].GroupId);
        w.add(p + ".imageIds", vectorText(d.imageGroups[i].ImageIds));
    }

    for (const auto& [key, pixmap] : d.thumbnails)
        w.add("thumbnails." + QString::number(key), pixmapDigest(pixmap));

    s.sceneKeys = d.sceneKeys;
    s.soundClips = d.soundClips;
    s.markers = d.timelineMarkers;
    s.characters = d.characters;
    s.projectPalette = d.projectPalette;
    s.brushPresets = d.strokeBrushPresets;

    // Editing position, selection and document state.
    w.add("activeLayer", d.activeLayer);
    w.add("currentFrame", d.currentFrame);
    w.add("displayFrame", d.displayFrame);
    w.add("playhead", d.playhead);
    w.add("fps", d.fps);
    w.add("currentTool", d.currentTool);
    w.add("lastClicked", d.lastClicked);
    w.add("selectedFrames", vectorText(d.selectedFrames));
    w.add("selectedFigures", vectorText(d.selectedFigures));
    QStringList segments;
    for (const auto& [figure, segment] : d.selectedSegments)
        segments << QString("%1:%2").arg(figure).arg(segment);
    w.add("selectedSegments", segments.join(','));
    w.add("selectedSegment", d.selectedSegment);
    w.add("selectedPolyfill", d.selectedPolyfill);
    w.add("selectedPropRow", d.selectedPropRow);
    w.add("propSelectionKind", d.propSelectionKind);
    w.add("propSelection",
          vectorText(std::vector<int>(d.propSelection.begin(), d.propSelection.end())));
    w.add("propSelectionText", d.propSelectionText);
    w.add("fillPoints", vectorText(d.fillPoints));
    w.add("pendingFillActive", d.pendingFillActive);
    w.add("multiStroke", QString("%1,%2,%3")
                             .arg(d.multiStrokeFigureId)
                             .arg(d.multiStrokeSegmentId)
                             .arg(d.drawTogether));
    w.add("editingClip", QString("%1,%2").arg(d.editingClip).arg(d.editedClipGroupId));
    w.add("character", QString("%1,%2,%3")
                           .arg(d.characterWorkspaceActive)
                           .arg(d.activeCharacterId)
                           .arg(d.activeCharacterPart));
    w.add("physics", QString("%1,%2,%3")
                         .arg(d.physicsEntireScene)
                         .arg(d.physicsExplosions.size())
                         .arg(d.nextPhysicsExplosionId));
    w.add("hasMarkers", d.hasMarkers);
    w.add("filePath", d.filePath);
    return s;
}

DirectorSnapshot takeDirectorSnapshot()
{
    return takeDirectorSnapshot(Director::instance());
}

::testing::AssertionResult sameDirectorState(const DirectorSnapshot& expected,
                                             const DirectorSnapshot& actual)
{
    QStringList problems;
    // Lines are "path = value" with unique paths: compare them by path, so that one inserted
    // line reports itself rather than shifting every later one.
    const auto byPath = [](const QStringList& lines) {
        QMap<QString, QString> map;
        for (const QString& line : lines) {
            const qsizetype at = line.indexOf(QStringLiteral(" = "));
            map.insert(line.left(at), line.mid(at + 3));
        }
        return map;
    };
    const QMap<QString, QString> want = byPath(expected.lines);
    const QMap<QString, QString> got = byPath(actual.lines);
    for (auto it = want.begin(); it != want.end() && problems.size() < 20; ++it) {
        if (!got.contains(it.key()))
            problems << it.key() + ": expected " + it.value() + ", missing";
        else if (got.value(it.key()) != it.value())
            problems << it.key() + ": expected " + it.value() + ", got " + got.value(it.key());
    }
    for (auto it = got.begin(); it != got.end() && problems.size() < 20; ++it) {
        if (!want.contains(it.key()))
            problems << it.key() + ": unexpected " + it.value();
    }
    const auto check = [&](bool same, const char* what) {
        if (!same)
            problems << QString::fromLatin1(what) + " differ";
    };
    check(expected.paints == actual.paints, "paints");
    check(expected.links == actual.links, "colour links");
    check(expected.figureEffects == actual.figureEffects, "figure effects");
    check(expected.layerEffectKeys == actual.layerEffectKeys, "layer effect keys");
    check(expected.effectClips == actual.effectClips, "layer effect clips");
    check(expected.clipChanges == actual.clipChanges, "clip changes");
    check(expected.morphChannels == actual.morphChannels, "morph channels");
    check(expected.morphLinks == actual.morphLinks, "clip morph links");
    check(expected.mouthSetups == actual.mouthSetups, "clip mouth setups");
    check(expected.brushes == actual.brushes, "brushes");
    check(expected.sceneKeys == actual.sceneKeys, "scene keys");
    check(expected.soundClips == actual.soundClips, "sound clips");
    check(expected.markers == actual.markers, "timeline markers");
    check(expected.characters == actual.characters, "characters");
    check(expected.projectPalette == actual.projectPalette, "project palette");
    check(expected.brushPresets == actual.brushPresets, "brush presets");
    if (problems.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problems.join('\n').toStdString();
}
