// The brush panel offscreen with a fake host: which controls a brush shows, the panel's widths,
// the slider mappings, the commit path, the preview cache and the remembered preferences.
#include "panels/stroke_brush_panel_widget.h"

#include "brushes/stamp_brush_catalog.h"
#include "brushes/stroke_brush_picker_preview.h"
#include "common/test_support.h"
#include "panels/color_picker_popup.h"
#include "panels/fake_stroke_brush_panel_host.h"
#include "textures/brush_textures.h"
#include "textures/panel_category_keys.h"
#include "widgets/brush_strip_row_widget.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <set>

namespace {

using Row = StrokeBrushPanelWidget::ControlRow;

// The search covers every descendant of the panel and the first match wins, with null when no
// button carries the name. The names are compared as shown text, so the English names the tests
// pass match as long as no installed translator changes them.
QToolButton* brushPanelButton(const StrokeBrushPanelWidget& panel, const QString& accessibleName)
{
    for (QToolButton* button : panel.findChildren<QToolButton*>()) {
        if (button->accessibleName() == accessibleName)
            return button;
    }
    return nullptr;
}

// The tab key sits in a dynamic property of the button, so the lookup does not depend on the
// button's text or place. Null is a meaningful answer here: it is how a test learns that the rail
// offers no button for a category.
QToolButton* brushRailButton(const StrokeBrushPanelWidget& panel, const QString& key)
{
    for (QToolButton* button : panel.categoryRailButtons()) {
        if (button->property("panelTabKey").toString() == key)
            return button;
    }
    return nullptr;
}

// A favourites row can carry the same brush index as a plain row, so rows with a library entry id
// are skipped. The pointer is good until the rows are next rebuilt; after a category click it has
// to be looked up again.
BrushStripRowWidget* brushRowFor(const StrokeBrushPanelWidget& panel, int index)
{
    for (BrushStripRowWidget* row : panel.brushRows()) {
        if (row->brushIndex() == index && row->libraryEntryId().isEmpty())
            return row;
    }
    return nullptr;
}

// Asks the panel which rows it means to show instead of asking the widgets whether they are
// visible, so it also works on a panel that was not put on screen. The result is a set, so it
// compares equal to a table entry whatever the order in which the entry lists its rows.
std::set<int> shownControlRows(const StrokeBrushPanelWidget& panel)
{
    std::set<int> shown;
    for (int row = 0; row < StrokeBrushPanelWidget::ControlRowCount; ++row) {
        if (panel.isControlRowShown(Row(row)))
            shown.insert(row);
    }
    return shown;
}

// Both ends are included, and the range relies on the rows between them having consecutive
// enumerator values. A first row greater than the last gives an empty set.
std::set<int> brushRowRange(int first, int last)
{
    std::set<int> rows;
    for (int row = first; row <= last; ++row)
        rows.insert(row);
    return rows;
}

// Everything but the index stays at its default, so the brush carries no overrides and the panel
// has to resolve the values from the stored preset or the brush's own defaults.
StrokeBrushSettings brushOfIndex(int index)
{
    StrokeBrushSettings brush;
    brush.index = index;
    return brush;
}

// Presses the slider's handle, moves it by `steps` pixel offsets and releases it, as a pointer
// would.
void dragSliderHandle(QSlider* slider, const std::vector<int>& offsets, bool release = true)
{
    // initFrom fills in just the state that all widgets share, so the range, position and
    // orientation are copied by hand. Without them the style would place the handle for a default
    // range and the press could miss it.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    const QPointF start = handle.center();
    // sendEvent delivers synchronously, so the slider and everything connected to it have reacted
    // before the next event goes out. The buttons argument is the state after the event, which is
    // why the release passes no button while the press and the moves pass the left one.
    auto send = [slider](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // Offsets count from the point of the press and do not add up: {10, 20, 30} ends 30 pixels to
    // the right, not 60.
    for (int dx : offsets)
        send(QEvent::MouseMove, start + QPointF(dx, 0), Qt::LeftButton);
    // The release happens at the last offset, so it adds no movement of its own. With release set
    // to false the slider stays held down when the function returns, the state a test needs to
    // interrupt a drag.
    if (release)
        send(QEvent::MouseButtonRelease, start + QPointF(offsets.empty() ? 0 : offsets.back(), 0),
             Qt::NoButton);
}

// Runs the event loop until the panel's queued row previews are drawn (or 5 s pass).
void drawQueuedPreviews(const StrokeBrushPanelWidget& panel)
{
    // The clock bounds the wait, so a preview that does not arrive cannot hang the run. Running
    // out of time is not reported here; the caller's own checks on the pixmaps or the render count
    // show it.
    QElapsedTimer wait;
    wait.start();
    // The rows are fetched anew on every check, because handling events may replace them. A panel
    // without rows counts as drawn at once.
    const auto allDrawn = [&panel] {
        for (BrushStripRowWidget* row : panel.brushRows())
            if (row->previewLabel()->pixmap().isNull())
                return false;
        return true;
    };
    // The loop body runs before the first check, since rows that still hold an older pixmap would
    // pass the check without any event having been handled.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (!allDrawn() && wait.elapsed() < 5000);
    // Rows that had a stale preview are drawn within the same passes.
    for (int pass = 0; pass < 50; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

// Each test gets its own fixture, and so its own host with an empty store, library and preset
// list. The panel is declared after the host and is therefore destroyed before the fixture gives
// up its reference. The brush texture and folder registries are static and outlive the fixture, so
// tests that add to them clean up themselves.
class BrushPanel : public ::testing::Test
{
protected:
    void SetUp() override { host = std::make_shared<FakeStrokeBrushPanelHost>(); }
    // Built on demand, so that a test can put preferences into the store first.
    StrokeBrushPanelWidget& panel()
    {
        // The first call fixes the moment at which the panel reads its stored preferences;
        // anything put into the store later is not seen by the constructor. Resetting the pointer
        // makes the next call build a second panel on the same host.
        if (!built)
            built = std::make_unique<StrokeBrushPanelWidget>(nullptr, host);
        return *built;
    }
    std::shared_ptr<FakeStrokeBrushPanelHost> host;
    std::unique_ptr<StrokeBrushPanelWidget> built;
};

TEST_F(BrushPanel, EachBrushShowsOnlyItsOwnControlGroups)
{
    struct Case
    {
        int index;
        std::set<int> rows;
    };
    // The table crosses the borders between the kinds of brush: 52 has two rows while its
    // neighbours 51 and 53 have none, and 1, 5 and 49 share the tile rows while 50 has none.
    const Case cases[] = {
        {0, {}},
        {50, {}},
        {51, {}},
        {52, {Row::WidthJitterStrengthRow, Row::WidthJitterSpacingRow}},
        {53, {}},
        {5, {Row::TileScaleRow, Row::TileRotationRow}},
        {1, {Row::TileScaleRow, Row::TileRotationRow}},
        {49, {Row::TileScaleRow, Row::TileRotationRow}},
        {100, brushRowRange(Row::SpacingRow, Row::EndFadeRow)},
    };
    // One panel goes through all the cases, so the order tests hiding as well: 53 comes right
    // after 52 and must drop its two rows, and 100 comes after the tile brushes and must not keep
    // theirs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        panel().setBrush(brushOfIndex(c.index));
        EXPECT_EQ(shownControlRows(panel()), c.rows);
        EXPECT_EQ(panel().selectedBrushHasControls(), !c.rows.empty());
        EXPECT_EQ(brushPanelButton(panel(), "Adjust brush")->isEnabled(), !c.rows.empty());
        // Saving depends on the index alone, not on there being controls: 51 has no rows but can
        // be saved, and just the plain line, index 0, cannot.
        EXPECT_EQ(brushPanelButton(panel(), "Save preset")->isEnabled(), c.index > 0);
    }
}

TEST_F(BrushPanel, TheAdjustToggleWidensOnlyABrushWithControlsAndIsRemembered)
{
    panel().setBrush(brushOfIndex(0));
    EXPECT_EQ(panel().width(), 362);
    // The pointer is held across several brush changes below, which works because changing the
    // brush alters the button's state and does not replace the button.
    QToolButton* adjust = brushPanelButton(panel(), "Adjust brush");
    EXPECT_FALSE(adjust->isEnabled());

    panel().setBrush(brushOfIndex(100));
    ASSERT_TRUE(adjust->isEnabled());
    // The spy starts after the brush is set, because setBrush reports a layout change too. The
    // single count below then belongs to the click.
    QSignalSpy layout(&panel(), &StrokeBrushPanelWidget::layoutChanged);
    adjust->click();
    EXPECT_TRUE(panel().controlsAreExpanded());
    // The narrow panel, a gap of 6 and the 210 pixels of controls make 578, the same number the
    // preferred width has to report.
    EXPECT_EQ(panel().width(), 362 + 6 + 210);
    EXPECT_EQ(panel().preferredPanelWidth(), 578);
    EXPECT_EQ(layout.count(), 1);
    EXPECT_TRUE(host->store.getSettingValueBool("ColorPicker/StrokeBrushControlsExpanded"));

    // Expanded, a brush without controls keeps the narrow width and an unchecked, disabled
    // toggle, while the remembered state stays expanded.
    panel().setBrush(brushOfIndex(0));
    EXPECT_EQ(panel().width(), 362);
    EXPECT_EQ(panel().preferredPanelWidth(), 362);
    EXPECT_FALSE(adjust->isEnabled());
    EXPECT_FALSE(adjust->isChecked());
    EXPECT_TRUE(panel().controlsAreExpanded());

    // A panel opened later starts expanded.
    StrokeBrushPanelWidget second(nullptr, host);
    // The second panel shares the store of the first, so it widens to 578 without a click. Brush
    // 52 is used because a brush without controls would stay at 362 and prove nothing.
    second.setBrush(brushOfIndex(52));
    EXPECT_EQ(second.width(), 578);
}

TEST_F(BrushPanel, SlidersScaleTheRegistryDefaultOrTheirFallback)
{
    // Registry values (the generated stamps): Foliage (100) spacing 0.55, hue jitter 22; Ink
    // Splat (101) has no hue jitter and no scatter, so their fallbacks 180 and 1 are the 100.
    struct Case
    {
        int index;
        Row row;
        int slider;
        // A pointer to a member lets one loop read a different field for each case, both from the
        // brush in the signal and from the preset the host stored.
        double StrokeBrushSettings::*value;
        double expected;
        QString label;
    };
    // The first four cases scale by percent: 200 on a default of 0.55 gives 1.1, 50 on 22 gives
    // 11, 150 on the fallback 180 gives 270, and 150 on the fallback 1 gives 1.5. Angle jitter,
    // tile scale and jitter spacing take the slider's number as it is, while end fade and jitter
    // strength divide it by 100, so 25 becomes 0.25.
    const Case cases[] = {
        {100, Row::SpacingRow, 200, &StrokeBrushSettings::spacing, 1.1, "1.10"},
        {100, Row::HueJitterRow, 50, &StrokeBrushSettings::hueJitter, 11.0, "11"},
        {101, Row::HueJitterRow, 150, &StrokeBrushSettings::hueJitter, 270.0, "270"},
        {101, Row::ScatterRow, 150, &StrokeBrushSettings::scatterAmount, 1.5, "1.50"},
        {100, Row::AngleJitterRow, 90, &StrokeBrushSettings::angleJitter, 90.0, "90"},
        {100, Row::EndFadeRow, 25, &StrokeBrushSettings::endFade, 0.25, "25%"},
        {5, Row::TileScaleRow, 300, &StrokeBrushSettings::tileScale, 300.0, "300"},
        {52, Row::WidthJitterStrengthRow, 20, &StrokeBrushSettings::widthJitterAmount, 0.2, "20%"},
        {52, Row::WidthJitterSpacingRow, 12, &StrokeBrushSettings::widthJitterSpacing, 12.0, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " row " << int(c.row));
        panel().setBrush(brushOfIndex(c.index));
        QSignalSpy changes(&panel(), &StrokeBrushPanelWidget::brushChanged);
        // Setting the value from code sends the same change a user's move would, but with no
        // handle held down, so it has to arrive as one finished change instead of a step of a
        // drag.
        panel().overrideSlider(c.row)->setValue(c.slider);
        ASSERT_EQ(changes.count(), 1);
        const auto brush = changes.at(0).at(0).value<StrokeBrushSettings>();
        EXPECT_NEAR(brush.*(c.value), c.expected, 1e-9);
        EXPECT_FALSE(changes.at(0).at(1).toBool()) << "no handle held: a change of its own";
        EXPECT_EQ(panel().overrideValueLabel(c.row)->text(), c.label);
        // Written back, the control stays where it was put.
        EXPECT_EQ(panel().overrideSlider(c.row)->value(), c.slider);
        // The change reached the project's presets.
        EXPECT_NEAR(host->presets.presetForIndex(c.index).*(c.value), c.expected, 1e-9);
        // Several cases use the same index, and setBrush takes up a stored preset again. Without
        // this, the spacing override from the first case would still be on brush 100 when the hue
        // jitter case starts.
        host->presets.clear();
    }
}

TEST_F(BrushPanel, EveryDraggedSpacingStepStaysUnderThePointer)
{
    // 0.55 x v / 100 read back as resolved / 0.55 x 100 is not always exactly v in doubles;
    // truncating that would move the handle back one step after every change.
    panel().setBrush(brushOfIndex(100));
    QSlider* spacing = panel().overrideSlider(Row::SpacingRow);
    // Each step goes through the full round trip: the slider's value becomes a spacing, the
    // spacing is stored, and the slider is set again from it. The assertion stops at the first
    // value that comes back different, since later steps would just repeat the failure.
    for (int v = 10; v <= 300; ++v) {
        spacing->setValue(v);
        ASSERT_EQ(spacing->value(), v);
    }
}

TEST_F(BrushPanel, AResolvedValueBeyondTheRangePinsTheSliderButLabelsTheTrueValue)
{
    StrokeBrushSettings brush = brushOfIndex(100);
    brush.hasSpacing = true;
    // Five times the default spacing would be 500 on the slider, whose range ends at 300. The
    // label has to show the resolved 2.75, not the 1.65 that a slider at 300 stands for.
    brush.spacing = 0.55 * 5.0;
    // The spy exists before the brush is set, because moving the slider to its limit must not
    // count as an edit. If it did, the panel would report a spacing of 1.65 and lose the value it
    // was given.
    QSignalSpy changes(&panel(), &StrokeBrushPanelWidget::brushChanged);
    panel().setBrush(brush);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(panel().overrideSlider(Row::SpacingRow)->value(), 300);
    EXPECT_EQ(panel().overrideValueLabel(Row::SpacingRow)->text(), "2.75");
    // The brush shown is the panel's own: the project's preset stays as it was until an edit.
    EXPECT_FALSE(host->presets.presetForIndex(100).hasSpacing);
    EXPECT_NEAR(panel().brush().spacing, 2.75, 1e-12);
}

TEST_F(BrushPanel, TheTileScaleShowsTheTilesOwnRepeatSizeWithoutAnOverride)
{
    // One square tile and one oblong tile are registered: the 64 by 32 one tells the larger side
    // from the height, which the square one cannot do.
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::gray);
    const int wide =
        BrushTextures::registerUserTile(QPixmap::fromImage(image), -1, "Wide", 256, 256, false);
    ASSERT_GE(wide, 0);
    QImage small(64, 32, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::gray);
    const int flat =
        BrushTextures::registerUserTile(QPixmap::fromImage(small), -1, "Flat", 64, 32, false);
    ASSERT_GE(flat, 0);
    // The override sits on the wide tile, whose own size is 256, so a slider at 40 can come from
    // nothing but the override.
    StrokeBrushSettings overridden = brushOfIndex(wide);
    overridden.hasTileScale = true;
    overridden.tileScale = 40.0;

    struct Case
    {
        StrokeBrushSettings brush;
        int scale;
    };
    // A generated texture (5) repeats every 128 units; a tile repeats at its larger side.
    const Case cases[] = {{brushOfIndex(5), 128},
                          {brushOfIndex(wide), 256},
                          {brushOfIndex(flat), 64},
                          {overridden, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brush.index);
        panel().setBrush(c.brush);
        EXPECT_TRUE(panel().isControlRowShown(Row::TileScaleRow));
        // Unlike the percent sliders, this one holds the repeat size itself, so slider, label and
        // expected number agree without scaling. The rotation label stays at 0° in all four cases,
        // as none of these brushes has a turn of its own or an override.
        EXPECT_EQ(panel().overrideSlider(Row::TileScaleRow)->value(), c.scale);
        EXPECT_EQ(panel().overrideValueLabel(Row::TileScaleRow)->text(), QString::number(c.scale));
        EXPECT_EQ(panel().overrideValueLabel(Row::TileRotationRow)->text(), QString("0°"));
    }
    // The tiles live in a static registry, so they are taken out again or later tests would find
    // them among the brushes.
    BrushTextures::unregisterUserTile(wide);
    BrushTextures::unregisterUserTile(flat);
}

// A shipped tile whose preset turns it shows that turn, the one its strokes draw with; an
// override shows its own.
TEST_F(BrushPanel, TheTileRotationShowsTheShippedPresetsTurnWithoutAnOverride)
{
    QPixmap tile(32, 32);
    tile.fill(Qt::gray);
    const int turned =
        BrushTextures::registerBundledTile(tile, QStringLiteral("Turned"), QStringLiteral("Paper"),
                                           32, 32, false, QStringLiteral("turned-tile"));
    ASSERT_GE(turned, BrushTextures::kFirstTileIndex);
    StrokeBrushSettings shipped = brushOfIndex(turned);
    shipped.hasRotation = true;
    shipped.rotation = 30.0;
    // The turn is filed as the default of the brush whose index the settings carry. The host's
    // presets are not touched, so the 30 degrees seen below come from the shipped tile and not
    // from a user's tuning.
    BrushTextures::setBundledBrushDefaultSettings(shipped);
    StrokeBrushSettings overridden = brushOfIndex(turned);
    overridden.hasRotation = true;
    overridden.rotation = 75.0;

    // The first brush carries no rotation at all and still has to show 30. The second shows 75 and
    // not 105: an override replaces the shipped turn and is not added to it.
    const std::pair<StrokeBrushSettings, int> cases[] = {{brushOfIndex(turned), 30},
                                                         {overridden, 75}};
    for (const auto& [brush, degrees] : cases) {
        SCOPED_TRACE(degrees);
        panel().setBrush(brush);
        ASSERT_TRUE(panel().isControlRowShown(Row::TileRotationRow));
        EXPECT_EQ(panel().overrideSlider(Row::TileRotationRow)->value(), degrees);
        EXPECT_EQ(panel().overrideValueLabel(Row::TileRotationRow)->text(),
                  QString::number(degrees) + QChar(0x00B0));
    }
    // The tile and its default settings are held in static tables, which have to be put back
    // before another test counts or looks up brushes.
    BrushTextures::resetState();
}

TEST_F(BrushPanel, ASliderDragReportsDraggingOnEveryStepAndFinishesOnRelease)
{
    panel().setBrush(brushOfIndex(100));
    // The height leaves room for the control rows, while the width stays what the panel chose for
    // itself. Expanding and showing the panel come before the drag because the handle's rectangle
    // is computed from the slider's real geometry.
    panel().resize(panel().width(), 700);
    brushPanelButton(panel(), "Adjust brush")->click();
    panel().show();
    QSlider* size = panel().overrideSlider(Row::SizeRow);
    ASSERT_TRUE(size->isVisible());
    QSignalSpy changes(&panel(), &StrokeBrushPanelWidget::brushChanged);
    const int before = size->value();
    dragSliderHandle(size, {10, 20, 30});
    ASSERT_GT(size->value(), before);
    // Two is the least a drag can give: one step while the handle is held and the change that
    // finishes it. How many steps three moves yield depends on the slider's width, so the count is
    // not pinned down.
    ASSERT_GE(changes.count(), 2);
    for (int i = 0; i + 1 < changes.count(); ++i)
        EXPECT_TRUE(changes.at(i).at(1).toBool()) << i;
    EXPECT_FALSE(changes.last().at(1).toBool());
    // One final change, carrying what the drag left.
    int finals = 0;
    for (const QList<QVariant>& change : changes)
        finals += change.at(1).toBool() ? 0 : 1;
    EXPECT_EQ(finals, 1);
    const auto last = changes.last().at(0).value<StrokeBrushSettings>();
    EXPECT_TRUE(last.hasSizeMultiplier);
    // The brush's own size multiplier is 1.0, so the slider's percentage is the multiplier: a
    // slider left at 130 has to report 1.3.
    EXPECT_NEAR(last.sizeMultiplier, 1.0 * size->value() / 100.0, 1e-9);
}

// The panel hidden while a slider is held (its popup closed under the pointer): the drag ends
// with one final change, and later changes are final ones again.
TEST_F(BrushPanel, HidingThePanelMidDragEndsTheDrag)
{
    panel().setBrush(brushOfIndex(100));
    panel().resize(panel().width(), 700);
    brushPanelButton(panel(), "Adjust brush")->click();
    panel().show();
    QSlider* size = panel().overrideSlider(Row::SizeRow);
    ASSERT_TRUE(size->isVisible());
    QSignalSpy changes(&panel(), &StrokeBrushPanelWidget::brushChanged);
    // The release is withheld, so the slider still counts as held when the panel is hidden.
    dragSliderHandle(size, {10, 20}, false);
    ASSERT_GE(changes.count(), 1);
    EXPECT_TRUE(changes.last().at(1).toBool());
    // Read before hiding, so the final change is compared with what the drag had reached and not
    // with whatever the slider shows afterwards.
    const int held = size->value();

    panel().hide();
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_FALSE(changes.last().at(1).toBool());
    EXPECT_NEAR(changes.last().at(0).value<StrokeBrushSettings>().sizeMultiplier, held / 100.0,
                1e-9);

    // A click on another row after the panel returns shows that the drag is over in the panel's
    // own state as well: were it still set, this change would be reported as a dragging step. The
    // row must belong to a brush other than 100, since 100 is already selected.
    panel().show();
    QCoreApplication::processEvents();
    const std::vector<int> indices = panel().visibleBrushIndices();
    ASSERT_GE(indices.size(), 2u);
    const int other = indices[0] == 100 ? indices[1] : indices[0];
    BrushStripRowWidget* row = brushRowFor(panel(), other);
    ASSERT_NE(row, nullptr);
    changes.clear();
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(row->width() / 3, 40));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FALSE(changes.at(0).at(1).toBool());
}

TEST_F(BrushPanel, OpeningOnTheRememberedCategory)
{
    struct Case
    {
        QList<QPair<QString, QVariant>> stored;
        QString key;
    };
    // The cases fix an order of precedence: the tab key wins over both older keys. The older
    // numbers do not map one to one. For BrushPanelCategory, 3 opens builtin:4, 7 opens builtin:5
    // and -2 opens builtin:0; for StampBrushCategory, 1 opens builtin:2, 2 and 3 open builtin:4,
    // and 9, which names no tab, opens builtin:0.
    const Case cases[] = {
        {{}, "builtin:0"},
        {{{"BrushPanelCategory", 7}}, "builtin:5"},
        {{{"BrushPanelCategory", -2}}, "builtin:0"},
        {{{"BrushPanelCategory", 2}}, "builtin:2"},
        // The old stamp tab 2 named the category the rail no longer offers.
        {{{"BrushPanelCategory", 3}}, "builtin:4"},
        {{{"StampBrushCategory", 1}}, "builtin:2"},
        {{{"StampBrushCategory", 2}}, "builtin:4"},
        {{{"StampBrushCategory", 3}}, "builtin:4"},
        {{{"StampBrushCategory", 9}}, "builtin:0"},
        {{{"BrushPanelTabKey", "favorites"}, {"BrushPanelCategory", 2}}, "favorites"},
        {{{"BrushPanelTabKey", "custom"}, {"StampBrushCategory", 1}}, "custom"},
    };
    for (const Case& c : cases) {
        // A new host for every case keeps keys from an earlier one out of the store; a leftover
        // tab key would decide all the cases after it. The store is filled before the panel is
        // constructed because the category is chosen there.
        auto fresh = std::make_shared<FakeStrokeBrushPanelHost>();
        for (const auto& [key, value] : c.stored)
            fresh->store.setSettingValue("ColorPicker/" + key, value);
        StrokeBrushPanelWidget opened(nullptr, fresh);
        EXPECT_EQ(opened.shownCategoryKey(), c.key) << c.key.toStdString();
        // Every category the rail offers shows its button checked; "builtin:5" has no button.
        QToolButton* button = brushRailButton(opened, c.key);
        if (c.key == QLatin1String("builtin:5")) {
            EXPECT_EQ(button, nullptr);
            continue;
        }
        ASSERT_NE(button, nullptr) << c.key.toStdString();
        EXPECT_TRUE(button->isChecked()) << c.key.toStdString();
    }
}

TEST_F(BrushPanel, ACategoryClickSavesOnlyTheNewKeyAndRebuildsEvenWhenAlreadyShown)
{
    // The panel starts from an older key, so the tab key is still absent and its later presence
    // proves that the click wrote it, even though the category did not change.
    host->store.setSettingValue("ColorPicker/StampBrushCategory", 1);
    EXPECT_EQ(panel().shownCategoryKey(), "builtin:2");
    QToolButton* shown = brushRailButton(panel(), "builtin:2");
    ASSERT_NE(shown, nullptr);
    const QList<BrushStripRowWidget*> before = panel().brushRows();
    ASSERT_FALSE(before.isEmpty());
    QSignalSpy layout(&panel(), &StrokeBrushPanelWidget::layoutChanged);
    shown->click();
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(host->store.getSettingValueString("ColorPicker/BrushPanelTabKey"), "builtin:2");
    // Just the addresses are compared, since the earlier rows may already be gone. A different
    // first row means that the click rebuilt the list and did not stop at finding the category
    // already shown.
    EXPECT_NE(panel().brushRows().first(), before.first());

    brushRailButton(panel(), "builtin:0")->click();
    EXPECT_EQ(panel().shownCategoryKey(), "builtin:0");
    EXPECT_EQ(host->store.getSettingValueString("ColorPicker/BrushPanelTabKey"), "builtin:0");
    EXPECT_TRUE(brushRailButton(panel(), "builtin:0")->isChecked());
    EXPECT_FALSE(shown->isChecked());
    // The older keys are read, never written.
    EXPECT_FALSE(host->store.hasSettingValue("ColorPicker/BrushPanelCategory"));
    EXPECT_EQ(host->store.getSettingValueInt("ColorPicker/StampBrushCategory"), 1);

    std::vector<int> shownIndices;
    for (BrushStripRowWidget* row : panel().brushRows())
        shownIndices.push_back(row->brushIndex());
    // The rows must also appear in the order in which the panel lists its visible indices, because
    // the vectors are compared element by element.
    EXPECT_EQ(shownIndices, panel().visibleBrushIndices());
}

TEST_F(BrushPanel, ClickingTheShownFavouritesAgainKeepsTheSelection)
{
    StrokeBrushSettings first = brushOfIndex(100);
    first.hasSpacing = true;
    first.spacing = 0.3;
    host->library.addEntry(first, "First");
    host->library.addEntry(brushOfIndex(51), "Second");
    host->store.setSettingValue("ColorPicker/BrushPanelTabKey", "favorites");
    panel().resize(362, 500);
    panel().show();
    QCoreApplication::processEvents();
    ASSERT_EQ(panel().brushRows().size(), 2);
    BrushStripRowWidget* second = panel().brushRows().at(1);
    // A click with Ctrl marks a favourite as selected, which is a different state from the checked
    // one that shows the current brush. The second row is used so that a selection falling back to
    // the first row would be noticed.
    QTest::mouseClick(second, Qt::LeftButton, Qt::ControlModifier, QPoint(second->width() / 3, 40));
    ASSERT_TRUE(second->isSelected());

    // The tab key was put into the store by the test itself, so the store is emptied first;
    // finding the key again below then shows that the click saved it.
    host->store.clear();
    brushRailButton(panel(), "favorites")->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(panel().brushRows().size(), 2);
    // The row is a new widget and yet selected, so the selection has to be kept outside the row
    // widgets and applied again when they are rebuilt.
    EXPECT_NE(panel().brushRows().at(1), second);
    EXPECT_FALSE(panel().brushRows().at(0)->isSelected());
    EXPECT_TRUE(panel().brushRows().at(1)->isSelected());
    EXPECT_EQ(host->store.getSettingValueString("ColorPicker/BrushPanelTabKey"), "favorites");

    // Leaving the favourites forgets it.
    brushRailButton(panel(), "builtin:0")->click();
    brushRailButton(panel(), "favorites")->click();
    EXPECT_FALSE(panel().brushRows().at(1)->isSelected());
}

TEST_F(BrushPanel, SetBrushShowsItsCategoryWithoutReportingAChange)
{
    // Making the spies builds the panel, so whatever its constructor reports comes before the
    // counting and the single layout change belongs to setBrush.
    QSignalSpy changes(&panel(), &StrokeBrushPanelWidget::brushChanged);
    QSignalSpy layout(&panel(), &StrokeBrushPanelWidget::layoutChanged);
    panel().setBrush(brushOfIndex(100));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(panel().shownCategoryKey(), StampBrushCatalog::categoryTabKeyForIndex(100));
    QCoreApplication::processEvents();
    BrushStripRowWidget* row = brushRowFor(panel(), 100);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isChecked());
    // Nothing was stored for a brush without overrides.
    EXPECT_FALSE(host->presets.hasPreset(100));
}

// Packs may spell one folder in several letter cases; the rail lists it once. A brush of the
// folder spelt otherwise opens that one tab, lit on the rail, with the brush's row among its rows.
TEST_F(BrushPanel, SetBrushOfAFolderSpeltInAnotherCaseLightsTheRailsTab)
{
    // The lower-case spelling is registered before the panel exists and before the brush arrives
    // with its capital letter. The tab key has to follow the spelling that came first, which gives
    // bundled:charcoal.
    PanelCategoryKeys::registerBrushFolder(QStringLiteral("charcoal"));
    QPixmap tip(8, 8);
    tip.fill(Qt::black);
    const int stick = BrushTextures::registerBundledStampVariants(
        {tip}, QStringLiteral("Stick"), QStringLiteral("Charcoal"), QStringLiteral("stick-case"));
    ASSERT_GE(stick, 100);
    panel().setBrush(brushOfIndex(stick));
    EXPECT_EQ(panel().shownCategoryKey(), QStringLiteral("bundled:charcoal"));
    QToolButton* button = brushRailButton(panel(), QStringLiteral("bundled:charcoal"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isChecked());
    QCoreApplication::processEvents();
    BrushStripRowWidget* row = brushRowFor(panel(), stick);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isChecked());
    // Registered folders are kept in static state, so they are dropped here or the rail of a later
    // test would show this tab too.
    PanelCategoryKeys::resetRegisteredFolders();
}

TEST_F(BrushPanel, ClickingARowSelectsAndCommitsThatBrush)
{
    panel().setBrush(brushOfIndex(100));
    panel().resize(362, 600);
    panel().show();
    QCoreApplication::processEvents();
    const std::vector<int> indices = panel().visibleBrushIndices();
    ASSERT_GE(indices.size(), 2u);
    // Clicking the brush that is already current would show no change of selection, so the first
    // visible brush other than 100 is chosen. That is why at least two rows are required above.
    const int other = indices[0] == 100 ? indices[1] : indices[0];
    BrushStripRowWidget* row = brushRowFor(panel(), other);
    ASSERT_NE(row, nullptr);
    QSignalSpy changes(&panel(), &StrokeBrushPanelWidget::brushChanged);
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(row->width() / 3, 40));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<StrokeBrushSettings>().index, other);
    EXPECT_FALSE(changes.at(0).at(1).toBool());
    EXPECT_EQ(panel().brush().index, other);
    EXPECT_TRUE(row->isChecked());
    // The checked state works as an exclusive choice: the old row must lose it when the new one
    // gains it, without the list being rebuilt in between.
    EXPECT_FALSE(brushRowFor(panel(), 100)->isChecked());
}

TEST_F(BrushPanel, SwitchingBrushKeepsEachBrushsOwnTuning)
{
    panel().setBrush(brushOfIndex(100));
    // The edit stores a spacing of 1.1, which is 200 percent of 0.55, in the preset of brush 100.
    panel().overrideSlider(Row::SpacingRow)->setValue(200);
    panel().setBrush(brushOfIndex(101));
    EXPECT_FALSE(panel().brush().hasSpacing);
    // The brush passed in has no spacing, so the 1.1 that appears must come from the stored
    // preset. Brush 101 in between proves that the tuning is filed by index and does not travel
    // along with the panel.
    panel().setBrush(brushOfIndex(100));
    EXPECT_TRUE(panel().brush().hasSpacing);
    EXPECT_NEAR(panel().brush().spacing, 1.1, 1e-9);
    EXPECT_EQ(panel().overrideSlider(Row::SpacingRow)->value(), 200);
}

TEST_F(BrushPanel, ResetDropsThePresetAndReportsAFinalChange)
{
    panel().setBrush(brushOfIndex(100));
    QToolButton* reset = brushPanelButton(panel(), "Reset");
    EXPECT_FALSE(reset->isEnabled());
    panel().overrideSlider(Row::SizeRow)->setValue(200);
    ASSERT_TRUE(reset->isEnabled());
    // Counting starts after the size edit, which reports a change of its own, so the one change
    // expected below is the reset's.
    QSignalSpy changes(&panel(), &StrokeBrushPanelWidget::brushChanged);
    reset->click();
    // The panel clears the preset through its host and names the brush that was current. Setting
    // the controls back alone would not be enough, because the stored preset would return with the
    // next setBrush.
    EXPECT_EQ(host->clearedPresets, std::vector<int>{100});
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FALSE(changes.at(0).at(1).toBool());
    EXPECT_FALSE(changes.at(0).at(0).value<StrokeBrushSettings>().hasOverrides());
    // Foliage's own size multiplier (1.0) is the slider's 100.
    EXPECT_EQ(panel().overrideSlider(Row::SizeRow)->value(), 100);
    EXPECT_FALSE(reset->isEnabled());
}

TEST_F(BrushPanel, SavingAPresetAddsANamedLibraryEntryOnlyForANonBlankName)
{
    panel().setBrush(brushOfIndex(100));
    panel().overrideSlider(Row::SpacingRow)->setValue(200);
    QToolButton* save = brushPanelButton(panel(), "Save preset");

    // The answers are a queue that the fake uses up one question at a time. Three blanks test that
    // the name is trimmed before it is judged; the second click then finds the queue empty.
    host->textAnswers = {"   "};
    save->click();
    EXPECT_TRUE(host->library.entries.isEmpty());
    save->click(); // no answer queued: cancelled
    EXPECT_TRUE(host->library.entries.isEmpty());
    // Both attempts did ask, so the library stayed empty because of the answers and not because
    // the question was skipped. The suggested name is built from the tuned brush as it stands.
    EXPECT_EQ(host->askedTitles, QStringList({"Save Brush Preset", "Save Brush Preset"}));
    EXPECT_EQ(host->askedLabels.first(), "Name:");
    EXPECT_EQ(host->askedInitials.first(), StrokeBrushLibrary::autoDisplayName(panel().brush()));

    host->textAnswers = {"Wide leaves"};
    save->click();
    ASSERT_EQ(host->library.entries.size(), 1);
    EXPECT_EQ(host->library.entries.first().name, "Wide leaves");
    EXPECT_EQ(host->library.entries.first().settings.index, 100);
    EXPECT_NEAR(host->library.entries.first().settings.spacing, 1.1, 1e-9);
    EXPECT_EQ(panel().currentLibraryEntryId(), host->library.entries.first().id);
    // One write for one entry: neither the blank name nor the cancelled question may have saved
    // the library.
    EXPECT_EQ(host->librarySaves, 1);

    // A library that cannot be written is said so; the entry stays for the session.
    ASSERT_TRUE(vktest::userMessages().shown.empty());
    host->librarySaveFails = true;
    host->textAnswers = {"Unsaved"};
    save->click();
    EXPECT_EQ(host->library.entries.size(), 2);
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown.front().kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(vktest::userMessages().shown.front().text, "The brush library could not be saved.");

    // The plain line has nothing to save.
    panel().setBrush(brushOfIndex(0));
    EXPECT_FALSE(save->isEnabled());
    // Called directly, since a disabled button would swallow the click and leave the method's own
    // check untested. The four titles are those of the blank, cancelled, successful and unwritable
    // attempts; a fifth would mean that the plain line had asked.
    panel().saveCurrentPreset();
    EXPECT_EQ(host->askedTitles.size(), 4);
}

TEST_F(BrushPanel, AnInvalidTintFallsBackToDarkGreyInEveryPreview)
{
    host->canvas = true;
    panel().setBrush(brushOfIndex(100));
    panel().setPreviewTint(QColor(200, 10, 10));
    EXPECT_EQ(panel().previewTint(), QColor(200, 10, 10));
    // The previews are first drawn in a valid colour, so pictures in that colour are cached and on
    // the rows. The invalid tint must then lead to new drawings, and clearing the record leaves
    // just those to be checked.
    drawQueuedPreviews(panel());
    host->canvasRenders.clear();
    panel().setPreviewTint(QColor());
    EXPECT_EQ(panel().previewTint(), QColor(0x1E, 0x1E, 0x1E));
    drawQueuedPreviews(panel());
    ASSERT_FALSE(host->canvasRenders.empty());
    for (const auto& render : host->canvasRenders)
        EXPECT_EQ(render.tint, QColor(0x1E, 0x1E, 0x1E));
    BrushStripRowWidget* row = brushRowFor(panel(), 100);
    ASSERT_NE(row, nullptr);
    const QPixmap shown = row->previewLabel()->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.toImage().pixelColor(1, 1), QColor(0x1E, 0x1E, 0x1E));
}

TEST_F(BrushPanel, ThePreviewCacheKeepsTheNewest96)
{
    host->canvas = true;
    const StrokeBrushSettings brush = brushOfIndex(100);
    const QColor tint = panel().previewTint();
    std::vector<std::uint64_t> keys;
    // Widths 100 to 196 give 97 pictures of one brush in one tint, one more than the cache holds,
    // so the last insertion has to push out the first.
    for (int i = 0; i < 97; ++i) {
        const QSize size(100 + i, 28);
        keys.push_back(StrokeBrushPanelWidget::previewCacheKey(brush, size, tint));
        EXPECT_FALSE(panel().cachedRowPreviewPixmap(brush, size).isNull());
    }
    // If two sizes shared a key, the cache would hold fewer pictures and the eviction checks below
    // would mean nothing, so the keys are shown to differ first.
    EXPECT_EQ(std::set<std::uint64_t>(keys.begin(), keys.end()).size(), 97u);
    EXPECT_EQ(panel().previewCacheSize(), 96);
    EXPECT_FALSE(panel().previewCacheContains(keys.front()));
    EXPECT_TRUE(panel().previewCacheContains(keys[1]));
    EXPECT_TRUE(panel().previewCacheContains(keys.back()));

    // A hit draws nothing new; the evicted one is drawn again.
    const size_t renders = host->canvasRenders.size();
    // Width 150 was the fifty-first picture and is still held. Width 100 was the first and has
    // been evicted, so asking for it costs exactly one more rendering.
    panel().cachedRowPreviewPixmap(brush, QSize(150, 28));
    EXPECT_EQ(host->canvasRenders.size(), renders);
    panel().cachedRowPreviewPixmap(brush, QSize(100, 28));
    EXPECT_EQ(host->canvasRenders.size(), renders + 1);
}

// Rotating Foliage by 90° and giving it an angle jitter of 90° are two different pictures: the
// second is drawn afresh, not taken from the cache of the first.
TEST_F(BrushPanel, TheSameValueOnAnotherControlDrawsANewPreview)
{
    host->canvas = true;
    panel().setBrush(brushOfIndex(100));
    drawQueuedPreviews(panel());
    ASSERT_NE(brushRowFor(panel(), 100), nullptr);
    panel().overrideSlider(Row::AngleOffsetRow)->setValue(90);
    drawQueuedPreviews(panel());
    // The reset removes the offset, so the two tuned brushes differ just in which field holds the
    // 90. A cache key built from the values without regard to their fields would be the same for
    // both, and the second picture would not be drawn.
    brushPanelButton(panel(), "Reset")->click();
    drawQueuedPreviews(panel());
    const size_t before = host->canvasRenders.size();
    panel().overrideSlider(Row::AngleJitterRow)->setValue(90);
    drawQueuedPreviews(panel());
    ASSERT_GT(host->canvasRenders.size(), before);
    EXPECT_EQ(host->canvasRenders.back().index, 100);
}

TEST_F(BrushPanel, ACanvasThatCannotDrawFallsBackToTheRasterPreview)
{
    host->canvas = true;
    host->canvasFails = true;
    const QPixmap pixmap = panel().cachedRowPreviewPixmap(brushOfIndex(51), QSize(160, 28));
    EXPECT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), QSize(160, 28));
    // The record counts attempts, so the canvas was asked once before the fallback took over. The
    // fallback's picture goes into the cache like any other.
    EXPECT_EQ(host->canvasRenders.size(), 1u);
    EXPECT_EQ(panel().previewCacheSize(), 1);
}

// A canvas whose ink renderer failed gives a blank picture: the row shows the raster preview
// instead of staying empty.
TEST_F(BrushPanel, ACanvasThatDrewNothingFallsBackToTheRasterPreview)
{
    host->canvas = true;
    host->canvasDrawsNothing = true;
    const QSize size(160, 28);
    // A plain line, a texture, brush 51 and a stamp are all tried, and the result is compared
    // pixel by pixel with the raster preview of the same tint and size. A picture that was merely
    // not null could still be the blank one.
    for (int index : {0, 5, 51, 100}) {
        SCOPED_TRACE(index);
        const QPixmap pixmap = panel().cachedRowPreviewPixmap(brushOfIndex(index), size);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.toImage(),
                  strokeBrushPickerRowPreview(brushOfIndex(index), panel().previewTint(), size)
                      .toImage());
    }
    EXPECT_EQ(host->canvasRenders.size(), 4u);
}

TEST_F(BrushPanel, RowPreviewsAreDrawnFromTheEventLoopNotDuringARebuild)
{
    host->canvas = true;
    panel().setBrush(brushOfIndex(100));
    host->canvasRenders.clear();
    brushRailButton(panel(), "builtin:0")->click();
    ASSERT_FALSE(panel().brushRows().isEmpty());
    EXPECT_TRUE(host->canvasRenders.empty());
    drawQueuedPreviews(panel());
    // Exactly one rendering per row while the panel is still hidden. Once it is shown the rows may
    // get another width and be drawn again, so after that just the presence of a picture is
    // checked.
    EXPECT_EQ(host->canvasRenders.size(), size_t(panel().brushRows().size()));

    // Shown, every row ends up with its preview.
    panel().resize(362, 500);
    panel().show();
    drawQueuedPreviews(panel());
    for (BrushStripRowWidget* row : panel().brushRows())
        EXPECT_FALSE(row->previewLabel()->pixmap().isNull()) << row->brushIndex();
}

TEST(BrushPanelInPopup, ThePopupBuildsThePanelOnlyWhenItsBrushSectionShows)
{
    // The factory is static and serves every popup, so it is taken away again at the end of the
    // test. The inner block makes sure the popup and its panel are destroyed before that happens.
    StrokeBrushPanelWidget::installAsColorPickerBrushPage();
    {
        ColorPickerPopup popup(nullptr);
        EXPECT_EQ(popup.brushPage(), nullptr);
        EXPECT_TRUE(popup.findChildren<StrokeBrushPanelWidget*>().isEmpty());
        StrokeBrushSettings brush;
        brush.index = 52;
        // Brush and gradient are set while there is no panel to receive them. The popup has to
        // keep both and hand them over when the section is switched on, which the index 52 and the
        // red tint then confirm.
        popup.setStrokeBrush(brush);
        popup.setGradient(GradientData::solid(QColor(255, 0, 0)));
        popup.setUiSections({false, true, false, false, 2});
        auto* panel = qobject_cast<StrokeBrushPanelWidget*>(popup.brushPage());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->brush().index, 52);
        EXPECT_EQ(panel->previewTint(), QColor(255, 0, 0));
        EXPECT_EQ(panel->dialogParentWidget(), &popup);

        QSignalSpy forwarded(&popup, &ColorPickerPopup::strokeBrushChanged);
        panel->overrideSlider(StrokeBrushPanelWidget::WidthJitterSpacingRow)->setValue(20);
        ASSERT_EQ(forwarded.count(), 1);
        EXPECT_EQ(popup.strokeBrush().index, 52);
        // Jitter spacing takes the slider's number unscaled, so 20 arrives as 20.0. It is read
        // from the popup, which must have updated its own brush as well as passed the signal on.
        EXPECT_DOUBLE_EQ(popup.strokeBrush().widthJitterSpacing, 20.0);
    }
    ColorPickerPopup::setBrushPageFactory(nullptr);
}

// Opening the picker draws no row preview: the canvas's renderers can take far longer than a
// frame on their first use, so the rows are drawn after the picker shows, a few per pass.
TEST(BrushPanelInPopup, OpeningThePickerDrawsNoPreviewAndTheRowsFillInAfter)
{
    auto host = std::make_shared<FakeStrokeBrushPanelHost>();
    host->canvas = true;
    ColorPickerPopup popup(nullptr);
    auto* panel = new StrokeBrushPanelWidget(nullptr, host);
    popup.setBrushPage(panel);
    StrokeBrushSettings brush;
    brush.index = 100;
    popup.setStrokeBrush(brush);
    popup.setGradient(GradientData::solid(QColor(0, 0, 200)));
    popup.setUiSections({false, true, false, false, 2});
    popup.openAt(QPoint(40, 40));
    EXPECT_TRUE(popup.isVisible());
    // No events have been handled since the popup opened, so a rendering found here would have
    // been made during the opening itself. The rows already exist at this point and merely lack
    // their pictures.
    EXPECT_TRUE(host->canvasRenders.empty());
    ASSERT_FALSE(panel->brushRows().isEmpty());

    drawQueuedPreviews(*panel);
    // A row laid out after its first preview is drawn again at its width.
    EXPECT_GE(host->canvasRenders.size(), size_t(panel->brushRows().size()));
    for (BrushStripRowWidget* row : panel->brushRows()) {
        SCOPED_TRACE(row->brushIndex());
        const QPixmap shown = row->previewLabel()->pixmap();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.toImage().pixelColor(1, 1), QColor(0, 0, 200));
    }
    // Every rendering has the gradient's blue, so none was made with the tint the panel had before
    // the popup gave it the colour.
    for (const auto& render : host->canvasRenders)
        EXPECT_EQ(render.tint, QColor(0, 0, 200));
}

TEST(BrushPanelInPopup, TheNameQuestionKeepsThePopupOpenAndIsParentedToIt)
{
    ColorPickerPopup popup(nullptr);
    auto host = std::make_shared<FakeStrokeBrushPanelHost>();
    auto* panel = new StrokeBrushPanelWidget(nullptr, host);
    popup.setBrushPage(panel);
    popup.setUiSections({false, true, false, false, 2});
    ASSERT_EQ(popup.brushPage(), panel);
    StrokeBrushSettings brush;
    brush.index = 100;
    popup.setStrokeBrush(brush);
    // Starts at a value no depth can have, so a question that was not asked shows up as -1 and is
    // not mistaken for a depth of 0.
    int depthWhileAsking = -1;
    // The callback runs while the fake is answering, the one moment at which the raised depth can
    // be seen. It has to be 1 there and 0 again once the call returns.
    host->whileAsking = [&] { depthWhileAsking = popup.nestedDialogDepth(); };
    host->textAnswers = {"Kept"};
    panel->saveCurrentPreset();
    EXPECT_EQ(depthWhileAsking, 1);
    EXPECT_EQ(popup.nestedDialogDepth(), 0);
    EXPECT_EQ(host->library.entries.size(), 1);
    EXPECT_EQ(panel->dialogParentWidget(), &popup);
    // Cancelled, the bracket closes too.
    panel->saveCurrentPreset();
    EXPECT_EQ(popup.nestedDialogDepth(), 0);
    EXPECT_EQ(host->library.entries.size(), 1);
}

namespace {

// Gives one control name a translation much longer than its English text, as a wordier
// language does.
class LongEndFadeTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "StrokeBrushPanelWidget") == 0 && qstrcmp(source, "End fade") == 0)
            return QStringLiteral("Ende ausblenden");
        // A null string tells Qt that this translator has no answer, so the other texts fall back
        // to their English source and the buttons can still be found by their English names.
        return {};
    }
    // A QTranslator reports itself as empty while no translation file is loaded, and
    // installTranslator returns false and announces no language change for an empty one. This one
    // answers from code, so it has to say that it is not empty.
    bool isEmpty() const override { return false; }
};

// The grid of the adjust controls: the parent of every control row's widgets.
QWidget* brushControlsGrid(const StrokeBrushPanelWidget& panel)
{
    QSlider* slider = panel.overrideSlider(StrokeBrushPanelWidget::EndFadeRow);
    return slider ? slider->parentWidget() : nullptr;
}

// The name label of one control row, found by the text it shows.
QLabel* brushControlNameLabel(const StrokeBrushPanelWidget& panel, const QString& text)
{
    QWidget* grid = brushControlsGrid(panel);
    if (!grid)
        return nullptr;
    // The comparison uses the text on screen, so the caller has to pass the translated name once a
    // translator has been at work.
    for (QLabel* label : grid->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

} // namespace

TEST_F(BrushPanel, ControlNamesReadWholeInTheirColumnAndTheEnglishColumnKeeps86Pixels)
{
    const auto expandedPanel = [this]() -> StrokeBrushPanelWidget& {
        // The brush comes first because the toggle is disabled for a brush without controls. The
        // events are handled last, since the widths measured afterwards exist once the layout has
        // run.
        panel().setBrush(brushOfIndex(100));
        // The first panel remembers the expanded controls for the next one.
        if (!panel().controlsAreExpanded())
            brushPanelButton(panel(), "Adjust brush")->click();
        panel().resize(panel().width(), 700);
        panel().show();
        QCoreApplication::processEvents();
        return panel();
    };
    {
        StrokeBrushPanelWidget& english = expandedPanel();
        ASSERT_NE(brushControlsGrid(english), nullptr);
        EXPECT_EQ(brushControlsGrid(english)->width(), 210);
        QLabel* name = brushControlNameLabel(english, QStringLiteral("End fade"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->width(), 86);
    }
    // Dropping the first panel makes the next call build another one while the translator is
    // installed. The host stays, and with it the remembered expanded state.
    built.reset();

    LongEndFadeTranslator translator;
    QCoreApplication::installTranslator(&translator);
    StrokeBrushPanelWidget& translated = expandedPanel();
    // The labels keep the text they were built with, as the search for the German name below
    // relies on, so the translator is needed just while the panel is being built and laid out.
    QCoreApplication::removeTranslator(&translator);
    QWidget* grid = brushControlsGrid(translated);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->width(), 210);
    QLabel* name = brushControlNameLabel(translated, QStringLiteral("Ende ausblenden"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->isVisible());
    // Whole: as wide as its text needs, and inside the 210 pixels of the controls.
    EXPECT_GE(name->width(), name->sizeHint().width());
    // QRect::right() is left plus width minus one, so the last pixel inside a grid of 210 is 209.
    EXPECT_LE(name->geometry().right(), grid->width() - 1);
    // The slider of that row gives way but stays usable, and the value still shows beside it.
    QSlider* slider = translated.overrideSlider(Row::EndFadeRow);
    EXPECT_GE(slider->width(), 20);
    // Strict comparisons from name to slider to value mean that no two of them share a pixel
    // column, so the longer name takes its space from the slider and does not cover it.
    EXPECT_GT(slider->geometry().left(), name->geometry().right());
    QLabel* value = translated.overrideValueLabel(Row::EndFadeRow);
    ASSERT_NE(value, nullptr);
    EXPECT_GT(value->geometry().left(), slider->geometry().right());
    EXPECT_LE(value->geometry().right(), grid->width() - 1);
}
