// The effects tab as the shown window draws it: a selected figure with Glow then Blur shows the
// two cards in that order. The grab is kept for a person to look at.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"
#include "model/fx_types.h"
#include "panels/color_picker_popup.h"
#include "panels/figure_fx_basic_cards.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_rows.h"
#include "panels/properties.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_scrub_bar.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"
#include "properties_window_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolTip>

namespace {

Figure fxWindowFigure(int id)
{
    Figure figure;
    figure.id = id;
    figure.location = QPointF(200, 200);
    Segment segment;
    segment.id = 1;
    segment.parent = -1;
    segment.location = QPointF(40.0, 0.0);
    segment.setLengthAndAngle();
    figure.addSegment(segment);
    FigureFx glow;
    glow.type = FigureFxGlow;
    FigureFx blur;
    blur.type = FigureFxBlur;
    figure.fxStack = {glow, blur};
    return figure;
}

bool fxWindowCardShows(const FxWidget* card, const QString& title)
{
    for (const FxCardTitleLabel* label : card->findChildren<FxCardTitleLabel*>())
        if (label->text() == title && label->isVisible())
            return true;
    return false;
}

TEST(PropertiesFxWindow, AFigureWithGlowThenBlurShowsBothCardsInThatOrder)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(propwin::showWindow(window));
    Director& d = Director::instance();
    propwin::selectOnlyFigure(d, fxWindowFigure(1));

    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    IconicTabBar* bar = panel->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Properties::FxPage).center());
    QTest::qWait(50);
    ASSERT_EQ(panel->currentPage(), Properties::FxPage);

    QWidget* list = panel->tabControls().figureFxList;
    ASSERT_EQ(list->layout()->count(), 3);
    auto* first = qobject_cast<FxWidget*>(list->layout()->itemAt(0)->widget());
    auto* second = qobject_cast<FxWidget*>(list->layout()->itemAt(1)->widget());
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(fxWindowCardShows(first, QStringLiteral("Glow")));
    EXPECT_TRUE(fxWindowCardShows(second, QStringLiteral("Blur")));
    EXPECT_LT(first->mapTo(&window, QPoint()).y(), second->mapTo(&window, QPoint()).y());

    const QImage grab = window.grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
    QDir().mkpath(folder);
    EXPECT_TRUE(grab.save(folder + QStringLiteral("/properties_fx_glow_blur.png")));

    // The sound and physics pages of the same window, kept for a person to look at.
    for (const auto& [page, name] : {std::pair{int(Properties::SoundPage), "sound"},
                                     std::pair{int(Properties::PhysicsPage), "physics"}}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QTest::qWait(50);
        EXPECT_EQ(panel->currentPage(), page);
        EXPECT_TRUE(panel->grab().toImage().save(
            folder + QStringLiteral("/properties_%1_page.png").arg(QLatin1String(name))));
    }
}

// Once its first edit has moved a figure's effects into the layer's effect clips, selecting the
// figure again still shows its cards: the panel shows the stack as it is at the playhead.
TEST(PropertiesFxWindow, EffectsKeptInClipsStillShowTheirCardsWhenTheFigureIsSelectedAgain)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(propwin::showWindow(window));
    Director& d = Director::instance();
    propwin::selectOnlyFigure(d, fxWindowFigure(1));
    Properties* panel = window.propertiesPanel();
    IconicTabBar* bar = panel->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Properties::FxPage).center());
    QTest::qWait(50);
    FigureFx glow = figureFxStackAtPlayhead(d, 1).at(0);
    glow.glowStrength = 2.0;
    d.applyFigureFxPropertyEdit(0, glow);
    ASSERT_TRUE(d.figureFxEntryUsesPropertyKeys(0));

    d.selectedFigures.clear();
    d.updateProperties();
    d.selectedFigures = {1};
    d.updateProperties();
    QWidget* list = panel->tabControls().figureFxList;
    ASSERT_EQ(list->layout()->count(), 3);
    auto* first = qobject_cast<FxWidget*>(list->layout()->itemAt(0)->widget());
    auto* second = qobject_cast<FxWidget*>(list->layout()->itemAt(1)->widget());
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(fxWindowCardShows(first, QStringLiteral("Glow")));
    EXPECT_TRUE(fxWindowCardShows(second, QStringLiteral("Blur")));
}

// The middle of a slider's handle, where a person takes hold of it.
QPoint fxWindowHandleCentre(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.subControls = QStyle::SC_All;
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
        .center();
}

// The window showing the Effects tab of a figure with one Glow, active so that clicks and keys
// reach its controls; the card of the Glow.
struct FxWindowGlowCard
{
    MainWindow window;
    GlowFxWidget* card = nullptr;

    FxWindowGlowCard()
    {
        if (!vktest::showActiveWindow(window))
            return;
        Director& d = Director::instance();
        FigureFx glow;
        glow.type = FigureFxGlow;
        glow.glowBlurRadius = 20.0;
        glow.glowStrength = 1.0;
        Figure figure = fxWindowFigure(1);
        figure.fxStack = {glow};
        Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
        key.figures = {figure};
        d.selectedFrames = {d.currentFrame};
        d.selectedFigures = {1};
        d.updateProperties();
        Properties* panel = window.propertiesPanel();
        IconicTabBar* bar = panel->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Properties::FxPage).center());
        QTest::qWait(50);
        // The entry is keyed per property from here on, as after its first edit: each gesture
        // is then one undo step.
        d.figureFxStackSet({glow});
        QWidget* list = panel->tabControls().figureFxList;
        card = qobject_cast<GlowFxWidget*>(list->layout()->itemAt(0)->widget());
    }

    FigureFx shown() const { return figureFxStackAtPlayhead(Director::instance(), 1).at(0); }
};

// A Glow on a selected figure, edited in its card as a person does: a drag of the Radius
// slider, a value typed into the Strength field and a colour picked are three undo steps, and
// each undo takes back one of them.
TEST(PropertiesFxWindow, EachGestureOnTheGlowCardIsOneUndoStep)
{
    FxWindowGlowCard fixture;
    GlowFxWidget* card = fixture.card;
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    ASSERT_TRUE(d.figureFxEntryUsesPropertyKeys(0));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->radiusSlider->isVisible());
    const auto shown = [&d] { return figureFxStackAtPlayhead(d, 1).at(0); };
    const std::size_t steps = undo.undos().size();

    // 1. The Radius handle dragged over several values and let go.
    QSlider* radius = card->radiusSlider->slider();
    const QPoint grip = fxWindowHandleCentre(radius);
    QTest::mousePress(radius, Qt::LeftButton, {}, grip);
    for (int dx = 4; dx <= 24; dx += 4)
        QTest::mouseMove(radius, grip + QPoint(dx, 0));
    QTest::mouseRelease(radius, Qt::LeftButton, {}, grip + QPoint(24, 0));
    QApplication::processEvents();
    const double dragged = shown().glowBlurRadius;
    EXPECT_GT(dragged, 20.0);
    EXPECT_DOUBLE_EQ(dragged, card->radiusSlider->getValue());
    EXPECT_EQ(undo.undos().size(), steps + 1) << "the whole drag is one step";

    // 2. A value typed into the Strength field and committed with Return.
    NumericLineEdit* strength = card->strengthSlider->lineEdit();
    QTest::mouseClick(strength, Qt::LeftButton);
    ASSERT_TRUE(strength->hasFocus());
    QTest::keyClicks(strength, QLocale::system().toString(2.5));
    QTest::keyClick(strength, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(shown().glowStrength, 2.5);
    EXPECT_EQ(undo.undos().size(), steps + 2);

    // 3. A colour picked in the card's picker, which its button opens.
    QTest::mouseClick(card->color.button, Qt::LeftButton);
    ColorPickerPopup* picker = card->color.popup();
    ASSERT_NE(picker, nullptr);
    emit picker->gradientChanged(GradientData::solid(QColor(0, 0, 255)), false);
    picker->hide();
    EXPECT_EQ(shown().glowColor, QColor(0, 0, 255));
    EXPECT_EQ(undo.undos().size(), steps + 3);

    undo.undoIt();
    EXPECT_NE(shown().glowColor, QColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(shown().glowStrength, 2.5);
    undo.undoIt();
    EXPECT_DOUBLE_EQ(shown().glowStrength, 1.0);
    EXPECT_DOUBLE_EQ(shown().glowBlurRadius, dragged);
    undo.undoIt();
    EXPECT_DOUBLE_EQ(shown().glowBlurRadius, 20.0);
    EXPECT_EQ(undo.undos().size(), steps);
}

// The number field at the right end of a slider row, where the person sees it.
QPoint fxWindowFieldPlace(const SliderEdit* edit)
{
    return QPoint(edit->width() - 10, edit->height() / 2);
}

// A card's number fields are made when the person reaches them: the pointer coming over one makes
// it where its picture was, and a typed value goes to the document; Tab from a slider goes into
// its field, with the text selected so that typing replaces it.
TEST(PropertiesFxWindow, TheGlowCardsNumberFieldsAreReachedByThePointerAndByTab)
{
    FxWindowGlowCard fixture;
    GlowFxWidget* card = fixture.card;
    ASSERT_NE(card, nullptr);
    Undo& undo = Undo::instance();
    const std::size_t steps = undo.undos().size();

    SliderEdit* strength = card->strengthSlider;
    ASSERT_TRUE(strength->isVisible());
    EXPECT_FALSE(strength->hasLineEdit());
    EXPECT_EQ(strength->fieldText(), QLocale::system().toString(1.0, 'f', 2));
    QWidget* place = strength->childAt(fxWindowFieldPlace(strength));
    ASSERT_NE(place, nullptr);
    ASSERT_NE(place, strength->slider());
    // Pictured, not made: the window shows the value's light ink in the field's place.
    const QImage picture =
        fixture.window.grab(QRect(place->mapTo(&fixture.window, QPoint(0, 0)), place->size()))
            .toImage();
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qGray(picture.pixel(x, y)) > 150 ? 1 : 0;
    EXPECT_GT(ink, 10);

    QTest::mouseMove(place, QPoint(place->width() / 2 - 1, place->height() / 2));
    QTest::mouseMove(place, QPoint(place->width() / 2, place->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([strength] { return strength->hasLineEdit(); }, 5000));
    NumericLineEdit* field = strength->lineEdit();
    EXPECT_EQ(strength->childAt(fxWindowFieldPlace(strength)), field);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), QLocale::system().toString(1.0, 'f', 2));
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QLocale::system().toString(2.5));
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(fixture.shown().glowStrength, 2.5);
    EXPECT_DOUBLE_EQ(strength->getValue(), 2.5);
    EXPECT_EQ(undo.undos().size(), steps + 1);

    // The Radius slider takes the keys from a click on it; Tab goes on to its field.
    SliderEdit* radius = card->radiusSlider;
    EXPECT_FALSE(radius->hasLineEdit());
    QTest::mouseClick(radius->slider(), Qt::LeftButton, {}, fxWindowHandleCentre(radius->slider()));
    ASSERT_TRUE(radius->slider()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(radius->hasLineEdit());
    EXPECT_EQ(QApplication::focusWidget(), radius->lineEdit());
    EXPECT_TRUE(radius->lineEdit()->hasSelectedText());
    QTest::keyClicks(radius->lineEdit(), QStringLiteral("30"));
    QTest::keyClick(radius->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(fixture.shown().glowBlurRadius, 30.0);
    EXPECT_DOUBLE_EQ(radius->getValue(), 30.0);
}

// The title row's buttons by pointer and keys: each tells its tip under the pointer; Shift+Tab
// from the card's first field reaches remove, then the collapse arrow, whose Space folds the body;
// a click on the eye turns the effect off in the document.
TEST(PropertiesFxWindow, TheGlowCardsTitleButtonsWorkByPointerAndKeysAndTellTheirTips)
{
    FxWindowGlowCard fixture;
    GlowFxWidget* card = fixture.card;
    ASSERT_NE(card, nullptr);
    QAbstractButton* remove = nullptr;
    for (QAbstractButton* button : card->cardFrame->findChildren<QAbstractButton*>())
        if (button->toolTip() == QStringLiteral("Remove effect"))
            remove = button;
    ASSERT_NE(remove, nullptr);

    struct TipCase
    {
        QWidget* button;
        const char* tip;
    };
    for (const TipCase& c : {TipCase{card->collapseButton, "Collapse/expand"},
                             TipCase{card->visibilityButton, "Show or hide this effect"},
                             TipCase{remove, "Remove effect"}}) {
        SCOPED_TRACE(c.tip);
        const QString tip = QString::fromLatin1(c.tip);
        QToolTip::hideText();
        QTest::mouseMove(c.button, QPoint(9, 9));
        QTest::mouseMove(c.button, QPoint(10, 10));
        EXPECT_TRUE(QTest::qWaitFor(
            [&tip] { return QToolTip::isVisible() && QToolTip::text() == tip; }, 5000))
            << QToolTip::text().toStdString();
        QToolTip::hideText();
    }

    // The card's first field is the colour button; backwards from it come remove and the arrow
    // (the eye takes no focus).
    card->color.button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(card->color.button->hasFocus());
    QTest::keyClick(card->color.button, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), remove);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), card->collapseButton);
    QTest::keyClick(card->collapseButton, Qt::Key_Space);
    EXPECT_FALSE(card->bodyWidget->isVisible());
    QTest::keyClick(card->collapseButton, Qt::Key_Space);
    EXPECT_TRUE(card->bodyWidget->isVisible());

    ASSERT_TRUE(fixture.shown().enabled);
    QTest::mouseClick(card->visibilityButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(fixture.shown().enabled);
}

// The field names of the cards in the shown window: each row of the Wave card paints its name,
// and resting the pointer on a name shows the field's tip.
TEST(PropertiesFxWindow, TheCardsFieldNamesShowAndTellTheirTipUnderThePointer)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(propwin::showWindow(window));
    Director& d = Director::instance();
    Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
    Figure figure = fxWindowFigure(1);
    FigureFx wave;
    wave.type = FigureFxWave;
    figure.fxStack = {wave};
    key.figures = {figure};
    d.selectedFrames = {d.currentFrame};
    d.selectedFigures = {1};
    d.updateProperties();

    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    IconicTabBar* bar = panel->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Properties::FxPage).center());
    QTest::qWait(50);
    QWidget* list = panel->tabControls().figureFxList;
    auto* card = qobject_cast<FxWidget*>(list->layout()->itemAt(0)->widget());
    ASSERT_NE(card, nullptr);

    QStringList names;
    FxFieldRowWidget* height = nullptr;
    for (QWidget* child : card->findChildren<QWidget*>()) {
        auto* row = dynamic_cast<FxFieldRowWidget*>(child);
        if (!row || !row->isVisible())
            continue;
        names << row->caption();
        if (row->caption() == QStringLiteral("Height"))
            height = row;
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Height"), QStringLiteral("Width"),
                                  QStringLiteral("Phase"), QStringLiteral("Speed"),
                                  QStringLiteral("Angle")}));
    ASSERT_NE(height, nullptr);

    // The name is painted: the window shows ink of the dimmed white inside the name's place.
    const QRect place(height->mapTo(&window, height->captionRect().topLeft()),
                      height->captionRect().size());
    const QImage shown = window.grab(place).toImage();
    int light = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            light += qGray(shown.pixel(x, y)) > 150 ? 1 : 0;
    EXPECT_GT(light, 10);

    // The pointer resting on the name shows the tip of the field (tips show in the active window).
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QToolTip::hideText();
    QTest::mouseMove(height, height->captionRect().center() + QPoint(1, 0));
    QTest::mouseMove(height, height->captionRect().center());
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("Peak shift off the wave, in pixels. Negative flips the hump."));
    QToolTip::hideText();
}

// The playhead moved by a press on the ruler past the active layer's last key, while another layer
// runs on: the selection goes, and the effects tab leaves the figure's cards for the scene's and
// the layer's effects in force there.
TEST(PropertiesFxWindow, APlayheadPastTheLayersLastKeyShowsTheSceneEffectsNotTheFigures)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(propwin::showWindow(window));
    ASSERT_TRUE(window.applyAdvancedTimelineMode(true, false));
    Director& d = Director::instance();
    d.layers.resize(2);
    d.activeLayer = 0;
    d.layers[0].frames.clear();
    d.layers[0].frames[0].figures = {fxWindowFigure(1)};
    d.layers[0].frames[10].figures = {fxWindowFigure(1)};
    d.layers[1].frames[20] = Frame();
    d.setPlayheadAt(0, true, false);
    d.selectedFrames = {0};
    d.selectedFigures = {1};
    d.updateProperties();

    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    IconicTabBar* bar = panel->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Properties::FxPage).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->currentPage(), Properties::FxPage);
    const Properties::TabControls& t = panel->tabControls();
    ASSERT_TRUE(t.figureFxArea->isVisible()) << "the figure's cards first";

    ATScrubBar* ruler = window.timelineWidget()->advancedTimelineWidget()->scrubBar();
    const int w = timelineFrameWidth();
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(15 * w + w / 2, 10));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(15 * w + w / 2, 10));
    QCoreApplication::processEvents();
    ASSERT_EQ(d.playhead, 15);
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_FALSE(t.figureFxArea->isVisible()) << "no figure is selected any more";
    EXPECT_TRUE(t.scopeArea->isVisible()) << "the scene's and the layer's effects";
}

} // namespace
