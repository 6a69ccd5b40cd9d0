#include "panels/fx_card_controls.h"

#include "app/startup.h"
#include "widgets/interpolation_combo.h"
#include "widgets/slider_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(FxCardControls, StepDecimalsAreTheDigitsOfTheStep)
{
    struct Case
    {
        double step;
        int decimals;
    };
    for (const Case& c : {Case{1.0, 0}, Case{0.5, 1}, Case{0.05, 2}, Case{0.01, 2}, Case{0.005, 3},
                          Case{10.0, 0}, Case{0.0, 0}, Case{-0.1, 0}})
        EXPECT_EQ(fxStepDecimals(c.step), c.decimals) << c.step;
}

TEST(FxCardControls, ASliderShowsAtLeastTheDecimalsOfItsStep)
{
    QWidget parent;
    // One decimal asked for, hundredths as the step: the field keeps both digits.
    SliderEdit* slider = makeFxSlider(&parent, 0.0, 4.0, 0.01, 1, 1.0);
    slider->setValue(0.25);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.25);
    slider->resetToDefault();
    EXPECT_DOUBLE_EQ(slider->getValue(), 1.0);
    // More decimals than the step needs stay as asked.
    SliderEdit* fine = makeFxSlider(&parent, 0.0, 1.0, 0.5, 2, 0.0);
    fine->setValue(0.26);
    EXPECT_DOUBLE_EQ(fine->getValue(), 0.5);

    SliderEdit* whole = makeFxIntSlider(&parent, 0.0, 9999.0, 0.0);
    whole->setValue(12345.0);
    EXPECT_DOUBLE_EQ(whole->getValue(), 9999.0);
}

TEST(FxCardControls, ComboDataSelectsItsItemOrTheFirst)
{
    QWidget parent;
    QComboBox* combo = makeFxDataCombo(&parent, {{"A", 5}, {"B", 9}});
    EXPECT_EQ(fxComboData(combo), 5);
    selectFxComboData(combo, 9);
    EXPECT_EQ(combo->currentText(), QStringLiteral("B"));
    selectFxComboData(combo, 7);
    EXPECT_EQ(combo->currentText(), QStringLiteral("A"));
    combo->clear();
    EXPECT_EQ(fxComboData(combo), 0);
}

// The card combos measure each text once for all cards, and come out the size a plain combo of
// the same texts has: in the plain look and in the program's, for the tween types, a few short
// texts, a text with an icon and no text at all, before and after a change of face.
TEST(FxTextCombo, SizesItselfAsAPlainComboOfTheSameTexts)
{
    const QString keptSheet = qApp->styleSheet();
    const QFont keptFont = QApplication::font();
    QPixmap swatch(20, 20);
    swatch.fill(Qt::red);
    using Fill = void (*)(QComboBox*, const QPixmap&);
    const std::pair<const char*, Fill> contents[] = {
        {"tween types",
         [](QComboBox* combo, const QPixmap&) {
             InterpolationOptions::populatePoseInterpolationCombo(combo);
         }},
        {"short texts",
         [](QComboBox* combo, const QPixmap&) {
             for (const char* text : {"Outside", "Inside", "Center"})
                 combo->addItem(QString::fromLatin1(text));
         }},
        {"an icon",
         [](QComboBox* combo, const QPixmap& icon) {
             combo->addItem(QIcon(icon), QStringLiteral("Red"));
             combo->addItem(QStringLiteral("A longer plain text"));
         }},
        {"no text", [](QComboBox*, const QPixmap&) {}},
    };
    for (const bool programLook : {false, true}) {
        if (programLook) {
            registerInterFonts();
            QApplication::setFont(programFont());
            qApp->setStyleSheet(programStyleSheet());
        }
        for (const auto& [name, fill] : contents) {
            SCOPED_TRACE(std::string(name) + (programLook ? " in the program's look" : ""));
            QWidget holder;
            auto* layout = new QVBoxLayout(&holder);
            auto* measured = new FxTextCombo(&holder);
            auto* plain = new QComboBox(&holder);
            fill(measured, swatch);
            fill(plain, swatch);
            layout->addWidget(measured);
            layout->addWidget(plain);
            holder.show();
            QApplication::processEvents();
            EXPECT_EQ(measured->sizeHint(), plain->sizeHint());
            EXPECT_EQ(measured->minimumSizeHint(), plain->minimumSizeHint());
            EXPECT_EQ(measured->size(), plain->size());

            // A new face: the combo measures again, as a plain combo made in that face does.
            const QSize before = measured->sizeHint();
            QFont larger = holder.font();
            larger.setPixelSize(20);
            holder.setFont(larger);
            auto* fresh = new QComboBox(&holder);
            fill(fresh, swatch);
            layout->addWidget(fresh);
            QApplication::processEvents();
            EXPECT_EQ(measured->sizeHint(), fresh->sizeHint());
            EXPECT_EQ(measured->minimumSizeHint(), fresh->minimumSizeHint());
            if (!programLook) { // (the sheet keeps its own face for the combos)
                EXPECT_GT(measured->sizeHint().width(), before.width());
            }
        }
    }
    qApp->setStyleSheet(keptSheet);
    QApplication::setFont(keptFont);
}

// The card builders give their combos the measured kind.
TEST(FxTextCombo, CardCombosAreMeasuredOnes)
{
    QWidget parent;
    QComboBox* combo = makeFxDataCombo(&parent, {{QStringLiteral("Outer"), 0}});
    EXPECT_NE(dynamic_cast<FxTextCombo*>(combo), nullptr);
}

} // namespace
