// A project swatch clicked in an effect card's colour popup, with the tab joined to the Director:
// the swatch becomes the effect's colour, and nothing else of the figure takes it or a link.
#include "panels/properties.h"

#include "director/core/director.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "model/fx_types.h"
#include "panels/color_picker_popup.h"
#include "panels/figure_fx_basic_cards.h"
#include "panels/figure_fx_image_cards.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_picker.h"
#include "panels/palette_panel_widget.h"
#include "panels/scene_fx_cards.h"
#include "panels/segment_aura_fx_widget.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/segmented_toggle.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// The two colours differ, so a check can tell whether the swatch reached the effect or the
// figure's ink.
const QColor kSwatchSea(10, 100, 200);
const QColor kFigureInk(20, 30, 40);

// Finds a card by its item index in the list's layout, so the list must have one. The result is
// null for an index past the end, for an item without a widget such as a stretch, and for a card
// of another class, so callers assert it before use.
template <typename Card> Card* swatchTestCard(QWidget* list, int index)
{
    QLayoutItem* item = list->layout()->itemAt(index);
    return item ? qobject_cast<Card*>(item->widget()) : nullptr;
}

// Opens the popup by its button, clicks the project swatch in it and closes it; returns the
// popup's title as it read after the click.
QString clickProjectSwatch(QPushButton* button, const std::function<ColorPickerPopup*()>& popupOf)
{
    // A real click opens the popup through the button's own handling. popupOf is asked only
    // afterwards, so a popup made on opening is found too.
    QTest::mouseClick(button, Qt::LeftButton);
    ColorPickerPopup* popup = popupOf();
    // ADD_FAILURE is used because the ASSERT macros need a function returning void. The empty
    // string returned here also fails the caller's comparison with "Color".
    if (!popup || !popup->isVisible()) {
        ADD_FAILURE() << "the popup did not open";
        return {};
    }
    auto* palette = popup->findChild<PalettePanelWidget*>();
    // Exactly one button is required, so that index 0 below can only be "Sea", the swatch the
    // fixture added.
    if (!palette || palette->linkedSwatchButtons().size() != 1) {
        ADD_FAILURE() << "no project swatch in the popup";
        return {};
    }
    QTest::mouseClick(palette->linkedSwatchButtons()[0], Qt::LeftButton);
    // Events posted by the click are delivered first, so a title that is updated late is still
    // read correctly.
    QApplication::processEvents();
    // The title is recognised by its first word, the last matching label winning. A text starting
    // with "Linked" is returned as it stands, and that is how a caller expecting exactly "Color"
    // notices a link; with no match the title stays empty.
    QString title;
    for (QLabel* label : popup->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Color")) ||
            label->text().startsWith(QStringLiteral("Linked")))
            title = label->text();
    popup->dismiss();
    return title;
}

// Figure 1 with its own ink on key frames 0 and 40 of one layer, a project swatch "Sea", and the
// panel on its Effects tab.
class FxSwatch : public ::testing::Test
{
protected:
    // The singletons are reset before the panel is built, and the document is filled before the
    // panel is joined to the Director. Tests that loop over cases also call this by hand for a new
    // document and panel, each time paired with TearDown.
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        Director& d = Director::instance();
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        Figure figure;
        figure.id = 1;
        figure.color = kFigureInk;
        Segment segment;
        segment.id = 1;
        segment.parent = -1;
        segment.location = QPointF(40.0, 0.0);
        figure.addSegment(segment);
        // Both key frames get their own copy of the figure, so a change made at frame 0 does not
        // reach frame 40 through shared data.
        for (const int frame : {0, 40})
            d.layers[0].frames[frame].figures = {figure};
        d.projectPalette.id = QStringLiteral("project");
        sea = d.addProjectLinkedSwatch(GradientData::solid(kSwatchSea), QStringLiteral("Sea"));
        panel = std::make_unique<Properties>();
        panel->resize(300, 900);
        panel->show();
        // The tab bar is clicked with the mouse below, so the window has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        d.setProperties(panel.get());
        IconicTabBar* bar = panel->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Properties::FxPage).center());
        // Confirms that the click landed on the tab, since the tests go on to click buttons inside
        // this page.
        ASSERT_EQ(panel->currentPage(), Properties::FxPage);
    }
    // The Director lets go of the panel before it is destroyed, so it is not left with a dangling
    // pointer.
    void TearDown() override
    {
        Director::instance().setProperties(nullptr);
        panel.reset();
        // Widgets queued with deleteLater are destroyed now instead of lingering into the next
        // SetUp; a null receiver means the events of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const Properties::TabControls& t() const { return panel->tabControls(); }
    Director& d() const { return Director::instance(); }

    // Puts the playhead on frame 0 and selects that frame, with figure 1 or with no figure at all.
    // updateProperties comes last because the panel has to be refreshed from the state set above
    // it. Tests call this again after adding an effect and only then look up its card.
    void select(bool figure)
    {
        d().setPlayheadAt(0, true, false);
        d().selectedFrames = {0};
        d().selectedFigures = figure ? std::vector<int>{1} : std::vector<int>{};
        d().updateProperties();
    }
    // Looked up anew on each call, so no reference outlives an edit. Figure 1 must exist on frame
    // 0, as the result is dereferenced at once.
    const Figure& figureAtZero() const { return *d().layers[0].frames.at(0).findFigure(1); }
    // Reads the effect from the Director's document and not from the card, so a check on it proves
    // that the click got past the widget. At least one effect must be on the figure.
    FigureFx shownFigureFx() const { return figureFxStackAtPlayhead(d(), 1).at(0); }
    // Colour and link are checked apart, because a link could be set while the colour stays the
    // same, or the other way round.
    void expectFigureUntouched() const
    {
        EXPECT_EQ(figureAtZero().color, kFigureInk) << "the figure's own ink keeps its colour";
        EXPECT_FALSE(figureAtZero().colorLink.linked);
    }

    QString sea;
    std::unique_ptr<Properties> panel;
};

TEST_F(FxSwatch, AProjectSwatchInAFigureEffectsPopupBecomesTheEffectsColour)
{
    // Each effect has its own card class, button and popup accessor, and keeps its colour in its
    // own field, so a case supplies both the click and the reading. The type must match the class
    // that click casts to.
    struct Case
    {
        int type;
        std::function<QString(FxWidget*)> click;
        std::function<QColor(const FigureFx&)> colour;
    };
    const Case cases[] = {
        {FigureFxGlow,
         [](FxWidget* card) {
             auto* glow = qobject_cast<GlowFxWidget*>(card);
             return clickProjectSwatch(glow->color.button, [glow] { return glow->color.popup(); });
         },
         [](const FigureFx& fx) { return fx.glowColor; }},
        {FigureFxEnergy,
         [](FxWidget* card) {
             auto* energy = qobject_cast<SegmentAuraFxWidget*>(card);
             return clickProjectSwatch(energy->chargeColorButton,
                                       [energy] { return energy->chargePopup(); });
         },
         [](const FigureFx& fx) { return fx.auraColor; }},
        {FigureFxChromaKey,
         [](FxWidget* card) {
             auto* key = qobject_cast<ChromaKeyFxWidget*>(card);
             return clickProjectSwatch(key->colorButton, [key] { return key->popup(); });
         },
         [](const FigureFx& fx) { return fx.chromaKeyColor; }},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The first case uses the SetUp that the framework ran; later ones run it themselves after
        // the TearDown that ends each pass. The framework's final TearDown then finds an empty
        // panel pointer, for which reset does nothing.
        if (!first)
            SetUp();
        first = false;
        select(true);
        // Emitting the picker's signal stands in for choosing an entry, without opening the
        // picker.
        emit t().figureFxPicker->effectChosen(c.type);
        select(true);
        FxWidget* card = swatchTestCard<FxWidget>(t().figureFxList, 0);
        ASSERT_NE(card, nullptr);
        // If the effect started out in the swatch's colour, the check after the click would pass
        // without the click doing anything.
        ASSERT_NE(c.colour(shownFigureFx()), kSwatchSea);

        const QString title = c.click(card);
        EXPECT_EQ(title, QStringLiteral("Color")) << "nothing is linked";
        EXPECT_EQ(c.colour(shownFigureFx()), kSwatchSea);
        expectFigureUntouched();
        TearDown();
    }
}

TEST_F(FxSwatch, AProjectSwatchInALayerEffectsPopupBecomesTheEffectsColour)
{
    select(false);
    // Index 1 of the switch is the layer page; the scene page is index 0.
    t().scopeSwitch->setCurrentIndex(1);
    emit t().layerFxPicker->effectChosen(FigureFxGlow);
    select(false);
    auto* glow = swatchTestCard<GlowFxWidget>(t().layerFxList, 0);
    ASSERT_NE(glow, nullptr);
    // Counted after the effect was added, so the comparison below measures the swatch click alone.
    const std::size_t keysBefore = d().layers[0].layerFxKeyframes.size();

    EXPECT_EQ(clickProjectSwatch(glow->color.button, [glow] { return glow->color.popup(); }),
              QStringLiteral("Color"));
    const std::vector<FigureFx> shown = layerFxStackFromClips(d().layers[0].fxClips, 0, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].glowColor, kSwatchSea);
    EXPECT_EQ(d().layers[0].layerFxKeyframes.size(), keysBefore) << "no key of its own";
    expectFigureUntouched();
}

// The stopwatch of a Glow card in the panel, clicked as a person clicks it, on the figure page and
// on the layer page: the effect's clip keys its strength at the playhead in one undo step, and
// the bar shows the key there; at a later key frame it shows no key but a previous one.
TEST_F(FxSwatch, TheStopwatchOfAFigureOrLayerEffectKeysItsPropertyAtThePlayhead)
{
    for (const bool layerPage : {false, true}) {
        SCOPED_TRACE(layerPage ? "layer page" : "figure page");
        // The framework's SetUp serves the figure pass and its TearDown the layer pass, so only
        // the change between them is done by hand.
        if (layerPage) {
            TearDown();
            SetUp();
        }
        // Fetched after the possible rebuild, since SetUp makes a new panel and the old list is
        // gone with the previous one.
        QWidget* list = layerPage ? t().layerFxList : t().figureFxList;
        const auto showAt = [&](int frame) {
            d().setPlayheadAt(frame, true, false);
            d().selectedFrames = {frame};
            d().selectedFigures = layerPage ? std::vector<int>{} : std::vector<int>{1};
            d().updateProperties();
        };
        showAt(0);
        if (layerPage)
            t().scopeSwitch->setCurrentIndex(1);
        emit(layerPage ? t().layerFxPicker : t().figureFxPicker)->effectChosen(FigureFxGlow);
        showAt(0);
        // Finds card and bar anew on each call, because a refresh may replace the cards and leave
        // an earlier pointer dangling. It is therefore called again after the click and after the
        // playhead moves.
        const auto strengthBar = [&]() -> FxPropertyKeyBar* {
            auto* glow = swatchTestCard<GlowFxWidget>(list, 0);
            if (!glow)
                return nullptr;
            for (FxPropertyKeyBar* bar : glow->findChildren<FxPropertyKeyBar*>())
                if (bar->propertyId == QStringLiteral("glowStrength"))
                    return bar;
            return nullptr;
        };
        FxPropertyKeyBar* bar = strengthBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_FALSE(bar->isAnimated());
        // A copy, taken with the effect already added: undo must return to this state, with the
        // effect present but unkeyed.
        const std::vector<FxClip> clipsBefore = d().layers[0].fxClips;

        // The bar is one widget divided into parts, so the position of the click decides which
        // part receives it.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->partRect(FxPropertyKeyBar::Part::Animate).center());
        // Points into the layer's clip vector, so it is used only before the playhead moves and
        // undo changes the clips. The scope is compared as well as the type, so a Glow on the
        // wrong page does not count.
        const FxClip* glow = nullptr;
        for (const FxClip& clip : d().layers[0].fxClips)
            if (clip.type == FigureFxGlow &&
                clip.scope == (layerPage ? FxClipScope::Layer : FxClipScope::Figure))
                glow = &clip;
        ASSERT_NE(glow, nullptr);
        const FxProperty* strength = nullptr;
        for (const FxProperty& property : glow->properties)
            if (property.id == QStringLiteral("glowStrength"))
                strength = &property;
        ASSERT_NE(strength, nullptr);
        EXPECT_TRUE(strength->animated);
        ASSERT_EQ(strength->keys.size(), 1u);
        EXPECT_EQ(strength->keys.front().f, 0);
        bar = strengthBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isAnimated());
        // U+25C6 is the filled diamond, for a key at the playhead; U+25C7, expected at frame 40,
        // is the hollow one.
        EXPECT_EQ(bar->partText(FxPropertyKeyBar::Part::Key), QString(QChar(0x25C6)));

        // The only key is at frame 0, so from frame 40 there is one to go back to and none ahead.
        showAt(40);
        bar = strengthBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->partText(FxPropertyKeyBar::Part::Key), QString(QChar(0x25C7)));
        EXPECT_TRUE(bar->isPartEnabled(FxPropertyKeyBar::Part::PrevKey));
        EXPECT_FALSE(bar->isPartEnabled(FxPropertyKeyBar::Part::NextKey));

        Undo::instance().undoIt();
        EXPECT_EQ(d().layers[0].fxClips, clipsBefore) << "one step takes the key back";
    }
}

TEST_F(FxSwatch, AProjectSwatchInTheOldTvPopupBecomesTheLineColourEvenWithAFigureSelected)
{
    select(false);
    t().scopeSwitch->setCurrentIndex(0);
    emit t().sceneFxPicker->effectChosen(SceneFxOldTv);
    select(false);
    auto* crt = swatchTestCard<CrtSceneFxWidget>(t().sceneFxList, 0);
    ASSERT_NE(crt, nullptr);
    // A figure selected meanwhile (the scene page stays as it was) must not take the swatch.
    d().selectedFigures = {1};

    EXPECT_EQ(clickProjectSwatch(crt->lineColorButton, [crt] { return crt->popup(); }),
              QStringLiteral("Color"));
    // Read back from the card itself, unlike the figure and layer tests, which read the Director's
    // data.
    EXPECT_EQ(crt->getFx().crtLineColor, kSwatchSea);
    expectFigureUntouched();
}

// "Create linked color" in a figure effect's popup adds the swatch and binds nothing: not the
// effect, whose clip cannot hold a link, nor the selected figure's ink.
TEST_F(FxSwatch, CreatingALinkedColourInAFigureEffectsPopupBindsNothing)
{
    select(true);
    emit t().figureFxPicker->effectChosen(FigureFxGlow);
    select(true);
    auto* glow = swatchTestCard<GlowFxWidget>(t().figureFxList, 0);
    ASSERT_NE(glow, nullptr);
    QTest::mouseClick(glow->color.button, Qt::LeftButton);
    auto* palette = glow->color.popup()->findChild<PalettePanelWidget*>();
    ASSERT_NE(palette, nullptr);
    QToolButton* create = nullptr;
    // The button is found by its exact tooltip, so rewording that text makes the assertion below
    // fail.
    for (QToolButton* button : palette->findChildren<QToolButton*>())
        if (button->toolTip() == QStringLiteral("Create linked color from current color"))
            create = button;
    ASSERT_NE(create, nullptr);
    const qsizetype swatches = d().projectPalette.swatches.size();
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_EQ(d().projectPalette.swatches.size(), swatches + 1);
    expectFigureUntouched();
    glow->color.popup()->dismiss();
}

// A figure effect's colour is one plain colour: its popup offers no gradient.
TEST_F(FxSwatch, AFigureEffectsColourPopupOffersNoGradient)
{
    select(true);
    emit t().figureFxPicker->effectChosen(FigureFxGlow);
    // Both effects are added before the refresh; the second goes behind the first, hence indexes 0
    // and 1 below.
    emit t().figureFxPicker->effectChosen(FigureFxEnergy);
    select(true);
    auto* glow = swatchTestCard<GlowFxWidget>(t().figureFxList, 0);
    auto* energy = swatchTestCard<SegmentAuraFxWidget>(t().figureFxList, 1);
    ASSERT_TRUE(glow && energy);
    QTest::mouseClick(glow->color.button, Qt::LeftButton);
    EXPECT_FALSE(glow->color.popup()->uiSections().allowGradient);
    EXPECT_FALSE(glow->color.popup()->uiSections().showPaintModes);
    // Closed before the other card's button is clicked, so that only one popup is open at a time.
    glow->color.popup()->dismiss();
    QTest::mouseClick(energy->chargeColorButton, Qt::LeftButton);
    EXPECT_FALSE(energy->chargePopup()->uiSections().allowGradient);
    energy->chargePopup()->dismiss();
}

} // namespace
