#pragma once

// Small builders shared by the character tests: figures whose ink covers a known rectangle, clips
// and characters made of them, and a Director with a one-layer scene.

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "director_fakes.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"

#include <gtest/gtest.h>

#include <vector>

namespace vkchar {

// A figure at `at` holding one segment whose world ink is one straight stroke from the top-left
// to the bottom-right corner of `rect`: its art bounds are exactly `rect`.
inline Figure inkRectFigure(int id, const QRectF& rect, const QPointF& at = QPointF())
{
    Figure figure;
    figure.id = id;
    figure.setLocation(at);
    Segment segment;
    segment.id = 1;
    segment.setLocation(QPointF(0.0, 10.0));
    segment.setLengthAndAngle();
    DrawingStroke stroke;
    ThickCubic curve;
    curve.p0 = rect.topLeft();
    curve.cp1 = rect.topLeft();
    curve.cp2 = rect.bottomRight();
    curve.p3 = rect.bottomRight();
    stroke.curves.push_back(curve);
    segment.drawingStrokes.push_back(stroke);
    figure.addSegment(segment);
    return figure;
}

inline Layer layerWith(std::vector<Figure> figures)
{
    Layer layer;
    Frame frame;
    for (Figure& figure : figures)
        frame.figures.push_back(std::move(figure));
    layer.frames[0] = frame;
    return layer;
}

inline Group clipWith(int id, std::vector<Figure> figures, double length = 10.0,
                      double width = 10.0)
{
    Group clip;
    clip.id = id;
    clip.name = QStringLiteral("Clip %1").arg(id);
    clip.length = length;
    clip.width = width;
    clip.layers.push_back(layerWith(std::move(figures)));
    return clip;
}

inline CharacterPart partFor(int clipId, const QPointF& offset = QPointF(),
                             const QString& name = QString())
{
    CharacterPart part;
    part.groupId = clipId;
    part.name = name.isEmpty() ? QStringLiteral("Clip %1").arg(clipId) : name;
    part.offset = offset;
    return part;
}

struct CharacterTest : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    Undo& undo = Undo::instance();

    CharacterTest()
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.sceneModified = false;
        Utilities::instance().setUsedFigureId(1000);
    }

    // One character (id 1) whose parts show the clips; the given part is active.
    Character& addCharacter(std::vector<CharacterPart> parts, int activePart = 0, int id = 1,
                            const QString& name = QStringLiteral("Hero"))
    {
        Character character;
        character.id = id;
        character.name = name;
        character.parts = std::move(parts);
        character.activePart = activePart;
        d.characters.push_back(character);
        d.activeCharacterId = id;
        d.activeCharacterPart = activePart;
        return d.characters.back();
    }

    const Group& clip(int id) const
    {
        return d.groups[static_cast<std::size_t>(d.getGroupPosition(id))];
    }

    Character& active() { return *d.activeCharacter(); }
};

} // namespace vkchar
