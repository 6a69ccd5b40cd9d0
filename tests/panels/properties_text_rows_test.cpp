// The polyfill and text rows and the two gradient groups of the properties panel: what the user's
// edits raise, and the update operations, which raise nothing.
#include "panels/properties.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

// One pixel from the centre stands for the swatch's colour, so tests can compare exact colours. A
// button without an icon gives a null image, whose pixelColor is invalid, so the comparison fails
// instead of crashing.
QColor trIconMiddle(const QPushButton* button)
{
    const QImage image = button->icon().pixmap(QSize(18, 18)).toImage();
    // Halves the image's real size because a high-density screen can return more than 18 pixels:
    // 18 gives column 9, 36 gives column 18.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Spies on every signal of the panel, to see that an operation raised none.
class TrAllSignals
{
public:
    // Counting starts at construction, so create this before the operations under test; earlier
    // emissions are not seen.
    explicit TrAllSignals(Properties* panel)
    {
        const QMetaObject* meta = panel->metaObject();
        // Starting at methodOffset() leaves out the signals inherited from the Qt base classes,
        // which can fire for reasons unrelated to the panel's controls.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(panel, method));
        }
    }
    int raised() const
    {
        int total = 0;
        for (const auto& spy : spies)
            total += static_cast<int>(spy->count());
        return total;
    }

private:
    // QSignalSpy is a QObject and can be neither copied nor moved, so the growing vector holds
    // pointers.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

class PropertiesTextRows : public ::testing::Test
{
protected:
    // Each test gets a new panel that is not shown. Tests that depend on visibility must call
    // show() themselves.
    void SetUp() override { panel = std::make_unique<Properties>(); }
    const Properties::Controls& c() const { return panel->controls(); }
    std::unique_ptr<Properties> panel;
};

TEST_F(PropertiesTextRows, EmptyingTheTextBoxSendsThePlaceholderAndLeavesTheBoxEmpty)
{
    // Filling the box before the spy exists makes the clear below a real change and keeps this
    // update out of the count.
    panel->updateText(QStringLiteral("Hello"));
    QSignalSpy spy(panel.get(), &Properties::textChangedSignal);
    c().textBox->clear();
    // A lower bound, because one edit of a QTextEdit may report more than one change; only the
    // last value sent matters.
    ASSERT_GE(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).toString(), QStringLiteral("Insert Text Here"));
    EXPECT_TRUE(c().textBox->toPlainText().isEmpty());
}

TEST_F(PropertiesTextRows, TheStyleButtonsSendTheirCombinedCode)
{
    QSignalSpy spy(panel.get(), &Properties::fontStyleChangedSignal);
    // Bold counts 1 and italic 2: italic alone sends 2, adding bold sends 3, and releasing both
    // ends at 0.
    QTest::mouseClick(c().italic, Qt::LeftButton);
    QTest::mouseClick(c().bold, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 3);
    QTest::mouseClick(c().bold, Qt::LeftButton);
    QTest::mouseClick(c().italic, Qt::LeftButton);
    EXPECT_EQ(spy.last().at(0).toInt(), 0);
}

TEST_F(PropertiesTextRows, UpdateFontStyleSetsTheButtonsOnlyForCodesZeroToThree)
{
    // Code 1 is a telling start: 7 and -1 both have the bits for bold and italic set, so reading
    // them bit by bit would switch italic on. Unchanged buttons show that such codes are ignored.
    panel->updateFontStyle(1);
    for (int code : {7, -1}) {
        panel->updateFontStyle(code);
        EXPECT_TRUE(c().bold->isChecked()) << code;
        EXPECT_FALSE(c().italic->isChecked()) << code;
    }
    panel->updateFontStyle(2);
    EXPECT_FALSE(c().bold->isChecked());
    EXPECT_TRUE(c().italic->isChecked());
    panel->updateFontStyle(3);
    EXPECT_TRUE(c().bold->isChecked() && c().italic->isChecked());
    panel->updateFontStyle(0);
    EXPECT_FALSE(c().bold->isChecked() || c().italic->isChecked());
}

TEST_F(PropertiesTextRows, NoUpdateOperationRaisesASignal)
{
    const TrAllSignals all(panel.get());
    // An index past the end of the list clears the selection, so the following step from -1 to 1
    // is a real change that has to stay silent.
    panel->updatePolyfillDrawOrder(2);
    EXPECT_EQ(c().drawOrder->currentIndex(), -1) << "no current item";
    panel->updatePolyfillDrawOrder(1);
    EXPECT_EQ(c().drawOrder->currentIndex(), 1);
    panel->updatePolyfillStroke(true);
    panel->updatePolyfillStrokeWidth(9);
    panel->updateText(QStringLiteral("abc"));
    panel->updateFont(QStringLiteral("Serif"));
    panel->updateFontStyle(3);
    panel->updateStrokeText(true);
    panel->updateStrokeWidth(12);
    panel->updateUseGradient(true);
    panel->updateGradientColor(QColor(Qt::red));
    panel->updateGradientDirection(3);
    EXPECT_EQ(all.raised(), 0);
    // The controls are read back because updates that did nothing would also raise no signal.
    EXPECT_TRUE(c().polyfillOutline->isChecked());
    EXPECT_EQ(c().polyfillOutlineWidth->getValue(), 9.0);
    EXPECT_EQ(c().textBox->toPlainText(), QStringLiteral("abc"));
    EXPECT_TRUE(c().figureOutline->isChecked());
    EXPECT_EQ(c().outlineWidth->getValue(), 12.0);
}

TEST_F(PropertiesTextRows, AnOutlineWidthOfSevenPointNineIsSentAsSeven)
{
    QSignalSpy spy(panel.get(), &Properties::strokeWidthChangedSignal);
    // A value between whole steps, as a drag of the slider can report it.
    emit c().outlineWidth->valueChanged(7.9, false);
    ASSERT_GE(spy.count(), 1);
    // The fraction is cut off; rounding would send 8.
    EXPECT_EQ(spy.last().at(0).toInt(), 7);
}

TEST_F(PropertiesTextRows, TheDirectionListsHoldTheSixDirectionsAndQtsNamedGradients)
{
    for (QComboBox* box : {c().figureGradientDirection, c().textGradientDirection}) {
        // Six directions at 0 to 5 plus 168 named gradients at 6 to 173. Position and Qt's value
        // have no fixed distance: WarmFlame is value 1 at index 6, PerfectBlue is value 180 at
        // index 173.
        ASSERT_EQ(box->count(), 174);
        EXPECT_EQ(box->itemText(0), QStringLiteral("Vertical"));
        EXPECT_EQ(box->itemText(5), QStringLiteral("Radial Flipped"));
        EXPECT_EQ(box->itemText(6), QStringLiteral("WarmFlame"));
        EXPECT_EQ(box->itemText(173), QStringLiteral("PerfectBlue")) << "Qt's value 180";
        // findText matches the whole text and its case by default, and returns -1 when no item
        // fits.
        for (const char* replaced :
             {"YoungPassion", "LadyLips", "TemptingAzure", "HappyAcid", "DirtyBeauty",
              "TeenNotebook", "SweetPeriod", "LoveKiss", "PassionateBed", "DesertHump",
              "AmourAmour", "YoungGrass", "SoftLipstick", "TeenParty"})
            EXPECT_EQ(box->findText(QString::fromLatin1(replaced)), -1) << replaced;
        EXPECT_NE(box->findText(QStringLiteral("Youth")), -1);
        EXPECT_NE(box->findText(QStringLiteral("EightyFour")), -1);
    }
}

TEST_F(PropertiesTextRows, UpdateOperationsOfTheGradientGroupsFollowBothGroups)
{
    panel->updateUseGradient(true);
    EXPECT_TRUE(c().figureGradient->isChecked());
    EXPECT_TRUE(c().textGradient->isChecked());
    panel->updateGradientDirection(3);
    EXPECT_EQ(c().figureGradientDirection->currentText(), QStringLiteral("Horizontal Flipped"));
    EXPECT_EQ(c().textGradientDirection->currentText(), QStringLiteral("Horizontal Flipped"));
    // A default QColor is invalid, not black, and must leave the swatch as it was.
    panel->updateGradientColor(QColor());
    EXPECT_EQ(trIconMiddle(c().figureGradientButton), QColor(Qt::magenta)) << "start icon kept";
    panel->updateGradientColor(QColor(Qt::blue));
    EXPECT_EQ(trIconMiddle(c().textGradientButton), QColor(Qt::blue));
    EXPECT_EQ(panel->gradientColor(), QColor(Qt::blue));
}

TEST_F(PropertiesTextRows, ADirectionChangeSendsTheIndexOfTheBoxThatFitsThePage)
{
    QSignalSpy spy(panel.get(), &Properties::gradientDirectionChangedSignal);
    panel->updateGradientDirection(1); // both boxes at 1, quietly
    // The text box moves to 4, yet the signal carries the figure box's 1: visibility decides which
    // box is read, not which one changed.
    c().textGradientDirection->setCurrentIndex(4);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).toInt(), 1) << "the Text group is hidden: the figure box speaks";
    panel->show();
    panel->textSelected();
    // isVisible() is true only when the parents are shown too, hence show() before the page is
    // chosen.
    ASSERT_TRUE(c().text->isVisible());
    // The mirror case: the figure box moves to 2, but the 4 left in the text box is sent.
    c().figureGradientDirection->setCurrentIndex(2);
    EXPECT_EQ(spy.last().at(0).toInt(), 4) << "the Text group is visible: the text box speaks";
}

TEST_F(PropertiesTextRows, TheColourDialogSendsItsColourAndACancelSendsNothing)
{
    // Still invalid at the first click, which is how a cancelled colour dialog answers. The runner
    // captures it by reference, so assigning green later changes the next answer.
    QColor answer;
    QString askedTitle;
    panel->setColorDialogRunner([&](QWidget*, const QColor&, const QString& title) {
        askedTitle = title;
        return answer;
    });
    QSignalSpy spy(panel.get(), &Properties::gradientColorChangedSignal);
    c().textGradientButton->click();
    // Shows that the dialog was really asked, so the zero count below comes from the cancel and
    // not from a click that went nowhere.
    EXPECT_EQ(askedTitle, QStringLiteral("Select Color"));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(trIconMiddle(c().textGradientButton), QColor(Qt::magenta));
    answer = QColor(Qt::green);
    // An unchecked group keeps its swatch disabled: switch the gradient on first.
    panel->updateUseGradient(true);
    // click() on a disabled button does nothing. One choice made here repaints the swatches of
    // both groups.
    c().figureGradientButton->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).value<QColor>(), QColor(Qt::green));
    EXPECT_EQ(trIconMiddle(c().textGradientButton), QColor(Qt::green));
    EXPECT_EQ(trIconMiddle(c().figureGradientButton), QColor(Qt::green));
}

TEST_F(PropertiesTextRows, TheGradientCommandDoesNothingOnEveryPage)
{
    int asked = 0;
    panel->setColorDialogRunner([&](QWidget*, const QColor&, const QString&) {
        ++asked;
        return QColor(Qt::red);
    });
    panel->show();
    QSignalSpy use(panel.get(), &Properties::useGradientChangedSignal);
    for (auto page :
         {&Properties::textSelected, &Properties::figureSelected, &Properties::polyfillSelected,
          &Properties::movieClipSelected, &Properties::imageSelected}) {
        (panel.get()->*page)();
        panel->pickGradientColor();
    }
    // Called apart from the loop because it takes an argument and so does not fit the list of
    // member pointers.
    panel->frameSelected(-1);
    panel->pickGradientColor();
    EXPECT_EQ(use.count(), 0);
    EXPECT_EQ(asked, 0);
}

// ---- with the Director: the path a person takes --------------------------------------------

class PropertiesTextRowsEditing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Director is a singleton that outlives each test, so the layers are replaced, not
        // added to.
        d.layers.assign(1, Layer());
        Figure text;
        text.id = 1;
        text.setText(QStringLiteral("old"));
        Frame frame;
        frame.figures.push_back(text);
        d.layers[0].frames[0] = frame;
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.selectedFrames = {0};
        d.selectedFigures = {1};
        panel = std::make_unique<Properties>();
        d.setProperties(panel.get());
    }
    void TearDown() override
    {
        // The Director must let go of the panel before it is destroyed, or it would keep a
        // dangling pointer into the next test.
        d.setProperties(nullptr);
        panel.reset();
    }
    // Looks the figure up afresh on each call, so no reference is held across an edit or undo.
    // Frame 0 and figure 1 must exist.
    const Figure& figure() const { return *d.layers[0].frames.at(0).findFigure(1); }

    Director& d = Director::instance();
    std::unique_ptr<Properties> panel;
};

TEST_F(PropertiesTextRowsEditing, TypingAWordInTheTextBoxIsOneStep)
{
    // Compared by difference, since the shared history may already hold steps.
    const std::size_t count = Undo::instance().undos().size();
    QTextEdit* box = panel->controls().textBox;
    // With everything selected the first key replaces "old". The three keystrokes must merge into
    // one step, so a single undo brings "old" back.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("new"));
    EXPECT_EQ(figure().text, QStringLiteral("new"));
    EXPECT_EQ(Undo::instance().undos().size(), count + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(figure().text, QStringLiteral("old"));
}

TEST_F(PropertiesTextRowsEditing, TheOutlineWidthSliderStoresTheWholeNumber)
{
    emit panel->controls().outlineWidth->valueChanged(7.9, false);
    // Follows the value through to the selected figure: 7.9 from the slider is stored as 7.
    EXPECT_EQ(figure().textStrokeWidth, 7);
}

} // namespace
