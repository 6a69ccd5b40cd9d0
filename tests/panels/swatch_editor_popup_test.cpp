// The swatch editor popup: what Save reports (and what Cancel, a click outside or an empty swatch
// do not), the title, where it opens, dragging by its header and how it is painted.
#include "panels/swatch_editor_popup.h"

#include "color/color_palette_store.h"
#include "director/core/director.h"
#include "panels/color_picker_popup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Makes a swatch whose paint is a single solid colour. The id and name go in unchecked, which the
// tests for an empty swatch id and for the title rely on when they pass empty strings.
PaletteSwatch editorSwatch(const QString& id, const QString& name, const QColor& colour)
{
    PaletteSwatch swatch;
    swatch.id = id;
    swatch.name = name;
    swatch.paint = GradientData::solid(colour);
    return swatch;
}

// findChildren searches the whole widget tree, so the parent check keeps out a button with the
// same text that sits deeper down. The result is null when nothing matches, and callers hand it
// straight to mouseClick, so a renamed button shows up here first.
QPushButton* editorButton(const SwatchEditorPopup& popup, const QString& text)
{
    for (QPushButton* button : popup.findChildren<QPushButton*>()) {
        if (button->text() == text && button->parent() == &popup)
            return button;
    }
    return nullptr;
}

// The placeholder text tells the name field from the other line edits, such as the picker's hex
// field. Changing that text in the popup makes this return null.
QLineEdit* editorNameField(const SwatchEditorPopup& popup)
{
    for (QLineEdit* edit : popup.findChildren<QLineEdit*>()) {
        if (edit->placeholderText() == QLatin1String("Swatch name"))
            return edit;
    }
    return nullptr;
}

// Matches both the label's object name and its fixed prefix, so the part after the colon may vary.
// Most callers dereference the result at once; the title test checks it for null first.
QLabel* editorTitle(const SwatchEditorPopup& popup)
{
    for (QLabel* label : popup.findChildren<QLabel*>(QStringLiteral("MainWindowPlainLabel"))) {
        if (label->text().startsWith(QLatin1String("Edit swatch:")))
            return label;
    }
    return nullptr;
}

// The picker's hex field, typed into and confirmed as a person does.
void typeEditorHex(SwatchEditorPopup& popup, const QString& text)
{
    for (QLineEdit* edit : popup.picker()->findChildren<QLineEdit*>()) {
        if (edit->placeholderText() == QLatin1String("#RRGGBBAA")) {
            edit->setText(text);
            // setText does not emit editingFinished, which a line edit sends on Return or when it
            // loses focus. Invoking it by name confirms the typed value without depending on which
            // window is active.
            QMetaObject::invokeMethod(edit, "editingFinished");
            return;
        }
    }
    // FAIL returns from this helper alone; the calling test is marked failed but carries on with
    // its next statement.
    FAIL() << "the picker has no hex field";
}

// The area left after what the desktop reserves, such as a task bar. The expected positions are
// computed from it, so the tests do not depend on one screen size.
QRect editorAvailableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Gives each test its own popup and a user palette named Autumn. The popup is a member, so it is
// constructed before SetUp resets Director and creates the palette; paletteId is therefore passed
// in at opening time, not at construction.
class SwatchEditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        paletteId = ColorPaletteStore::instance().createUserPalette(QStringLiteral("Autumn"));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with an empty
        // palette id, which would change what Save reports.
        ASSERT_FALSE(paletteId.isEmpty());
    }
    void TearDown() override { popup.close(); }

    // Can be called repeatedly on the same popup, as the looping tests do. The default anchor is
    // far enough from the top-left corner that the popup is not pushed back on that side.
    void openSky(const QPoint& anchor = QPoint(100, 100))
    {
        popup.openForSwatch(
            paletteId,
            editorSwatch(QStringLiteral("sky"), QStringLiteral("Sky"), QColor(40, 90, 200)),
            anchor);
    }

    QString paletteId;
    SwatchEditorPopup popup;
};

// ---- What Save, Cancel and a click outside report

TEST_F(SwatchEditorFixture, SaveReportsTheTrimmedNameOrTheNameItOpenedWith)
{
    struct Case
    {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"", "Sky"},              // cleared
        {"    ", "Sky"},          // only blanks
        {"  Dusk  ", "Dusk"},     // trimmed
        {"Sky blue", "Sky blue"}, // inner blanks stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Save closes the popup and clears its ids, so each case has to open it again. This also
        // puts "Sky" back in the name field, which is the name the blank cases fall back to.
        openSky();
        QSignalSpy committed(&popup, &SwatchEditorPopup::swatchEditCommitted);
        QLineEdit* name = editorNameField(popup);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("Sky"));
        // Select all and Backspace empty the field. For the first case keyClicks then types
        // nothing, so Save sees an empty name and must report "Sky"; for the third it sees "  Dusk
        // " and must report "Dusk".
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, QString::fromUtf8(c.typed));
        QTest::mouseClick(editorButton(popup, QStringLiteral("Save")), Qt::LeftButton);
        ASSERT_EQ(committed.count(), 1);
        // The signal carries the palette id, the swatch id, the paint and the name, in that order.
        // Index 2, the paint, is checked in the next test.
        EXPECT_EQ(committed.at(0).at(0).toString(), paletteId);
        EXPECT_EQ(committed.at(0).at(1).toString(), QStringLiteral("sky"));
        EXPECT_EQ(committed.at(0).at(3).toString(), QString::fromUtf8(c.expected));
        EXPECT_FALSE(popup.isVisible());
        EXPECT_TRUE(popup.paletteId().isEmpty());
        EXPECT_TRUE(popup.swatchId().isEmpty());
    }
}

TEST_F(SwatchEditorFixture, SaveReportsThePaintEditedInThePickerWhichReportsNothingItself)
{
    openSky();
    QSignalSpy committed(&popup, &SwatchEditorPopup::swatchEditCommitted);
    QSignalSpy pickerReports(popup.picker(), &ColorPickerPopup::gradientChanged);
    typeEditorHex(popup, QStringLiteral("#336699"));
    EXPECT_EQ(pickerReports.count(), 0) << "editing must change only the picker's own paint";
    EXPECT_EQ(committed.count(), 0) << "nothing is reported before Save";

    QTest::mouseClick(editorButton(popup, QStringLiteral("Save")), Qt::LeftButton);
    ASSERT_EQ(committed.count(), 1);
    const GradientData paint = committed.at(0).at(2).value<GradientData>();
    // The size is asserted before the colour is read, so a paint that is no longer one solid stop
    // ends the test here. Six hex digits give an opaque colour: "#336699" must equal QColor(0x33,
    // 0x66, 0x99), whose alpha is 255.
    ASSERT_EQ(paint.stops.size(), 1u);
    EXPECT_EQ(paint.primaryColor(), QColor(0x33, 0x66, 0x99));
}

TEST_F(SwatchEditorFixture, CancelOrAClickOutsideLeavesTheSwatchUnreported)
{
    for (const bool clickOutside : {false, true}) {
        SCOPED_TRACE(clickOutside ? "click outside" : "Cancel");
        openSky();
        ASSERT_TRUE(popup.isVisible());
        QSignalSpy committed(&popup, &SwatchEditorPopup::swatchEditCommitted);
        // An edit is made first, so there is a pending change that closing the popup has to drop.
        typeEditorHex(popup, QStringLiteral("#ff0000"));
        // While a popup is open, Qt sends it the clicks that land outside it, with positions
        // relative to the popup. (-30, -30) is such a position: for a popup at (108, 108) it is
        // the screen point (78, 78).
        if (clickOutside)
            QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(-30, -30));
        else
            QTest::mouseClick(editorButton(popup, QStringLiteral("Cancel")), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(popup.isVisible());
        EXPECT_EQ(committed.count(), 0);
    }
}

TEST_F(SwatchEditorFixture, AnEmptyPaletteOrSwatchIdReportsNothingAndCloses)
{
    // One empty id is enough to hold back the report, whichever it is, but the popup must still
    // close on Save.
    const struct
    {
        bool emptyPalette;
        bool emptySwatch;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.emptyPalette << c.emptySwatch);
        const PaletteSwatch swatch = editorSwatch(c.emptySwatch ? QString() : QStringLiteral("s1"),
                                                  QStringLiteral("Moss"), QColor(60, 120, 40));
        popup.openForSwatch(c.emptyPalette ? QString() : paletteId, swatch, QPoint(50, 50));
        QSignalSpy committed(&popup, &SwatchEditorPopup::swatchEditCommitted);
        QTest::mouseClick(editorButton(popup, QStringLiteral("Save")), Qt::LeftButton);
        EXPECT_EQ(committed.count(), 0);
        EXPECT_FALSE(popup.isVisible());
    }
}

TEST_F(SwatchEditorFixture, TheTitleNamesThePaletteOrSaysPalette)
{
    const struct
    {
        QString paletteId;
        QString title;
    } cases[] = {
        {QString(), QStringLiteral("Edit swatch: Palette")},
        {QStringLiteral("project"), QStringLiteral("Edit swatch: Palette")},
        {QStringLiteral("no-such-palette"), QStringLiteral("Edit swatch: Palette")},
    };
    // Opening with a known palette first puts "Autumn" in the title. The popup stays open through
    // the loop, so the cases also show that reopening replaces a title already set.
    openSky();
    ASSERT_NE(editorTitle(popup), nullptr);
    EXPECT_EQ(editorTitle(popup)->text(), QStringLiteral("Edit swatch: Autumn"));
    for (const auto& c : cases) {
        popup.openForSwatch(c.paletteId, editorSwatch(QStringLiteral("a"), QString(), Qt::red),
                            QPoint(100, 100));
        EXPECT_EQ(editorTitle(popup)->text(), c.title) << c.paletteId.toStdString();
    }
}

// ---- Where it opens and where dragging takes it

TEST_F(SwatchEditorFixture, ItOpensEightPixelsBelowAndRightOfTheAnchor)
{
    openSky(QPoint(100, 100));
    const QRect area = editorAvailableArea();
    // QRect::right() is the last column inside the rectangle, so right() + 1 is the first one
    // outside. On an 800-pixel area starting at 0 that is 800, and the popup may be at most 692
    // wide to fit at 108.
    ASSERT_LE(108 + popup.width(), area.right() + 1) << "the test screen is too small";
    ASSERT_LE(108 + popup.height(), area.bottom() + 1) << "the test screen is too small";
    EXPECT_EQ(popup.pos(), QPoint(108, 108));
    EXPECT_EQ(popup.size(), popup.sizeHint());
}

TEST_F(SwatchEditorFixture, AnAnchorNearTheBottomRightMovesItUpAndLeftInsideTheArea)
{
    const QRect area = editorAvailableArea();
    // The anchor is 3 pixels inside the corner, and the usual offset of 8 would start the popup 5
    // pixels beyond it. The popup must instead end on the last column and row: with right() at
    // 1919 and a width of 300, x is 1620.
    openSky(area.bottomRight() - QPoint(3, 3));
    EXPECT_EQ(popup.pos(),
              QPoint(area.right() - popup.width() + 1, area.bottom() - popup.height() + 1));
    EXPECT_TRUE(area.contains(popup.frameGeometry()));
}

TEST_F(SwatchEditorFixture, APopupLargerThanTheAreaKeepsItsLeftAndTopEdgesOnScreen)
{
    const QRect area = editorAvailableArea();
    // The popup is 100 pixels too big each way, so fitting its right edge would put its left edge
    // 100 pixels off the area. The left and top limits must win over the right and bottom ones.
    popup.resize(area.width() + 100, area.height() + 100);
    EXPECT_EQ(popup.clampTopLeft(area.topLeft() + QPoint(40, 40)), area.topLeft());
}

TEST_F(SwatchEditorFixture, DraggingTheHeaderMovesThePopupAndKeepsItInsideTheArea)
{
    openSky(QPoint(100, 100));
    QWidget* header = editorTitle(popup)->parentWidget();
    ASSERT_NE(header, &popup);
    const QPoint grip = header->rect().center();
    const QPoint start = popup.pos();

    QTest::mousePress(header, Qt::LeftButton, {}, grip);
    // Positions are relative to the header, which travels with the popup. After this move the same
    // local point lies 30 pixels right and 20 down on the screen, so the next move starts from
    // there.
    QTest::mouseMove(header, grip + QPoint(30, 20));
    EXPECT_EQ(popup.pos(), start + QPoint(30, 20));

    // Far past the bottom-right corner: the popup stops at the edge of the available area.
    const QRect area = editorAvailableArea();
    QTest::mouseMove(header, grip + QPoint(area.width(), area.height()));
    EXPECT_TRUE(area.contains(popup.frameGeometry()));
    EXPECT_EQ(popup.pos(),
              QPoint(area.right() - popup.width() + 1, area.bottom() - popup.height() + 1));
    QTest::mouseRelease(header, Qt::LeftButton, {}, grip);

    // Once released, moving the pointer moves nothing.
    const QPoint settled = popup.pos();
    QTest::mouseMove(header, grip - QPoint(40, 40));
    EXPECT_EQ(popup.pos(), settled);
}

TEST_F(SwatchEditorFixture, PressingOutsideTheHeaderDoesNotDrag)
{
    openSky(QPoint(100, 100));
    const QPoint start = popup.pos();
    QWidget* name = editorNameField(popup);
    // The name field, the picker and the margin left of the name field.
    const struct
    {
        QWidget* target;
        QPoint at;
    } presses[] = {
        {name, name->rect().center()},
        {popup.picker(), QPoint(popup.picker()->width() / 2, popup.picker()->height() / 2)},
        {&popup, QPoint(4, name->geometry().center().y())},
    };
    for (const auto& p : presses) {
        QTest::mousePress(p.target, Qt::LeftButton, {}, p.at);
        QTest::mouseMove(p.target, p.at + QPoint(25, 25));
        QTest::mouseRelease(p.target, Qt::LeftButton, {}, p.at + QPoint(25, 25));
        EXPECT_EQ(popup.pos(), start) << p.target->metaObject()->className();
    }
}

// ---- How it looks

TEST_F(SwatchEditorFixture, ItPaintsADarkRoundedPanelWithTransparentCorners)
{
    openSky();
    const QImage image = popup.grab().toImage();
    // Halfway down the name field is well away from the rounded corners, so column 0 on this row
    // is the straight part of the outline and column 5 the panel's fill.
    const int midY = editorNameField(popup)->geometry().center().y();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "outside the rounded corner";
    EXPECT_EQ(QColor(image.pixel(5, midY)), QColor(0x30, 0x30, 0x30)) << "inside the margin";
    const QColor outline(image.pixel(0, midY));
    EXPECT_EQ(outline.alpha(), 255);
    // Allows a small blending difference: 0x11 is 17, so a red value from 15 to 19 passes.
    EXPECT_LE(std::abs(outline.red() - 0x11), 2) << "the 1-pixel outline";
}

} // namespace
