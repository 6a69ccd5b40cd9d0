/*
 * Maps shipped folders, category numbers and texture indexes to the string keys of the panel tabs,
 * and turns keys back into folders, categories and labels. The register methods fill two folder
 * lists kept for the whole program, one for brushes and one for fills. Tab lists and folder keys
 * are worked out from those lists at each call, so a folder registered later changes the answers.
 * The title bar icons below stand apart from this: each is painted anew on a blank pixmap with
 * shared pen and arrowhead helpers.
 */
#include "textures/panel_category_keys.h"

#include "textures/brush_textures.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QString kFavoritesKey = QStringLiteral("favorites");
const QString kCustomKey = QStringLiteral("custom");
const QString kBuiltInKey = QStringLiteral("builtin");
const QString kBuiltInPrefix = QStringLiteral("builtin:");
const QString kBundledPrefix = QStringLiteral("bundled:");

// Looks the text up at each call, so a label follows the translator installed at that moment. The
// context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing and the
// source text comes back.
QString tabLabel(const char* text)
{
    return QCoreApplication::translate("PanelCategoryKeys", text);
}

// Built on the first call and returned by reference, so that registering and resetting act on the
// one list.
QStringList& shippedBrushFolders()
{
    static QStringList folders;
    return folders;
}

QStringList& shippedFillFolders()
{
    static QStringList folders;
    return folders;
}

// Blank names are dropped, and a folder already listed in another letter case keeps its first
// spelling: after "Leaves", adding " leaves " changes nothing.
void addShippedFolder(QStringList& folders, const QString& folder)
{
    const QString trimmed = folder.trimmed();
    if (trimmed.isEmpty())
        return;
    for (const QString& existing : folders) {
        if (PanelCategoryKeys::folderKeysEqual(existing, trimmed))
            return;
    }
    folders.append(trimmed);
}

// The folder as the rail lists it: packs may spell one folder in several letter cases, and the
// tab is keyed by the spelling registered first.
QString registeredFolderSpelling(const QStringList& folders, const QString& folder)
{
    const QString trimmed = folder.trimmed();
    for (const QString& existing : folders) {
        if (PanelCategoryKeys::folderKeysEqual(existing, trimmed))
            return existing;
    }
    // A folder nobody registered keeps its own trimmed spelling, so its key may match no tab in
    // the panel's list.
    return trimmed;
}

// Takes the list by value, so the registry itself stays in the order of registration.
QStringList sortedCaseInsensitively(QStringList folders)
{
    std::stable_sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return folders;
}

QString builtInCategoryLabel(int category)
{
    switch (category) {
    case 0:
        return tabLabel(QT_TRANSLATE_NOOP("PanelCategoryKeys", "Ink"));
    case 1:
        return tabLabel(QT_TRANSLATE_NOOP("PanelCategoryKeys", "Tile"));
    case 2:
        return tabLabel(QT_TRANSLATE_NOOP("PanelCategoryKeys", "Nature"));
    // Categories 3 and 4 share one label; brushPanelTabKeys lists a tab for 4 alone.
    case 3:
    case 4:
        return tabLabel(QT_TRANSLATE_NOOP("PanelCategoryKeys", "Texture"));
    default:
        return QString();
    }
}

} // namespace

// For display only: "old_paper" becomes "Old paper", which no longer matches the folder's key.
QString PanelCategoryKeys::formatFolderDisplayName(const QString& folder)
{
    QString name = folder.trimmed();
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    // An empty name has no first character to write to.
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

bool PanelCategoryKeys::folderKeysEqual(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Several names can lead to one category, as "Ink" and "standard" both give 0. No value means that
// the folder needs a tab of its own.
std::optional<int> PanelCategoryKeys::builtInBrushCategoryForFolder(const QString& folder)
{
    const QString name = folder.trimmed().toLower();
    if (name == QLatin1String("ink") || name == QLatin1String("standard"))
        return 0;
    if (name == QLatin1String("tile"))
        return 1;
    if (name == QLatin1String("nature"))
        return 2;
    if (name == QLatin1String("texture"))
        return 4;
    return std::nullopt;
}

void PanelCategoryKeys::registerBrushFolder(const QString& folder)
{
    // These folders already have a built-in tab; listing them here too would add a second,
    // "bundled:" one.
    if (builtInBrushCategoryForFolder(folder))
        return;
    addShippedFolder(shippedBrushFolders(), folder);
}

// Unlike brushes, fills have no built-in categories by folder, so even a folder named "ink" gets
// its own tab here.
void PanelCategoryKeys::registerFillFolder(const QString& folder)
{
    addShippedFolder(shippedFillFolders(), folder);
}

void PanelCategoryKeys::resetRegisteredFolders()
{
    shippedBrushFolders().clear();
    shippedFillFolders().clear();
}

QString PanelCategoryKeys::brushTabKeyForFolder(const QString& folder)
{
    // The condition tests whether there is a category, not its number, so category 0 counts as
    // found.
    if (const std::optional<int> category = builtInBrushCategoryForFolder(folder))
        return kBuiltInPrefix + QString::number(*category);
    return kBundledPrefix + registeredFolderSpelling(shippedBrushFolders(), folder);
}

QString PanelCategoryKeys::fillTabKeyForFolder(const QString& folder)
{
    return kBundledPrefix + registeredFolderSpelling(shippedFillFolders(), folder);
}

bool PanelCategoryKeys::isSpecialBrushTabKey(const QString& key)
{
    return key == kCustomKey || key == kFavoritesKey;
}

bool PanelCategoryKeys::isSpecialFillTabKey(const QString& key)
{
    return key == kCustomKey || key == kBuiltInKey || key == kFavoritesKey;
}

bool PanelCategoryKeys::isBuiltInBrushTabKey(const QString& key)
{
    // The prefix includes the colon, so the fill panel's plain "builtin" key does not match.
    return key.startsWith(kBuiltInPrefix);
}

bool PanelCategoryKeys::isBundledBrushTabKey(const QString& key)
{
    return key.startsWith(kBundledPrefix);
}

bool PanelCategoryKeys::isBundledFillTabKey(const QString& key)
{
    return key.startsWith(kBundledPrefix);
}

// A key of another kind or one without a readable number gives 0, the same answer as "builtin:0",
// so callers that must tell them apart check isBuiltInBrushTabKey first.
int PanelCategoryKeys::builtInCategoryForBrushTabKey(const QString& key)
{
    if (!key.startsWith(kBuiltInPrefix))
        return 0;
    bool ok = false;
    const int category = key.mid(kBuiltInPrefix.size()).toInt(&ok, 10);
    // Numbers out of range are pulled to the nearest end: "builtin:9" gives 5 and "builtin:-1"
    // gives 0.
    return ok ? std::clamp(category, 0, 5) : 0;
}

QString PanelCategoryKeys::bundledFolderForBrushTabKey(const QString& key)
{
    return key.startsWith(kBundledPrefix) ? key.mid(kBundledPrefix.size()) : QString();
}

// Both panels use the same "bundled:" prefix, so a key alone does not tell which registry its
// folder came from.
QString PanelCategoryKeys::bundledFolderForFillTabKey(const QString& key)
{
    return bundledFolderForBrushTabKey(key);
}

QString PanelCategoryKeys::displayLabelForBrushTabKey(const QString& key)
{
    if (key == kCustomKey)
        return tabLabel(QT_TRANSLATE_NOOP("PanelCategoryKeys", "Custom"));
    if (key == kFavoritesKey)
        return tabLabel(QT_TRANSLATE_NOOP("PanelCategoryKeys", "★ Favs"));
    if (isBuiltInBrushTabKey(key)) {
        const int category = builtInCategoryForBrushTabKey(key);
        // A category of 5, which is also what larger numbers are clamped to, has no label, so the
        // raw key is shown instead.
        if (category <= 4)
            return builtInCategoryLabel(category);
        return key;
    }
    if (isBundledBrushTabKey(key))
        return formatFolderDisplayName(bundledFolderForBrushTabKey(key));
    return key;
}

QString PanelCategoryKeys::displayLabelForFillTabKey(const QString& key)
{
    if (key == kCustomKey)
        return tabLabel(QT_TRANSLATE_NOOP("PanelCategoryKeys", "Custom"));
    if (key == kBuiltInKey)
        return tabLabel(QT_TRANSLATE_NOOP("PanelCategoryKeys", "Built-in"));
    if (key == kFavoritesKey)
        return tabLabel(QT_TRANSLATE_NOOP("PanelCategoryKeys", "★ Favs"));
    if (isBundledFillTabKey(key))
        return formatFolderDisplayName(bundledFolderForFillTabKey(key));
    return key;
}

QStringList PanelCategoryKeys::brushPanelTabKeys()
{
    QStringList keys{kFavoritesKey};
    // Category 3 has no tab in this list. These numbers must stay among those
    // builtInBrushCategoryForFolder can return, or a tab would have no folder leading to it.
    for (int category : {0, 1, 2, 4})
        keys.append(kBuiltInPrefix + QString::number(category));
    for (const QString& folder : sortedCaseInsensitively(shippedBrushFolders()))
        keys.append(kBundledPrefix + folder);
    keys.append(kCustomKey);
    return keys;
}

QStringList PanelCategoryKeys::fillPanelTabKeys()
{
    QStringList keys{kFavoritesKey, kBuiltInKey};
    for (const QString& folder : sortedCaseInsensitively(shippedFillFolders()))
        keys.append(kBundledPrefix + folder);
    keys.append(kCustomKey);
    return keys;
}

// Asks about the user's tiles first, then the shipped folders; whatever is neither falls to the
// built-in tab. The folder goes through fillTabKeyForFolder, so the key has the registered
// spelling that fillPanelTabKeys lists.
QString PanelCategoryKeys::fillTabKeyForTextureIndex(int textureIndex)
{
    if (BrushTextures::isUserTile(textureIndex))
        return kCustomKey;
    if (BrushTextures::isBundledFillTexture(textureIndex))
        return fillTabKeyForFolder(BrushTextures::bundledFillTextureCategoryFolder(textureIndex));
    return kBuiltInKey;
}

namespace {

QPixmap blankIconPixmap()
{
    QPixmap pixmap(16, 16);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

const QColor kIconColor(215, 215, 215);

// A filled arrowhead at tip, pointing from `behind` towards tip.
void drawArrowhead(QPainter& painter, const QPointF& tip, const QPointF& behind)
{
    const QPointF d = tip - behind;
    // In degrees, with y growing downwards. For an arrow to the right d is (1, 0) and the angle 0,
    // so the turn below is 90, which takes the upward shape clockwise to the right.
    const double angle = std::atan2(d.y(), d.x()) * 180.0 / std::numbers::pi;
    painter.save();
    painter.translate(tip);
    // The shape points up (-y); turn it to point along d.
    painter.rotate(angle + 90.0);
    QPainterPath head;
    // The point lies 3.6 beyond `tip` and the base 2.2 behind it, so the head covers the rounded
    // end of the line.
    head.moveTo(0.0, -3.6);
    head.lineTo(2.6, 2.2);
    head.lineTo(-2.6, 2.2);
    head.closeSubpath();
    painter.fillPath(head, kIconColor);
    painter.restore();
}

QPen iconPen(double width, Qt::PenJoinStyle join)
{
    QPen pen(kIconColor, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(join);
    return pen;
}

QPointF pointOnIconCircle(double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    // The sine is subtracted because pixmap y grows downwards while the angles run
    // counter-clockwise, as QPainterPath's do. Centre 8 and radius 5.5 match the 2.5 to 13.5
    // circle in refresh; change them together.
    return QPointF(8.0 + 5.5 * std::cos(radians), 8.0 - 5.5 * std::sin(radians));
}

} // namespace

QIcon PanelIcons::refresh()
{
    QPixmap pixmap = blankIconPixmap();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(iconPen(1.6, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(2.5, 2.5, 11.0, 11.0);
    QPainterPath arc;
    arc.arcMoveTo(circle, 25.0);
    // Sweeps counter-clockwise from 25 to 315 degrees and leaves a gap of 70.
    arc.arcTo(circle, 25.0, 290.0);
    painter.drawPath(arc);
    // The head sits at the arc's start. Coming from 33 towards 25 degrees makes it point
    // clockwise, into the gap.
    drawArrowhead(painter, pointOnIconCircle(25.0), pointOnIconCircle(33.0));
    painter.end();
    return QIcon(pixmap);
}

QIcon PanelIcons::dockFloat(bool docked)
{
    QPixmap pixmap = blankIconPixmap();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(iconPen(1.4, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(2.5, 7.0, 7.0, 6.5), 1.4, 1.4);
    const QPointF inside(9.3, 7.3);
    const QPointF outside(13.5, 2.2);
    // The same line serves both states; only its direction, and so the end with the arrowhead, is
    // swapped.
    const QPointF from = docked ? inside : outside;
    const QPointF to = docked ? outside : inside;
    painter.drawLine(from, to);
    drawArrowhead(painter, to, from);
    painter.end();
    return QIcon(pixmap);
}

QIcon PanelIcons::menu()
{
    QPixmap pixmap = blankIconPixmap();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(iconPen(1.6, Qt::BevelJoin));
    // The round caps add 0.8 at each end, so the bars reach from 1.7 to 14.3 within the 16 pixels.
    for (double y : {4.0, 8.0, 12.0})
        painter.drawLine(QPointF(2.5, y), QPointF(13.5, y));
    painter.end();
    return QIcon(pixmap);
}
