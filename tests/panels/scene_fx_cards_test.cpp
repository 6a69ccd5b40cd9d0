#include "panels/scene_fx_cards.h"

#include "fx_panel_test_cards.h"

#include "common/test_support.h"
#include "panels/color_adjust_fx_card.h"
#include "panels/color_picker_popup.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace fxpaneltest;

namespace {

struct SceneFxCards : ::testing::Test
{
    ScopedFxPanelDirector scoped;
};

TEST_F(SceneFxCards, OldTvKeepsItsPhaseAndAnOpaqueLineColour)
{
    CrtSceneFxWidget fresh;
    EXPECT_DOUBLE_EQ(fresh.getFx().crtPhase, 0.0);
    EXPECT_EQ(fresh.getFx().crtLineColor, QColor(0, 0, 0));

    CrtSceneFxWidget card;
    SceneFx fx;
    fx.type = SceneFxOldTv;
    fx.crtPhase = 0.37;
    fx.crtLineColor = QColor(40, 50, 60, 100);
    fx.crtCurvature = 0.0625;
    fx.crtLineSpacing = 3.3;
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    card.setFx(fx);
    EXPECT_EQ(spy.count(), 0);
    const SceneFx back = card.getFx();
    EXPECT_DOUBLE_EQ(back.crtPhase, 0.37);
    EXPECT_EQ(back.crtLineColor, QColor(40, 50, 60, 255));
    // Steps of 0.005 counted from 0; the halfway value goes away from zero.
    EXPECT_NEAR(back.crtCurvature, 0.065, 1e-12);
    EXPECT_NEAR(back.crtLineSpacing, 3.5, 1e-12);
    EXPECT_EQ(card.lineColorButton->icon().pixmap(QSize(48, 26)).toImage(),
              fxGradientSwatchIcon(GradientData::solid(QColor(40, 50, 60))).toImage());

    // The phase rides along with every edit of the card.
    QTest::keyClick(card.scanlinesSlider->slider(), Qt::Key_Right);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(card.getFx().crtPhase, 0.37);
}

TEST_F(SceneFxCards, OldTvLineColourComesFromItsPopup)
{
    CrtSceneFxWidget card;
    card.resize(300, 500);
    card.show();
    SceneFx fx;
    fx.type = SceneFxOldTv;
    fx.crtLineColor = QColor(9, 8, 7);
    card.setFx(fx);
    QTest::mouseClick(card.lineColorButton, Qt::LeftButton);
    EXPECT_EQ(card.popup()->requestedOpenPosition(),
              card.lineColorButton->mapToGlobal(QPoint(0, card.lineColorButton->height() + 4)));
    EXPECT_EQ(card.popup()->fillPaint().gradient, GradientData::solid(QColor(9, 8, 7)));
    EXPECT_EQ(card.lineColorButton->size(), QSize(52, 30));

    QSignalSpy spy(&card, &SceneFxWidget::changed);
    emit card.popup()->primaryColorChanged(QColor(100, 110, 120, 30));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(card.getFx().crtLineColor, QColor(100, 110, 120, 255));
}

TEST_F(SceneFxCards, InvertIsAlwaysHoldAndHidesItsTweenRow)
{
    InvertSceneFxWidget card;
    card.resize(300, 200);
    card.show();
    EXPECT_FALSE(card.tweenRow->isVisible());
    EXPECT_EQ(card.getFx().tweenType, 0);
    SceneFx fx;
    fx.type = SceneFxInvert;
    fx.tweenType = 1;
    fx.enabled = false;
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    card.setFx(fx);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(card.getFx().tweenType, 0);
    EXPECT_FALSE(card.getFx().enabled);
    EXPECT_EQ(card.tweenCombo->currentIndex(), 0);
    EXPECT_FALSE(card.tweenRow->isVisible());
}

TEST_F(SceneFxCards, VhsSnapsToItsSteps)
{
    VhsSceneFxWidget card;
    SceneFx fx;
    fx.type = SceneFxVhs;
    fx.vhsSpeed = 0.12;
    fx.vhsBand = 4;
    fx.vhsNoise = 0.237;
    card.setFx(fx);
    const SceneFx back = card.getFx();
    EXPECT_NEAR(back.vhsSpeed, 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(back.vhsBand, 8.0);
    EXPECT_NEAR(back.vhsNoise, 0.24, 1e-12);
}

TEST_F(SceneFxCards, StrengthsThatStepByHundredthsKeepThem)
{
    GrainSceneFxWidget grain;
    SceneFx fx;
    fx.type = SceneFxGrain;
    fx.grainStrength = 0.25;
    grain.setFx(fx);
    grain.tweenCombo->setCurrentIndex(3);
    EXPECT_DOUBLE_EQ(grain.getFx().grainStrength, 0.25);

    NoiseSceneFxWidget noise;
    fx.type = SceneFxNoise;
    fx.noiseStrength = 0.45;
    fx.noiseEvolutionSpeed = -0.07;
    noise.setFx(fx);
    QTest::keyClick(noise.sizeSlider->slider(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(noise.getFx().noiseStrength, 0.45);
    EXPECT_DOUBLE_EQ(noise.getFx().noiseEvolutionSpeed, -0.07);
    EXPECT_DOUBLE_EQ(noise.getFx().noiseSize, 10.5);
}

TEST_F(SceneFxCards, PixelateCarriesSizeAndHardAlpha)
{
    PixelateSceneFxWidget card;
    SceneFx fx;
    fx.type = SceneFxPixelate;
    fx.pixelSize = 12.2;
    fx.pixelateHardAlpha = true;
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    card.setFx(fx);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_DOUBLE_EQ(card.getFx().pixelSize, 12.0);
    EXPECT_TRUE(card.getFx().pixelateHardAlpha);
    card.hardAlphaCheck->click();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(card.getFx().pixelateHardAlpha);
}

TEST_F(SceneFxCards, CollapsingASceneCardSelectsIt)
{
    ChromaSceneFxWidget card;
    card.resize(300, 200);
    card.show();
    QSignalSpy select(&card, &SceneFxWidget::selectRequested);
    QSignalSpy changed(&card, &SceneFxWidget::changed);
    QTest::mouseClick(card.collapseButton, Qt::LeftButton);
    EXPECT_FALSE(card.bodyWidget->isVisible());
    EXPECT_EQ(select.count(), 1);
    EXPECT_EQ(changed.count(), 0);
}

} // namespace
