/*
 * Resets the Director, Undo and Utilities singletons before each test, then sends press, move and
 * release events and exposes the resulting frame and undo history. Click and drag are built from
 * those three calls. Modifiers travel twice: whole, as the Director's override, and as flags in
 * the call.
 */
#pragma once

// A fresh Director with one layer and a key at frame 0, and canvas gestures driven through its
// mouse dispatch with chosen keyboard modifiers.

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace toolstest {

inline double gap(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

class ToolFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        Utilities::instance().resetState();
        Utilities::instance().scene = nullptr;
        // Fetched after the reset, since a pointer taken before it would not refer to the new
        // instance.
        d = &Director::instance();
        Utilities::instance().host = d;
        d->toolModifiersOverride = ToolModifiers{};
    }

    // The lookup uses at(), so it throws when currentFrame holds no key instead of adding one.
    Frame& frame() { return d->layers[std::size_t(d->activeLayer)].frames.at(d->currentFrame); }
    void setFigures(const std::vector<Figure>& figures)
    {
        frame().figures = figures;
        for (const Figure& f : figures)
            Utilities::instance().setUsedFigureId(f.id);
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    static ToolModifiers mods(bool control, bool alt, bool shift)
    {
        ToolModifiers m;
        m.control = control;
        m.alt = alt;
        m.shift = shift;
        return m;
    }

    void press(const QPointF& p, ToolModifiers m = {}, bool doubleClick = false)
    {
        d->toolModifiersOverride = m;
        // A flag is passed only for a modifier held alone: Control with Shift sends all flags
        // false, while the override still carries both.
        const bool only = !m.shift && !m.alt;
        d->handleMouseClick(p, m.control && only, m.alt && !m.control && !m.shift,
                            m.shift && !m.control && !m.alt, false, false, false, false, false,
                            doubleClick);
    }
    void move(const QPointF& p, ToolModifiers m = {})
    {
        d->toolModifiersOverride = m;
        d->handleMouseMove(p, m.shift && !m.control && !m.alt, m.control && !m.shift && !m.alt,
                           false, false, false);
    }
    void release(const QPointF& p, ToolModifiers m = {})
    {
        d->toolModifiersOverride = m;
        d->handleMouseRelease(p, m.control && !m.shift && !m.alt, false, false, false);
        d->toolModifiersOverride = ToolModifiers{};
    }
    void click(const QPointF& p, ToolModifiers m = {})
    {
        press(p, m);
        release(p, m);
    }
    void drag(const QPointF& from, const QPointF& to, ToolModifiers m = {})
    {
        press(from, m);
        // A move at the midpoint comes first, so a drag from (0, 0) to (0, 50) passes through (0,
        // 25).
        move((from + to) / 2.0, m);
        move(to, m);
        release(to, m);
    }

    Director* d = nullptr;
};

} // namespace toolstest
