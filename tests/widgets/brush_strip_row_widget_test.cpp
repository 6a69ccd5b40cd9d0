/*
 * Drives a BrushStripRowWidget with hand-made Qt events and checks what comes back: callbacks,
 * style sheet, tooltip, recorded drags and accepted flags. Tests that depend on geometry or on
 * drags use the fixture's shown row, while the others build an unshown row of their own. The
 * helpers mark an event as ignored before sending it, so an accepted event means that the row took
 * it. Callbacks fill a log that the test reads straight after the send, as the row reports
 * synchronously. To allow drags and drops a test first gives the row an entry id and then enables
 * its preset interactions.
 */
#include "widgets/brush_strip_row_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <vector>

// Named rather than anonymous: the fixture's members are of these types.
namespace brush_strip_row_test {

// A row whose drags are recorded instead of run: QDrag::exec waits for a real drop.
class RecordingDragRow : public BrushStripRowWidget
{
public:
    using BrushStripRowWidget::BrushStripRowWidget;

    // Plain copies of what the drag carried, so that a test needs no QDrag once execDrag has
    // returned.
    struct StartedDrag
    {
        QStringList formats;
        QByteArray entryIdBytes;
        QPoint hotSpot;
        bool hasPixmap = false;
    };
    // One entry for each drag started, in order. Empty means that no mouse move got as far as
    // execDrag.
    std::vector<StartedDrag> drags;

protected:
    // Returns at once without any drop, so the row's move handler runs to its end and the test can
    // go on to send the release.
    void execDrag(QDrag* drag) override
    {
        // The braces fill StartedDrag by position: a field added or moved there has to be added or
        // moved here as well.
        drags.push_back({drag->mimeData()->formats(),
                         drag->mimeData()->data(QString::fromLatin1(kStrokeBrushPresetMimeType)),
                         drag->hotSpot(), !drag->pixmap().isNull()});
    }
};

// Counts what a row reports through its callbacks.
struct RowCallbackLog
{
    int clicks = 0;
    // One value per click in the order of the clicks, so the size doubles as the click count.
    std::vector<Qt::KeyboardModifiers> modifiedClicks;
    int favoriteToggles = 0;
    int previewWidthChanges = 0;
    std::vector<QPoint> menuPositions;
    struct Reorder
    {
        QString sourceId;
        // Not owned, kept to check that the row reports itself as the target.
        BrushStripRowWidget* target;
        bool before;
    };
    std::vector<Reorder> reorders;

    // Kept apart from attachAll because a row with a modifier callback no longer calls the plain
    // one. The lambda holds the log's address, so the log must be alive whenever the row reports a
    // click.
    void attachPlainClick(BrushStripRowWidget& row)
    {
        row.onClicked = [this] { ++clicks; };
    }
    // Sets the callbacks other than onClicked. An assignment replaces the callback that was there
    // before, so a test that wants its own version of one must assign it after this call.
    void attachAll(BrushStripRowWidget& row)
    {
        row.onClickedWithModifiers = [this](BrushStripRowWidget*, Qt::KeyboardModifiers m) {
            modifiedClicks.push_back(m);
        };
        row.onFavoriteToggled = [this](BrushStripRowWidget*) { ++favoriteToggles; };
        row.onPreviewWidthChanged = [this](BrushStripRowWidget*) { ++previewWidthChanges; };
        row.onContextMenuRequested = [this](BrushStripRowWidget*, const QPoint& p) {
            menuPositions.push_back(p);
        };
        row.onReorderRequested = [this](const QString& id, BrushStripRowWidget* target,
                                        bool before) {
            reorders.push_back({id, target, before});
        };
    }
};

// Sends a mouse event straight to the row; returns whether the row accepted it.
bool sendRowMouse(QWidget& row, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                  Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The buttons argument is the state after the event: a press or a move passes the held button,
    // a release passes NoButton. A move is caused by no button, so its button argument is NoButton
    // too.
    QMouseEvent event(type, QPointF(pos), QPointF(row.mapToGlobal(pos)), button, buttons,
                      modifiers);
    // A new QMouseEvent counts as accepted, so without this a row that did nothing would look as
    // if it had consumed the event.
    event.setAccepted(false);
    QApplication::sendEvent(&row, &event);
    return event.isAccepted();
}

// The payload is the bare entry id in UTF-8, under the format the row looks for. The caller owns
// the returned object.
QMimeData* presetMime(const QString& id)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kStrokeBrushPresetMimeType), id.toUtf8());
    return data;
}

// The event only points to the data, which stays with the caller and has to live until the call
// returns.
bool sendDragEnter(QWidget& row, const QMimeData* data, QPoint pos)
{
    QDragEnterEvent event(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QApplication::sendEvent(&row, &event);
    return event.isAccepted();
}

bool sendDragMove(QWidget& row, const QMimeData* data, QPoint pos)
{
    QDragMoveEvent event(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QApplication::sendEvent(&row, &event);
    return event.isAccepted();
}

// A reorder callback runs inside sendEvent, so the log is already filled when this returns.
bool sendDrop(QWidget& row, const QMimeData* data, QPoint pos)
{
    QDropEvent event(QPointF(pos), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QApplication::sendEvent(&row, &event);
    return event.isAccepted();
}

// The style sheet of a row state written out as the row is meant to style it.
QString expectedRowSheet(const char* background, const char* border, const char* name,
                         const QString& extraBorder = QString())
{
    // The result is compared as a whole string, so each blank counts, including the doubled ones
    // before the properties. extraBorder comes after the general border because in a style sheet
    // the later border-top or border-bottom overrides that one side of it.
    return QStringLiteral("QFrame#BrushStripRow {  background-color: ") + background +
           QStringLiteral(";  border: 1px solid ") + border + QStringLiteral(";") + extraBorder +
           QStringLiteral("  border-radius: 6px;}QLabel#BrushStripRowName { color: ") + name +
           QStringLiteral("; background: transparent; }QLabel#BrushStripRowPreview { "
                          "background: transparent; }");
}

// The four backgrounds are in order of precedence for a row without a drop indicator: selected
// wins over checked, checked over hovered, and plain is left when none applies.
const char kSelectedBg[] = "rgba(230, 162, 60, 0.22)";
const char kCheckedBg[] = "rgba(168, 106, 221, 0.20)";
const char kHoveredBg[] = "rgba(255, 255, 255, 0.07)";
const char kPlainBg[] = "rgba(255, 255, 255, 0.04)";

// A shown row, so that its layout places the star and the preview.
class BrushStripRowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The width tests count from this 300: the first resize to another width is a change.
        row.resize(300, BrushStripRowWidget::preferredRowHeight());
        row.show();
        // Tests attach their callbacks after this wait, so what the row reports while it is first
        // shown is not counted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    }

    // Translates the star's centre from the button's coordinates to the row's, which sendRowMouse
    // expects. The point is meaningful only after the star was made visible and the layout has
    // placed it.
    QPoint starCentre() const
    {
        QToolButton* star = row.favoriteButton();
        return star->mapTo(&row, star->rect().center());
    }

    RecordingDragRow row{QStringLiteral("Pencil"), 104};
    RowCallbackLog log;
};

} // namespace brush_strip_row_test

using namespace brush_strip_row_test;

TEST(BrushStripRowWidgetTest, ConstructionGivesTheNamedFixedHeightStripWithAHiddenStar)
{
    BrushStripRowWidget row(QStringLiteral("Soft round"), 101);
    EXPECT_EQ(row.objectName(), "BrushStripRow");
    EXPECT_EQ(BrushStripRowWidget::preferredRowHeight(), 55);
    EXPECT_EQ(row.minimumHeight(), 55);
    // Equal minimum and maximum are what fix the height, so a layout can stretch the row in width
    // only.
    EXPECT_EQ(row.maximumHeight(), 55);
    EXPECT_EQ(row.brushIndex(), 101);
    EXPECT_EQ(row.nameLabel()->text(), "Soft round");
    EXPECT_EQ(row.nameLabel()->objectName(), "BrushStripRowName");
    EXPECT_EQ(row.nameLabel()->font().pointSize(), 8);
    EXPECT_EQ(row.previewLabel()->objectName(), "BrushStripRowPreview");
    EXPECT_EQ(row.previewLabel()->maximumHeight(), 28);
    EXPECT_EQ(row.favoriteButton()->objectName(), "BrushStripRowFavorite");
    EXPECT_EQ(row.favoriteButton()->size(), QSize(16, 16));
    // isHidden looks at the button's own flag. isVisible would be false for any child of a row
    // that is not shown and would prove nothing.
    EXPECT_TRUE(row.favoriteButton()->isHidden());
    EXPECT_FALSE(row.isChecked() || row.isSelected() || row.isHovered() || row.isFavorited());
    EXPECT_FALSE(row.acceptDrops());
    EXPECT_EQ(row.styleSheet(), expectedRowSheet(kPlainBg, "rgba(255, 255, 255, 0.08)", "#888888"));
}

TEST_F(BrushStripRowFixture, StarClickTogglesTheFavoriteAndIsNoRowClick)
{
    log.attachPlainClick(row);
    // Assigned by hand instead of through attachAll, which would also set the modifier callback.
    // That one replaces the plain click, and the zero click counts below would then hold for the
    // wrong reason.
    row.onFavoriteToggled = [this](BrushStripRowWidget* r) {
        EXPECT_EQ(r, &row);
        ++log.favoriteToggles;
    };
    row.setFavoriteButtonVisible(true);
    // Lets the layout give the star its place, which starCentre reads further down.
    QApplication::processEvents();

    QTest::mouseClick(row.favoriteButton(), Qt::LeftButton);
    EXPECT_EQ(log.favoriteToggles, 1);
    EXPECT_EQ(log.clicks, 0);

    // A press and release that reach the row itself over the star are not row clicks either.
    const QPoint star = starCentre();
    // sendEvent does no hit test, so the row gets the event although the star covers this point.
    // The row has to recognise the star's area by itself.
    sendRowMouse(row, QEvent::MouseButtonPress, star, Qt::LeftButton, Qt::LeftButton);
    sendRowMouse(row, QEvent::MouseButtonRelease, star, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log.clicks, 0);

    // The rest of the row is.
    QTest::mouseClick(&row, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_EQ(log.clicks, 1);
    EXPECT_EQ(log.favoriteToggles, 1);
}

TEST_F(BrushStripRowFixture, ClickWithModifiersReplacesThePlainClick)
{
    log.attachPlainClick(row);
    log.attachAll(row);
    // Both kinds of callback are attached, so a count of zero plain clicks shows that the row
    // picks one and does not call both.
    QTest::mouseClick(&row, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mouseClick(&row, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 40));
    EXPECT_EQ(log.clicks, 0);
    ASSERT_EQ(log.modifiedClicks.size(), 2u);
    EXPECT_EQ(log.modifiedClicks[0], Qt::ShiftModifier);
    EXPECT_EQ(log.modifiedClicks[1], Qt::ControlModifier);
}

TEST_F(BrushStripRowFixture, ReleaseIsNotConsumedWithoutAClickCallbackNorForOtherButtons)
{
    // The fixture attaches nothing by itself, so at this point the row has no click callback and
    // must leave the release ignored.
    sendRowMouse(row, QEvent::MouseButtonPress, QPoint(30, 40), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(sendRowMouse(row, QEvent::MouseButtonRelease, QPoint(30, 40), Qt::LeftButton,
                              Qt::NoButton));

    log.attachPlainClick(row);
    sendRowMouse(row, QEvent::MouseButtonPress, QPoint(30, 40), Qt::RightButton, Qt::RightButton);
    sendRowMouse(row, QEvent::MouseButtonRelease, QPoint(30, 40), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(log.clicks, 0);
}

TEST_F(BrushStripRowFixture, PressThatStartsADragGivesNoClickOnRelease)
{
    log.attachPlainClick(row);
    row.setLibraryEntryId(QStringLiteral("entry-a"));
    row.setPresetListInteractionsEnabled(true);
    // Read from the application because the distance is a setting. The offsets below are derived
    // from it and hold for whatever value it has.
    const int distance = QApplication::startDragDistance();

    // Short of the drag distance: no drag, and the release is a click.
    const QPoint press(40, 30);
    sendRowMouse(row, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // With a distance of 10 this is a move of 9, one pixel short of a drag.
    sendRowMouse(row, QEvent::MouseMove, press + QPoint(distance - 1, 0), Qt::NoButton,
                 Qt::LeftButton);
    sendRowMouse(row, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(row.drags.empty());
    EXPECT_EQ(log.clicks, 1);

    // The Manhattan distance counts: half across, half down reaches it.
    sendRowMouse(row, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // The second term takes the odd pixel, so the two add up to exactly the drag distance: 10
    // gives (5, 5) and 11 gives (5, 6). In a straight line (5, 5) is only about 7 long, so a row
    // measuring that way would start no drag here.
    const QPoint moved = press + QPoint(distance / 2, distance - distance / 2);
    sendRowMouse(row, QEvent::MouseMove, moved, Qt::NoButton, Qt::LeftButton);
    sendRowMouse(row, QEvent::MouseButtonRelease, moved, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(row.drags.size(), 1u);
    EXPECT_EQ(row.drags[0].formats, QStringList{kStrokeBrushPresetMimeType});
    EXPECT_EQ(row.drags[0].entryIdBytes, QByteArray("entry-a"));
    // The hot spot is where the button went down, not where the move crossed the threshold, so the
    // picture hangs from the pointer at the point that was gripped.
    EXPECT_EQ(row.drags[0].hotSpot, press);
    EXPECT_TRUE(row.drags[0].hasPixmap);
    // Still the one click from the first half: the release that followed the drag added none.
    EXPECT_EQ(log.clicks, 1);

    // The next press starts afresh.
    QTest::mouseClick(&row, Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(log.clicks, 2);
}

TEST_F(BrushStripRowFixture, RowWithoutEntryIdNeverDragsNorAcceptsDrops)
{
    log.attachPlainClick(row);
    log.attachAll(row);
    row.setToolTip(QStringLiteral("Pencil"));
    // Has no effect on a row without an entry id: reordering and drops stay off, and the tooltip
    // set above is not replaced.
    row.setPresetListInteractionsEnabled(true);
    EXPECT_FALSE(row.isReorderEnabled());
    EXPECT_FALSE(row.acceptDrops());
    EXPECT_EQ(row.toolTip(), "Pencil");

    sendRowMouse(row, QEvent::MouseButtonPress, QPoint(40, 30), Qt::LeftButton, Qt::LeftButton);
    // 100 pixels is far beyond the usual drag distance, so it is the lacking id that prevents the
    // drag. As no drag began, the release still counts as a click.
    sendRowMouse(row, QEvent::MouseMove, QPoint(140, 30), Qt::NoButton, Qt::LeftButton);
    sendRowMouse(row, QEvent::MouseButtonRelease, QPoint(140, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(row.drags.empty());
    EXPECT_EQ(log.modifiedClicks.size(), 1u);

    // This id differs from the row's empty one, so the refusals below cannot come from the rule
    // against dropping an entry on itself.
    std::unique_ptr<QMimeData> data(presetMime(QStringLiteral("other")));
    EXPECT_FALSE(sendDragEnter(row, data.get(), QPoint(20, 10)));
    EXPECT_FALSE(sendDragMove(row, data.get(), QPoint(20, 10)));
    EXPECT_FALSE(sendDrop(row, data.get(), QPoint(20, 10)));
    EXPECT_TRUE(log.reorders.empty());
}

TEST_F(BrushStripRowFixture, PresetInteractionsSetTheReorderTooltipAndDisablingKeepsIt)
{
    row.setLibraryEntryId(QStringLiteral("entry-a"));
    // A text of its own, to show that enabling overwrites the tooltip and that disabling does not
    // bring the old one back.
    row.setToolTip(QStringLiteral("before"));
    row.setPresetListInteractionsEnabled(true);
    EXPECT_TRUE(row.acceptDrops());
    EXPECT_EQ(row.toolTip(), "Drag to reorder. Right-click for preset actions.");
    row.setPresetListInteractionsEnabled(false);
    EXPECT_FALSE(row.acceptDrops());
    EXPECT_EQ(row.toolTip(), "Drag to reorder. Right-click for preset actions.");

    // Without interactions a preset row starts no drag either.
    sendRowMouse(row, QEvent::MouseButtonPress, QPoint(40, 30), Qt::LeftButton, Qt::LeftButton);
    // The entry id is still set here, so the switched-off interactions alone must stop the drag.
    sendRowMouse(row, QEvent::MouseMove, QPoint(140, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(row.drags.empty());
}

TEST_F(BrushStripRowFixture, DropReportsTheHalfOfTheRowAndRefusesItsOwnEntry)
{
    log.attachAll(row);
    row.setLibraryEntryId(QStringLiteral("entry-b"));
    row.setPresetListInteractionsEnabled(true);

    // The row is 55 px high: the upper half ends at y = 27.5.
    struct DropCase
    {
        int y;
        bool before;
    };
    // 27 and 28 lie on either side of the middle at 27.5, so 27 reports "before" and 28 "after". 1
    // and 54 check the outer ends; 54 is the last pixel line of the row.
    const DropCase cases[] = {{1, true}, {27, true}, {28, false}, {54, false}};
    std::unique_ptr<QMimeData> data(presetMime(QStringLiteral("entry-a")));
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.y);
        // Each case must find exactly one reorder, so the one from the case before has to go.
        log.reorders.clear();
        EXPECT_TRUE(sendDragEnter(row, data.get(), QPoint(50, c.y)));
        EXPECT_TRUE(sendDrop(row, data.get(), QPoint(50, c.y)));
        ASSERT_EQ(log.reorders.size(), 1u);
        EXPECT_EQ(log.reorders[0].sourceId, "entry-a");
        EXPECT_EQ(log.reorders[0].target, &row);
        EXPECT_EQ(log.reorders[0].before, c.before);
    }

    // Its own entry, another kind of data or no data at all are refused.
    log.reorders.clear();
    std::unique_ptr<QMimeData> own(presetMime(QStringLiteral("entry-b")));
    QMimeData text;
    // The text is an id the row would take in the preset format, so only the kind of data can be
    // the reason for the refusal.
    text.setText(QStringLiteral("entry-a"));
    for (const QMimeData* refused :
         {static_cast<const QMimeData*>(own.get()), static_cast<const QMimeData*>(&text)}) {
        EXPECT_FALSE(sendDragEnter(row, refused, QPoint(50, 10)));
        EXPECT_FALSE(sendDragMove(row, refused, QPoint(50, 10)));
        EXPECT_FALSE(sendDrop(row, refused, QPoint(50, 10)));
    }
    EXPECT_TRUE(log.reorders.empty());
}

TEST_F(BrushStripRowFixture, DragOverShowsTheIndicatorAndLeavingOrDroppingClearsIt)
{
    row.setLibraryEntryId(QStringLiteral("entry-b"));
    row.setPresetListInteractionsEnabled(true);
    // Checked and selected together show that the indicator changes which one wins: while it is
    // shown the row takes the checked colours, and once it is gone the selected ones.
    row.setChecked(true);
    row.setSelected(true);
    std::unique_ptr<QMimeData> data(presetMime(QStringLiteral("entry-a")));

    const QString checkedAbove = expectedRowSheet(
        kCheckedBg, "#a86add", "#c8ebf0", QStringLiteral("  border-top: 3px solid #4a90e2;"));
    const QString checkedBelow = expectedRowSheet(
        kCheckedBg, "#a86add", "#c8ebf0", QStringLiteral("  border-bottom: 3px solid #4a90e2;"));
    const QString selected = expectedRowSheet(kSelectedBg, "#e6a23c", "#f6d9ad");

    // y = 5 lies in the upper half and puts the line on the top edge; y = 50 lies in the lower
    // half and puts it on the bottom edge.
    sendDragEnter(row, data.get(), QPoint(50, 5));
    EXPECT_EQ(row.styleSheet(), checkedAbove);
    sendDragMove(row, data.get(), QPoint(50, 50));
    EXPECT_EQ(row.styleSheet(), checkedBelow);
    QDragLeaveEvent leave;
    QApplication::sendEvent(&row, &leave);
    EXPECT_EQ(row.styleSheet(), selected);

    EXPECT_TRUE(sendDragEnter(row, data.get(), QPoint(50, 5)));
    EXPECT_TRUE(sendDragMove(row, data.get(), QPoint(50, 5)));
    EXPECT_EQ(row.styleSheet(), checkedAbove);
    // Moving on with data the row refuses takes the indicator away.
    std::unique_ptr<QMimeData> own(presetMime(QStringLiteral("entry-b")));
    sendDragMove(row, own.get(), QPoint(50, 5));
    EXPECT_EQ(row.styleSheet(), selected);

    // An accepted move brings the indicator back without a new enter event. No reorder callback is
    // attached in this test, and the drop must clear the indicator all the same.
    sendDragMove(row, data.get(), QPoint(50, 5));
    sendDrop(row, data.get(), QPoint(50, 5));
    EXPECT_EQ(row.styleSheet(), selected);
}

TEST(BrushStripRowWidgetTest, StyleFollowsTheFirstMatchingState)
{
    struct StyleCase
    {
        bool selected;
        bool checked;
        bool hovered;
        QString sheet;
    };
    // The cases go down the precedence. The mixed ones also switch on the states that rank lower,
    // so a wrong order of checks would show another sheet.
    const StyleCase cases[] = {
        // Written out whole once, as the row is meant to style a selected row.
        {true, false, false,
         QStringLiteral("QFrame#BrushStripRow {  background-color: rgba(230, 162, 60, 0.22);  "
                        "border: 1px solid #e6a23c;  border-radius: 6px;}QLabel#BrushStripRowName "
                        "{ color: #f6d9ad; background: transparent; }QLabel#BrushStripRowPreview { "
                        "background: transparent; }")},
        {true, true, true, expectedRowSheet(kSelectedBg, "#e6a23c", "#f6d9ad")},
        {false, true, true, expectedRowSheet(kCheckedBg, "#a86add", "#c8ebf0")},
        {false, false, true, expectedRowSheet(kHoveredBg, "rgba(255, 255, 255, 0.14)", "#b0b0b0")},
        {false, false, false, expectedRowSheet(kPlainBg, "rgba(255, 255, 255, 0.08)", "#888888")},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << c.checked << c.hovered);
        // A new row for each case, so that no state is carried over from the one before.
        BrushStripRowWidget row(QStringLiteral("Ink"), 3);
        row.setSelected(c.selected);
        row.setChecked(c.checked);
        if (c.hovered) {
            // Hovering is reached through the enter event, as with a real pointer. The three
            // points are the local, scene and global positions.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(&row, &enter);
        }
        EXPECT_EQ(row.styleSheet(), c.sheet);
    }

    BrushStripRowWidget row(QStringLiteral("Ink"), 3);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&row, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&row, &leave);
    EXPECT_FALSE(row.isHovered());
    EXPECT_EQ(row.styleSheet(), expectedRowSheet(kPlainBg, "rgba(255, 255, 255, 0.08)", "#888888"));
}

TEST(BrushStripRowWidgetTest, SettingAnUnchangedStateDoesNotRestyle)
{
    BrushStripRowWidget row(QStringLiteral("Ink"), 3);
    // The indicator serves as a marker: any restyle by the setters writes a sheet without it, so
    // its survival shows that nothing was rewritten.
    row.setDropIndicatorVisible(true, true);
    const QString indicator = row.styleSheet();
    row.setChecked(false);
    row.setSelected(false);
    EXPECT_EQ(row.styleSheet(), indicator);
    // A real change does restyle, and the new sheet has no indicator line although nobody has
    // hidden it yet. Hiding it afterwards therefore leaves the sheet as it is.
    row.setChecked(true);
    EXPECT_EQ(row.styleSheet(), expectedRowSheet(kCheckedBg, "#a86add", "#c8ebf0"));
    row.setDropIndicatorVisible(false, true);
    EXPECT_EQ(row.styleSheet(), expectedRowSheet(kCheckedBg, "#a86add", "#c8ebf0"));
}

TEST(BrushStripRowWidgetTest, NullPreviewPixmapKeepsTheOldPreview)
{
    BrushStripRowWidget row(QStringLiteral("Ink"), 3);
    QPixmap preview(40, 28);
    preview.fill(Qt::red);
    row.setPreviewPixmap(preview);
    // A null pixmap is ignored rather than clearing the label. The size and the red pixel below
    // identify the picture that was set first.
    row.setPreviewPixmap(QPixmap());
    const QPixmap shown = row.previewLabel()->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(40, 28));
    EXPECT_EQ(shown.toImage().pixelColor(3, 3), QColor(Qt::red));
}

TEST(BrushStripRowWidgetTest, FavoriteStateSetsTheStarWithoutReportingAToggle)
{
    BrushStripRowWidget row(QStringLiteral("Ink"), 3);
    int toggles = 0;
    // Attached before the first setFavorited, so a setter that reported its own change as a toggle
    // would be counted.
    row.onFavoriteToggled = [&toggles](BrushStripRowWidget*) { ++toggles; };
    EXPECT_EQ(row.favoriteButton()->text(), QStringLiteral("☆"));
    row.setFavorited(true);
    EXPECT_TRUE(row.isFavorited());
    EXPECT_TRUE(row.favoriteButton()->isChecked());
    EXPECT_EQ(row.favoriteButton()->text(), QStringLiteral("★"));
    row.setFavorited(false);
    EXPECT_FALSE(row.favoriteButton()->isChecked());
    EXPECT_EQ(row.favoriteButton()->text(), QStringLiteral("☆"));
    EXPECT_EQ(toggles, 0);
}

TEST_F(BrushStripRowFixture, PreviewWidthIsReportedOncePerWidth)
{
    log.attachAll(row);
    row.resize(260, row.height());
    EXPECT_EQ(log.previewWidthChanges, 1);
    row.resize(260, row.height());
    EXPECT_EQ(log.previewWidthChanges, 1);
    // Asks directly, without any resize event. The count stays at 1 because the width is the one
    // already reported.
    row.notifyPreviewWidthIfNeeded();
    EXPECT_EQ(log.previewWidthChanges, 1);
    row.resize(200, row.height());
    EXPECT_EQ(log.previewWidthChanges, 2);
    // The preview loses exactly what the row loses.
    const int narrow = row.previewContentWidth();
    row.resize(230, row.height());
    EXPECT_EQ(row.previewContentWidth(), narrow + 30);
    EXPECT_EQ(log.previewWidthChanges, 3);
}

TEST_F(BrushStripRowFixture, RightClickGoesToTheMenuCallbackWithTheGlobalPosition)
{
    // No menu callback is attached yet, so the row has to leave the event ignored.
    QContextMenuEvent unhandled(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(510, 310));
    unhandled.setAccepted(false);
    QApplication::sendEvent(&row, &unhandled);
    EXPECT_FALSE(unhandled.isAccepted());

    log.attachAll(row);
    // The local and global points differ on purpose: passing on (10, 10) instead of (510, 310)
    // would be noticed.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(510, 310));
    event.setAccepted(false);
    QApplication::sendEvent(&row, &event);
    EXPECT_TRUE(event.isAccepted());
    ASSERT_EQ(log.menuPositions.size(), 1u);
    EXPECT_EQ(log.menuPositions[0], QPoint(510, 310));
}
