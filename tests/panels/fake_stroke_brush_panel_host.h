#pragma once

#include "brushes/stroke_brush_library.h"
#include "model/stroke_brush_preset_store.h"
#include "panels/stroke_brush_panel_host.h"
#include "seams/memory_settings_access.h"
#include "textures/brush_textures.h"
#include "textures/user_stamp_registry.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QStringList>

#include <functional>
#include <vector>

// The brush panel's world without a Director: presets, library and stamps held here, a canvas
// that can be switched on and paints a flat tinted preview, preferences in memory, and text
// questions answered from a queue (an empty queue cancels).
class FakeStrokeBrushPanelHost : public StrokeBrushPanelHost
{
public:
    StrokeBrushSettings strokeBrushPresetForIndex(int brushIndex) const override
    {
        if (brushIndex < 0)
            return StrokeBrushSettings::defaultsForIndex(0);
        if (presets.hasPreset(brushIndex))
            return presets.presetForIndex(brushIndex);
        StrokeBrushSettings shipped;
        if (BrushTextures::bundledBrushDefaultSettings(shipped, brushIndex))
            return shipped;
        return StrokeBrushSettings::defaultsForIndex(brushIndex);
    }
    void setStrokeBrushPreset(const StrokeBrushSettings& settings) override
    {
        ++presetStores;
        if (settings.index >= 0)
            presets.setPreset(settings);
    }
    void clearStrokeBrushPreset(int brushIndex) override
    {
        clearedPresets.push_back(brushIndex);
        presets.removePreset(brushIndex);
    }
    StrokeBrushLibrary& strokeBrushLibrary() override { return library; }
    bool saveStrokeBrushLibrary() override
    {
        ++librarySaves;
        return !librarySaveFails;
    }
    UserStampRegistry& userStampRegistry() override { return stamps; }
    // The registry's own save, into the test's settings folder: a test makes it fail on disk.
    bool saveUserStampRegistry() override { return stamps.saveToUserConfig(); }
    bool hasCanvas() const override { return canvas; }
    QPixmap renderStrokeBrushPickerPreview(const StrokeBrushSettings& settings, const QColor& tint,
                                           const QSize& size) override
    {
        canvasRenders.push_back({settings.index, tint, size});
        if (canvasFails)
            return QPixmap();
        QPixmap pixmap(size);
        pixmap.fill(canvasDrawsNothing ? QColor(Qt::transparent) : tint);
        return pixmap;
    }
    void invalidateStampTipTexture(int tipIndex) override { invalidatedTips.push_back(tipIndex); }
    void clearStampGlCache() override { ++stampCacheClears; }
    SettingsAccess* settings() override { return &store; }
    std::unique_ptr<ExportProgressLink> openProgress(const QString& label) override
    {
        progressLabels.append(label);
        return makeProgress ? makeProgress() : nullptr;
    }
    bool askText(QWidget*, const QString& title, const QString& label, const QString& initial,
                 QString* text) override
    {
        askedTitles.append(title);
        askedLabels.append(label);
        askedInitials.append(initial);
        if (whileAsking)
            whileAsking();
        if (textAnswers.isEmpty())
            return false;
        *text = textAnswers.takeFirst();
        return true;
    }

    struct CanvasRender
    {
        int index;
        QColor tint;
        QSize size;
    };

    StrokeBrushPresetStore presets;
    StrokeBrushLibrary library;
    UserStampRegistry stamps;
    MemorySettingsAccess store;
    bool canvas = false;
    bool canvasFails = false;
    // The canvas hands back a picture but its renderer drew nothing into it.
    bool canvasDrawsNothing = false;
    bool librarySaveFails = false;
    int presetStores = 0;
    int librarySaves = 0;
    int stampCacheClears = 0;
    std::vector<int> clearedPresets;
    std::vector<int> invalidatedTips;
    std::vector<CanvasRender> canvasRenders;
    QStringList textAnswers;
    // Runs while a question is open (to look at what the question's owner does meanwhile).
    std::function<void()> whileAsking;
    // The progress dialogs opened, by label; makeProgress gives each its dialog (none: null).
    QStringList progressLabels;
    std::function<std::unique_ptr<ExportProgressLink>()> makeProgress;
    QStringList askedTitles;
    QStringList askedLabels;
    QStringList askedInitials;
};
