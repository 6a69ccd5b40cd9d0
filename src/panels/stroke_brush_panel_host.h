#pragma once

#include "director/core/links.h"
#include "model/stroke_brush_settings.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

class SettingsAccess;
class StrokeBrushLibrary;
class UserStampRegistry;
class QWidget;

// What the stroke brush panel needs of the program around it: the project's brush presets, the
// user's brush library and stamps, the canvas that draws row previews, the preferences and a
// one-line text question. The program's host forwards to Director; tests hand the panel a fake
// so that it runs offscreen without a canvas or a main window.
class StrokeBrushPanelHost
{
public:
    virtual ~StrokeBrushPanelHost() = default;

    // The project's preset of a brush index (the shipped default or plain defaults when none).
    virtual StrokeBrushSettings strokeBrushPresetForIndex(int brushIndex) const = 0;
    // Stores a preset; one without overrides removes the stored one.
    virtual void setStrokeBrushPreset(const StrokeBrushSettings& settings) = 0;
    virtual void clearStrokeBrushPreset(int brushIndex) = 0;

    virtual StrokeBrushLibrary& strokeBrushLibrary() = 0;
    virtual bool saveStrokeBrushLibrary() = 0;
    virtual UserStampRegistry& userStampRegistry() = 0;
    virtual bool saveUserStampRegistry() = 0;
    // Deletes the user's stamp at `brushIndex`; false with the registry's message when it cannot.
    // The program's host first gives the open project its own copy when the scene uses the stamp.
    virtual bool removeUserStamp(int brushIndex, QString* error);

    // Whether a canvas exists to draw previews with its own renderers.
    virtual bool hasCanvas() const = 0;
    // The canvas's drawing of a row preview; null when it cannot draw one.
    virtual QPixmap renderStrokeBrushPickerPreview(const StrokeBrushSettings& settings,
                                                   const QColor& tint, const QSize& size) = 0;
    virtual void invalidateStampTipTexture(int tipIndex) = 0;
    virtual void clearStampGlCache() = 0;

    // The preferences store; null when there is none (nothing is then remembered).
    virtual SettingsAccess* settings() = 0;

    // Asks for one line of text, window-modal over `parent`, starting with `initial`. False when
    // the user cancelled.
    virtual bool askText(QWidget* parent, const QString& title, const QString& label,
                         const QString& initial, QString* text) = 0;
    // The progress dialog of a long import, with Cancel; null where there is none.
    virtual std::unique_ptr<ExportProgressLink> openProgress(const QString& label)
    {
        (void)label;
        return nullptr;
    }
};

// The program's host: every call goes to the one Director and its canvas.
class DirectorStrokeBrushPanelHost : public StrokeBrushPanelHost
{
public:
    StrokeBrushSettings strokeBrushPresetForIndex(int brushIndex) const override;
    void setStrokeBrushPreset(const StrokeBrushSettings& settings) override;
    void clearStrokeBrushPreset(int brushIndex) override;
    StrokeBrushLibrary& strokeBrushLibrary() override;
    bool saveStrokeBrushLibrary() override;
    UserStampRegistry& userStampRegistry() override;
    bool saveUserStampRegistry() override;
    bool removeUserStamp(int brushIndex, QString* error) override;
    bool hasCanvas() const override;
    QPixmap renderStrokeBrushPickerPreview(const StrokeBrushSettings& settings, const QColor& tint,
                                           const QSize& size) override;
    void invalidateStampTipTexture(int tipIndex) override;
    void clearStampGlCache() override;
    SettingsAccess* settings() override;
    bool askText(QWidget* parent, const QString& title, const QString& label,
                 const QString& initial, QString* text) override;
    std::unique_ptr<ExportProgressLink> openProgress(const QString& label) override;
};
