// The effect cards driving the Director the way the properties panel's effects tab wires them:
// a card's changed is read back with getFx and handed to applyFigureFxPropertyEdit.
#include "director/core/director.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"

#include "common/test_support.h"
#include "director_fakes.h"
#include "director_test_scene.h"
#include "panels/figure_fx_basic_cards.h"
#include "panels/fx_card_factory.h"
#include "widgets/slider_edit.h"

#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Builds one card per entry of the figure's effect stack, turns a single slider by one key press,
// and then checks the stack entry by entry. The blur sits behind the glow to show that an edit at
// index 0 leaves its neighbour alone.
TEST(DirectorFxCards, AGlowStrengthEditIsOneValueEditOfTheGlowEntry)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    d.layers[0].frames[0] = vktest::frameOf({vktest::armFigure(1, QPointF(0, 0))});
    d.activeLayer = 0;
    d.selectedFigures = {1};
    FigureFx glow;
    glow.type = FigureFxGlow;
    glow.glowStrength = 0.5;
    FigureFx blur;
    blur.type = FigureFxBlur;
    blur.blurRadius = 6;
    d.figureFxStackSet({glow, blur});
    // Counted after the stack is set, so the later steps + 1 covers the slider edit alone.
    const std::size_t steps = undo.undos().size();

    QWidget stack;
    // The layout is installed on the local widget, so the cards added to it become its children
    // and are destroyed with it, before the rig.
    auto* layout = new QVBoxLayout(&stack);
    const std::vector<FigureFx> shown = figureFxStackAtPlayhead(d, 1);
    ASSERT_EQ(shown.size(), 2u);
    std::vector<FxWidget*> cards;
    for (const FigureFx& fx : shown) {
        FxWidget* card = makeFxWidget(fx, &stack);
        // Read before the push_back below, so the size is this card's own position: 0 for the
        // glow, 1 for the blur.
        card->stackIndex = static_cast<int>(cards.size());
        layout->addWidget(card);
        QObject::connect(card, &FxWidget::changed, card, [card, &d] {
            d.applyFigureFxPropertyEdit(card->stackIndex, card->getFx());
        });
        cards.push_back(card);
    }
    auto* glowCard = qobject_cast<GlowFxWidget*>(cards[0]);
    ASSERT_NE(glowCard, nullptr);
    ASSERT_NE(qobject_cast<BlurFxWidget*>(cards[1]), nullptr);

    // One arrow key press moves the strength by a hundredth, from 0.5 to 0.51.
    QTest::keyClick(glowCard->strengthSlider->slider(), Qt::Key_Right);

    const std::vector<FigureFx> after = figureFxStackAtPlayhead(d, 1);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_DOUBLE_EQ(after[0].glowStrength, 0.51);
    EXPECT_EQ(after[0].glowColor, glow.glowColor);
    EXPECT_DOUBLE_EQ(after[0].glowBlurRadius, glow.glowBlurRadius);
    EXPECT_EQ(after[1], shown[1]);
    EXPECT_EQ(undo.undos().size(), steps + 1);
    undo.undoIt();
    EXPECT_DOUBLE_EQ(figureFxStackAtPlayhead(d, 1)[0].glowStrength, 0.5);
}

} // namespace
