#pragma once

#include <QString>

class QWidget;

// What an asset browser needs of one of its tiles: the widget it places, the name it sorts and
// searches by, the file it stands for, the category folder that file lies in ("Uncategorized"
// directly in a library root) and whether the asset ships with the program (never moved, renamed
// or deleted).
class AssetTile
{
public:
    virtual ~AssetTile() = default;

    virtual QWidget* tileWidget() = 0;
    virtual QString getName() const = 0;
    virtual void setName(const QString& name) = 0;
    virtual QString getPath() const = 0;
    virtual void setPath(const QString& path) = 0;

    QString category = QStringLiteral("Uncategorized");
    bool included = false;
};
