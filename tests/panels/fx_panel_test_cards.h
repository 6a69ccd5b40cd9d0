#pragma once

// Minimal effect cards and a recording Director double for the tests of the card bases: one
// slider and one linked colour row each, so every base rule can be tried before the real cards
// exist.

#include "director/fx/fx_panel_director.h"
#include "panels/color_picker_popup.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "particles/fx_color_slots.h"
#include "widgets/slider_edit.h"

#include <QPushButton>
#include <QStringList>
#include <QToolButton>

#include <map>

namespace fxpaneltest {

// Records every key operation as "name index id [direction]" and answers the lookups from maps.
class RecordingFxPanelDirector : public FxPanelDirector
{
public:
    QStringList calls;
    std::map<QString, FxProperty> figureProperties;
    std::map<QString, FxProperty> layerProperties;
    std::map<QString, FxProperty> sceneProperties;
    bool sceneUsesKeys = false;
    int frame = 0;
    FxColorAddress lastAddress;

    void toggleFigureFxPropertyAnimated(int i, const QString& id) override
    {
        record("toggleFigureFxPropertyAnimated", i, id);
    }
    void toggleLayerFxPropertyAnimated(int i, const QString& id) override
    {
        record("toggleLayerFxPropertyAnimated", i, id);
    }
    void toggleSceneFxPropertyAnimated(int i, const QString& id) override
    {
        record("toggleSceneFxPropertyAnimated", i, id);
    }
    void toggleFigureFxPropertyKey(int i, const QString& id) override
    {
        record("toggleFigureFxPropertyKey", i, id);
    }
    void toggleLayerFxPropertyKey(int i, const QString& id) override
    {
        record("toggleLayerFxPropertyKey", i, id);
    }
    void toggleSceneFxPropertyKey(int i, const QString& id) override
    {
        record("toggleSceneFxPropertyKey", i, id);
    }
    void gotoFigureFxPropertyKey(int i, const QString& id, int d) override
    {
        record("gotoFigureFxPropertyKey", i, id, d);
    }
    void gotoLayerFxPropertyKey(int i, const QString& id, int d) override
    {
        record("gotoLayerFxPropertyKey", i, id, d);
    }
    void gotoSceneFxPropertyKey(int i, const QString& id, int d) override
    {
        record("gotoSceneFxPropertyKey", i, id, d);
    }
    const FxProperty* figureFxPropertyAt(int, const QString& id) const override
    {
        return find(figureProperties, id);
    }
    const FxProperty* layerFxPropertyAt(int, const QString& id) const override
    {
        return find(layerProperties, id);
    }
    const FxProperty* sceneFxPropertyAt(int, const QString& id) const override
    {
        return find(sceneProperties, id);
    }
    bool sceneFxEntryUsesPropertyKeys(int) const override { return sceneUsesKeys; }
    void setActiveFxColorAddress(const FxColorAddress& address) override
    {
        lastAddress = address;
        calls << QStringLiteral("setActiveFxColorAddress %1 %2 %3")
                     .arg(address.scope)
                     .arg(address.fxIndex)
                     .arg(address.slot);
    }
    int playheadFrame() const override { return frame; }

private:
    void record(const char* name, int index, const QString& id, int direction = 0)
    {
        QString text = QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(index).arg(id);
        if (direction != 0)
            text += QStringLiteral(" %1").arg(direction);
        calls << text;
    }
    static const FxProperty* find(const std::map<QString, FxProperty>& map, const QString& id)
    {
        auto it = map.find(id);
        return it == map.end() ? nullptr : &it->second;
    }
};

// Installs a recording double for the life of the object.
struct ScopedFxPanelDirector
{
    RecordingFxPanelDirector director;
    ScopedFxPanelDirector() { setFxPanelDirector(&director); }
    ~ScopedFxPanelDirector() { setFxPanelDirector(nullptr); }
};

// The grip of a card. It has no meta-object of its own, so findChild cannot tell it from any
// other widget.
inline FxGripHandle* findFxGrip(QWidget* card)
{
    for (QWidget* child : card->findChildren<QWidget*>()) {
        if (auto* grip = dynamic_cast<FxGripHandle*>(child))
            return grip;
    }
    return nullptr;
}

// A key property with keys at the given frames.
inline FxProperty keyedFxProperty(const QString& id, std::initializer_list<int> frames)
{
    FxProperty property;
    property.id = id;
    property.animated = true;
    for (int f : frames) {
        FxValueKey key;
        key.f = f;
        property.keys.push_back(key);
    }
    return property;
}

// A Glow card reduced to its strength slider and its colour.
class TestGlowCard : public FxWidget
{
public:
    explicit TestGlowCard(QWidget* parent = nullptr) : FxWidget(QStringLiteral("Glow"), parent)
    {
        strength = new SliderEdit(this);
        strength->setRange(0.0, 5.0);
        strength->setToDouble();
        strength->setIncrement(0.01);
        strengthKeys = addLayerKeyBar(this, QStringLiteral("glowStrength"));
        strengthRow =
            addFxFieldRow(fieldsGrid, 0, QStringLiteral("Strength:"), strength, strengthKeys);
        connect(strength, &SliderEdit::valueChanged, this, [this] { emit changed(); });

        color.paint = GradientData::solid(QColor(255, 0, 0));
        color.button = new QPushButton(this);
        initColorButton(color.button, color.paint);
        colorKeys = addLayerKeyBar(this, QStringLiteral("glowColor"));
        colorRow = addFxFieldRow(fieldsGrid, 1, QStringLiteral("Color"), color.button, colorKeys);
        color.picker.setUp(this, [this](ColorPickerPopup* popup) {
            connect(popup, &ColorPickerPopup::gradientChanged, this,
                    [this](const GradientData& paint) {
                        takeFxPickedGradient(color, paint);
                        emit changed();
                    });
        });
        connect(color.button, &QPushButton::clicked, this,
                [this] { openFigureFxColorPopup(color.popup(), color.button, color.paint); });
    }

    FigureFx getFx() const override
    {
        FigureFx fx;
        fx.type = FigureFxGlow;
        fx.enabled = isEnabledInStack();
        fx.glowStrength = strength->getValue();
        fx.glowColorLink = color.link;
        fx.glowGradient = color.paint;
        fx.glowColor = fxLinkedColorPlain(color);
        return fx;
    }

    void setFx(const FigureFx& fx) override
    {
        const bool wasBlocked = blockSignals(true);
        visibilityButton->setChecked(fx.enabled);
        strength->setValue(fx.glowStrength);
        loadFxLinkedColor(color, fx.glowColorLink, fx.glowGradient, fx.glowColor);
        blockSignals(wasBlocked);
    }

    SliderEdit* strength = nullptr;
    FxPropertyKeyBar* strengthKeys = nullptr;
    FxPropertyKeyBar* colorKeys = nullptr;
    QWidget* strengthRow = nullptr;
    QWidget* colorRow = nullptr;
    FxLinkedColor color;
};

// A scene filter card of a chosen type (Grain by default) with one slider and the light core
// colour slot as its colour row.
class TestSceneCard : public SceneFxWidget
{
public:
    explicit TestSceneCard(int type = SceneFxGrain, QWidget* parent = nullptr)
        : SceneFxWidget(QStringLiteral("Grain"), parent), m_type(type)
    {
        strength = new SliderEdit(this);
        strength->setRange(0.0, 1.0);
        strength->setToDouble();
        strengthKeys = addSceneKeyBar(this, QStringLiteral("grainStrength"));
        addFxFieldRow(fieldsGrid, 1, QStringLiteral("Strength"), strength, strengthKeys);
        connect(strength, &SliderEdit::valueChanged, this, [this] { emit changed(); });

        color.paint = GradientData::solid(QColor(255, 255, 255));
        color.button = new QPushButton(this);
        FxWidget::initColorButton(color.button, color.paint);
        addFxFieldRow(fieldsGrid, 2, QStringLiteral("Color"), color.button, nullptr);
        color.picker.setUp(this, [this](ColorPickerPopup* popup) {
            connect(popup, &ColorPickerPopup::gradientChanged, this,
                    [this](const GradientData& paint) {
                        takeFxPickedGradient(color, paint);
                        emit changed();
                    });
        });
        connect(color.button, &QPushButton::clicked, this, [this] {
            openLinkedSceneFxColorPopup(color.popup(), color.button, color.paint,
                                        FxColorSlotLightCore);
        });
    }

    SceneFx getFx() const override
    {
        SceneFx fx;
        fx.type = m_type;
        fx.enabled = isEnabledInStack();
        fx.tweenType = tweenTypeInStack();
        fx.grainStrength = strength->getValue();
        sceneFxColorLinkMut(fx, FxColorSlotLightCore) = color.link;
        sceneFxStoredGradientMut(fx, FxColorSlotLightCore) = color.paint;
        return fx;
    }

    void setFx(const SceneFx& fx) override
    {
        const bool wasBlocked = blockSignals(true);
        visibilityButton->setChecked(fx.enabled);
        setTweenTypeInStack(fx.tweenType);
        strength->setValue(fx.grainStrength);
        const GradientData& paint = sceneFxStoredGradient(fx, FxColorSlotLightCore);
        loadFxLinkedColor(color, sceneFxColorLink(fx, FxColorSlotLightCore), paint,
                          paint.primaryColor());
        blockSignals(wasBlocked);
    }

    SliderEdit* strength = nullptr;
    FxPropertyKeyBar* strengthKeys = nullptr;
    FxLinkedColor color;

private:
    int m_type;
};

} // namespace fxpaneltest
