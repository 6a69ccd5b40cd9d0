// The colour swatches of the properties panel: what each swatch shows, which swatches an update
// refreshes, the palette-link overlay, how the popups are opened and what their edits raise.
#include "panels/properties.h"

#include "color/color_swatch_icon.h"
#include "director/core/director.h"
#include "director/undo/undo.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// The colour at the middle of a swatch's icon, drawn at the swatch's icon size.
QColor swatchMiddle(const QPushButton* swatch)
{
    // The icon is rendered directly, so a swatch can be read although the panel is never shown.
    const QImage image = swatch->icon().pixmap(swatch->iconSize()).toImage();
    // The size is taken from the image and not from iconSize(), so the middle stays right when the
    // pixmap has more pixels than the logical size.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

QImage swatchImage(const QPushButton* swatch)
{
    // The whole picture, for comparing a swatch before and after a change that need not touch its
    // middle pixel, such as the link overlay.
    return swatch->icon().pixmap(swatch->iconSize()).toImage();
}

// Fixture for the swatches and their popups. A test changes the panel through an update, a page
// selection or a popup signal emitted by hand, then reads the result from the swatch icons, the
// raised signals and the state of the popups. The panel is not shown, so icons are rendered on
// request and popup positions are read as the position asked for.
class PropertiesSwatches : public ::testing::Test
{
protected:
    void SetUp() override { panel = std::make_unique<Properties>(); }
    // Looks the controls up through the current panel at each call. One test replaces the panel
    // inside its loop, so a reference kept from before that would point into a deleted panel.
    const Properties::Controls& c() const { return panel->controls(); }
    // The first call makes the popups if no swatch has opened one yet, so a test about late
    // creation must not call this too early.
    const Properties::Popups& popups() const { return panel->popups(); }

    // Every swatch by name with its icon's cache key.
    std::map<QString, qint64> iconKeys() const
    {
        // A cache key belongs to the icon's content object: setting a newly drawn icon changes the
        // key even if the pixels come out the same. This finds swatches that were redrawn without
        // a visible change.
        const std::pair<const char*, QPushButton*> swatches[] = {
            {"figure", c().colorButton},
            {"background", c().backgroundColorButton},
            {"segment", c().segmentColorButton},
            {"segment gradient", c().segmentGradientButton},
            {"fill", c().fillColorButton},
            {"polyfill", c().polyfillColorButton},
            {"polyfill outline", c().polyfillOutlineColorButton},
            {"outline", c().outlineColorButton},
        };
        // The map sorts by name, which fixes the order in which a test lists the changed swatches.
        std::map<QString, qint64> keys;
        for (const auto& [name, button] : swatches)
            keys[QString::fromLatin1(name)] = button->icon().cacheKey();
        return keys;
    }

    std::unique_ptr<Properties> panel;
};

TEST_F(PropertiesSwatches, BeforeAnySelectionTheSwatchesShowTheInitialPaints)
{
    const std::pair<QPushButton*, QColor> expected[] = {
        {c().colorButton, QColor(0, 0, 0)},
        {c().segmentColorButton, QColor(0, 0, 0)},
        {c().fillColorButton, QColor(0, 0, 0)},
        {c().polyfillOutlineColorButton, QColor(0, 0, 0)},
        {c().polyfillColorButton, QColor(0, 100, 200)},
        {c().outlineColorButton, QColor(1, 200, 200)},
        {c().backgroundColorButton, QColor(255, 255, 255)},
    };
    for (const auto& [button, color] : expected)
        EXPECT_EQ(swatchMiddle(button), color) << button->accessibleName().toStdString();
    // The segment gradient colour button keeps its white placeholder.
    EXPECT_EQ(swatchMiddle(c().segmentGradientButton), QColor(255, 255, 255));
}

TEST_F(PropertiesSwatches, UpdateColorRefreshesOnlyTheFigureBackgroundAndSegmentSwatches)
{
    const std::map<QString, qint64> before = iconKeys();
    panel->updateColor(QColor(Qt::red));
    const std::map<QString, qint64> after = iconKeys();
    QStringList refreshed;
    for (const auto& [name, key] : before)
        if (after.at(name) != key)
            refreshed << name;
    // Alphabetical, because the names come out of the sorted map. The background counts as
    // refreshed although it is still white, as checked below.
    EXPECT_EQ(refreshed, (QStringList{"background", "figure", "segment"}));
    EXPECT_EQ(swatchMiddle(c().colorButton), QColor(Qt::red));
    EXPECT_EQ(swatchMiddle(c().segmentColorButton), QColor(Qt::red));
    EXPECT_EQ(swatchMiddle(c().backgroundColorButton), QColor(255, 255, 255));

    // An invalid colour changes nothing.
    panel->updateColor(QColor());
    // Equal keys mean that the swatches were not even redrawn, which is stricter than showing the
    // same colour.
    EXPECT_EQ(iconKeys(), after);
    EXPECT_EQ(panel->currentColor(), QColor(Qt::red));
}

TEST_F(PropertiesSwatches, ALinkShowsTheOverlayAndUnlinkingRemovesIt)
{
    // Pointers to members let one loop run every setter beside the button it has to redraw.
    struct Row
    {
        const char* name;
        void (Properties::*setLink)(const ColorLink&);
        QPushButton* Properties::Controls::*button;
    };
    const Row rows[] = {
        {"figure", &Properties::setFigureColorLink, &Properties::Controls::colorButton},
        {"background", &Properties::setBackgroundColorLink,
         &Properties::Controls::backgroundColorButton},
        {"segment", &Properties::setSegmentColorLink, &Properties::Controls::segmentColorButton},
        {"fill", &Properties::setFigureFillColorLink, &Properties::Controls::fillColorButton},
        {"polyfill", &Properties::setPolyfillFillColorLink,
         &Properties::Controls::polyfillColorButton},
        {"polyfill outline", &Properties::setPolyfillStrokeColorLink,
         &Properties::Controls::polyfillOutlineColorButton},
        {"outline", &Properties::setTextStrokeColorLink, &Properties::Controls::outlineColorButton},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QPushButton* button = c().*row.button;
        // Taken anew for each row, since every swatch has its own colour to compare with.
        const QImage plain = swatchImage(button);
        (panel.get()->*row.setLink)(ColorLink{true, QStringLiteral("swatch-1")});
        const QImage linked = swatchImage(button);
        EXPECT_NE(linked, plain) << "the overlay is drawn";
        (panel.get()->*row.setLink)(ColorLink{false, QStringLiteral("swatch-1")});
        // The unlinking call still carries the swatch id; the false flag alone decides that the
        // overlay goes.
        EXPECT_EQ(swatchImage(button), plain);
    }
    // The text fill link shows on the figure swatch only on the text page.
    panel->setTextFillColorLink(ColorLink{true, QStringLiteral("t")});
    // Taken with the text link already set, so the difference seen next comes from the change of
    // page and not from the link call.
    const QImage figurePage = swatchImage(c().colorButton);
    // The text page draws the swatch again by its own flags.
    panel->textSelected();
    EXPECT_NE(swatchImage(c().colorButton), figurePage);
    // Returning to the figure page must drop the text link's overlay again.
    panel->figureSelected();
    EXPECT_EQ(swatchImage(c().colorButton), figurePage);
}

TEST_F(PropertiesSwatches, ATexturedFillShowsOnlyItsColour)
{
    FillPaintData paint;
    paint.gradient = GradientData::solid(QColor(Qt::red));
    paint.texture.index = 3;
    panel->updateFigureFillPaint(paint);
    EXPECT_EQ(swatchMiddle(c().fillColorButton), QColor(Qt::red));
    FillPaintData gradient;
    gradient.gradient = GradientData::twoColor(Qt::red, Qt::blue, GradientData::LeftToRight);
    // The paint holds two colours but its mode is solid, and the mode wins. The middle of a drawn
    // red to blue gradient would be a mix, so pure red there shows that no gradient was drawn.
    gradient.mode = FillPaintSolid;
    panel->updateFigureFillPaint(gradient);
    EXPECT_EQ(swatchMiddle(c().fillColorButton), QColor(Qt::red))
        << "solid mode shows the first colour only";
}

TEST_F(PropertiesSwatches, AnEditInTheSegmentPopupChecksSegmentColourWithoutTogglingIt)
{
    panel->segmentSelected();
    // The box has to start unchecked, or the checks below would say nothing about the edit.
    ASSERT_FALSE(c().segmentColor->isChecked());
    QSignalSpy toggles(panel.get(), &Properties::toggleUseSegmentColor);
    QSignalSpy paints(panel.get(), &Properties::segmentGradientChangedSignal);
    bool checkedWhenRaised = false;
    // Runs inside the emit and records the box at that moment. Looking only after the emit could
    // not tell whether the box was checked before or after the paint was raised.
    QObject::connect(panel.get(), &Properties::segmentGradientChangedSignal, panel.get(),
                     [&] { checkedWhenRaised = c().segmentColor->isChecked(); });
    emit popups().segment->gradientChanged(GradientData::solid(QColor(Qt::green)), false);
    EXPECT_EQ(toggles.count(), 0);
    ASSERT_EQ(paints.count(), 1);
    EXPECT_TRUE(checkedWhenRaised) << "checked before the paint is raised";
    EXPECT_EQ(swatchMiddle(c().segmentColorButton), QColor(Qt::green));
}

TEST_F(PropertiesSwatches, ThePolyfillOutlinePopupRaisesColourOrGradientByItsStops)
{
    QSignalSpy colours(panel.get(), &Properties::polyfillStrokeColorChangedSignal);
    QSignalSpy gradients(panel.get(), &Properties::polyfillStrokeGradientChangedSignal);
    // One stop is raised as a plain colour. The two stops further down are raised as a gradient,
    // and the colour count then stays at 1, so an edit never goes out as both here.
    emit popups().polyfillOutline->gradientChanged(GradientData::solid(QColor(Qt::red)), false);
    ASSERT_EQ(colours.count(), 1);
    EXPECT_EQ(colours.at(0).at(0).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(gradients.count(), 0);
    emit popups().polyfillOutline->gradientChanged(GradientData::twoColor(Qt::red, Qt::blue, 0),
                                                   false);
    EXPECT_EQ(colours.count(), 1);
    EXPECT_EQ(gradients.count(), 1);
}

// A drag inside a popup reports every step: the swatch moves with it and each step is raised,
// the steps and the release alike, so the canvas can follow the drag.
TEST_F(PropertiesSwatches, APopupDragRaisesItsEditForEveryStep)
{
    // The signal is kept as text because the rows' signals have different argument types, which
    // one typed member pointer could not hold. A misspelt name gives a spy that counts nothing, so
    // the first step would fail.
    struct Row
    {
        const char* name;
        void (Properties::*page)();
        ColorPickerPopup* Properties::Popups::*popup;
        const char* signal;
        QPushButton* Properties::Controls::*swatch;
    };
    // The figure colour popup appears twice with different signals: the page selected before the
    // edit decides whether it is raised as a figure colour or as a stroke colour.
    const Row rows[] = {
        {"figure colour", &Properties::figureSelected, &Properties::Popups::figureColor,
         SIGNAL(colorChanged(QColor)), &Properties::Controls::colorButton},
        {"stroke colour", &Properties::drawingStrokeSelected, &Properties::Popups::figureColor,
         SIGNAL(drawingStrokeColorChangedSignal(QColor)), &Properties::Controls::colorButton},
        {"segment", &Properties::segmentSelected, &Properties::Popups::segment,
         SIGNAL(segmentGradientChangedSignal(GradientData)),
         &Properties::Controls::segmentColorButton},
        {"polyfill", &Properties::polyfillSelected, &Properties::Popups::polyfill,
         SIGNAL(polyfillGradientChangedSignal(GradientData)),
         &Properties::Controls::polyfillColorButton},
        {"polyfill outline", &Properties::polyfillSelected, &Properties::Popups::polyfillOutline,
         SIGNAL(polyfillStrokeColorChangedSignal(QColor)),
         &Properties::Controls::polyfillOutlineColorButton},
        {"outline", &Properties::figureSelected, &Properties::Popups::outline,
         SIGNAL(textStrokeColorChangedSignal(QColor)), &Properties::Controls::outlineColorButton},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new panel for each row keeps the page and paints of the row before out of the result.
        // The spy, the popup and the controls are all taken after this line, as the old ones die
        // with the old panel.
        panel = std::make_unique<Properties>();
        (panel.get()->*row.page)();
        QSignalSpy spy(panel.get(), row.signal);
        ColorPickerPopup* popup = popups().*row.popup;
        for (int step = 1; step <= 5; ++step) {
            // Red runs 40, 80, 120, 160, 200, a new colour at each step; true marks a drag still
            // going on.
            emit popup->gradientChanged(GradientData::solid(QColor(step * 40, 0, 0)), true);
            EXPECT_EQ(spy.count(), step) << "step " << step << " is raised";
        }
        // 200 is the fifth step, 5 * 40, shown before any release.
        EXPECT_EQ(swatchMiddle(c().*row.swatch), QColor(200, 0, 0)) << "the swatch follows";
        // The release brings its own colour and is raised as well, which makes five steps and one
        // release, six in all.
        emit popup->gradientChanged(GradientData::solid(QColor(210, 0, 0)), false);
        EXPECT_EQ(spy.count(), 6);
    }

    // The brush section too: each step of the brush, with the stroke's flag passed on.
    panel->figureSelected();
    QSignalSpy brushes(panel.get(), &Properties::figureBrushSettingsChangedSignal);
    StrokeBrushSettings brush;
    brush.index = 4;
    emit popups().figureColor->strokeBrushChanged(brush, true);
    EXPECT_EQ(brushes.count(), 1);
    EXPECT_EQ(panel->figureBrushSettings().index, 4);
    emit popups().figureColor->strokeBrushChanged(brush, false);
    EXPECT_EQ(brushes.count(), 2);

    panel->drawingStrokeSelected();
    QSignalSpy strokeBrushes(panel.get(), &Properties::drawingStrokeBrushSettingsChangedSignal);
    // The same popup now speaks for the stroke, whose signal has a second argument for the drag
    // flag. Both calls carry the same brush, so the flag is what tells them apart.
    emit popups().figureColor->strokeBrushChanged(brush, true);
    emit popups().figureColor->strokeBrushChanged(brush, false);
    ASSERT_EQ(strokeBrushes.count(), 2);
    EXPECT_TRUE(strokeBrushes.at(0).at(1).toBool()) << "dragging";
    EXPECT_FALSE(strokeBrushes.at(1).at(1).toBool()) << "released";
}

TEST_F(PropertiesSwatches, TheSegmentPopupsPrepareTheirPaintAndOpenBelowTheirSwatch)
{
    panel->segmentSelected();
    // The stored paint is dark green with type 1 and angle 30, while the current colour becomes
    // blue. Opening the popup must take the colour from one and the type and angle from the other.
    GradientData radial = GradientData::solid(QColor(Qt::darkGreen));
    radial.setType(1);
    radial.setAngle(30.0);
    panel->updateSegmentGradient(radial);
    panel->updateColor(QColor(Qt::blue));
    // click() does nothing on a disabled button, so without this the popup would not open.
    panel->updateUseSegmentColor(true); // the swatch sits in the group it enables

    c().segmentColorButton->click();
    ColorPickerPopup* popup = popups().segment;
    EXPECT_EQ(popup->linkedColorTarget(), 2);
    EXPECT_EQ(popup->selectedGradientStop(), 0);
    // A copy, so it keeps the paint as it was on opening.
    const GradientData opened = panel->segmentPaint();
    ASSERT_EQ(opened.stops.size(), 1u) << "a solid of the current colour";
    EXPECT_EQ(opened.primaryColor(), QColor(Qt::blue));
    EXPECT_EQ(opened.type, 1) << "old type kept";
    EXPECT_DOUBLE_EQ(opened.angle, 30.0) << "old angle kept";
    EXPECT_EQ(popup->fillPaint().gradient, opened);
    const QPushButton* swatch = c().segmentColorButton;
    // Just below the swatch: its left edge, its height and a gap of 4 pixels, in global
    // coordinates.
    EXPECT_EQ(popup->requestedOpenPosition(), swatch->mapToGlobal(QPoint(0, swatch->height() + 4)));

    // Opens the same popup on its second stop, index 1. The paint had a single stop until now, so
    // it has to be widened to two first, keeping blue as the first colour.
    panel->showSegmentGradientColorPopup();
    EXPECT_EQ(popup->selectedGradientStop(), 1);
    EXPECT_EQ(popup->fillPaint().gradient.stops.size(), 2u) << "a two-colour gradient";
    EXPECT_EQ(popup->fillPaint().gradient.stops.front().color, QColor(Qt::blue));
}

TEST_F(PropertiesSwatches, TheSegmentGradientSwitchOfASolidWithNoSecondColourMakesOneColourTwice)
{
    QSignalSpy paints(panel.get(), &Properties::segmentGradientChangedSignal);
    // The panel still holds its initial solid paint, so there is no second colour to take and the
    // first is used for both stops.
    c().segmentGradient->setChecked(true);
    ASSERT_EQ(paints.count(), 1);
    const GradientData sent = paints.at(0).at(0).value<GradientData>();
    ASSERT_EQ(sent.stops.size(), 2u);
    EXPECT_EQ(sent.stops.front().color, sent.stops.back().color);
    // The number of stops makes it a gradient, even though both colours are equal.
    EXPECT_TRUE(panel->segmentUsesGradient());
}

TEST_F(PropertiesSwatches, ThePopupsGetTheirLinkTargetsAndPaints)
{
    // Set before the popup opens, because the popup has to receive the panel's present paint on
    // opening.
    panel->updatePolyfillGradient(GradientData::solid(QColor(Qt::yellow)));
    panel->showPolyfillColorPopup();
    EXPECT_EQ(popups().polyfill->linkedColorTarget(), 4);
    EXPECT_EQ(popups().polyfill->fillPaint().gradient.primaryColor(), QColor(Qt::yellow));
    panel->showPolyfillStrokeColorPopup();
    EXPECT_EQ(popups().polyfillOutline->linkedColorTarget(), 5);
    panel->showBackgroundColorPopup();
    EXPECT_EQ(popups().background->linkedColorTarget(), 6);
    panel->setTextStrokeColor();
    EXPECT_EQ(popups().outline->linkedColorTarget(), 10);
    // The initial outline colour: nothing has changed it in this test.
    EXPECT_EQ(popups().outline->fillPaint().gradient.primaryColor(), QColor(1, 200, 200));

    // The figure colour popup opens with the sections of the page shown: the brush beside a
    // figure's or a stroke's colour, the paint modes and no brush for a text fill.
    struct FigureTarget
    {
        void (Properties::*page)();
        int target;
        bool paintModes;
        int sidePanel;
    };
    // One popup serves three pages, so the link target has to be set again at each opening: 0 for
    // a figure, 9 for a text fill, 7 for a stroke. A target left from the page before would tie
    // the link to the wrong colour.
    const FigureTarget figureTargets[] = {
        {&Properties::figureSelected, 0, false, 2},
        {&Properties::textSelected, 9, true, 0},
        {&Properties::drawingStrokeSelected, 7, false, 2},
    };
    for (const FigureTarget& row : figureTargets) {
        (panel.get()->*row.page)();
        panel->showFigureColorPopup();
        EXPECT_EQ(popups().figureColor->linkedColorTarget(), row.target);
        EXPECT_EQ(popups().figureColor->uiSections().showPaintModes, row.paintModes);
        EXPECT_EQ(popups().figureColor->uiSections().sidePanel, row.sidePanel);
    }
    // The fill popup is shared in the same way: figure 1, circle 3, stroke 8.
    const std::pair<void (Properties::*)(), int> fillTargets[] = {
        {&Properties::figureSelected, 1},
        {&Properties::circleSelected, 3},
        {&Properties::drawingStrokeSelected, 8},
    };
    for (const auto& [page, target] : fillTargets) {
        (panel.get()->*page)();
        // This also needs the fill swatch enabled on each of these pages, since a disabled button
        // ignores click() and the old target would remain.
        c().fillColorButton->click();
        EXPECT_EQ(popups().fill->linkedColorTarget(), target);
    }
}

TEST_F(PropertiesSwatches, PickColorOpensTheSegmentPopupOnSegmentPagesElseTheFigurePopup)
{
    panel->segmentSelected();
    // Remembered to show afterwards that the figure popup was not asked to open; its position must
    // still be this one.
    const QPoint unopened = popups().figureColor->requestedOpenPosition();
    panel->pickColor();
    EXPECT_EQ(popups().segment->requestedOpenPosition(),
              c().segmentColorButton->mapToGlobal(QPoint(0, c().segmentColorButton->height() + 4)));
    EXPECT_EQ(popups().figureColor->requestedOpenPosition(), unopened);

    panel->figureSelected();
    // Picking a colour on a figure page must not switch on the use of a segment colour as a side
    // effect.
    QSignalSpy toggles(panel.get(), &Properties::toggleUseSegmentColor);
    panel->pickColor();
    EXPECT_EQ(popups().figureColor->requestedOpenPosition(),
              c().colorButton->mapToGlobal(QPoint(0, c().colorButton->height() + 4)));
    EXPECT_EQ(toggles.count(), 0) << "no page shows the segment gradient group";
}

TEST_F(PropertiesSwatches, TheColourCommandReachesThePanelThroughTheDirector)
{
    Director& d = Director::instance();
    // The Director is a single shared instance that outlives this test, and it holds the panel as
    // a plain pointer.
    d.properties = panel.get();
    panel->figureSelected();
    d.pickColor();
    EXPECT_EQ(popups().figureColor->requestedOpenPosition(),
              c().colorButton->mapToGlobal(QPoint(0, c().colorButton->height() + 4)));
    // The panel is deleted with the fixture, so the pointer has to be cleared here or later tests
    // would reach a dead panel through the Director.
    d.properties = nullptr;
}

// A new panel makes none of its seven colour popups; clicking a swatch, as a person opens one,
// makes them all and opens the swatch's own below it.
TEST_F(PropertiesSwatches, ThePopupsAreMadeWhenASwatchFirstOpensOne)
{
    // Searches the panel's whole tree of children. The popups are counted this way and not through
    // popups(), because that call would itself make them.
    EXPECT_TRUE(panel->findChildren<ColorPickerPopup*>().isEmpty());
    panel->frameSelected(-1);
    panel->figureSelected();
    EXPECT_TRUE(panel->findChildren<ColorPickerPopup*>().isEmpty()) << "pages open no popup";

    c().backgroundColorButton->click();
    EXPECT_EQ(panel->findChildren<ColorPickerPopup*>().size(), 7);
    EXPECT_EQ(
        panel->popups().background->requestedOpenPosition(),
        c().backgroundColorButton->mapToGlobal(QPoint(0, c().backgroundColorButton->height() + 4)));
    EXPECT_EQ(panel->popups().background->linkedColorTarget(), 6);
    // Another swatch opens its popup from the set already made, so the number stays at seven.
    c().colorButton->click();
    EXPECT_EQ(panel->findChildren<ColorPickerPopup*>().size(), 7) << "made once";
}

using LatePopupStep = std::function<void(Properties&)>;

// Returns a step that can be replayed on several panels. It holds the index by value, so it stays
// valid after this function returns, and it takes the panel as an argument and keeps no state of
// its own.
LatePopupStep figureBrushStep(int index)
{
    return [index](Properties& p) {
        StrokeBrushSettings brush;
        brush.index = index;
        p.updateFigureBrushSettings(brush);
    };
}

LatePopupStep strokeBrushStep(int index)
{
    return [index](Properties& p) {
        StrokeBrushSettings brush;
        brush.index = index;
        p.updateDrawingStrokeBrushSettings(brush);
    };
}

// Puts the sections and the brush index into one line of text, so that one comparison covers them
// all and a failed check prints both states side by side.
QString latePopupState(const ColorPickerPopup* popup)
{
    const ColorPickerPopup::UiSections s = popup->uiSections();
    return QStringLiteral("%1 %2 %3 %4 %5 brush %6")
        .arg(int(s.showPaintModes))
        .arg(int(s.allowGradient))
        .arg(int(s.allowTexture))
        .arg(int(s.showGradientAngle))
        .arg(s.sidePanel)
        .arg(popup->strokeBrush().index);
}

// Popups made after the pages and brush rows spoke end as popups made up front and told each
// step: the same sections on all seven and the same brush on the figure colour popup.
TEST_F(PropertiesSwatches, PopupsMadeLateMatchPopupsMadeUpFront)
{
    // The empty case compares popups in their first state. The member function pointers fit beside
    // the lambdas because std::function calls either on the given panel. In the case of a figure
    // brush set while a stroke shows, index 5 is only stored, so a popup made late must not show
    // it either.
    const std::pair<const char*, std::vector<LatePopupStep>> cases[] = {
        {"nothing", {}},
        {"text page", {&Properties::textSelected}},
        {"figure brush", {&Properties::figureSelected, figureBrushStep(3)}},
        {"stroke then figure",
         {&Properties::drawingStrokeSelected, strokeBrushStep(6), &Properties::figureSelected,
          figureBrushStep(4)}},
        {"figure brush while a stroke shows",
         {&Properties::drawingStrokeSelected, figureBrushStep(5)}},
        {"stroke texture",
         {&Properties::drawingStrokeSelected,
          [](Properties& p) { p.updateDrawingStrokeTexture(8); }}},
        {"image figure, circle, movie clip",
         {&Properties::imageFigureSelected, &Properties::circleSelected,
          &Properties::movieClipSelected}},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        Properties upFront;
        // Called only for its effect: it makes the popups now, so that this panel tells them each
        // step as it happens.
        upFront.popups();
        Properties late;
        for (const LatePopupStep& step : steps) {
            step(upFront);
            step(late);
        }
        // No step may make the popups on the late panel, or both panels would follow the same path
        // and the comparison would prove nothing.
        ASSERT_TRUE(late.findChildren<ColorPickerPopup*>().isEmpty());
        const Properties::Popups& a = upFront.popups();
        // Here the late popups are made, after all the steps, and have to take their state from
        // what the panel remembers.
        const Properties::Popups& b = late.popups();
        // Goes over all seven popups, since a page change can set the sections of several at once.
        for (ColorPickerPopup* Properties::Popups::*popup :
             {&Properties::Popups::background, &Properties::Popups::figureColor,
              &Properties::Popups::fill, &Properties::Popups::segment,
              &Properties::Popups::polyfill, &Properties::Popups::polyfillOutline,
              &Properties::Popups::outline})
            EXPECT_EQ(latePopupState(b.*popup), latePopupState(a.*popup));
    }
}

} // namespace
