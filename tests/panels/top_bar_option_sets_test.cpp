// Each tool's option set: exactly its controls, in row order, and the values it loads.
#include "panels/top_bar.h"

#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Hands the bar chosen values and records what the sets hand back.
class OptionSetsDirector : public TopBarDirector
{
public:
    // Every override in this class returns a constant or a public member, or just records its
    // argument, so what a test sees comes only from the values it set and the set it showed.
    void connectBar(TopBar&) override {}
    bool connectedDrawingRunning() const override { return false; }
    void drawSnapChanged(bool) override {}
    // Returns a copy of the struct, so a test stores its values first and shows a set afterwards;
    // a change made later reaches the bar only when the bar asks again.
    TopBarToolValues toolValues() const override { return values; }
    // Appends rather than overwrites, so a test can check the number and order of calls, and also
    // that no call came.
    void drawFillToggled(bool on) override { fillToggles.append(on); }
    void topBarEraserModeChanged(int mode) override { eraserModes.append(mode); }
    int activeTool() const override { return tool; }
    QColor activeStrokeColor() const override { return Qt::black; }
    StrokeBrushSettings activeStrokeBrush() const override { return {}; }
    FillPaintData activeFillPaint() const override { return {}; }
    GradientData toolStrokeGradient() const override { return GradientData::solid(Qt::black); }
    bool toolStrokeLinked() const override { return false; }
    FillPaintData toolFillPaint() const override { return {}; }
    bool toolFillLinked() const override { return false; }
    bool polyfillSelected() const override { return false; }
    bool polyfillInCurrentKey() const override { return false; }
    GradientData polyfillToolGradient() const override { return GradientData::solid(Qt::red); }
    bool polyfillToolFillLinked() const override { return false; }

    TopBarToolValues values;
    // The tests pair number 4 with showDrawToolOptions. The fixture's show() overwrites this
    // before it runs a set.
    int tool = 4;
    QList<bool> fillToggles;
    QList<int> eraserModes;
};

// GoogleTest builds a new fixture object for each test, so stored values, recorded calls and label
// texts never carry over from one test to another.
class TopBarOptionSets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<OptionSetsDirector>();
        // The raw pointer has to be taken before the move below, because a moved-from unique_ptr
        // is null.
        director = owned.get();
        bar = std::make_unique<TopBar>(nullptr, std::move(owned));
        bar->resize(1900, 30);
        bar->show();
    }
    // Makes the tool active before running the set, so that a set asking the director for the
    // active tool gets the new one. The two arguments are independent: the fill test passes tool 0
    // with another tool's set on purpose.
    void show(int tool, const std::function<void(TopBar&)>& set)
    {
        director->tool = tool;
        set(*bar);
    }

    // Not owned: ownership went to the bar in SetUp, so this pointer must not be deleted or used
    // once the bar is gone.
    OptionSetsDirector* director = nullptr;
    std::unique_ptr<TopBar> bar;
};

// Pairs a tool number with the call that shows its options. The fill test reuses the type with an
// empty name list, which it never reads.
struct SetCase
{
    int tool;
    std::function<void(TopBar&)> set;
    // Compared as a whole list, so a missing, extra or swapped name fails the test.
    QStringList visible; // in row order
};

// The row of each tool as the tool option table lists it; the move tool's row is empty until
// Director adds the figure workflow controls, which the window tests check.
std::vector<SetCase> optionSetTable()
{
    // The part shared by tools 2, 3 and 15. Each of those rows joins its own names on with +,
    // which builds a new list and leaves this one unchanged.
    const QStringList segmentRow = {"thicknessLabel", "thicknessSlider", "colorGap", "colorLabel",
                                    "colorButton"};
    // The rows hold for the director's default values only. With snapping off, for example, the
    // row of tool 4 ends its snap controls at drawSnapButton and has no radius slider. A changed
    // default in TopBarToolValues can therefore change what belongs here.
    return {
        {0, [](TopBar& b) { b.hideToolOptions(); }, {}},
        {1,
         [](TopBar& b) { b.showEditToolOptions(); },
         {"editSelectionModeToggle", "editSelectionGap", "makeSharpButton", "makeSmoothButton",
          "breakHandlesButton"}},
        {2, [](TopBar& b) { b.showSegmentToolOptions(false, true, false); },
         segmentRow + QStringList{"segmentInheritGap", "segmentInheritCheck"}},
        {3, [](TopBar& b) { b.showSegmentToolOptions(true, true, false); },
         segmentRow + QStringList{"segmentInheritGap", "segmentInheritCheck", "fillToggleGap",
                                  "fillToggleButton", "fillColorLabel", "fillButton"}},
        {4,
         [](TopBar& b) { b.showDrawToolOptions(); },
         {"leadingGap",     "drawTogetherButton", "thicknessLabel",     "thicknessSlider",
          "precisionLabel", "precisionSlider",    "stabilizationLabel", "stabilizationSlider",
          "colorGap",       "colorLabel",         "colorButton",        "pressureGap",
          "pressureButton", "drawBehindGap",      "drawBehindButton",   "drawSnapGap",
          "drawSnapButton", "fillToggleGap",      "fillToggleButton",   "fillColorLabel",
          "fillButton"}},
        {5,
         [](TopBar& b) { b.showPolyfillToolOptions(); },
         {"colorLabel", "colorButton", "polyfillButtonsGap", "removeLastPointButton",
          "finalizePolyfillButton", "cancelPolyfillButton"}},
        {9,
         [](TopBar& b) { b.showIkToolOptions(); },
         {"ikChainLengthGap", "ikChainLengthLabel", "ikChainLengthSlider"}},
        {11,
         [](TopBar& b) { b.showBucketToolOptions(); },
         {"leadingGap", "drawTogetherButton", "colorGap", "drawBehindButton", "bucketHoleGap",
          "bucketHoleCheck", "bucketHairlineGap", "bucketHairlineCheck", "bucketGapSizeGap",
          "bucketGapLabel", "bucketGapSlider", "fillToggleGap", "fillColorLabel", "fillButton"}},
        {12,
         [](TopBar& b) { b.showEraserToolOptions(); },
         {"thicknessLabel", "thicknessSlider", "precisionLabel", "precisionSlider", "eraserModeGap",
          "eraserModeCombo", "eraserStabilizationGap", "eraserStabilizationLabel",
          "eraserStabilizationSlider", "pressureGap", "pressureButton"}},
        {13,
         [](TopBar& b) { b.showBlobToolOptions(); },
         {"leadingGap", "drawTogetherButton", "thicknessLabel", "thicknessSlider", "precisionLabel",
          "precisionSlider", "stabilizationLabel", "stabilizationSlider", "colorGap", "colorLabel",
          "colorButton", "pressureGap", "pressureButton", "drawBehindGap", "drawBehindButton"}},
        {14,
         [](TopBar& b) { b.showSculptToolOptions(); },
         {"thicknessLabel", "thicknessSlider", "strokeSmoothingLabel", "strokeSmoothingSlider",
          "eraserModeGap", "sculptModeToggle"}},
        // Kind 0 (ellipse): no variant controls.
        {15, [](TopBar& b) { b.showSegmentToolOptions(true, false, true); },
         segmentRow + QStringList{"shapeRelativeThicknessGap", "shapeRelativeThicknessCheck",
                                  "fillToggleGap", "fillToggleButton", "fillColorLabel",
                                  "fillButton"}},
        {16,
         [](TopBar& b) { b.showPencilToolOptions(); },
         {"thicknessLabel", "thicknessSlider", "precisionLabel", "precisionSlider", "colorGap",
          "colorLabel", "colorButton", "staticGap", "staticButton", "drawBehindGap",
          "drawBehindButton", "fillToggleGap", "fillToggleButton", "fillColorLabel", "fillButton"}},
        {17,
         [](TopBar& b) { b.showPenToolOptions(); },
         {"leadingGap", "drawTogetherButton", "thicknessLabel", "thicknessSlider", "colorGap",
          "colorLabel", "colorButton", "penAutoCurveGap", "penAutoCurveCheck",
          "penAutoCurveStrengthGap", "penAutoCurveStrengthLabel", "penAutoCurveStrengthSlider",
          "fillToggleGap", "fillToggleButton", "fillColorLabel", "fillButton"}},
        {18,
         [](TopBar& b) { b.showHandlesToolOptions(); },
         {"placeholderReachGap", "placeholderReachLabel", "placeholderReachSlider"}},
        {19,
         [](TopBar& b) { b.showWidthToolOptions(); },
         {"thicknessLabel", "thicknessSlider", "strokeSmoothingLabel", "strokeSmoothingSlider"}},
        // Straight chains, no rigidity painting: no reset button and no flex group.
        {20,
         [](TopBar& b) { b.showBindToolOptions(); },
         {"bindAddBoneButton", "bindChainModeToggle", "bindSolverToggle", "bindDeleteButton",
          "bindDeleteChildrenButton", "bindPaintRigidButton", "bindMeshEdgeLabel",
          "bindMeshEdgeSlider", "bindScopeLabel"}},
    };
}

TEST_F(TopBarOptionSets, EachToolShowsExactlyItsRowWhateverCameBefore)
{
    // Built once and used by both loops, so the set before and the set under test come from the
    // same rows.
    const std::vector<SetCase> table = optionSetTable();
    // Every set after every other: a control left over from the set before shows up here.
    for (const SetCase& before : table) {
        // The inner loop also meets the row of the outer one, so showing the same set twice in a
        // row is covered: 17 rows give 289 ordered pairs.
        for (const SetCase& c : table) {
            // Adds the pair to any failure message; without it a failed comparison would not tell
            // which of the combinations broke.
            SCOPED_TRACE(testing::Message() << "tool " << c.tool << " after " << before.tool);
            // Nothing is checked after this first call. It only leaves its state behind for the
            // set under test.
            show(before.tool, before.set);
            show(c.tool, c.set);
            EXPECT_EQ(bar->visibleToolOptionNames(), c.visible);
            // Checked for every pair, so the flag must be turned on by the set of tool 13 and
            // turned off again by whichever set follows it.
            EXPECT_EQ(bar->colorButtonShowsFill, c.tool == 13);
        }
    }
}

// Several sets share one label widget and give it different texts. The order of the calls below
// matters, since each step checks what a set does to the texts the earlier ones left.
TEST_F(TopBarOptionSets, LabelsChangedByASetLastUntilTheNextSet)
{
    show(11, [](TopBar& b) { b.showBucketToolOptions(); });
    EXPECT_EQ(bar->fillColorLabel->text(), QStringLiteral("Fill: "));
    // The bucket row lists neither colorLabel nor colorButton, yet both are changed. Text and
    // enabled state are kept on hidden widgets, so they can still be read here.
    EXPECT_EQ(bar->colorLabel->text(), QStringLiteral("Stroke: "));
    EXPECT_FALSE(bar->colorButton->isEnabled());
    show(4, [](TopBar& b) { b.showDrawToolOptions(); });
    EXPECT_EQ(bar->fillColorLabel->text(), QStringLiteral("Color: "));
    EXPECT_EQ(bar->colorLabel->text(), QStringLiteral("Color: "));

    show(19, [](TopBar& b) { b.showWidthToolOptions(); });
    EXPECT_EQ(bar->thicknessLabel->text(), QStringLiteral("Length: "));
    EXPECT_EQ(bar->strokeSmoothingLabel->text(), QStringLiteral("Strength: "));
    // The width set left "Length: " on this label, so the eraser set has to write its own text
    // instead of relying on the one it finds.
    show(12, [](TopBar& b) { b.showEraserToolOptions(); });
    EXPECT_EQ(bar->thicknessLabel->text(), QStringLiteral("Width: "));
    show(14, [](TopBar& b) { b.showSculptToolOptions(); });
    EXPECT_EQ(bar->strokeSmoothingLabel->text(), QStringLiteral("Strength: "));
    // Called on the bar directly, so the director still reports tool 14. Hiding the options resets
    // the label text as well, although no set is shown.
    bar->hideToolOptions();
    EXPECT_EQ(bar->strokeSmoothingLabel->text(), QStringLiteral("Smoothing: "));
}

TEST_F(TopBarOptionSets, ThePencilNarrowsThePrecisionRange)
{
    // 35 lies inside the draw set's range, which ends at 40, while the 30 stored for the pencil
    // lies above the pencil's upper end of 20 and has to be cut down.
    director->values.profiles[DrawGroup].ink.precision = 35;
    director->values.profiles[PencilGroup].ink.precision = 30;
    show(4, [](TopBar& b) { b.showDrawToolOptions(); });
    EXPECT_EQ(bar->precisionSlider->getValue(), 35.0);
    show(16, [](TopBar& b) { b.showPencilToolOptions(); });
    double low = 0;
    double high = 0;
    // Writes both ends into its arguments, which is why the two variables are declared first and
    // reused further down.
    bar->precisionSlider->getRange(low, high);
    EXPECT_EQ(low, 1.0);
    EXPECT_EQ(high, 20.0);
    // The stored 30 is shown as 20, the nearest end of the range 1 to 20.
    EXPECT_EQ(bar->precisionSlider->getValue(), 20.0);
    // Goes back to the draw set to prove that the pencil's narrow range does not stick to the
    // shared slider.
    show(4, [](TopBar& b) { b.showDrawToolOptions(); });
    bar->precisionSlider->getRange(low, high);
    EXPECT_EQ(high, 40.0);
}

// The precision field is shared by four sets and the pencil narrows its range: every set shows
// the precision in force for its tool, not one cut down to the range the set before left.
TEST_F(TopBarOptionSets, EverySetShowsThePrecisionInForceWhateverCameBefore)
{
    // The four numbers differ, so a set that read another tool's precision would show a wrong
    // value. Three of them lie above the pencil's limit of 20 and would appear as 20 if its range
    // were still in place.
    director->values.profiles[DrawGroup].ink.precision = 35;
    director->values.profiles[PencilGroup].ink.precision = 18;
    director->values.profiles[BlobGroup].ink.precision = 33;
    director->values.precision = 38; // the eraser's, as Director reads it for the active tool
    const struct
    {
        int tool;
        std::function<void(TopBar&)> set;
        double shown;
    } sets[] = {
        {4, [](TopBar& b) { b.showDrawToolOptions(); }, 35.0},
        {16, [](TopBar& b) { b.showPencilToolOptions(); }, 18.0},
        {13, [](TopBar& b) { b.showBlobToolOptions(); }, 33.0},
        {12, [](TopBar& b) { b.showEraserToolOptions(); }, 38.0},
    };
    // Covers all 16 ordered pairs. For tool 12 after tool 16 the range must be widened before 38
    // is loaded; in the other order the slider would cut 38 to 20 and keep that.
    for (const auto& before : sets) {
        for (const auto& c : sets) {
            SCOPED_TRACE(testing::Message() << "tool " << c.tool << " after " << before.tool);
            show(before.tool, before.set);
            show(c.tool, c.set);
            EXPECT_EQ(bar->precisionSlider->getValue(), c.shown);
        }
    }
}

TEST_F(TopBarOptionSets, TheShapeKindDecidesTheVariantControls)
{
    const struct
    {
        // Kinds 1 and 2 bring only the rounding controls, kind 3 adds the star controls to them,
        // and kinds 0 and 4 bring none.
        int kind;
        QStringList variants;
    } cases[] = {
        {0, {}},
        {1, {"shapePointRoundingGap", "shapePointRoundingLabel", "shapePointRoundingSlider"}},
        {2, {"shapePointRoundingGap", "shapePointRoundingLabel", "shapePointRoundingSlider"}},
        {3,
         {"shapePointRoundingGap", "shapePointRoundingLabel", "shapePointRoundingSlider",
          "shapeStarPointsGap", "shapeStarPointsLabel", "shapeStarPointsSlider",
          "shapeStarIndentGap", "shapeStarIndentLabel", "shapeStarIndentSlider"}},
        {4, {}},
    };
    // Used as a filter on the visible names, so the cases need not repeat the thickness, colour
    // and fill controls that the row holds for any kind.
    const QStringList variantNames = {
        "shapePointRoundingGap", "shapePointRoundingLabel", "shapePointRoundingSlider",
        "shapeStarPointsGap",    "shapeStarPointsLabel",    "shapeStarPointsSlider",
        "shapeStarIndentGap",    "shapeStarIndentLabel",    "shapeStarIndentSlider"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Must be stored before the set is shown, because the set picks its variant controls from
        // the values it reads at that moment.
        director->values.shapeKind = c.kind;
        show(15, [](TopBar& b) { b.showSegmentToolOptions(true, false, true); });
        QStringList shown;
        // Walks the bar's own list, so the filtered names keep their row order and the comparison
        // below checks the order too.
        for (const QString& name : bar->visibleToolOptionNames())
            if (variantNames.contains(name))
                shown.append(name);
        EXPECT_EQ(shown, c.variants);
    }
    // Stored values outside the sliders' ranges show at the nearest end.
    director->values.shapeKind = 3;
    // A stored 2 is shown as 3 and a stored 15 as 12. The stored number is an integer while the
    // slider returns a double, hence the mixed pairs.
    for (const auto& [stored, shown] : {std::pair{2, 3.0}, std::pair{15, 12.0}}) {
        director->values.shapeStarPoints = stored;
        show(15, [](TopBar& b) { b.showSegmentToolOptions(true, false, true); });
        EXPECT_EQ(bar->shapeStarPointsSlider->getValue(), shown);
    }
    // The circle tool shows no variants even for a star kind.
    show(3, [](TopBar& b) { b.showSegmentToolOptions(true, true, false); });
    // The shape kind is still 3 here, so only the arguments of the call, which differ from those
    // used for tool 15, keep the star controls away. isHidden reports the widget's own hidden
    // state, whatever its parents do.
    EXPECT_TRUE(bar->shapeStarPointsSlider->isHidden());
}

TEST_F(TopBarOptionSets, TheDrawSetShowsTheSnapRadiusOnlyWhileSnapping)
{
    // Both radii lie outside the slider's range: 1 is shown as 2 and 40 as 36.
    for (const auto& [radius, shown] : {std::pair{1, 2.0}, std::pair{40, 36.0}}) {
        director->values.drawSnap = true;
        director->values.drawSnapRadius = radius;
        show(4, [](TopBar& b) { b.showDrawToolOptions(); });
        EXPECT_TRUE(bar->drawSnapButton->isChecked());
        EXPECT_FALSE(bar->drawSnapRadiusSlider->isHidden());
        EXPECT_EQ(bar->drawSnapRadiusSlider->getValue(), shown);
    }
    // The slider is visible from the loop above, so this step proves that the set hides it again
    // and does not merely leave it hidden.
    director->values.drawSnap = false;
    show(4, [](TopBar& b) { b.showDrawToolOptions(); });
    EXPECT_FALSE(bar->drawSnapButton->isChecked());
    EXPECT_TRUE(bar->drawSnapRadiusSlider->isHidden());
}

TEST_F(TopBarOptionSets, TheFillGroupFollowsTheShownProfileAndTellsDirector)
{
    director->values.profiles[PenGroup].brush.filled = true;
    director->values.profiles[PenGroup].ink.autoCurve = false;
    show(17, [](TopBar& b) { b.showPenToolOptions(); });
    EXPECT_TRUE(bar->fillToggleButton->isChecked());
    EXPECT_TRUE(bar->fillButton->isEnabled());
    EXPECT_FALSE(bar->penAutoCurveCheck->isChecked());
    // With the automatic curve off the slider is disabled, not hidden, so the row keeps the same
    // controls either way.
    EXPECT_FALSE(bar->penAutoCurveStrengthSlider->isEnabled());
    // Showing the set reports the loaded flag to the director exactly once, with no click on the
    // button.
    EXPECT_EQ(director->fillToggles, QList<bool>{true});

    director->values.profiles[PencilGroup].brush.filled = false;
    director->values.profiles[PencilGroup].ink.isStatic = true;
    show(16, [](TopBar& b) { b.showPencilToolOptions(); });
    // An unfilled profile leaves the fill button in the row but disables it.
    EXPECT_FALSE(bar->fillButton->isEnabled());
    // "Show segment nodes" is the opposite of static.
    EXPECT_FALSE(bar->staticButton->isChecked());
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma would otherwise split the list into two macro arguments. The first entry is still the
    // pen's call from above.
    EXPECT_EQ(director->fillToggles, (QList<bool>{true, false}));

    // A set shown while another tool is active (a switch Director refused, leaving Move) shows its
    // own flag and hands it to no profile.
    for (const SetCase& c : {SetCase{4, [](TopBar& b) { b.showDrawToolOptions(); }, {}},
                             SetCase{17, [](TopBar& b) { b.showPenToolOptions(); }, {}},
                             SetCase{16, [](TopBar& b) { b.showPencilToolOptions(); }, {}}}) {
        SCOPED_TRACE(c.tool);
        // Drops the calls recorded so far, so the check for an empty list covers this pass alone.
        director->fillToggles.clear();
        // Taken by reference so that the stored profiles themselves change. With every profile
        // filled, the button must come up checked whichever of the three sets is shown.
        for (ToolSettingsProfile& profile : director->values.profiles)
            profile.brush.filled = true;
        // Tool 0 stays active while another tool's set is shown, which is the mismatch under test.
        show(0, c.set);
        EXPECT_TRUE(bar->fillToggleButton->isChecked());
        EXPECT_TRUE(director->fillToggles.isEmpty());
    }
}

TEST_F(TopBarOptionSets, TheEraserModeComboCarriesTheModeNotTheRow)
{
    // Mode 4 sits in the last row, index 5, so a combo that took the mode for a row would show
    // "Figure" instead.
    director->values.eraserMode = 4;
    show(12, [](TopBar& b) { b.showEraserToolOptions(); });
    // An ASSERT rather than an EXPECT, since the loop below indexes six items and would mean
    // nothing with another count.
    ASSERT_EQ(bar->eraserModeCombo->count(), 6);
    EXPECT_EQ(bar->eraserModeCombo->currentText(), QStringLiteral("To Intersection"));
    EXPECT_TRUE(director->eraserModes.isEmpty()); // loading sends nothing

    const QStringList texts = {"Standard", "Lines",  "Fills",
                               "Segment",  "Figure", "To Intersection"};
    // The mode carried by each row, in step with the texts above: row 0 carries 5, row 1 carries 0
    // and so on. Reordering one array means reordering the other.
    const int modes[] = {5, 0, 3, 1, 2, 4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(bar->eraserModeCombo->itemText(i), texts[i]);
        EXPECT_EQ(bar->eraserModeCombo->itemData(i).toInt(), modes[i]);
    }
    // Changing the row in code is reported like a choice by the user: row 2, "Fills", sends its
    // mode 3.
    bar->eraserModeCombo->setCurrentIndex(2);
    EXPECT_EQ(director->eraserModes.last(), 3);
    // A mode no item carries selects "Standard".
    bar->setEraserMode(9);
    // Row 0 is the fallback, and the mode it carries is 5, not 0.
    EXPECT_EQ(bar->eraserModeCombo->currentIndex(), 0);
    // An item without data sends its row.
    bar->eraserModeCombo->addItem(QStringLiteral("Extra"));
    // The new item lands in row 6. Its empty data would convert to 0, the mode of "Lines", so the
    // bar has to notice the missing data and send 6.
    bar->eraserModeCombo->setCurrentIndex(6);
    EXPECT_EQ(director->eraserModes.last(), 6);
    // The sculpt toggle reports through the same signal.
    show(14, [](TopBar& b) { b.showSculptToolOptions(); });
    // Here the index itself is the mode, unlike in the combo: index 2 sends 2.
    bar->sculptModeToggle->setCurrentIndex(2);
    EXPECT_EQ(director->eraserModes.last(), 2);
    // A mode that is too large ends on index 3, whereas the eraser combo falls back to its first
    // row.
    bar->setSculptMode(9);
    EXPECT_EQ(bar->sculptModeToggle->currentIndex(), 3);
}

TEST_F(TopBarOptionSets, TheBindSetFollowsTheSkinningState)
{
    // Counts 0 and 1 give the same text; the number appears only for the larger count.
    for (const auto& [count, text] :
         {std::pair{0, "Rig: this frame"}, std::pair{1, "Rig: this frame"},
          std::pair{3, "Rig: 3 frames"}}) {
        // Called before any bind set is shown, so the label's text follows the count even while
        // the options are not on screen.
        bar->syncBindScope(count);
        EXPECT_EQ(bar->bindScopeLabel->text(), QString::fromLatin1(text));
    }

    // Curved chains bring the reset button, and armed rigidity painting brings the flex button
    // with the size label and slider. None of these is in the row of tool 20 in the table, which
    // uses the default values.
    director->values.skinChainCurved = true;
    director->values.skinPaintRigidArmed = true;
    director->values.skinFlexiSolver = true;
    director->values.skinScopeKeyCount = 3;
    show(20, [](TopBar& b) { b.showBindToolOptions(); });
    const QStringList shown = bar->visibleToolOptionNames();
    // Looks only for the names that these flags add, so the rest of the row and its order are left
    // to the table test. The streamed name tells which one is missing.
    for (const char* name : {"bindResetCurvesButton", "bindPaintFlexButton", "bindPaintSizeLabel",
                             "bindPaintSizeSlider"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(bar->bindScopeLabel->text(), QStringLiteral("Rig: 3 frames"));
    // A stored flexi flag shows on the "Image" segment, the default solver on "Flexi".
    EXPECT_EQ(bar->bindSolverToggle->segmentText(bar->bindSolverToggle->currentIndex()),
              QStringLiteral("Image"));
    bar->syncBindSolver(false);
    EXPECT_EQ(bar->bindSolverToggle->segmentText(bar->bindSolverToggle->currentIndex()),
              QStringLiteral("Flexi"));
    bar->syncBindSolver(true);
    // Ties the "Image" text checked above to its index, 1.
    EXPECT_EQ(bar->bindSolverToggle->currentIndex(), 1);

    // Armed while its button is hidden: the flex group stays hidden.
    bar->hideToolOptions();
    // Hiding the options has also hidden the button that arms painting, so this call passes an
    // armed state with no visible button to go with it. The flex controls must follow the button's
    // visibility and not the flag alone, or they would appear in an otherwise empty row.
    bar->syncBindPaintControls(true, false, 40);
    EXPECT_TRUE(bar->bindPaintFlexButton->isHidden());
    EXPECT_TRUE(bar->bindPaintSizeSlider->isHidden());
}

} // namespace
