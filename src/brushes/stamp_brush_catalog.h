#pragma once

#include <QString>

#include <vector>

// Which category tab of the brush panel a brush belongs to, which brushes a tab lists and the
// name a brush shows. Tab keys: "builtin:<n>", "bundled:<folder>", "custom" and "favorites" (the
// last is the panel's own list and matches no brush here). No state of its own: every answer
// comes from the brush texture registry as it is now. GUI thread only.
class StampBrushCatalog
{
public:
    // The tab a brush opens in when it is selected.
    static QString categoryTabKeyForIndex(int index);
    static bool indexMatchesTabKey(int index, const QString& key);
    // The brushes a tab lists, in the order it lists them.
    static std::vector<int> indicesForTabKey(const QString& key);
    static QString displayName(int index);

    // The "builtin:<n>" key of an index as if it came from no shipped folder ("custom" for a
    // user stamp).
    static QString builtinCategoryTabKeyForIndex(int index);
    // Whether a shipped stamp or tile comes from the folder that a "bundled:" key names (letter
    // case and surrounding spaces aside).
    static bool bundledFolderMatchesTabKey(int index, const QString& key);
};
