#ifndef VK_MODEL_CHARACTER_H
#define VK_MODEL_CHARACTER_H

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

// How a part hangs on another, as inferred from where their handles lie: 0 no parent, 1 its
// start on the other's end, 2 its start near the other's end, 3 its start near the other's start.
struct CharacterHandleLink
{
    int kind = 0;
    int target = -1; // the other part's index; -1 for none

    bool operator==(const CharacterHandleLink& other) const = default;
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

#endif // VK_MODEL_CHARACTER_H
