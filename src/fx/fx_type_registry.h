#pragma once

#include "model/fx_types.h"

#include <QColor>
#include <QCoreApplication>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <vector>

// One titled group of the figure effect picker.
struct FxPickerGroup
{
    QString label;
    std::vector<FigureFxType> types;
};

// The names of the effect types, their picker order, accent colours and icons. Labels are
// translated in the context "FxTypeRegistry".
class FxTypeRegistry
{
    Q_DECLARE_TR_FUNCTIONS(FxTypeRegistry)

public:
    // Out-of-range values take the label of type 0.
    static QString figureFxTypeLabel(int type);
    static QString sceneFxTypeLabel(int type);
    static std::vector<FxPickerGroup> figureFxPickerGroups();
    static std::vector<SceneFxType> sceneFxPickerTypes();
};

// Opaque accent colours; out-of-range values give (0, 200, 240).
QColor figureFxAccent(int type);
QColor sceneFxAccent(int type);
QColor windAccent();

// The type's icon centred in a transparent pixmap of the logical size, at device pixel ratio 2.
QPixmap figureFxSwatch(int type, const QSize& size);
QPixmap sceneFxSwatch(int type, const QSize& size);
QPixmap windSwatch(const QSize& size);
QPixmap fxSwatchPixmap(const QString& iconPath, const QSize& size);
