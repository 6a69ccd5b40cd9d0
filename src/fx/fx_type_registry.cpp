/*
 * Answers what an effect type is called, which accent and icon it has and where it stands in the
 * picker. Two constant tables, one for figure and one for scene effects, are indexed directly by
 * the type value, so a lookup checks its range first. The fallback differs by function: labels use
 * type 0, accents the distort colour, and scene swatches Grain. A swatch goes from the table's
 * icon path through a shared cache, which draws it on the first request for that path and size.
 */
#include "fx/fx_type_registry.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// The label is kept as source text and translated at each request, so it follows a change of
// language.
struct FxTypeEntry
{
    const char* label;
    const char* icon;
    QRgb accent;
};

constexpr QRgb kLightAccent = 0xfffb923c;   // 251, 146, 60
constexpr QRgb kEdgeAccent = 0xffa86add;    // 168, 106, 221
constexpr QRgb kColorAccent = 0xffff4d8b;   // 255, 77, 139
constexpr QRgb kDistortAccent = 0xff00c8f0; // 0, 200, 240

// Row n describes type n, so the rows must stay in the order of the type values: type 0 is Blur,
// type 1 Glow. Surplus rows fail to compile, but a missing one would leave null pointers in the
// last entry.
const FxTypeEntry kFigureTypes[kFigureFxTypeCount] = {
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Blur"), ":/Resources/fx/fx_blur.svg", kDistortAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Glow"), ":/Resources/fx/fx_glow.svg", kLightAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Outline"), ":/Resources/fx/fx_outline.svg", kEdgeAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Shadow"), ":/Resources/fx/fx_drop_shadow.svg",
     kEdgeAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Colorize"), ":/Resources/fx/fx_colorize.svg",
     kColorAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Directional Blur"),
     ":/Resources/fx/fx_directional_blur.svg", kDistortAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Light Highlight"),
     ":/Resources/fx/fx_light_highlight.svg", kLightAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Chroma Key"), ":/Resources/fx/fx_chroma_key.svg",
     kColorAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Turbulent Displace"), ":/Resources/fx/fx_turbulent.svg",
     kDistortAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Pixelate"), ":/Resources/fx/fx_pixelate.svg",
     kDistortAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Bloom"), ":/Resources/fx/fx_bloom.svg", kLightAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Energy"), ":/Resources/fx/fx_light.svg", kLightAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Wave"), ":/Resources/fx/fx_wave.svg", kDistortAccent},
};

// Indexed like the figure table but numbered independently: type 3 is Pixelate here and Shadow
// there.
const FxTypeEntry kSceneTypes[kSceneFxTypeCount] = {
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Invert"), ":/Resources/fx/fx_invert.svg", kColorAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Grain"), ":/Resources/fx/fx_grain.svg", kDistortAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Noise"), ":/Resources/fx/fx_noise.svg", kDistortAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Pixelate"), ":/Resources/fx/fx_pixelate.svg",
     kDistortAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Old TV"), ":/Resources/fx/fx_crt.svg", kEdgeAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Chromatic Aberration"),
     ":/Resources/fx/fx_chromatic_aberration.svg", kColorAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Particles"), ":/Resources/fx/fx_particles.svg",
     kLightAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Light Effects"), ":/Resources/fx/fx_light.svg",
     kLightAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "VHS"), ":/Resources/fx/fx_vhs.svg", kEdgeAccent},
    {QT_TRANSLATE_NOOP("FxTypeRegistry", "Color Adjust"), ":/Resources/fx/fx_color_adjust.svg",
     kColorAccent},
};

// Halves round away from zero, so 2.5 gives 3. The minimum of 1 matters for tiny or empty sizes,
// as an image without pixels cannot be painted on.
int roundedAtLeastOne(double v)
{
    return std::max(1, int(std::lround(v)));
}

} // namespace

QString FxTypeRegistry::figureFxTypeLabel(int type)
{
    if (type < 0 || type >= kFigureFxTypeCount)
        type = 0;
    return tr(kFigureTypes[type].label);
}

QString FxTypeRegistry::sceneFxTypeLabel(int type)
{
    if (type < 0 || type >= kSceneFxTypeCount)
        type = 0;
    return tr(kSceneTypes[type].label);
}

// The groups are not derived from kFigureTypes, so a new type stays out of the picker until it is
// added here by hand.
std::vector<FxPickerGroup> FxTypeRegistry::figureFxPickerGroups()
{
    return {
        {tr("Light"), {FigureFxGlow, FigureFxBloom, FigureFxLightHighlight, FigureFxEnergy}},
        {tr("Edge"), {FigureFxOutline, FigureFxDropShadow}},
        {tr("Color"), {FigureFxColorize, FigureFxChromaKey}},
        {tr("Distort"),
         {FigureFxBlur, FigureFxDirectionalBlur, FigureFxTurbulentDisplace, FigureFxWave,
          FigureFxPixelate}},
    };
}

std::vector<SceneFxType> FxTypeRegistry::sceneFxPickerTypes()
{
    return {SceneFxGrain,     SceneFxNoise,       SceneFxInvert, SceneFxColorAdjust,
            SceneFxPixelate,  SceneFxOldTv,       SceneFxVhs,    SceneFxChromaticAberration,
            SceneFxParticles, SceneFxLightEffects};
}

QColor figureFxAccent(int type)
{
    if (type < 0 || type >= kFigureFxTypeCount)
        return QColor(kDistortAccent);
    return QColor(kFigureTypes[type].accent);
}

QColor sceneFxAccent(int type)
{
    if (type < 0 || type >= kSceneFxTypeCount)
        return QColor(kDistortAccent);
    return QColor(kSceneTypes[type].accent);
}

QColor windAccent()
{
    return QColor(61, 180, 230);
}

namespace {

// The icon box takes 78% of the height and of the width, but is at most 1.35 times as wide as
// high. A 60 x 20 swatch gives boxH 15.6 and boxW min(46.8, 21.06) = 21.06, drawn at x 19.47 in an
// image of 120 x 40 pixels.
QPixmap drawFxSwatchPixmap(const QString& iconPath, const QSize& size)
{
    const double w = size.width();
    const double h = size.height();
    QImage image(roundedAtLeastOne(w * 2.0), roundedAtLeastOne(h * 2.0),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before painting, so that the painter works in logical units while the image holds twice
    // as many pixels each way.
    image.setDevicePixelRatio(2.0);
    // A new QImage has undefined contents, so the area around the icon must be cleared.
    image.fill(Qt::transparent);
    const double boxH = 0.78 * h;
    const double boxW = std::min(0.78 * w, 1.35 * boxH);
    const QPixmap icon =
        QIcon(iconPath).pixmap(QSize(roundedAtLeastOne(boxW * 2.0), roundedAtLeastOne(boxH * 2.0)),
                               QIcon::Normal, QIcon::Off);
    {
        // The enclosing block ends the painter before the image is converted to a pixmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!icon.isNull())
            painter.drawPixmap(QRectF((w - boxW) / 2.0, (h - boxH) / 2.0, boxW, boxH), icon,
                               QRectF(icon.rect()));
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(2.0);
    return result;
}

} // namespace

QPixmap fxSwatchPixmap(const QString& iconPath, const QSize& size)
{
    // Every card and picker row shows one of a few dozen swatches, and drawing one parses its
    // icon file: each is drawn once and shared (never freed, so that no pixmap outlives the
    // application at exit).
    static auto* const cache = new QHash<QPair<QString, QSize>, QPixmap>;
    // Types with the same icon file share an entry: figure and scene Pixelate use one pixmap at
    // equal sizes.
    const QPair<QString, QSize> key(iconPath, size);
    auto found = cache->constFind(key);
    if (found == cache->constEnd())
        found = cache->insert(key, drawFxSwatchPixmap(iconPath, size));
    return *found;
}

QPixmap figureFxSwatch(int type, const QSize& size)
{
    if (type < 0 || type >= kFigureFxTypeCount)
        type = 0;
    return fxSwatchPixmap(QString::fromLatin1(kFigureTypes[type].icon), size);
}

QPixmap sceneFxSwatch(int type, const QSize& size)
{
    // Unknown scene types show the Grain icon.
    if (type < 0 || type >= kSceneFxTypeCount)
        type = SceneFxGrain;
    return fxSwatchPixmap(QString::fromLatin1(kSceneTypes[type].icon), size);
}

QPixmap windSwatch(const QSize& size)
{
    return fxSwatchPixmap(QStringLiteral(":/Resources/fx/fx_wind.svg"), size);
}
