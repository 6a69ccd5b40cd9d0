#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <optional>

// The category tabs of the brush panel and of the fill-texture panel, named by string keys:
// "favorites", "builtin:<category>" (brush) or "builtin" (fill), "bundled:<folder>" for a
// shipped folder with a tab of its own, and "custom". Also the registries of shipped folders.
class PanelCategoryKeys
{
public:
    static QString formatFolderDisplayName(const QString& folder);
    static bool folderKeysEqual(const QString& a, const QString& b);
    static std::optional<int> builtInBrushCategoryForFolder(const QString& folder);

    static void registerBrushFolder(const QString& folder);
    static void registerFillFolder(const QString& folder);
    // Back to empty registries (between tests).
    static void resetRegisteredFolders();

    static QString brushTabKeyForFolder(const QString& folder);
    static QString fillTabKeyForFolder(const QString& folder);
    static bool isSpecialBrushTabKey(const QString& key);
    static bool isSpecialFillTabKey(const QString& key);
    static bool isBuiltInBrushTabKey(const QString& key);
    static bool isBundledBrushTabKey(const QString& key);
    static bool isBundledFillTabKey(const QString& key);
    static int builtInCategoryForBrushTabKey(const QString& key);
    static QString bundledFolderForBrushTabKey(const QString& key);
    static QString bundledFolderForFillTabKey(const QString& key);
    static QString displayLabelForBrushTabKey(const QString& key);
    static QString displayLabelForFillTabKey(const QString& key);
    static QStringList brushPanelTabKeys();
    static QStringList fillPanelTabKeys();
    static QString fillTabKeyForTextureIndex(int textureIndex);
};

// The small icons of the side panels' title bars, painted on 16 by 16 pixmaps.
class PanelIcons
{
public:
    static QIcon refresh();
    // Docked: the arrow leaves the box (the button floats the panel); else it enters it.
    static QIcon dockFloat(bool docked);
    static QIcon menu();
};
