/*
 * Copies a keyframe's content and finds its figures by id. The lookups all rest on one linear
 * search for a position, from which a pointer and then a copy are made.
 */
#include "model/frame.h"

Frame::Frame() = default;

// QObject cannot be copied, so the base is built afresh: no parent, object name or connections
// carry over. A new content field has to be added both here and in the assignment operator, or
// copies would silently lose it.
Frame::Frame(const Frame& other)
    : QObject(), figures(other.figures), tweenType(other.tweenType),
      tweenStepAmount(other.tweenStepAmount), clipOnlyChange(other.clipOnlyChange),
      clipChanges(other.clipChanges), morphChannels(other.morphChannels)
{}

Frame& Frame::operator=(const Frame& other)
{
    if (this == &other)
        return *this;
    figures = other.figures;
    tweenType = other.tweenType;
    tweenStepAmount = other.tweenStepAmount;
    clipOnlyChange = other.clipOnlyChange;
    clipChanges = other.clipChanges;
    morphChannels = other.morphChannels;
    return *this;
}

Frame::~Frame() = default;

int Frame::getFigurePosition(int figureId) const
{
    for (size_t i = 0; i < figures.size(); ++i)
        if (figures[i].id == figureId)
            return static_cast<int>(i);
    return -1;
}

Figure Frame::getFigure(int figureId) const
{
    const Figure* figure = findFigure(figureId);
    return figure ? *figure : Figure();
}

const Figure* Frame::findFigure(int figureId) const
{
    const int position = getFigurePosition(figureId);
    return position < 0 ? nullptr : &figures[static_cast<size_t>(position)];
}

Figure* Frame::findFigureMutable(int figureId)
{
    const int position = getFigurePosition(figureId);
    return position < 0 ? nullptr : &figures[static_cast<size_t>(position)];
}

std::vector<int> Frame::getFigureIds() const
{
    std::vector<int> ids;
    ids.reserve(figures.size());
    for (const Figure& figure : figures)
        ids.push_back(figure.id);
    return ids;
}
