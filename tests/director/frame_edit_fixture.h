#pragma once

// A scene of keys that tell themselves apart, shared by the tests of key deletion, the frame
// clipboard, key moves and keys made from in-betweens. Key k of layer l holds one ink figure with
// id 100 * l + k + 1.

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "director_test_scene.h"
#include "geometry/utilities.h"

#include <QAction>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace vktest {

using KeyList = std::vector<int>;

struct FrameEditFixture : ::testing::Test
{
    DirectorRig rig{true};
    Director& d = Director::instance();
    QAction advancedAction;

    FrameEditFixture()
    {
        d.layers.clear();
        d.activeLayer = 0;
        // New figure ids start above every id these scenes use.
        Utilities::instance().setUsedFigureId(1000);
        advancedAction.setCheckable(true);
        Commands::instance().addAction(&advancedAction, "advanced_timeline",
                                       ShortcutCategory::View);
    }

    void setAdvanced(bool on) { advancedAction.setChecked(on); }

    void setKeys(std::initializer_list<int> keys, int layer = 0)
    {
        setKeyList(KeyList(keys), layer);
    }

    void setKeyList(const KeyList& keys, int layer = 0)
    {
        while (static_cast<int>(d.layers.size()) <= layer)
            d.layers.emplace_back();
        auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
        frames.clear();
        for (int key : keys)
            frames[key] = frameOf({inkFigure(100 * layer + key + 1, 1)}, 1);
    }

    KeyList keysOf(int layer = 0) const
    {
        KeyList keys;
        for (const auto& entry : d.layers[static_cast<std::size_t>(layer)].frames)
            keys.push_back(entry.first);
        return keys;
    }

    const Frame& key(int frame, int layer = 0) const
    {
        return d.layers[static_cast<std::size_t>(layer)].frames.at(frame);
    }

    // The id of the first figure of a key: which original key's content it holds (-1: empty).
    int contentAt(int frame, int layer = 0) const
    {
        const Frame& f = key(frame, layer);
        return f.figures.size() == 0 ? -1 : f.figures[0].id;
    }

    int undoCount() const { return static_cast<int>(Undo::instance().undos().size()); }
};

// A thumbnail that says which key it was made for: its width.
inline QPixmap markedThumbnail(int mark)
{
    return QPixmap(mark, 1);
}

} // namespace vktest
