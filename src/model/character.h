#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

// One part of a character: a movie clip placed at an offset in the character's coordinates.
struct CharacterPart
{
    int groupId = -1; // the clip the part shows; the clip may have been deleted
    QString name{""};
    bool visible = true;
    bool locked = false;
    QPointF offset{0.0, 0.0};
    QRectF artBounds{0.0, 0.0, 0.0, 0.0}; // set only when width and height are both above 0

    bool operator==(const CharacterPart& other) const = default;
};

// A character of the character workspace: a stack of parts.
struct Character
{
    int id = -1;
    QString name{""};
    std::vector<CharacterPart> parts;
    int activePart = -1;

    bool operator==(const Character& other) const = default;
};
