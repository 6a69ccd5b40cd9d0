#ifndef VK_MODEL_SCENE_DEFAULTS_H
#define VK_MODEL_SCENE_DEFAULTS_H

#include "model/gradient.h"

#include <QColor>
#include <QString>

class SettingsAccess;

// What a new scene starts with: the background paint, the canvas colour and the tween type of new
// keys, from the user's settings when they hold one and built-in values otherwise. The settings
// argument may be null (no main window): the built-in values answer then.
class SceneDefaults
{
public:
    static QColor builtInDefaultCanvasColor();
    static GradientData builtInDefaultBackgroundGradient();
    static int builtInDefaultInterpolation();

    static QString defaultCanvasColorSettingKey();
    static QString defaultCanvasGradientSettingKey();
    static QString defaultInterpolationSettingKey();

    // One "BackgroundGradient" element with its "Stop" children; empty text for a paint without
    // stops.
    static QString encodeDefaultBackgroundGradient(const GradientData& paint);
    static GradientData decodeDefaultBackgroundGradient(const QString& text,
                                                        const GradientData& fallback);

    static GradientData defaultBackgroundGradient(const SettingsAccess* settings);
    static QColor defaultCanvasColor(const SettingsAccess* settings);
    static int defaultInterpolation(const SettingsAccess* settings);
};

#endif // VK_MODEL_SCENE_DEFAULTS_H
