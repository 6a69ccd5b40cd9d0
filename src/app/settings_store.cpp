/*
 * Fills a settings store with starting values, so that later readers find the listed keys present.
 * Most values are constants or come from SceneDefaults; the eraser mode alone is worked out from
 * other keys in the same store, through seededEraserMode.
 */
#include "app/settings_store.h"

#include "model/scene_defaults.h"

#include <QSettings>
#include <QStandardPaths>

// A true "draw/erasewholesegments" wins outright; a false or absent one leaves the choice to the
// precision, and with neither key the result is 5.
int seededEraserMode(const QSettings& store)
{
    if (store.contains(QStringLiteral("draw/erasewholesegments")) &&
        store.value(QStringLiteral("draw/erasewholesegments")).toBool())
        return 1;
    // A stored 0.5 or 1.0 gives mode 1, while 2.0 gives 5.
    if (store.contains(QStringLiteral("draw/eraserprecision"))) {
        bool ok = false;
        const double precision = store.value(QStringLiteral("draw/eraserprecision")).toDouble(&ok);
        // Text that is not a number counts as a precision above 1.
        return ok && precision <= 1.0 ? 1 : 5;
    }
    return 5;
}

// Can run again on a store that is already seeded: keys that are present keep their values, so a
// second run adds nothing.
void seedSettingsStore(QSettings& store)
{
    const auto seed = [&store](const QString& key, const QVariant& value) {
        if (!store.contains(key))
            store.setValue(key, value);
    };
    seed(QStringLiteral("viewer/highquality"), true);
    seed(QStringLiteral("viewer/nextonion"), false);
    seed(QStringLiteral("viewer/prevonion"), true);
    seed(QStringLiteral("viewer/prevonions"), 3);
    seed(QStringLiteral("viewer/nextonions"), 3);
    seed(QStringLiteral("viewer/ruleofthirds"), false);
    seed(QStringLiteral("viewer/drawmiddledots"), true);
    seed(QStringLiteral("viewer/showdots"), true);
    seed(QStringLiteral("viewer/dotdisplaymode"), 0);

    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    seed(QStringLiteral("director/lastsavefolder"), desktop);
    seed(QStringLiteral("director/lastexportfolder"), desktop);
    seed(QStringLiteral("director/lastbrowsefolder"), desktop);

    seed(QStringLiteral("settings/rememberlastframerate"), false);
    seed(QStringLiteral("settings/lastfps"), 12);
    seed(QStringLiteral("draw/precision"), 40.0);
    seed(QStringLiteral("draw/stabilization"), 20);
    seed(QStringLiteral("draw/eraserstabilization"), 20);
    // Not passed through seed, whose arguments are worked out before its check: this way the old
    // keys are read only while the mode is still absent.
    if (!store.contains(QStringLiteral("draw/erasermode")))
        store.setValue(QStringLiteral("draw/erasermode"), seededEraserMode(store));
    seed(QStringLiteral("timeline/advancedmode"), true);
    seed(QStringLiteral("workspace/mode"), 0);
    // The scene defaults own their keys, built-in values and text form.
    seed(SceneDefaults::defaultCanvasGradientSettingKey(),
         SceneDefaults::encodeDefaultBackgroundGradient(
             SceneDefaults::builtInDefaultBackgroundGradient()));
    // The flat colour has its own key beside the gradient. HexRgb gives the "#rrggbb" form, which
    // carries no alpha.
    seed(SceneDefaults::defaultCanvasColorSettingKey(),
         SceneDefaults::builtInDefaultCanvasColor().name(QColor::HexRgb));
    seed(SceneDefaults::defaultInterpolationSettingKey(),
         SceneDefaults::builtInDefaultInterpolation());
    store.sync();
}
