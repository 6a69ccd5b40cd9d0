/*
 * Checks field rows, effect cards, colour buttons and swatch icons by building real widgets and
 * reading back their layout, signals and painted pixels. The row tests need a bare grid, while
 * most card tests share a fixture whose recording director supplies keyed properties and a current
 * frame and logs the calls that key bar clicks lead to. A key bar test sets the card's index and
 * scope, fills the director, refreshes the bars and then clicks or reads them; that order matters,
 * because a bar shows what its last refresh gave it. Painting checks render into transparent
 * images, so any alpha above zero is ink the widget drew.
 */
#include "app/startup.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"

#include "fx_panel_test_cards.h"

#include "panels/color_picker_popup.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace fxpaneltest;

namespace {

// Counts the dynamic property changes of a widget: the card frame restyles through one.
class PropertyChangeCounter : public QObject
{
public:
    // A running total that is never reset, so a test compares it step by step: 0, 1, 1, 2 in
    // SelectingTwiceRestylesOnce.
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange)
            ++count;
        // False passes the event on to the watched widget, so counting does not swallow the change
        // it counts.
        return false;
    }
};

// The row widget of a field row.
const FxFieldRowWidget* fieldRow(const QWidget* row)
{
    // The cast gives null both for a null pointer and for a widget of another type; the first row
    // test asserts on that before it reads through the result.
    return dynamic_cast<const FxFieldRowWidget*>(row);
}

// The widgets of a row's header line, in order.
QList<QWidget*> headerLineWidgets(const QWidget* row)
{
    QList<QWidget*> widgets;
    // Item 0 of the row's layout must be the header line. An item that is not a layout gives null
    // here, and the loop below then adds nothing.
    const QLayout* header = row->layout()->itemAt(0)->layout();
    for (int i = 0; header && i < header->count(); ++i) {
        // Spacers and nested layouts have no widget and are skipped, so a position in this list
        // can be smaller than the position in the layout.
        if (QWidget* widget = header->itemAt(i)->widget())
            widgets << widget;
    }
    return widgets;
}

TEST(AddFxFieldRow, DropsOneTrailingColonAndCopiesTheTooltip)
{
    QWidget body;
    // Passing body to the constructor installs the grid as its layout, so rows added to the grid
    // become children of body and die with it.
    auto* grid = new QGridLayout(&body);
    auto* slider = new SliderEdit;
    slider->setToolTip(QStringLiteral("How strong"));
    QWidget* row = addFxFieldRow(grid, 0, QStringLiteral("Strength:"), slider, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->objectName(), QStringLiteral("fxFieldRow"));
    ASSERT_NE(fieldRow(row), nullptr);
    EXPECT_EQ(fxFieldRowCaption(row), QStringLiteral("Strength"));
    EXPECT_EQ(fieldRow(row)->captionToolTip(), QStringLiteral("How strong"));
    EXPECT_EQ(fieldRow(row)->captionFont().pixelSize(), 11);
    EXPECT_EQ(fieldRow(row)->captionFont().weight(), QFont::DemiBold);
    int r = -1, c = -1, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(row), &r, &c, &rs, &cs);
    // The four values are row, column, row span and column span: the row sits in grid row 0,
    // starts at column 0 and covers two columns.
    EXPECT_EQ(std::tuple(r, c, rs, cs), std::tuple(0, 0, 1, 2));
    // The control sits below the header line, widened; no widget of the row shows the caption.
    EXPECT_EQ(slider->parentWidget(), row);
    EXPECT_EQ(row->layout()->count(), 2);
    EXPECT_EQ(row->layout()->itemAt(1)->widget(), slider);
    // The header line is there as item 0 but holds no widget, although the row has a caption: the
    // caption belongs to the row widget itself and not to a label.
    EXPECT_TRUE(headerLineWidgets(row).isEmpty());
    EXPECT_TRUE(row->findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(slider->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    // One colon goes and no more: "Ratio::" becomes "Ratio:", so code that stripped every trailing
    // colon would fail here.
    QWidget* twice = addFxFieldRow(grid, 1, QStringLiteral("Ratio::"), new QComboBox, nullptr);
    EXPECT_EQ(fxFieldRowCaption(twice), QStringLiteral("Ratio:"));
    EXPECT_EQ(twice->findChild<QComboBox*>()->sizePolicy().horizontalPolicy(),
              QSizePolicy::Expanding);
    // A widget that is no row has no caption.
    EXPECT_EQ(fxFieldRowCaption(&body), QString());
    // Null is accepted as well. QString treats a null and an empty string as equal, so this check
    // does not tell the two apart.
    EXPECT_EQ(fxFieldRowCaption(nullptr), QString());
}

TEST(AddFxFieldRow, AnEmptyLabelPutsTheControlInTheHeaderLine)
{
    QWidget body;
    auto* grid = new QGridLayout(&body);
    auto* box = new QPushButton(QStringLiteral("Inner"));
    auto* trailing = new QLabel(QStringLiteral("T"));
    QWidget* row = addFxFieldRow(grid, 0, QString(), box, trailing);
    // The row holds one line only: the header with the control and the trailing widget.
    EXPECT_EQ(row->layout()->count(), 1);
    // The list comparison also fixes the order: control first, trailing widget after it.
    EXPECT_EQ(headerLineWidgets(row), (QList<QWidget*>{box, trailing}));
    EXPECT_EQ(box->parentWidget(), row);
    EXPECT_EQ(trailing->parentWidget(), row);
    EXPECT_EQ(fxFieldRowCaption(row), QString());
    EXPECT_TRUE(fieldRow(row)->captionRect().isEmpty());

    // A lone ":" is empty once its colon is dropped, so it takes the same one-line path as an
    // empty label. With neither control nor trailing widget, the header line stays but is empty.
    QWidget* empty = addFxFieldRow(grid, 1, QStringLiteral(":"), nullptr, nullptr);
    EXPECT_EQ(empty->layout()->count(), 1);
    EXPECT_TRUE(headerLineWidgets(empty).isEmpty());
}

// A row built in two steps, with its control and trailing widget made in place, comes out as one
// whose widgets were made elsewhere and handed over: same lines, same parents, the caption
// with the control's tooltip even though the tooltip was set after the caption existed.
TEST(AddFxFieldRow, ARowBuiltInPlaceMatchesOneBuiltFromFinishedWidgets)
{
    // What two rows must have in common, read from the finished widgets, so that it does not
    // matter which way a row was built. An index of -1 means that the trailing widget is not in
    // the header line.
    struct RowShape
    {
        int lines = 0;
        QString caption;
        QString captionTip;
        bool controlInHeader = false;
        int trailingIndexInHeader = -1;
        bool sameGridCell = false;
    };
    auto shapeOf = [](QGridLayout* grid, QWidget* row, QWidget* control, QWidget* trailing) {
        RowShape shape;
        shape.lines = row->layout()->count();
        shape.caption = fxFieldRowCaption(row);
        shape.captionTip = fieldRow(row)->captionToolTip();
        const QList<QWidget*> header = headerLineWidgets(row);
        shape.controlInHeader = header.contains(control);
        shape.trailingIndexInHeader = int(header.indexOf(trailing));
        int r = -1, c = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(row), &r, &c, &rs, &cs);
        // The row number r is left out on purpose: the two rows under comparison stand in grid
        // rows 0 and 1, and only column and spans can agree.
        shape.sameGridCell = std::tuple(c, rs, cs) == std::tuple(0, 1, 2);
        return shape;
    };
    // The two labels cover both layouts. With "Strength:" the control goes below the header line;
    // with the empty label it goes into it, at position 0, and the trailing widget follows at
    // position 1.
    for (const QString& label : {QStringLiteral("Strength:"), QString()}) {
        QWidget body;
        auto* grid = new QGridLayout(&body);

        auto* handedControl = new SliderEdit;
        handedControl->setToolTip(QStringLiteral("How strong"));
        auto* handedTrailing = new QLabel(QStringLiteral("T"));
        QWidget* handed = addFxFieldRow(grid, 0, label, handedControl, handedTrailing);

        // The order is fixed: begin makes the row and hands out the parents, the caller creates
        // its widgets under them, and finish places them and puts the row into the given grid row.
        const FxFieldRow parts = beginFxFieldRow(grid, label);
        auto* builtControl = new SliderEdit(parts.controlParent);
        // Set between begin and finish, so the caption can only get this tip if finish copies it
        // from the control.
        builtControl->setToolTip(QStringLiteral("How strong"));
        auto* builtTrailing = new QLabel(QStringLiteral("T"), parts.header);
        QWidget* built = finishFxFieldRow(parts, 1, builtControl, builtTrailing);
        // Finish must return the row that begin made, not a second one. The comparison below reads
        // its layout, so the test stops here if it differs.
        ASSERT_EQ(built, parts.rowWidget);

        const RowShape expected = shapeOf(grid, handed, handedControl, handedTrailing);
        const RowShape actual = shapeOf(grid, built, builtControl, builtTrailing);
        EXPECT_EQ(actual.lines, expected.lines) << label.toStdString();
        EXPECT_EQ(actual.caption, expected.caption) << label.toStdString();
        EXPECT_EQ(actual.captionTip, expected.captionTip) << label.toStdString();
        EXPECT_EQ(actual.controlInHeader, expected.controlInHeader) << label.toStdString();
        EXPECT_EQ(actual.trailingIndexInHeader, expected.trailingIndexInHeader)
            << label.toStdString();
        // Both flags must be true rather than just equal, since two rows in the same wrong cell
        // would otherwise pass.
        EXPECT_TRUE(actual.sameGridCell && expected.sameGridCell) << label.toStdString();
        EXPECT_EQ(builtControl->sizePolicy().horizontalPolicy(),
                  handedControl->sizePolicy().horizontalPolicy())
            << label.toStdString();
    }
    // Independent of the comparison: the labelled row shows the caption and the tip.
    QWidget body;
    auto* grid = new QGridLayout(&body);
    const FxFieldRow parts = beginFxFieldRow(grid, QStringLiteral("Strength:"));
    auto* control = new SliderEdit(parts.controlParent);
    control->setToolTip(QStringLiteral("How strong"));
    finishFxFieldRow(parts, 0, control, nullptr);
    ASSERT_TRUE(parts.hasCaption);
    EXPECT_EQ(parts.rowWidget->caption(), QStringLiteral("Strength"));
    EXPECT_EQ(parts.rowWidget->captionToolTip(), QStringLiteral("How strong"));
    EXPECT_EQ(control->parentWidget(), parts.rowWidget);
    // Without a grid nothing is made.
    EXPECT_EQ(beginFxFieldRow(nullptr, QStringLiteral("X")).rowWidget, nullptr);
    // A default FxFieldRow holds no row widget, and finish answers it with null instead of making
    // a row.
    EXPECT_EQ(finishFxFieldRow(FxFieldRow(), 0, nullptr, nullptr), nullptr);
}

// GoogleTest makes a new fixture for each test, so recorded calls, properties and the frame start
// afresh and no test sees what another left in the director.
class FxCardTest : public ::testing::Test
{
protected:
    // Must stay above the reference, because members are initialised in declaration order and the
    // reference binds to a part of this one. The cards are locals of the test bodies, so they are
    // gone before it is destroyed.
    ScopedFxPanelDirector scoped;
    RecordingFxPanelDirector& director = scoped.director;
};

TEST_F(FxCardTest, ACardStartsExpandedUnselectedWithHiddenKeyBars)
{
    TestGlowCard card;
    EXPECT_EQ(card.stackIndex, -1);
    EXPECT_EQ(card.stackScope, 0);
    EXPECT_FALSE(card.selected);
    EXPECT_TRUE(card.dropAbove);
    // isHidden asks about the widget itself, while isVisible also depends on its ancestors. That
    // is why these checks work on a card that was never shown.
    EXPECT_FALSE(card.bodyWidget->isHidden());
    // Either no drop line exists yet or it is hidden; both count as a card without a drop mark.
    EXPECT_TRUE(!card.dropLine || card.dropLine->isHidden());
    EXPECT_TRUE(card.editingBadge->isHidden());
    EXPECT_TRUE(card.visibilityButton->isChecked());
    EXPECT_TRUE(card.isEnabledInStack());
    EXPECT_EQ(card.cardFrame->objectName(), QStringLiteral("fxCard"));
    EXPECT_TRUE(card.strengthKeys->isHidden());
    EXPECT_TRUE(card.colorKeys->isHidden());
    EXPECT_EQ(card.strengthKeys->objectName(), QStringLiteral("glowStrength"));

    card.setPropertyKeysEnabled(true);
    EXPECT_FALSE(card.strengthKeys->isHidden());
    EXPECT_FALSE(card.colorKeys->isHidden());
    card.setPropertyKeysEnabled(false);
    EXPECT_TRUE(card.strengthKeys->isHidden());

    // A scene card differs from the start: its key bar shows without setPropertyKeysEnabled, and
    // its tween type is 1, which the combo box names "Linear".
    TestSceneCard scene;
    EXPECT_FALSE(scene.strengthKeys->isHidden());
    EXPECT_EQ(scene.tweenTypeInStack(), 1);
    EXPECT_EQ(scene.tweenCombo->currentText(), QStringLiteral("Linear"));
    EXPECT_FALSE(scene.tweenRow->isHidden());
}

// A bar inside a card takes the size and paints the picture of a bar anywhere else.
TEST_F(FxCardTest, CardKeyBarsLookLikeAStandaloneBar)
{
    FxPropertyKeyBar standalone;
    auto painted = [](FxPropertyKeyBar* bar) {
        QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background, so the comparison covers what the
        // bar paints and not the colour behind it, which could differ inside a card.
        bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage expected = painted(&standalone);

    TestGlowCard card;
    card.setPropertyKeysEnabled(true);
    TestSceneCard scene;
    for (FxPropertyKeyBar* bar : {card.strengthKeys, card.colorKeys, scene.strengthKeys}) {
        SCOPED_TRACE(bar->propertyId.toStdString());
        // The standalone bar was never refreshed and is in its empty state. Four false flags bring
        // the card's bars to that same state, so a difference in the picture comes from the card
        // and not from the keys.
        bar->refreshState(false, false, false, false);
        EXPECT_EQ(bar->size(), standalone.size());
        EXPECT_EQ(painted(bar), expected);
    }
}

TEST_F(FxCardTest, TheTitleRowButtonsReportThroughTheCardSignals)
{
    TestGlowCard card;
    QSignalSpy changed(&card, &FxWidget::changed);
    QSignalSpy removed(&card, &FxWidget::removeRequested);
    // The button starts checked, so one click switches the effect off. The stack query and the
    // effect that getFx builds must both follow it.
    QTest::mouseClick(card.visibilityButton, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(card.isEnabledInStack());
    EXPECT_FALSE(card.getFx().enabled);
    // The button is found by its tooltip, so a change of that text has to be made here too.
    QAbstractButton* remove = nullptr;
    for (QAbstractButton* button : card.cardFrame->findChildren<QAbstractButton*>()) {
        if (button->toolTip() == QStringLiteral("Remove effect"))
            remove = button;
    }
    // Stops the test when no button matched, before the click below would use a null pointer.
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(removed.count(), 1);
}

// Under the program's own sheet, which gives push buttons a box, padding and a least height, the
// title row's buttons stay 20-pixel squares that show their icon alone.
TEST_F(FxCardTest, TheTitleRowButtonsKeepTheirSizeAndShowOnlyTheirIconInTheProgramsLook)
{
    // The sheet applies to the whole application, so the one in force is kept and set again at the
    // end; otherwise later tests would build their cards in the program's look.
    const QString keptSheet = qApp->styleSheet();
    qApp->setStyleSheet(programStyleSheet());
    {
        // The inner block ends the card's life before the old sheet is set again.
        TestGlowCard card;
        card.resize(260, 200);
        card.show();
        // Layout and styling finish while pending events run, so sizes are read only after this.
        QCoreApplication::processEvents();
        QAbstractButton* remove = nullptr;
        for (QAbstractButton* button : card.cardFrame->findChildren<QAbstractButton*>()) {
            if (button->toolTip() == QStringLiteral("Remove effect"))
                remove = button;
        }
        ASSERT_NE(remove, nullptr);
        // An initializer list needs one element type, hence the casts from the buttons' own
        // classes to their common base.
        for (QAbstractButton* button : {static_cast<QAbstractButton*>(card.collapseButton), remove,
                                        static_cast<QAbstractButton*>(card.visibilityButton)}) {
            SCOPED_TRACE(button->toolTip().toStdString());
            EXPECT_EQ(button->size(), QSize(20, 20));
            QImage painted(button->size(), QImage::Format_ARGB32_Premultiplied);
            painted.fill(Qt::transparent);
            button->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
            // The icons are at most 14 pixels and centred: the 3-pixel rim stays clear.
            int rim = 0;
            // Columns and rows 0 to 2 and 17 to 19 form the rim, which leaves 3 to 16, exactly the
            // 14 pixels an icon may fill. A box or border drawn by the sheet would put ink into
            // the rim.
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    if ((x < 3 || y < 3 || x >= 17 || y >= 17) && qAlpha(painted.pixel(x, y)) > 0)
                        ++rim;
            EXPECT_EQ(rim, 0);
        }
    }
    qApp->setStyleSheet(keptSheet);
}

TEST_F(FxCardTest, APressOnTheCardSelectsIt)
{
    TestGlowCard card;
    card.resize(260, 120);
    card.show();
    QSignalSpy selects(&card, &FxWidget::selectRequested);
    // The right click comes first: the count must still be 0 after it, so that the 1 below can
    // only come from the left click.
    QTest::mouseClick(&card, Qt::RightButton, {}, QPoint(60, 5));
    EXPECT_EQ(selects.count(), 0);
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(selects.count(), 1);
}

TEST_F(FxCardTest, TheCollapseArrowSelectsASceneCardButOnlyCollapsesAFigureCard)
{
    TestGlowCard figure;
    QSignalSpy figureSelects(&figure, &FxWidget::selectRequested);
    QTest::mouseClick(figure.collapseButton, Qt::LeftButton);
    EXPECT_TRUE(figure.bodyWidget->isHidden());
    EXPECT_EQ(figureSelects.count(), 0);
    // A second click opens the body again, so the arrow toggles and does not just close.
    QTest::mouseClick(figure.collapseButton, Qt::LeftButton);
    EXPECT_FALSE(figure.bodyWidget->isHidden());

    TestSceneCard scene;
    QSignalSpy sceneSelects(&scene, &SceneFxWidget::selectRequested);
    QTest::mouseClick(scene.collapseButton, Qt::LeftButton);
    EXPECT_TRUE(scene.bodyWidget->isHidden());
    EXPECT_EQ(sceneSelects.count(), 1);
}

TEST_F(FxCardTest, SelectingTwiceRestylesOnce)
{
    TestGlowCard card;
    card.resize(260, 120);
    card.show();
    // Declared after the card and so destroyed before it; a QObject that goes away is dropped from
    // the filter lists it was on.
    PropertyChangeCounter counter;
    card.cardFrame->installEventFilter(&counter);
    card.setSelectedIndicator(false); // already unselected
    EXPECT_EQ(counter.count, 0);
    card.setSelectedIndicator(true);
    // QObject::setProperty sends its change event at once, so the count is up to date as soon as
    // the call returns, with no event processing in between.
    EXPECT_EQ(counter.count, 1);
    EXPECT_TRUE(card.selected);
    EXPECT_FALSE(card.editingBadge->isHidden());
    card.setSelectedIndicator(true);
    EXPECT_EQ(counter.count, 1);

    // The selected frame draws its 2-pixel cyan border.
    const QImage grab = card.cardFrame->grab().toImage();
    // Column 0 at half height lies in the left border and well away from the corners, where
    // another colour could show.
    EXPECT_EQ(grab.pixelColor(0, grab.height() / 2), QColor(0, 200, 240));
    card.setSelectedIndicator(false);
    // Two in total: one change for selecting and one for unselecting, with none for the repeated
    // calls in between.
    EXPECT_EQ(counter.count, 2);
    EXPECT_TRUE(card.editingBadge->isHidden());
    const QImage plain = card.cardFrame->grab().toImage();
    EXPECT_NE(plain.pixelColor(0, plain.height() / 2), QColor(0, 200, 240));
}

TEST_F(FxCardTest, AColourEditedInThePickerIsUnlinkedAtOnce)
{
    TestGlowCard card;
    card.stackIndex = 3;
    card.stackScope = 1;
    FigureFx linked;
    linked.type = FigureFxGlow;
    // The loaded effect starts with both the flag and a swatch id, so the checks after the edit
    // can show that both are cleared.
    linked.glowColorLink = ColorLink{true, QStringLiteral("swatch-7")};
    linked.glowGradient = GradientData::solid(QColor(10, 20, 30));
    // The plain colour equals the paint's colour, so the load has no disagreement to settle and
    // the link stays as it was.
    linked.glowColor = QColor(10, 20, 30);
    card.setFx(linked);
    EXPECT_TRUE(card.getFx().glowColorLink.linked);

    // The button opens the picker for the slot, 4 pixels under its left edge.
    card.resize(260, 140);
    card.show();
    // It binds no swatch and offers no gradient: the effect's clip keeps one plain colour.
    QTest::mouseClick(card.color.button, Qt::LeftButton);
    EXPECT_EQ(card.color.popup()->linkedColorTarget(), ColorPickerPopup::NoLinkTarget);
    EXPECT_EQ(card.color.popup()->requestedOpenPosition(),
              card.color.button->mapToGlobal(QPoint(0, card.color.button->height() + 4)));
    EXPECT_FALSE(card.color.popup()->uiSections().allowTexture);
    EXPECT_FALSE(card.color.popup()->uiSections().allowGradient);

    // Created after the picker was opened, so the single report it counts belongs to the edit.
    QSignalSpy changed(&card, &FxWidget::changed);
    // Qt signals are public member functions, so the test can emit the picker's own signal and
    // send the card down the path of an edit without working the picker's controls.
    emit card.color.popup()->gradientChanged(GradientData::solid(QColor(200, 100, 50)), false);
    EXPECT_EQ(changed.count(), 1);
    const FigureFx fx = card.getFx();
    EXPECT_FALSE(fx.glowColorLink.linked);
    EXPECT_TRUE(fx.glowColorLink.swatchId.isEmpty());
    // The effect stores the colour twice, as a plain colour and as a paint. An edit has to write
    // both, or the next load would find them in disagreement.
    EXPECT_EQ(fx.glowColor, QColor(200, 100, 50));
    EXPECT_EQ(fx.glowGradient.primaryColor(), QColor(200, 100, 50));
}

TEST_F(FxCardTest, LoadingAColourFallsBackToThePlainColourWhenThePaintDisagrees)
{
    TestGlowCard card;
    FigureFx fx;
    fx.type = FigureFxGlow;
    fx.glowColor = QColor(0, 255, 0);
    fx.glowGradient = GradientData::solid(QColor(0, 0, 255)); // unlinked and out of step
    // Green as the plain colour against blue in the paint: the plain colour wins, and the paint is
    // rebuilt from it, so both read green afterwards.
    card.setFx(fx);
    EXPECT_EQ(card.getFx().glowGradient.primaryColor(), QColor(0, 255, 0));
    EXPECT_EQ(card.getFx().glowColor, QColor(0, 255, 0));

    // A paint without stops has no colour to offer, so the plain colour must fill in again. That
    // colour is changed as well, so that a green left over from the first load cannot pass.
    fx.glowGradient.stops.clear();
    fx.glowColor = QColor(40, 50, 60);
    card.setFx(fx);
    EXPECT_EQ(card.getFx().glowGradient.primaryColor(), QColor(40, 50, 60));

    // setFx emits nothing.
    QSignalSpy changed(&card, &FxWidget::changed);
    // Strength and enabled state differ from the earlier loads, so reading them back below proves
    // that the silent load did take effect.
    fx.glowStrength = 2.5;
    fx.enabled = false;
    card.setFx(fx);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_DOUBLE_EQ(card.getFx().glowStrength, 2.5);
    EXPECT_FALSE(card.getFx().enabled);
}

// A person's clicks on the stopwatch, the key diamond, previous and next, in that order.
void clickEveryKeyBarButton(FxPropertyKeyBar* bar)
{
    using Part = FxPropertyKeyBar::Part;
    // The centre is taken from partRect for each click, so the helper holds no positions of its
    // own. A button that is greyed at that moment swallows its click, so callers must set up keys
    // on both sides of the frame first.
    for (Part part : {Part::Animate, Part::Key, Part::PrevKey, Part::NextKey})
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->partRect(part).center());
}

TEST_F(FxCardTest, KeyBarsCallTheFigureOrLayerMembersByTheScopeAtTheClick)
{
    TestGlowCard card;
    card.setPropertyKeysEnabled(true);
    // Set after the key bars were enabled, so the refresh done by that call does not cover this
    // index or the records below.
    card.stackIndex = 2;
    director.figureProperties[QStringLiteral("glowStrength")] =
        keyedFxProperty(QStringLiteral("glowStrength"), {0, 10, 20});
    // Both scopes get the same record, so all four buttons are live in each round and the logged
    // calls differ by scope and index alone.
    director.layerProperties = director.figureProperties;
    // Frame 10 has a key of its own, one before it at 0 and one after it at 20. At frame 0 the
    // previous button would be greyed and its call would be absent from the log.
    director.frame = 10;
    card.refreshPropertyKeyBars();
    FxPropertyKeyBar* bar = card.strengthKeys;
    clickEveryKeyBarButton(bar);
    // The same card and bar move to another scope and index. Callbacks that had stored these
    // values when the card was built would log the old ones again.
    card.stackScope = 1;
    card.stackIndex = 4;
    card.refreshPropertyKeyBars();
    clickEveryKeyBarButton(bar);
    // An entry holds the member called, the stack index and the property id; a step to another key
    // ends with -1 for the previous one and 1 for the next.
    EXPECT_EQ(director.calls, (QStringList{
                                  QStringLiteral("toggleFigureFxPropertyAnimated 2 glowStrength"),
                                  QStringLiteral("toggleFigureFxPropertyKey 2 glowStrength"),
                                  QStringLiteral("gotoFigureFxPropertyKey 2 glowStrength -1"),
                                  QStringLiteral("gotoFigureFxPropertyKey 2 glowStrength 1"),
                                  QStringLiteral("toggleLayerFxPropertyAnimated 4 glowStrength"),
                                  QStringLiteral("toggleLayerFxPropertyKey 4 glowStrength"),
                                  QStringLiteral("gotoLayerFxPropertyKey 4 glowStrength -1"),
                                  QStringLiteral("gotoLayerFxPropertyKey 4 glowStrength 1"),
                              }));
}

TEST_F(FxCardTest, SceneKeyBarsCallTheSceneMembers)
{
    TestSceneCard card;
    card.stackIndex = 1;
    // Keys on both sides of frame 10 keep all four buttons live, as above. No
    // setPropertyKeysEnabled is needed, because the bar of a scene card shows from the start.
    director.sceneProperties[QStringLiteral("grainStrength")] =
        keyedFxProperty(QStringLiteral("grainStrength"), {0, 10, 20});
    director.frame = 10;
    card.refreshPropertyKeyBars();
    FxPropertyKeyBar* bar = card.strengthKeys;
    clickEveryKeyBarButton(bar);
    EXPECT_EQ(director.calls,
              (QStringList{QStringLiteral("toggleSceneFxPropertyAnimated 1 grainStrength"),
                           QStringLiteral("toggleSceneFxPropertyKey 1 grainStrength"),
                           QStringLiteral("gotoSceneFxPropertyKey 1 grainStrength -1"),
                           QStringLiteral("gotoSceneFxPropertyKey 1 grainStrength 1")}));
}

TEST_F(FxCardTest, RefreshingKeyBarsReadsTheRecordOfTheCardsScopeAtThePlayhead)
{
    TestGlowCard card;
    card.stackIndex = 0;
    director.figureProperties[QStringLiteral("glowStrength")] =
        keyedFxProperty(QStringLiteral("glowStrength"), {10, 20});
    // The two records differ so that the bar reveals which one was read. At frame 10 the figure's
    // keys 10 and 20 give a filled diamond, while the layer's single key at 12 gives a hollow one
    // with a next key but no previous one.
    director.layerProperties[QStringLiteral("glowStrength")] =
        keyedFxProperty(QStringLiteral("glowStrength"), {12});
    director.frame = 10;
    card.setPropertyKeysEnabled(true); // refreshes
    EXPECT_EQ(card.strengthKeys->partText(FxPropertyKeyBar::Part::Key), QString(QChar(0x25C6)));
    EXPECT_TRUE(card.strengthKeys->isPartEnabled(FxPropertyKeyBar::Part::NextKey));
    // No record for the colour: the empty state.
    EXPECT_FALSE(card.colorKeys->isAnimated());
    EXPECT_FALSE(card.colorKeys->isPartEnabled(FxPropertyKeyBar::Part::Key));

    card.stackScope = 1;
    QSignalSpy changed(&card, &FxWidget::changed);
    // The frame and the records are unchanged, so the different display comes from the new scope
    // alone.
    card.refreshPropertyKeyBars();
    EXPECT_EQ(card.strengthKeys->partText(FxPropertyKeyBar::Part::Key), QString(QChar(0x25C7)));
    EXPECT_FALSE(card.strengthKeys->isPartEnabled(FxPropertyKeyBar::Part::PrevKey));
    EXPECT_TRUE(card.strengthKeys->isPartEnabled(FxPropertyKeyBar::Part::NextKey));
    // Refreshing only reads: it reports no change and calls none of the logged members, so it can
    // run at each move of the playhead without editing the stack.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(director.calls.isEmpty());
}

// A filter whose properties are keyed one by one tweens by those keys: its card hides the
// stack's Tween row. Invert has nothing to tween, and an emitter is keyed whole by the scene's
// keys, so theirs stays, whatever the keys say.
TEST_F(FxCardTest, KeyedFiltersHideTheirTweenRowButInvertAndEmittersKeepIt)
{
    // Each entry pairs a filter type with whether its Tween row must disappear while the scene
    // uses keys.
    const struct
    {
        int type;
        bool hiddenWhenKeyed;
    } cases[] = {{SceneFxGrain, true},
                 {SceneFxNoise, true},
                 {SceneFxInvert, false},
                 {SceneFxParticles, false},
                 {SceneFxLightEffects, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        director.sceneUsesKeys = true;
        TestSceneCard card(c.type);
        card.refreshPropertyKeyBars();
        EXPECT_EQ(card.tweenRow->isHidden(), c.hiddenWhenKeyed);
        // Checked apart from the row, because isHidden on the combo box does not become true just
        // because its parent is hidden.
        EXPECT_EQ(card.tweenCombo->isHidden(), c.hiddenWhenKeyed);

        // The same card is refreshed again, so this shows that the row comes back when the keys go
        // and was not fixed at construction.
        director.sceneUsesKeys = false;
        card.refreshPropertyKeyBars();
        EXPECT_FALSE(card.tweenRow->isHidden());
        EXPECT_FALSE(card.tweenCombo->isHidden());
    }
}

TEST_F(FxCardTest, TheTweenTypeIsClampedAndReportsAChange)
{
    TestSceneCard card;
    QSignalSpy changed(&card, &SceneFxWidget::changed);
    card.setTweenTypeInStack(5);
    EXPECT_EQ(card.tweenTypeInStack(), 5);
    EXPECT_EQ(changed.count(), 1);
    // The range is 0 to 16: 99 becomes 16 and -2 becomes 0, and getFx carries the clamped value
    // too.
    card.setTweenTypeInStack(99);
    EXPECT_EQ(card.tweenTypeInStack(), 16);
    card.setTweenTypeInStack(-2);
    EXPECT_EQ(card.tweenTypeInStack(), 0);
    EXPECT_EQ(card.getFx().tweenType, 0);
    // Drops the reports of the calls above, so the 0 below speaks for hiding and showing the
    // controls alone.
    changed.clear();
    card.setTweenControlsVisible(false);
    card.setTweenControlsVisible(true);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(FxCardTest, TheSceneColourOpensForTheSceneAddress)
{
    TestSceneCard card;
    card.stackIndex = 6;
    card.resize(260, 160);
    card.show();
    QTest::mouseClick(card.color.button, Qt::LeftButton);
    // The 6 is the card's stackIndex, so the click must hand the card's own position to the
    // director. The picker also gets a link target here, unlike the one of the figure card.
    EXPECT_EQ(director.lastAddress, (FxColorAddress{2, 6, FxColorSlotLightCore}));
    EXPECT_EQ(card.color.popup()->linkedColorTarget(), 13);
}

TEST(FxCardColourButtons, NullPopupsAndButtonsDoNothing)
{
    ColorPickerPopup popup;
    QPushButton button;
    FxWidget::openGradientPopup(nullptr, &button, GradientData());
    FxWidget::openGradientPopup(&popup, nullptr, GradientData());
    FxWidget::updateLinkedFxColorButton(nullptr, GradientData(), ColorLink());
    // Still the default point, so neither call above, each with one argument missing, got as far
    // as opening the popup.
    EXPECT_EQ(popup.requestedOpenPosition(), QPoint());

    FxWidget::initColorButton(&button, GradientData::solid(QColor(255, 0, 0)));
    EXPECT_EQ(button.size(), QSize(52, 30));
    EXPECT_TRUE(button.property("swatchButton").toBool());
    // A 48 by 26 icon in a 52 by 30 button leaves 2 pixels on each side. The icon size is also the
    // size that fxGradientSwatchIcon paints, as the next test checks.
    EXPECT_EQ(button.iconSize(), QSize(48, 26));
}

TEST(FxGradientSwatchIcon, PaintsThePaintInsideARoundedOutline)
{
    const QImage image = fxGradientSwatchIcon(GradientData::solid(QColor(255, 0, 0))).toImage();
    EXPECT_EQ(image.size(), QSize(48, 26));
    EXPECT_EQ(image.pixelColor(24, 13), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // outside the rounded corner
    // A transparent paint shows the chequerboard: white and light grey squares.
    const QImage board = fxGradientSwatchIcon(GradientData::solid(QColor(0, 0, 0, 0))).toImage();
    // The pattern repeats every 8 pixels in squares of 4: column 9 is 1 into its tile and so in
    // the first square, column 13 is 5 into it and so in the second. Both points are in row 9,
    // clear of the outline.
    EXPECT_EQ(board.pixelColor(9, 9), QColor(220, 220, 220));  // tile square (0, 0)..(4, 4) + 8
    EXPECT_EQ(board.pixelColor(13, 9), QColor(255, 255, 255)); // square (4, 0)..(8, 4)
}

} // namespace

namespace {

// The rightmost column of the widget's own painting (its text) that holds any ink, or -1.
int rightmostInkColumn(QWidget* label)
{
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Columns are scanned from the right edge inwards, so the first inked pixel met already gives
    // the answer.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0)
                return x;
    return -1;
}

} // namespace

TEST(FxCardTitle, ATitleLongerThanItsRowEndsInAnEllipsisInsteadOfBeingCut)
{
    QWidget holder;
    holder.setFixedWidth(242);
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The card is made a child of the holder, whose fixed width of 242 forces the title into a
    // narrow space.
    auto* card = new TestGlowCard(&holder);
    layout->addWidget(card);
    auto* title = card->findChild<FxCardTitleLabel*>(QStringLiteral("fxCardTitle"));
    ASSERT_NE(title, nullptr);
    const QString longTitle(40, QLatin1Char('W'));
    title->setText(longTitle);
    holder.show();
    // The title gets its real width once the window is up and laid out; measured earlier, the
    // widths below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    QApplication::processEvents();
    // Makes sure that the text really is too wide. If it fitted, nothing would be shortened and
    // the checks below would prove nothing.
    ASSERT_LT(title->width(), title->fontMetrics().horizontalAdvance(longTitle));
    // The text stays whole for whoever reads it.
    EXPECT_EQ(title->text(), longTitle);

    // A plain label of that size cut the last letter at its edge...
    QLabel plain(longTitle);
    // Same font and same size as the title, so the two differ only in how they treat text that is
    // too long.
    plain.setFont(title->font());
    plain.resize(title->size());
    // The counter-check: cut text leaves ink in the very last column. This shows that the
    // measurement can see a cut letter at all.
    ASSERT_EQ(rightmostInkColumn(&plain), plain.width() - 1);
    // ...the title ends in "…" inside its width: its last ink is a dot, not a letter cut off.
    const int inkEnd = rightmostInkColumn(title);
    ASSERT_GE(inkEnd, 0);
    EXPECT_LT(inkEnd, title->width() - 1);
    const int ellipsis = title->fontMetrics().horizontalAdvance(QChar(0x2026));
    // The ink must also reach close to the right edge, within the width of the ellipsis and 2
    // pixels of slack. With a title 100 wide and an ellipsis of 12, the last ink has to lie in
    // columns 86 to 98.
    EXPECT_GT(inkEnd, title->width() - 1 - ellipsis - 2);
}
