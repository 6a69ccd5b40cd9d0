// The selection pages: each page operation against the tables of what it shows, which selection
// flags it sets and which popup sections it chooses (tests/fixtures/panels/properties_pages.txt).
#include "panels/properties.h"

#include "director/core/director.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"
#include "widgets/xy_pad_widget.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>

namespace {

using PageOperation = std::function<void(Properties&)>;

// Ties the page names used in the data file to the calls that select them. A name in a table's
// header or in the first cell of a "sections" row has to match a key here exactly. The frame page
// takes an argument, so it is wrapped in a lambda that passes -1, while the others are plain
// member pointers that std::function calls on the panel.
const std::map<QString, PageOperation>& pageOperations()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // for callers that hold it while looping.
    static const std::map<QString, PageOperation> pages = {
        {"frame", [](Properties& p) { p.frameSelected(-1); }},
        {"text", &Properties::textSelected},
        {"figure", &Properties::figureSelected},
        {"imagefigure", &Properties::imageFigureSelected},
        {"stroke", &Properties::drawingStrokeSelected},
        {"polyfill", &Properties::polyfillSelected},
        {"hideall", &Properties::hideAll},
        {"segment", &Properties::segmentSelected},
        {"drawingsegment", &Properties::drawingSegmentSelected},
        {"bendy", &Properties::bendySelected},
        {"circle", &Properties::circleSelected},
        {"mixed", &Properties::mixSelected},
        {"image", &Properties::imageSelected},
        {"movieclip", &Properties::movieClipSelected},
    };
    return pages;
}

// Gives the controls the names that the rows of the "visibility" table use. The pointers are those
// of the panel passed in, so the map is built anew for each panel and must not be kept past it. A
// control has to be listed here before a table row can name it.
std::map<QString, QWidget*> namedControls(const Properties& panel)
{
    const Properties::Controls& c = panel.controls();
    return {
        {"transformRow", c.transformRow},
        {"xField", c.xField},
        {"lengthField", c.lengthField},
        {"thicknessRow", c.thicknessRow},
        {"thickness", c.thickness},
        {"opacityRow", c.opacityRow},
        {"adjustHandles", c.adjustHandles},
        {"editClip", c.editClip},
        {"splitClip", c.splitClip},
        {"flipV", c.flipV},
        {"flipH", c.flipH},
        {"scaleRow", c.scaleRow},
        {"centerFigure", c.centerFigure},
        {"flipHCommand", c.flipHCommand},
        {"flipVCommand", c.flipVCommand},
        {"moveBack", c.moveBack},
        {"bringFront", c.bringFront},
        {"colorLabel", c.colorLabel},
        {"colorButton", c.colorButton},
        {"background", c.background},
        {"segmentColor", c.segmentColor},
        {"segmentColorButton", c.segmentColorButton},
        {"polyfillColorLabel", c.polyfillColorLabel},
        {"polyfillColorButton", c.polyfillColorButton},
        {"figureGradient", c.figureGradient},
        {"text", c.text},
        {"textGradient", c.textGradient},
        {"tweening", c.tweening},
        {"filled", c.filled},
        {"closed", c.closed},
        {"joinRow", c.joinRow},
        {"capRow", c.capRow},
        {"indexRow", c.indexRow},
        {"bendRow", c.bendRow},
        {"drawOrder", c.drawOrder},
        {"drawOrderLabel", c.drawOrderLabel},
        {"pose", c.pose},
        {"deform", c.deform},
        {"clipping", c.clipping},
        {"dynamics", c.dynamics},
        {"staticBox", c.staticBox},
        {"clipToParentBox", c.clipToParentBox},
        {"clipsChildrenBox", c.clipsChildrenBox},
        {"drawOverBox", c.drawOverBox},
        {"stretchBox", c.stretchBox},
        {"dontRotateChildrenBox", c.dontRotateChildrenBox},
        {"taperStartRow", c.taperStartRow},
        {"taperEndRow", c.taperEndRow},
        {"polyfillOutline", c.polyfillOutline},
        {"figureOutline", c.figureOutline},
        {"sketch", c.sketch},
        {"newClip", c.newClip},
        {"convertToClip", c.convertToClip},
        {"flipRow", c.flipRow},
        {"commandRow", c.commandRow},
        {"lookTarget", c.lookTarget},
        {"blendFrames", c.blendFrames},
        {"morphs", c.morphs},
    };
}

// The tables of the data file: section name, then rows of whitespace-separated cells, the
// first row of each section being its header.
std::map<QString, QList<QStringList>> readPageTables()
{
    // A failed open is only recorded, not fatal. The loop below then ends at once, because an
    // unopened file reports being at its end, and the tests stop at their own size checks on the
    // empty tables.
    QFile file(vktest::fixturePath(QStringLiteral("panels/properties_pages.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::map<QString, QList<QStringList>> tables;
    QString section;
    while (!file.atEnd()) {
        // Trimming drops the line end and any indentation, so a "#" or "[" counts as leading even
        // on an indented line.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Takes the name from between the brackets: "[visibility]" has 12 characters, so mid(1,
        // 10) gives "visibility". The section gets its entry in the map only when its first row is
        // appended.
        if (line.startsWith(QLatin1Char('['))) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        // A run of spaces separates cells just as one space does, so the columns of the file can
        // be aligned. The cell count must still match the header, because the cells are later read
        // by index.
        tables[section].append(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    return tables;
}

// Reads the flag that a row of the "flags" table names. Its signature fits the state callback of
// checkPageTable, which takes it directly.
bool flagValue(const Properties& panel, const QString& flag)
{
    if (flag == QLatin1String("drawingStroke"))
        return panel.drawingStrokeFlag();
    if (flag == QLatin1String("text"))
        return panel.textFlag();
    if (flag == QLatin1String("colorGradient"))
        return panel.colorGradientFlag();
    if (flag == QLatin1String("circleFill"))
        return panel.circleFillFlag();
    if (flag == QLatin1String("textOutline"))
        return panel.textOutlineFlag();
    // Reached by any name not matched above. A misspelt flag in the table is reported here,
    // although the function still returns a value.
    EXPECT_EQ(flag, QStringLiteral("framePage"));
    return panel.framePageShown();
}

// Returns null for a name not in the map. The sections test uses the result without checking it,
// so each name in its popupNames list must also be a key here.
ColorPickerPopup* namedPopup(const Properties& panel, const QString& name)
{
    const Properties::Popups& p = panel.popups();
    const std::map<QString, ColorPickerPopup*> popups = {
        {"background", p.background},
        {"figureColor", p.figureColor},
        {"fill", p.fill},
        {"segment", p.segment},
        {"polyfill", p.polyfill},
        {"polyfillOutline", p.polyfillOutline},
        {"outline", p.outline},
    };
    const auto it = popups.find(name);
    return it == popups.end() ? nullptr : it->second;
}

// Writes the sections in the form of the table's cells, so that both can be compared as text and a
// failure prints them readably. Booleans become 0 or 1: four false values with a side panel of 7
// read "0 0 0 0 7".
QString sectionsText(const ColorPickerPopup::UiSections& s)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(int(s.showPaintModes))
        .arg(int(s.allowGradient))
        .arg(int(s.allowTexture))
        .arg(int(s.showGradientAngle))
        .arg(s.sidePanel);
}

// Two opposite starting states, so that "left as it was" is told apart from shown or hidden:
// every named control shown (A) or hidden (B), and the flags as two earlier pages left them.
struct Prior
{
    // Shown in the failure trace, to tell which of the two starting states a mismatch came from.
    const char* name;
    // Used only by the visibility test, which applies it to the named controls; the flags test
    // ignores it.
    bool shown;
    // Runs on a new panel before anything else is prepared.
    PageOperation before;
};

// Each state selects two pages in turn, so a flag that the second page leaves alone still carries
// what the first one gave it.
const Prior kPriors[] = {
    {"everything shown, flags of text then circle", true,
     [](Properties& p) {
         p.textSelected();
         p.circleSelected();
     }},
    {"everything hidden, flags of a drawing stroke", false,
     [](Properties& p) {
         p.figureSelected();
         p.drawingStrokeSelected();
     }},
};

class PropertiesPages : public ::testing::Test
{
protected:
    // Read again for each test, since GoogleTest makes a new fixture object every time. It is not
    // const because the tests use operator[], which adds an empty table for a missing section.
    std::map<QString, QList<QStringList>> tables = readPageTables();
};

// Runs every page of a table from both starting states and compares each row's state after it
// with the table: set for the `on` token, cleared for the other, as before for "-".
void checkPageTable(const QList<QStringList>& table, const QString& on,
                    const std::function<void(Properties&, const Prior&)>& prepare,
                    const std::function<bool(const Properties&, const QString&)>& state)
{
    // An empty or missing section fails here; without this check the loops would run zero times
    // and the test would pass having compared nothing.
    ASSERT_GT(table.size(), 1);
    // The header's first cell stands above the row names and is dropped, so page number `column`
    // has its cells at `column + 1` in each row.
    const QStringList pages = table.front().mid(1);
    for (const Prior& prior : kPriors)
        for (int column = 0; column < pages.size(); ++column) {
            SCOPED_TRACE(prior.name);
            SCOPED_TRACE(pages[column].toStdString());
            // A new panel for each pairing of state and page, so no page sees what an earlier
            // column left behind.
            Properties panel;
            // The order matters: the earlier pages show and hide controls themselves, so the
            // preparation must follow them, and the snapshot must follow both to hold the state
            // just before the page under test.
            prior.before(panel);
            prepare(panel, prior);
            std::map<QString, bool> before;
            for (int row = 1; row < table.size(); ++row)
                before[table[row][0]] = state(panel, table[row][0]);
            // at() throws for a page name that pageOperations does not know, so a wrong header
            // fails the test instead of being skipped.
            pageOperations().at(pages[column])(panel);
            for (int row = 1; row < table.size(); ++row) {
                const QString name = table[row][0];
                const QString expected = table[row][column + 1];
                // Take a "-" cell on a page that in fact shows the control. Starting from shown,
                // before and after are both true and it passes; starting from hidden, true is
                // compared with false and it fails. Any token other than "-" and `on` means
                // cleared.
                const bool wanted = expected == QLatin1String("-") ? before[name] : expected == on;
                EXPECT_EQ(state(panel, name), wanted)
                    << name.toStdString() << " expected " << expected.toStdString();
            }
        }
}

TEST_F(PropertiesPages, EachPageShowsHidesAndLeavesItsControls)
{
    checkPageTable(
        tables["visibility"], QStringLiteral("S"),
        [](Properties& panel, const Prior& prior) {
            // Overrides what the earlier pages did to the named controls, so that all of them
            // start alike.
            for (const auto& [name, widget] : namedControls(panel))
                widget->setVisible(prior.shown);
        },
        [](const Properties& panel, const QString& name) {
            const auto controls = namedControls(panel);
            // A row naming an unknown control is reported and read as hidden; the count check
            // below keeps at() from throwing.
            EXPECT_TRUE(controls.count(name)) << name.toStdString();
            // The panel is never shown in this test, so isVisible() would be false for every
            // control. isHidden() tells whether the control itself was hidden, whatever its
            // parents are.
            return controls.count(name) && !controls.at(name)->isHidden();
        });
}

TEST_F(PropertiesPages, EachPageSetsOrKeepsTheSelectionFlags)
{
    // Needs no preparation, since the flags are already set by the two pages of each starting
    // state.
    checkPageTable(
        tables["flags"], QStringLiteral("1"), [](Properties&, const Prior&) {}, flagValue);
}

TEST_F(PropertiesPages, EachPageSetsTheSectionsOfTheColourPopupsItNames)
{
    const QList<QStringList>& table = tables["sections"];
    ASSERT_GT(table.size(), 1);
    // Marks a popup as untouched: if the page writes other sections to it, the text no longer
    // matches this one.
    const ColorPickerPopup::UiSections sentinel{false, false, false, false, 7};
    const QStringList popupNames = {"background", "figureColor",     "fill",   "segment",
                                    "polyfill",   "polyfillOutline", "outline"};
    // Goes through all the pages, not only those in the table, so a page without rows is checked
    // to leave every popup alone.
    for (const auto& [page, operation] : pageOperations()) {
        SCOPED_TRACE(page.toStdString());
        Properties panel;
        // Written after the panel is built and before the page is selected, so the comparison does
        // not depend on what the constructor set.
        for (const QString& name : popupNames)
            namedPopup(panel, name)->setUiSections(sentinel);
        operation(panel);
        for (const QString& name : popupNames) {
            // Expects the sentinel unless a row names this page and popup. Such a row holds the
            // page, the popup and then five values, and mid(2) keeps the values. If two rows
            // match, the later one counts.
            QString expected = sectionsText(sentinel);
            for (int row = 1; row < table.size(); ++row)
                if (table[row][0] == page && table[row][1] == name)
                    expected = table[row].mid(2).join(QLatin1Char(' '));
            EXPECT_EQ(sectionsText(namedPopup(panel, name)->uiSections()), expected)
                << name.toStdString();
        }
    }
}

TEST_F(PropertiesPages, TheColourRowIsTitledByWhatItColours)
{
    Properties panel;
    panel.textSelected();
    EXPECT_EQ(panel.controls().colorLabel->text(), QStringLiteral("Color: "));
    // The stroke page comes between two others so that the last check proves the figure page sets
    // the title back.
    panel.drawingStrokeSelected();
    EXPECT_EQ(panel.controls().colorLabel->text(), QStringLiteral("Stroke: "));
    panel.figureSelected();
    EXPECT_EQ(panel.controls().colorLabel->text(), QStringLiteral("Color: "));
}

TEST_F(PropertiesPages, TheFramePageShowsTheBackgroundAndClearOnlyForABackgroundImage)
{
    Properties panel;
    const Properties::Controls& c = panel.controls();
    // Coming from another page makes the frame page do the showing and hiding itself.
    panel.figureSelected();
    panel.frameSelected(-1);
    EXPECT_FALSE(c.background->isHidden());
    EXPECT_FALSE(c.chooseImage->isHidden());
    EXPECT_FALSE(c.backgroundColorButton->isHidden());
    EXPECT_TRUE(c.clearBackground->isHidden());
    EXPECT_TRUE(c.backgroundTitle->isHidden());
    EXPECT_FALSE(c.newClip->isHidden());
    // Here -1 stands for no background image and 4 for one that is set, which is what brings up
    // the clear button.
    panel.frameSelected(4);
    EXPECT_FALSE(c.clearBackground->isHidden());
}

TEST_F(PropertiesPages, TweeningShowsOnTheFramePageOnlyOutsideAdvancedMode)
{
    Properties panel;
    const QGroupBox* tweening = panel.controls().tweening;
    panel.setAdvancedMode(true);
    panel.figureSelected();
    panel.frameSelected(-1);
    EXPECT_TRUE(tweening->isHidden());
    // Leaving advanced mode must update the page already on display, so no page is selected before
    // the check.
    panel.setAdvancedMode(false);
    EXPECT_FALSE(tweening->isHidden()); // at once, without another page
    panel.figureSelected();
    EXPECT_TRUE(tweening->isHidden());
    // The same switch on the figure page must not bring the box up: leaving advanced mode has to
    // take the current page into account.
    panel.setAdvancedMode(true);
    panel.setAdvancedMode(false);
    EXPECT_TRUE(tweening->isHidden()); // not on the figure page
}

TEST_F(PropertiesPages, ACircleShowsFilledAndItsFillEditsSendTheCircleFillColour)
{
    Properties panel;
    panel.circleSelected();
    EXPECT_FALSE(panel.controls().filled->isHidden());
    QSignalSpy spy(&panel, &Properties::fillColorChanged);
    FillPaintData paint;
    paint.gradient = GradientData::solid(QColor(10, 20, 30));
    // Emits the popup's own signal in place of a person's edit, so the panel's connection is what
    // is tested. The solid paint of (10, 20, 30) must come out as one plain colour.
    emit panel.popups().fill->fillPaintChanged(paint, false);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<QColor>(), QColor(10, 20, 30));
}

TEST_F(PropertiesPages, HideAllKeepsTheClusterRowsAsTheyWere)
{
    Properties panel;
    const Properties::Controls& c = panel.controls();
    panel.imageSelected(); // flips and command buttons shown
    // Both rows must be showing first, or finding them not hidden after hideAll would say nothing
    // about their being kept. hideAll hides the buttons inside the rows, while the frame page
    // hides the rows themselves.
    ASSERT_FALSE(c.flipRow->isHidden());
    ASSERT_FALSE(c.commandRow->isHidden());
    panel.hideAll();
    EXPECT_TRUE(c.flipV->isHidden());
    EXPECT_TRUE(c.centerFigure->isHidden());
    EXPECT_FALSE(c.flipRow->isHidden());
    EXPECT_FALSE(c.commandRow->isHidden());
    panel.frameSelected(-1);
    EXPECT_TRUE(c.flipRow->isHidden());
    EXPECT_TRUE(c.commandRow->isHidden());
}

TEST_F(PropertiesPages, ModifiersHideTheirControls)
{
    Properties panel;
    const Properties::Controls& c = panel.controls();
    panel.figureSelected();
    // The fill and outline controls are turned on first, so that the call below has something to
    // hide.
    panel.setFigureFilledVisible(true);
    panel.setFigureOutlineVisible(true);
    panel.hideFigureVectorStyleControls();
    // The casts give the list's elements one common type, which a braced list in a range-for
    // needs.
    for (QWidget* widget :
         {static_cast<QWidget*>(c.figureOutline), c.thicknessRow, static_cast<QWidget*>(c.filled),
          static_cast<QWidget*>(c.colorButton), c.capRow})
        EXPECT_TRUE(widget->isHidden());

    panel.imageSelected();
    panel.hideSkinBoneSegmentControls();
    for (QWidget* widget : {c.thicknessRow, static_cast<QWidget*>(c.segmentColor), c.capRow,
                            c.bendRow, static_cast<QWidget*>(c.deform)})
        EXPECT_TRUE(widget->isHidden());

    // Shown by hand, so the checks do not rest on which of these the image page shows.
    c.blendFrames->show();
    c.lookTarget->show();
    c.lookPad->show();
    panel.hideClipPoseControls();
    EXPECT_TRUE(c.blendFrames->isHidden());
    EXPECT_TRUE(c.lookTarget->isHidden());
    EXPECT_TRUE(c.lookPad->isHidden());
    panel.hideAll();
    panel.showNewClipButton();
    EXPECT_FALSE(c.newClip->isHidden());
}

TEST_F(PropertiesPages, DrawOverShowsOnSegmentPagesOnlyWhileAClipIsEdited)
{
    // The Director is a single shared instance that this fixture does not reset, so the flag set
    // here would outlast the test if it were not cleared before the end.
    Director& d = Director::instance();
    Properties panel;
    d.editingClip = true;
    panel.segmentSelected();
    EXPECT_FALSE(panel.controls().drawOverBox->isHidden());
    panel.drawingStrokeSelected();
    EXPECT_FALSE(panel.controls().drawOverBox->isHidden());
    // Changed before the next page is selected, since the box is checked as each page leaves it.
    d.editingClip = false;
    panel.circleSelected();
    EXPECT_TRUE(panel.controls().drawOverBox->isHidden());
}

} // namespace
