// The Energy effect card.
#include "panels/segment_aura_fx_widget.h"

#include "common/test_translator.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/geometry_test_figures.h"
#include "model/fx_types.h"
#include "panels/color_picker_popup.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "panels/properties.h"
#include "viewer/viewer.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/slider_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// One layer whose key at frame 0 holds figure 1, selected: segment 1 runs from the origin to
// (100, 0), segment 2 on to (100, 100), segment 3 is static, and entry 4 marks a polyfill.
class EnergyCard : public ::testing::Test
{
protected:
    // Starts from a fresh Director, so that selections or layers left by an earlier test cannot
    // change the segment list. The reference is taken after the reset for the same reason.
    void SetUp() override
    {
        Director::resetInstance();
        Director& d = Director::instance();
        Figure figure =
            geomtest::figureWith({geomtest::bone(1, -1, {100, 0}), geomtest::bone(2, 1, {0, 100}),
                                  geomtest::bone(3, 2, {50, 0})});
        // Indexed by position, not by id: entry 2 is the bone with id 3.
        figure.segments[2].isStatic = true;
        // The marker has an id like a real segment, so a list filled without checking
        // polyfillMarker would offer a Segment 4.
        Segment marker;
        marker.id = 4;
        marker.polyfillMarker = true;
        figure.segments.push_back(marker);
        d.layers.assign(1, Layer());
        d.layers[0].frames[0].figures.push_back(figure);
        d.activeLayer = 0;
        d.playhead = 0;
        d.selectedFigures = {1};
    }
    void TearDown() override
    {
        // A test may have given the Director a viewer that is a local of its body. Such a viewer
        // is already destroyed when TearDown runs, so the pointer is cleared before the rest is
        // reset.
        Director::instance().setViewer(nullptr);
        Undo::instance().clearAll();
        Director::resetInstance();
    }

    // Makes a record with only the type and style set. Everything else keeps the defaults of
    // FigureFx, including no segment chosen and an unlocked target.
    static FigureFx energyCardFx(int mode)
    {
        FigureFx fx;
        fx.type = FigureFxEnergy;
        fx.auraMode = mode;
        return fx;
    }
    // Returns the entries in list order, so comparing the result checks order and number as well
    // as wording.
    static QStringList comboTexts(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
};

// The particle list names the thirteen charge sprites in plain English under a translation,
// while the card's own texts are translated.
TEST_F(EnergyCard, TheParticleNamesStayInEnglishUnderATranslation)
{
    // Declared before the card so that it is in place while the card builds its texts. The
    // brackets in the expected [Pick] are the mark of a translated text, and the sprite names must
    // come without them.
    const vktest::TestTranslator translator;
    SegmentAuraFxWidget card;
    EXPECT_EQ(comboTexts(card.particleCombo),
              QStringList({"Soft", "Glow", "Spark", "Star", "Circle", "Square", "Diamond", "Streak",
                           "Rain", "Dot", "Snowflake", "Smoke", "Puff"}));
    EXPECT_EQ(card.pickButton->text(), QStringLiteral("[Pick]"));
}

TEST_F(EnergyCard, ANewCardShowsTheDefaultsOfANewEffect)
{
    // Without a selected figure there are no segments to offer, which is why the segment list
    // below holds one entry.
    Director::instance().selectedFigures.clear();
    SegmentAuraFxWidget card;
    EXPECT_EQ(comboTexts(card.styleCombo),
              QStringList({"Charge", "Lightning", "Charge + Lightning", "Shoot"}));
    EXPECT_EQ(comboTexts(card.segmentCombo), QStringList({"All segments"}));
    EXPECT_EQ(card.pickButton->text(), QStringLiteral("Pick"));
    ASSERT_EQ(card.particleCombo->count(), 13);
    EXPECT_EQ(card.particleCombo->itemText(0), QStringLiteral("Soft"));
    EXPECT_EQ(card.particleCombo->itemText(7), QStringLiteral("Streak"));
    EXPECT_EQ(card.particleCombo->itemText(12), QStringLiteral("Puff"));
    EXPECT_FALSE(card.particleCombo->itemIcon(3).isNull());
    EXPECT_EQ(card.targetXSlider->accessibleName(), QStringLiteral("Target X"));
    EXPECT_EQ(card.targetYSlider->accessibleName(), QStringLiteral("Target Y"));

    const FigureFx fx = card.getFx();
    // A default-constructed record to compare with. The fields checked against it follow the model
    // if its defaults change, while those checked against literals do not.
    const FigureFx defaults;
    EXPECT_EQ(fx.type, FigureFxEnergy);
    EXPECT_TRUE(fx.enabled);
    EXPECT_EQ(fx.auraMode, 0);
    EXPECT_EQ(fx.auraSegmentId, -1);
    EXPECT_EQ(fx.auraColor, QColor(140, 220, 255));
    EXPECT_EQ(fx.auraLightningColor, QColor(255, 244, 210));
    EXPECT_EQ(fx.auraGradient, GradientData::solid(QColor(140, 220, 255)));
    EXPECT_EQ(fx.auraChargeSprite, 0);
    EXPECT_DOUBLE_EQ(fx.auraColorVariance, 0.0);
    EXPECT_DOUBLE_EQ(fx.auraIntensity, defaults.auraIntensity);
    EXPECT_DOUBLE_EQ(fx.auraEnergy, defaults.auraEnergy);
    EXPECT_DOUBLE_EQ(fx.auraSpread, defaults.auraSpread);
    // auraLength is the field behind the row captioned Speed, so 90 here is the normal crawl
    // speed. It also sets how far a suggested shot target lies from the segment.
    EXPECT_DOUBLE_EQ(fx.auraLength, 90.0);
    EXPECT_DOUBLE_EQ(fx.auraOrigin, 1.0);
    EXPECT_EQ(fx.auraTarget, QPointF(0, 0));
    EXPECT_FALSE(fx.auraTargetSet);
    EXPECT_EQ(fx.auraBranches, 2);
    // The Charge rows.
    EXPECT_FALSE(card.chargeColorRow->isHidden());
    EXPECT_TRUE(card.lightningColorRow->isHidden());
    EXPECT_TRUE(card.targetRow->isHidden());
}

TEST_F(EnergyCard, TheStyleChoosesItsComboItemAndRows)
{
    SegmentAuraFxWidget card;
    struct Case
    {
        // The mode is the number stored in the record and the index is the place in the combo. The
        // two orders differ: Charge + Lightning is mode 3 at index 2, and Shoot is mode 2 at index
        // 3. Code that used one for the other would swap these two styles.
        int mode;
        int index;
        int readBack;
        bool charge, lightning, shoot;
    };
    // The last two cases load modes that do not exist, 9 and -1. Both fall back to Charge, and
    // getFx then gives 0 instead of the number loaded.
    for (const Case c : {Case{0, 0, 0, true, false, false}, Case{1, 1, 1, false, true, false},
                         Case{3, 2, 3, true, true, false}, Case{2, 3, 2, false, true, true},
                         Case{9, 0, 0, true, false, false}, Case{-1, 0, 0, true, false, false}}) {
        SCOPED_TRACE(c.mode);
        // The same card is loaded again for each case, so rows shown for one style must also be
        // hidden again for the next.
        card.setFx(energyCardFx(c.mode));
        EXPECT_EQ(card.styleCombo->currentIndex(), c.index);
        EXPECT_EQ(card.getFx().auraMode, c.readBack);
        EXPECT_EQ(!card.chargeColorRow->isHidden(), c.charge);
        EXPECT_EQ(!card.particleRow->isHidden(), c.charge);
        EXPECT_EQ(!card.speedRow->isHidden(), c.charge);
        // Shoot shares the lightning colour and branches with the Lightning styles. Only the
        // origin and target rows are its own.
        EXPECT_EQ(!card.lightningColorRow->isHidden(), c.lightning);
        EXPECT_EQ(!card.branchesRow->isHidden(), c.lightning);
        EXPECT_EQ(!card.originRow->isHidden(), c.shoot);
        EXPECT_EQ(!card.targetRow->isHidden(), c.shoot);
    }
}

TEST_F(EnergyCard, TheSegmentListHoldsTheEditFiguresDrawnSegmentsAndTheLoadedOne)
{
    SegmentAuraFxWidget card;
    FigureFx fx = energyCardFx(0);
    fx.auraSegmentId = 2;
    card.setFx(fx);
    // Segment 3 is static and entry 4 is a marker, so just two of the figure's four entries are
    // offered.
    EXPECT_EQ(comboTexts(card.segmentCombo),
              QStringList({"All segments", "Segment 1", "Segment 2"}));
    // The first entry stands for all segments, so Segment 2 sits at index 2 here. In general the
    // id has to come from the chosen entry and not from its index, as the lists below show.
    EXPECT_EQ(card.segmentCombo->currentIndex(), 2);
    EXPECT_EQ(card.getFx().auraSegmentId, 2);

    // A static segment is not offered, but a record naming it keeps it, at the end.
    fx.auraSegmentId = 3;
    card.setFx(fx);
    // The extra entry lets the combo show the loaded id. Without it the card would have nothing to
    // select and the next edit could write a different segment into the record.
    EXPECT_EQ(comboTexts(card.segmentCombo),
              QStringList({"All segments", "Segment 1", "Segment 2", "Segment 3"}));
    EXPECT_EQ(card.getFx().auraSegmentId, 3);
    fx.auraSegmentId = -1;
    // The record with -1 selects the first entry, which getFx on a new card also reports as -1.
    card.setFx(fx);
    EXPECT_EQ(card.segmentCombo->currentIndex(), 0);

    // No edit figure: a frame is selected where the layer has no key.
    Director::instance().selectedFrames = {5};
    fx.auraSegmentId = 42;
    // Id 42 exists in no figure. The list then holds just the general entry and the loaded one,
    // and the id at index 1 still reads back as 42.
    card.setFx(fx);
    EXPECT_EQ(comboTexts(card.segmentCombo), QStringList({"All segments", "Segment 42"}));
    EXPECT_EQ(card.segmentCombo->currentIndex(), 1);
    EXPECT_EQ(card.getFx().auraSegmentId, 42);
}

TEST_F(EnergyCard, ValuesOutsideTheControlsAreClampedAndTheAnglePassesThrough)
{
    SegmentAuraFxWidget card;
    FigureFx fx = energyCardFx(1);
    // There are thirteen sprites, numbered 0 to 12, so 99 ends at 12. In the same way 12 branches
    // become 8 and an origin of 1.5 becomes 1.0, the upper ends of their ranges.
    fx.auraChargeSprite = 99;
    fx.auraBranches = 12;
    fx.auraOrigin = 1.5;
    // The card must hand back the angle it was loaded with. If getFx built its record from the
    // visible controls alone, any edit on the card would set the angle back to its default.
    fx.auraAngle = 35.0;
    // This and the next two values lie inside their ranges and on their steps, so they have to
    // come back unchanged beside the clamped ones.
    fx.auraIntensity = 1.37;
    fx.auraLength = 250.0;
    fx.auraColorVariance = 0.4;
    fx.enabled = false;
    card.setFx(fx);
    FigureFx back = card.getFx();
    EXPECT_EQ(back.auraChargeSprite, 12);
    EXPECT_EQ(back.auraBranches, 8);
    EXPECT_DOUBLE_EQ(back.auraOrigin, 1.0);
    EXPECT_DOUBLE_EQ(back.auraAngle, 35.0);
    EXPECT_NEAR(back.auraIntensity, 1.37, 1e-9);
    EXPECT_DOUBLE_EQ(back.auraLength, 250.0);
    EXPECT_NEAR(back.auraColorVariance, 0.4, 1e-9);
    EXPECT_FALSE(back.enabled);
    // The lower end of the same clamp: a negative sprite becomes 0.
    fx.auraChargeSprite = -3;
    card.setFx(fx);
    EXPECT_EQ(card.getFx().auraChargeSprite, 0);
}

TEST_F(EnergyCard, LoadingNeverAnnouncesAChange)
{
    SegmentAuraFxWidget card;
    QSignalSpy changed(&card, &FxWidget::changed);
    // This record differs from the defaults in style, segment, colour, target and enabled flag, so
    // loading it moves many controls at once. Any one of them left unblocked would show up in the
    // count.
    FigureFx fx = energyCardFx(2);
    fx.auraSegmentId = 2;
    fx.auraColor = QColor(10, 20, 30);
    fx.auraGradient = GradientData::solid(QColor(10, 20, 30));
    fx.auraTarget = QPointF(5, 6);
    fx.auraTargetSet = true;
    fx.enabled = false;
    card.setFx(fx);
    // Loading a plain Charge record moves the same controls back again, which must be just as
    // silent.
    card.setFx(energyCardFx(0));
    EXPECT_EQ(changed.count(), 0);
    // A user's change does.
    card.energySlider->setValueAndNotify(2.0);
    // Setting the index on the combo directly is enough to count as an edit, because the combo
    // itself reports the change. That is also why loading has to keep such reports from going out.
    card.particleCombo->setCurrentIndex(4);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(EnergyCard, PaintsComeFromTheRecordOrFromTheColourWhenTheyDisagree)
{
    SegmentAuraFxWidget card;
    FigureFx fx = energyCardFx(3);
    // A solid gradient has one stop. A copy of it is added, moved to position 1.0 and turned blue,
    // which makes a gradient from green to blue.
    GradientData twoStops = GradientData::solid(QColor(10, 200, 10));
    twoStops.stops.push_back(twoStops.stops.front());
    twoStops.stops.back().position = 1.0;
    twoStops.stops.back().color = QColor(0, 0, 255);
    fx.auraGradient = twoStops;
    // The colour matches the first stop of the gradient, so the two agree and both stops must
    // survive the load.
    fx.auraColor = QColor(10, 200, 10);
    fx.auraLightningGradient = GradientData::solid(QColor(1, 2, 3));
    fx.auraLightningColor = QColor(200, 0, 0); // disagrees: the colour wins
    card.setFx(fx);
    FigureFx back = card.getFx();
    EXPECT_EQ(back.auraGradient.stops.size(), 2u);
    EXPECT_EQ(back.auraColor, QColor(10, 200, 10));
    // The gradient said (1, 2, 3) and the colour (200, 0, 0). The card replaces the whole gradient
    // with a solid one of the colour, so that the two agree when read back.
    EXPECT_EQ(back.auraLightningGradient, GradientData::solid(QColor(200, 0, 0)));
    EXPECT_EQ(back.auraLightningColor, QColor(200, 0, 0));

    // Choosing a colour: the button opens a plain colour popup below itself, unlinked ...
    card.chargeColorButton->click();
    EXPECT_FALSE(card.chargePopup()->uiSections().allowTexture);
    EXPECT_FALSE(card.chargePopup()->uiSections().allowGradient);
    EXPECT_EQ(card.chargePopup()->linkedColorTarget(), ColorPickerPopup::NoLinkTarget);
    EXPECT_EQ(card.chargePopup()->requestedOpenPosition(),
              card.chargeColorButton->mapToGlobal(QPoint(0, card.chargeColorButton->height() + 4)));
    // ... and a paint chosen there becomes the effect's.
    QSignalSpy changed(&card, &FxWidget::changed);
    // The signal is emitted by the lightning popup, so only the lightning paint may change. The
    // charge colour checked at the end would differ if the two popups were wired to the same
    // field.
    emit card.lightningPopup()->gradientChanged(GradientData::solid(QColor(0, 90, 180)), false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(card.getFx().auraLightningColor, QColor(0, 90, 180));
    EXPECT_EQ(card.getFx().auraColor, QColor(10, 200, 10));
}

TEST_F(EnergyCard, ChoosingShootFillsTheTargetOnceAndKeepsIt)
{
    SegmentAuraFxWidget card;
    card.setFx(energyCardFx(0));
    // Not locked: the card shows the target the figure would give (tip of segment 1, 90 on).
    EXPECT_EQ(card.getFx().auraTarget, QPointF(190, 0));
    EXPECT_FALSE(card.getFx().auraTargetSet);

    QSignalSpy changed(&card, &FxWidget::changed);
    // Index 3 is Shoot, stored as mode 2. Choosing it also writes the suggested target and locks
    // it, yet the user made one edit and one signal is expected.
    card.styleCombo->setCurrentIndex(3);
    EXPECT_EQ(changed.count(), 1);
    FigureFx back = card.getFx();
    EXPECT_EQ(back.auraMode, 2);
    EXPECT_TRUE(back.auraTargetSet);
    EXPECT_EQ(back.auraTarget, QPointF(190, 0));
    EXPECT_FALSE(card.targetRow->isHidden());

    // Once locked, moving the figure and switching away and back leaves the target.
    Director::instance().layers[0].frames[0].figures[0].location = QPointF(0, 40);
    // The figure now stands 40 lower, so a target worked out anew would differ from (190, 0).
    // Going through Charge also shows that leaving Shoot does not unlock the target.
    card.styleCombo->setCurrentIndex(0);
    card.styleCombo->setCurrentIndex(3);
    EXPECT_EQ(card.getFx().auraTarget, QPointF(190, 0));
}

TEST_F(EnergyCard, ATargetSetByHandSurvivesStyleSwitches)
{
    SegmentAuraFxWidget card;
    card.setFx(energyCardFx(0));
    // Setting one coordinate locks the whole target. Y was not touched, so it keeps the 0 the card
    // was showing from the figure's suggestion.
    card.targetXSlider->setValueAndNotify(-25.5);
    EXPECT_TRUE(card.getFx().auraTargetSet);
    card.styleCombo->setCurrentIndex(3);
    // Passes through a style that hides the target row and then returns to Shoot, which must not
    // fill the target a second time.
    card.styleCombo->setCurrentIndex(1);
    card.styleCombo->setCurrentIndex(3);
    EXPECT_EQ(card.getFx().auraTarget, QPointF(-25.5, 0));

    // A loaded set target is shown as it is.
    FigureFx fx = energyCardFx(2);
    fx.auraTarget = QPointF(300, -12.5);
    fx.auraTargetSet = true;
    // The figure is still selected here, so the card could work out a suggestion. The flag in the
    // record is what makes it show (300, -12.5).
    card.setFx(fx);
    EXPECT_EQ(card.getFx().auraTarget, QPointF(300, -12.5));
    EXPECT_TRUE(card.getFx().auraTargetSet);

    // Without an edit figure an unlocked target keeps the record's value.
    Director::instance().selectedFigures.clear();
    fx.auraTargetSet = false;
    // With the flag cleared the card would show the figure's suggestion, but there is no figure to
    // take it from. The value in the record is kept instead of becoming (0, 0).
    card.setFx(fx);
    EXPECT_EQ(card.getFx().auraTarget, QPointF(300, -12.5));
    card.styleCombo->setCurrentIndex(0);
    card.styleCombo->setCurrentIndex(3);
    // Choosing Shoot locks a target only when a figure supplied one. Here it stays unlocked, so
    // the effect can still receive a suggestion later.
    EXPECT_FALSE(card.getFx().auraTargetSet);
}

TEST_F(EnergyCard, PickingHandsTheSegmentToTheCanvasAndEachClickWaitsForOneEnd)
{
    SegmentAuraFxWidget card;
    // The place of the effect in the figure's stack, which the card passes to the viewer and the
    // Director when a pick starts. It has to agree with the stack set up below, where the effect
    // is entry 0.
    card.stackIndex = 0;
    Director& d = Director::instance();
    d.layers[0].frames[0].figures[0].fxStack = {energyCardFx(0)};

    // No canvas: nothing happens.
    card.pickButton->click();
    EXPECT_EQ(card.pickButton->text(), QStringLiteral("Pick"));
    // Without a viewer the click must leave no trace, so the effect is not selected either.
    EXPECT_EQ(d.selectedFigureFxIndex, -1);

    Viewer viewer;
    d.setViewer(&viewer);
    QSignalSpy changed(&card, &FxWidget::changed);
    card.pickButton->click();
    // The second click comes while the first pick is still running. It must not leave an extra
    // connection behind, which the check on the changed button text would reveal.
    card.pickButton->click();
    EXPECT_EQ(card.pickButton->text(), QStringLiteral("Picking…"));
    EXPECT_TRUE(viewer.auraSegmentPickActive);
    EXPECT_EQ(viewer.auraSegmentPickFxIndex, 0);
    EXPECT_EQ(d.selectedFigureFxIndex, 0);
    // Starting a pick selects the effect but writes no segment, so it is not an edit.
    EXPECT_EQ(changed.count(), 0);

    // Ending without a choice must restore the button, or it would go on reading Picking… with no
    // pick running.
    viewer.cancelAuraSegmentPick();
    EXPECT_EQ(card.pickButton->text(), QStringLiteral("Pick"));
    // Both connections fired once and are gone: a later pick the card did not start leaves the
    // button alone.
    card.pickButton->setText(QStringLiteral("untouched"));
    // Started on the viewer directly, so the card has no part in it. A connection left from the
    // earlier pick would overwrite the marker text with Pick.
    viewer.startAuraSegmentPick(0);
    viewer.cancelAuraSegmentPick();
    EXPECT_EQ(card.pickButton->text(), QStringLiteral("untouched"));
    EXPECT_EQ(changed.count(), 0);
}

// The properties panel beside a 400 x 300 canvas whose scene origin is widget (200, 150), over
// one layer with keys at 0 and 10. Figures 1 and 2 stand at the origin on both keys, each with
// two Energy effects on its bones: bone 1 runs to (100, 0), bone 2 on to (100, 100).
class EnergyPick : public ::testing::Test
{
protected:
    // Builds the scene before the panel is shown, and gives the Director both the viewer and the
    // panel, since a pick passes between all three. The Undo history is reset as well, because a
    // finished pick writes to the figure.
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        Figure figure =
            geomtest::figureWith({geomtest::bone(1, -1, {100, 0}), geomtest::bone(2, 1, {0, 100})});
        FigureFx energy;
        energy.type = FigureFxEnergy;
        energy.auraSegmentId = 1;
        // Both effects start on bone 1. A list of {1, 1} therefore means nothing was written, and
        // a 2 tells which effect the click changed.
        figure.fxStack = {energy, energy};
        Frame key;
        // The same figure is pushed twice under different ids, so both figures have identical
        // bones and effects. Only the selection decides which one a pick belongs to.
        for (const int id : {1, 2}) {
            figure.id = id;
            key.figures.push_back(figure);
        }
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = key;
        d.layers[0].frames[10] = key;
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFrames = {0};
        d.selectedFigures = {1};
        viewer.setSceneSize(400, 300);
        viewer.resize(400, 300);
        viewer.origin = QPointF(200, 150);
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
        // At zoom 1.0 a scene point becomes a widget point by adding the origin alone. clickCanvas
        // relies on this, so another zoom here would make its clicks miss.
        viewer.zoom = 1.0;
        d.setViewer(&viewer);
        panel.resize(270, 900);
        panel.show();
        // A fatal failure in SetUp keeps the test body from running, while TearDown still does.
        // The tab click below needs the panel to be on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        d.setProperties(&panel);
        IconicTabBar* bar = panel.tabBar();
        // The page is opened by a click on its tab, as a user would, and the check after it makes
        // sure the effects page is really the current one.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Properties::FxPage).center());
        ASSERT_EQ(panel.currentPage(), Properties::FxPage);
        // Asks for a panel update with the page open and the figure selected. The tests look for
        // their cards after this.
        d.updateProperties();
    }
    void TearDown() override
    {
        // The panel and viewer are members, destroyed only after TearDown, while the Director is a
        // singleton that outlives them. Its pointers are cleared while both still exist.
        d.setProperties(nullptr);
        d.setViewer(nullptr);
        Undo::instance().clearAll();
        Director::resetInstance();
    }

    // Counts only Energy cards, in layout order, and skips other items. The list is searched on
    // every call instead of keeping a pointer, so the tests do not rely on the panel keeping the
    // same widgets after an update. Returns null when there are fewer cards than asked for.
    SegmentAuraFxWidget* card(int index) const
    {
        int n = 0;
        QLayout* list = panel.tabControls().figureFxList->layout();
        for (int i = 0; i < list->count(); ++i)
            if (auto* energy = qobject_cast<SegmentAuraFxWidget*>(list->itemAt(i)->widget()))
                if (n++ == index)
                    return energy;
        return nullptr;
    }
    void clickPick(int index)
    {
        SegmentAuraFxWidget* energy = card(index);
        // A fatal check leaves only this helper and not the test that called it, so the caller's
        // next checks still run.
        ASSERT_NE(energy, nullptr);
        QTest::mouseClick(energy->pickButton, Qt::LeftButton);
    }
    // Gives an empty text when there is no such card, so a comparison fails instead of the test
    // crashing.
    QString pickText(int index) const { return card(index) ? card(index)->pickButton->text() : ""; }
    // A press and release of the left button on the canvas at a scene point.
    void clickCanvas(QPointF scene)
    {
        // With the origin at (200, 150) the scene point (105, 50) is sent as widget point (305,
        // 200).
        const QPointF widget = scene + viewer.origin;
        QMouseEvent press(QEvent::MouseButtonPress, widget, viewer.mapToGlobal(widget),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the effect of the click can be
        // checked right away without running the event loop.
        QApplication::sendEvent(&viewer, &press);
        // In a release event the button that changed is the left one, but the set of buttons still
        // held is empty. The press above names it in both places.
        QMouseEvent release(QEvent::MouseButtonRelease, widget, viewer.mapToGlobal(widget),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &release);
    }
    // The bone each Energy effect of a figure is drawn on at a frame.
    std::vector<int> energyBones(int figureId, int frame) const
    {
        // Returns one id per effect in stack order. The type is not tested, which is enough while
        // the fixture puts only Energy effects in the stacks. The figures come from the Director's
        // answer for that frame, not from the stored key.
        std::vector<int> bones;
        for (const Figure& figure : d.getFiguresAtFinalFrame(frame, 0))
            if (figure.id == figureId)
                for (const FigureFx& fx : figure.fxStack)
                    bones.push_back(fx.auraSegmentId);
        return bones;
    }

    Director& d = Director::instance();
    Viewer viewer;
    Properties panel;
};

// Pressing Pick on a second card takes the canvas for that card: the first card's button goes
// back to "Pick", and the click on a bone writes the second effect alone.
TEST_F(EnergyPick, OnePickAtATimeAndTheClickOnABoneEndsIt)
{
    // The test needs two cards. Checking for the second one first gives a clear failure when the
    // panel shows fewer.
    ASSERT_NE(card(1), nullptr);
    clickPick(0);
    EXPECT_EQ(pickText(0), QStringLiteral("Picking…"));
    clickPick(1);
    EXPECT_EQ(pickText(0), QStringLiteral("Pick")) << "the first card's pick ended";
    EXPECT_EQ(pickText(1), QStringLiteral("Picking…"));

    clickCanvas({105, 50}); // 5 from bone 2, halfway along it
    EXPECT_FALSE(viewer.auraSegmentPickActive);
    // The second entry went from 1 to 2 and the first stayed, so the click went to the card that
    // took over the pick.
    EXPECT_EQ(energyBones(1, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(pickText(0), QStringLiteral("Pick"));
    EXPECT_EQ(pickText(1), QStringLiteral("Pick"));
    // Looked up again after the click, because the write may have updated the panel.
    ASSERT_NE(card(1), nullptr);
    EXPECT_EQ(card(1)->segmentCombo->currentText(), QStringLiteral("Segment 2"));

    // Pressed twice, one card's pick runs once and its button reads "Pick" when it ends.
    clickPick(0);
    clickPick(0);
    EXPECT_EQ(pickText(0), QStringLiteral("Picking…"));
    // Escape goes to the viewer and not to the card. The card learns of the end from the viewer
    // and restores its button.
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_FALSE(viewer.auraSegmentPickActive);
    EXPECT_EQ(pickText(0), QStringLiteral("Pick"));
    // Still the result of the earlier click: a cancelled pick writes nothing.
    EXPECT_EQ(energyBones(1, 0), (std::vector<int>{1, 2}));
}

// A pick is made for the figure and frame it was started at: once the playhead or the selected
// figure moves on, it has ended, and the next click on the canvas writes no effect.
TEST_F(EnergyPick, APickEndsWhenTheFrameOrTheSelectedFigureChanges)
{
    clickPick(0);
    ASSERT_TRUE(viewer.auraSegmentPickActive);
    // Frame 10 has a key with the same figure, so a pick that stayed alive would find a bone there
    // to write to.
    d.setPlayheadAt(10, true, false);
    EXPECT_FALSE(viewer.auraSegmentPickActive) << "the frame changed";
    EXPECT_EQ(pickText(0), QStringLiteral("Pick"));
    // The same point chose bone 2 in the test above. That the bones stay {1, 1} shows the click no
    // longer counts as a pick.
    clickCanvas({105, 50});
    EXPECT_EQ(energyBones(1, 10), (std::vector<int>{1, 1}));

    d.setPlayheadAt(0, true, false);
    // The selection is set directly on the Director, so the panel has to be updated before its
    // cards belong to figure 2.
    d.selectedFigures = {2};
    d.updateProperties();
    clickPick(1);
    ASSERT_TRUE(viewer.auraSegmentPickActive);
    // The first selected figure changes from 2 to 1 although figure 2 stays selected. That alone
    // must end the pick, since the effect index it holds would now point into another figure's
    // stack.
    d.selectAll(false); // Ctrl+A: both figures, figure 1 first
    // Guards the setup: if figure 2 were still first, the check below would not test a change of
    // figure.
    ASSERT_EQ(d.selectedFigures.front(), 1);
    EXPECT_FALSE(viewer.auraSegmentPickActive) << "another figure is selected";
    EXPECT_EQ(pickText(1), QStringLiteral("Pick"));
    clickCanvas({105, 50});
    // Both figures are read, because a stray write could land on the newly first figure or on the
    // one the pick began with.
    EXPECT_EQ(energyBones(1, 0), (std::vector<int>{1, 1}));
    EXPECT_EQ(energyBones(2, 0), (std::vector<int>{1, 1}));
}

namespace {

// One number row of the Energy card as it is meant to be; an empty tip where it has none.
struct EnergyCardRow
{
    // Also the key for the search: energyCardRow finds the row by this text, so a renamed caption
    // fails as a missing row.
    const char* caption;
    const char* property;
    double minimum, maximum, step;
    int decimals;
    double defaultValue;
    const char* tip;
};

// The number row of the card with that caption: its sliders and the property its key bar keys.
std::pair<QList<SliderEdit*>, QString> energyCardRow(QWidget* card, const QString& caption)
{
    // Works like its counterpart for the scene cards but returns all sliders of the row, because
    // the Target row has one for X and one for Y. An unknown caption gives an empty list.
    for (QWidget* child : card->findChildren<QWidget*>()) {
        auto* row = dynamic_cast<FxFieldRowWidget*>(child);
        if (!row || row->caption() != caption)
            continue;
        auto* bar = row->findChild<FxPropertyKeyBar*>();
        return {row->findChildren<SliderEdit*>(), bar ? bar->propertyId : QString()};
    }
    return {{}, QString()};
}

// No fixture is used, and the card is never loaded with a record. Ranges, steps and tips belong to
// the card itself and need no figure.
TEST(EnergyCardRows, EveryNumberRowHasItsPropertyRangeStepDecimalsDefaultAndTip)
{
    SegmentAuraFxWidget card;
    const char* const targetTip =
        "Scene position where the shot ends. Drag the square handle, or set it here. It stays "
        "put when the figure moves. The key tweens X and Y together.";
    // One entry can stand for more than one slider: Target describes X and Y together, so both
    // must share its range, step, default and tip.
    const EnergyCardRow rows[] = {
        {"Color Var", "auraColorVariance", 0, 1, 0.01, 2, 0,
         "Random hue shift around the chosen color, the same control as particles. 0 keeps "
         "every particle the chosen color."},
        {"Intensity", "auraIntensity", 0.2, 2.5, 0.01, 2, 1, ""},
        {"Energy", "auraEnergy", 0.3, 2.5, 0.01, 2, 1, ""},
        {"Spread", "auraSpread", 0, 3, 0.01, 2, 1,
         "How far charge drifts, and how jagged lightning and shots are."},
        {"Speed", "auraLength", 0, 4000, 1, 0, 90,
         "How fast charge crawls along the segment. 90 is the normal speed."},
        {"Origin", "auraOrigin", 0, 1, 0.01, 2, 1,
         "Where a shot leaves the segment. 0 is the root, 1 is the tip. Click this effect to "
         "edit its handles. A pose tool still moves the segment under the origin. Arm the key "
         "to tween it."},
        {"Target", "auraTarget", -4000, 4000, 0.1, 1, 0, targetTip},
        {"Branches", "auraBranches", 0, 8, 1, 0, 2, "Side bolts on lightning and shots."},
    };
    for (const EnergyCardRow& r : rows) {
        SCOPED_TRACE(std::string(r.property));
        const auto [sliders, property] = energyCardRow(&card, QString::fromLatin1(r.caption));
        // Fatal and exact. An empty list would make the loop below pass without checking anything,
        // and an extra slider in a row would otherwise go unnoticed.
        ASSERT_EQ(sliders.size(), QString::fromLatin1(r.caption) == "Target" ? 2 : 1);
        EXPECT_EQ(property, QLatin1String(r.property));
        for (SliderEdit* slider : sliders) {
            double minimum = 0;
            double maximum = 0;
            slider->getRange(minimum, maximum);
            EXPECT_DOUBLE_EQ(minimum, r.minimum);
            EXPECT_DOUBLE_EQ(maximum, r.maximum);
            EXPECT_DOUBLE_EQ(slider->incrementForValue(r.defaultValue), r.step);
            // Leaves the default first, so the reset is tested on a changed value wherever the
            // maximum is not itself the default.
            slider->setValue(r.maximum);
            slider->resetToDefault();
            EXPECT_DOUBLE_EQ(slider->getValue(), r.defaultValue);
            // Branches has no decimals, so its 2 must read 2 and not 2.0, while the Target fields
            // show their 0 with one decimal in the system's number format.
            EXPECT_EQ(slider->fieldText(),
                      QLocale::system().toString(r.defaultValue, 'f', r.decimals));
            if (*r.tip)
                EXPECT_EQ(slider->toolTip(), QString::fromUtf8(r.tip));
        }
    }
}

// The rows that choose rather than count: each sits in the row of its caption, whose key bar keys
// its property, and tells its tip where it has one.
TEST(EnergyCardRows, TheChoiceRowsKeyTheirPropertiesAndTellTheirTips)
{
    SegmentAuraFxWidget card;
    const struct
    {
        const char* caption;
        // Held as the common base class, so combos and buttons can go through the same loop.
        // Segment appears twice because its combo and its Pick button sit in one row and share one
        // key bar, but have different tips.
        QWidget* control;
        const char* property;
        const char* tip;
    } rows[] = {
        {"Style", card.styleCombo, "auraMode",
         "Charge crawls the segment. Lightning runs along it. Charge + Lightning runs both. "
         "Shoot sends a bolt out from a point on it."},
        {"Segment", card.segmentCombo, "auraSegmentId",
         "Every segment, or one segment. Pick clicks the segment on the figure."},
        {"Segment", card.pickButton, "auraSegmentId", "Click a segment on the figure."},
        {"Charge Color", card.chargeColorButton, "auraColor", ""},
        {"Lightning Color", card.lightningColorButton, "auraLightningColor", ""},
        {"Particle", card.particleCombo, "auraChargeSprite",
         "The particle that crawls the segment when charge is on."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.property));
        ASSERT_NE(r.control, nullptr);
        FxFieldRowWidget* row = nullptr;
        // Climbs the parents and stops at the first row found. If it reaches the top without one,
        // row stays null and the check below ends the test.
        for (QWidget* w = r.control; w && !row; w = w->parentWidget())
            row = dynamic_cast<FxFieldRowWidget*>(w);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->caption(), QLatin1String(r.caption));
        auto* bar = row->findChild<FxPropertyKeyBar*>();
        // Here a missing key bar fails by itself, before propertyId is read through the pointer.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->propertyId, QLatin1String(r.property));
        if (*r.tip)
            EXPECT_EQ(r.control->toolTip(), QString::fromUtf8(r.tip));
    }
}

} // namespace
