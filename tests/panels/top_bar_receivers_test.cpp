// Every control of the option row reaches its Director slot with the arguments it should.
#include "panels/top_bar.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/color_picker_popup.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Joins without spaces, so {"12", "true"} becomes "12,true". An empty list gives an empty string,
// which is how a slot without arguments ends up recorded with bare parentheses.
QString callArgs(std::initializer_list<QString> args)
{
    return QStringList(args).join(QLatin1Char(','));
}

// Fixes the spelling that the expected strings rely on: a bool is written as a word, never as 1 or
// 0.
QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Writes down each call as "slot(arguments)".
class ReceiverRecorder : public TopBarDirector
{
public:
    // Empty on purpose of the recording: the recorder adds no connections here, so whatever lands
    // in calls got there because one of the slots below was invoked.
    void connectBar(TopBar&) override {}
    bool connectedDrawingRunning() const override { return false; }
    void drawSnapChanged(bool on) override { note("drawSnapChanged", {flag(on)}); }
    // Read from a field rather than fixed, because the tool decides where the colour popup's
    // signal goes: with 4 the tests expect drawColorChanged, with 5 topBarPolyfillColorChanged.
    int activeTool() const override { return tool; }
    // The state queries from here on answer with constants and record nothing, so a bar that asks
    // them while handling a signal adds no entry to calls.
    QColor activeStrokeColor() const override { return Qt::black; }
    StrokeBrushSettings activeStrokeBrush() const override { return {}; }
    FillPaintData activeFillPaint() const override { return {}; }
    GradientData toolStrokeGradient() const override { return GradientData::solid(Qt::black); }
    bool toolStrokeLinked() const override { return false; }
    FillPaintData toolFillPaint() const override { return {}; }
    bool toolFillLinked() const override { return false; }
    // This answer and the next stay true whatever tool holds; changing tool does not switch them.
    bool polyfillSelected() const override { return true; }
    bool polyfillInCurrentKey() const override { return true; }
    GradientData polyfillToolGradient() const override { return GradientData::solid(Qt::red); }
    bool polyfillToolFillLinked() const override { return false; }

    // Value and drag flag go through slider(), like the other slots of this shape, so one number
    // format serves them all. Row 1 emits 12 and true and expects
    // "topBarThicknessChanged(12,true)".
    void topBarThicknessChanged(double v, bool d) override
    {
        slider("topBarThicknessChanged", v, d);
    }
    void topBarPrecisionChanged(double v, bool d) override
    {
        slider("topBarPrecisionChanged", v, d);
    }
    void topBarStrokeSmoothingChanged(double v, bool d) override
    {
        slider("topBarStrokeSmoothingChanged", v, d);
    }
    void topBarStabilizationChanged(double v, bool d) override
    {
        slider("topBarStabilizationChanged", v, d);
    }
    void topBarDrawSnapRadiusChanged(double v, bool d) override
    {
        slider("topBarDrawSnapRadiusChanged", v, d);
    }
    void topBarIkChainLengthChanged(double v, bool d) override
    {
        slider("topBarIkChainLengthChanged", v, d);
    }
    void topBarCharacterPlaceholderReachChanged(double v, bool d) override
    {
        slider("topBarCharacterPlaceholderReachChanged", v, d);
    }
    // QColor::name() writes #rrggbb and leaves out alpha, so two colours that differ only in
    // opacity record the same text. The flag matters here: row 9 sends a colour alone and expects
    // false, while row 36 passes on the popup's true.
    void drawColorChanged(const QColor& c, bool d) override
    {
        note("drawColorChanged", {c.name(), flag(d)});
    }
    void drawFillColorChanged(const QColor& c) override
    {
        note("drawFillColorChanged", {c.name()});
    }
    // A gradient is reduced to its primary colour. The solid gradients in the table are fully told
    // apart by that, but a change in further stops would not show in the record.
    void drawFillGradientChanged(const GradientData& g) override
    {
        note("drawFillGradientChanged", {g.primaryColor().name()});
    }
    // Reached by two rows: row 12 emits the bar's own signal, row 63 checks the button, and both
    // must end in the same call.
    void drawFillToggled(bool on) override { note("drawFillToggled", {flag(on)}); }
    // The argument is a mode number, not necessarily the position in the control that sent it. Row
    // 64 moves the combo to index 1 and expects mode 0, while row 65 moves the sculpt toggle to
    // index 3 and expects 3.
    void topBarEraserModeChanged(int m) override
    {
        note("topBarEraserModeChanged", {QString::number(m)});
    }
    void topBarEraserStabilizationChanged(double v, bool d) override
    {
        slider("topBarEraserStabilizationChanged", v, d);
    }
    void topBarBucketGapSizeChanged(double v, bool d) override
    {
        slider("topBarBucketGapSizeChanged", v, d);
    }
    // Only the brush index is written down, so a difference in another setting would pass
    // unnoticed. The slot has no drag flag either: row 37 emits the popup signal with true and
    // still expects just "(3)".
    void topBarBrushTextureChanged(const StrokeBrushSettings& b) override
    {
        note("topBarBrushTextureChanged", {QString::number(b.index)});
    }
    // The value arrives here already turned round when it comes from the button: row 72 checks the
    // button and expects false, whereas row 17 emits the bar's signal with true and expects true.
    void topBarStaticChanged(bool on) override { note("topBarStaticChanged", {flag(on)}); }
    void topBarPressureChanged(bool on) override { note("topBarPressureChanged", {flag(on)}); }
    void topBarDrawBehindChanged(bool on) override { note("topBarDrawBehindChanged", {flag(on)}); }
    void topBarBucketHoleChanged(bool on) override { note("topBarBucketHoleChanged", {flag(on)}); }
    void topBarBucketHairlinesChanged(bool on) override
    {
        note("topBarBucketHairlinesChanged", {flag(on)});
    }
    void topBarSegmentInheritChanged(bool on) override
    {
        note("topBarSegmentInheritChanged", {flag(on)});
    }
    void topBarShapeRelativeThicknessChanged(bool on) override
    {
        note("topBarShapeRelativeThicknessChanged", {flag(on)});
    }
    void penAutoCurveToggled(bool on) override { note("penAutoCurveToggled", {flag(on)}); }
    void penAutoCurveStrengthChanged(double v, bool d) override
    {
        slider("penAutoCurveStrengthChanged", v, d);
    }
    void topBarShapePointRoundingChanged(double v, bool d) override
    {
        slider("topBarShapePointRoundingChanged", v, d);
    }
    void topBarShapeStarPointsChanged(double v, bool d) override
    {
        slider("topBarShapeStarPointsChanged", v, d);
    }
    void topBarShapeStarIndentChanged(double v, bool d) override
    {
        slider("topBarShapeStarIndentChanged", v, d);
    }
    void topBarPolyfillColorChanged(const QColor& c, bool d) override
    {
        note("topBarPolyfillColorChanged", {c.name(), flag(d)});
    }
    void polyfillGradientChanged(const GradientData& g, bool d) override
    {
        note("polyfillGradientChanged", {g.primaryColor().name(), flag(d)});
    }
    // Keeps the primary colour of the paint's gradient and the drag flag; the other members of the
    // paint are not compared.
    void drawFillPaintChanged(const FillPaintData& p, bool d) override
    {
        note("drawFillPaintChanged", {p.gradient.primaryColor().name(), flag(d)});
    }
    // The bool has the shape of the checked state that a Qt button sends with clicked. A button
    // that is not checkable sends false, which is what rows 40 to 42 expect from a click.
    void deleteLastFillPoint(bool c) override { note("deleteLastFillPoint", {flag(c)}); }
    void finalizePolyfill(bool c) override { note("finalizePolyfill", {flag(c)}); }
    void cancel(bool c) override { note("cancel", {flag(c)}); }
    void setSkinBindAddBoneArmed(bool on) override { note("setSkinBindAddBoneArmed", {flag(on)}); }
    void setSkinChainCurved(bool on) override { note("setSkinChainCurved", {flag(on)}); }
    void setSkinFlexiSolver(bool on) override { note("setSkinFlexiSolver", {flag(on)}); }
    void skinResetAllGuideCurves() override { note("skinResetAllGuideCurves", {}); }
    // Two buttons share this slot and are told apart by the argument alone: row 47 expects false,
    // row 48 expects true. Swapping them would still call the right slot, so the flag has to be
    // recorded.
    void skinBindDeleteSelected(bool c) override { note("skinBindDeleteSelected", {flag(c)}); }
    void setSkinBindPaintRigidArmed(bool on) override
    {
        note("setSkinBindPaintRigidArmed", {flag(on)});
    }
    void setSkinBindPaintFlex(bool on) override { note("setSkinBindPaintFlex", {flag(on)}); }
    // Takes no live flag, so row 51 emits 50 with true and expects only "(50)". The mesh edge slot
    // below does keep its second argument.
    void setSkinBindPaintRadius(double r) override
    {
        note("setSkinBindPaintRadius", {QString::number(r)});
    }
    void setSkinMeshEdge(double e, bool live) override { slider("setSkinMeshEdge", e, live); }
    void topBarMoveDragModeChanged(int i) override
    {
        note("topBarMoveDragModeChanged", {QString::number(i)});
    }
    void topBarEditSelectionModeChanged(int i) override
    {
        note("topBarEditSelectionModeChanged", {QString::number(i)});
    }
    // The flag is the new state after the click. Row 55 expects true because the click switches
    // the button of a newly built bar on.
    void topBarAttachFigureModeChanged(bool on) override
    {
        note("topBarAttachFigureModeChanged", {flag(on)});
    }
    void topBarJoinFiguresModeChanged(bool on) override
    {
        note("topBarJoinFiguresModeChanged", {flag(on)});
    }
    void ripOffSelectedSegment(bool c) override { note("ripOffSelectedSegment", {flag(c)}); }
    void toggleTempRoot(bool c) override { note("toggleTempRoot", {flag(c)}); }
    void changeFigureRoot(bool c) override { note("changeFigureRoot", {flag(c)}); }
    // One slot serves three buttons, and the number picks the command: rows 60, 61 and 62 expect
    // 0, 1 and 2 in that order.
    void topBarEditAnchorCommand(int c) override
    {
        note("topBarEditAnchorCommand", {QString::number(c)});
    }
    void topBarDrawTogetherClicked() override { note("topBarDrawTogetherClicked", {}); }

    // Set it before the bar is built if a test needs another tool, so that a read made during
    // construction sees the same value as later ones.
    int tool = 4;
    // Grows in call order and is never emptied by the recorder itself; a test that wants to ignore
    // earlier calls has to clear it.
    QStringList calls;

private:
    // The slot name is a hand-written string that the compiler does not check against the method,
    // so renaming a slot means changing the text here and in the table too. For example,
    // "drawColorChanged" with "#ff0000" and "false" is stored as
    // "drawColorChanged(#ff0000,false)".
    void note(const char* slot, std::initializer_list<QString> args)
    {
        calls.append(QString::fromLatin1(slot) + QLatin1Char('(') + callArgs(args) +
                     QLatin1Char(')'));
    }
    void slider(const char* slot, double value, bool dragging)
    {
        // QString::number on a double uses up to six significant digits and drops trailing zeros:
        // 12.0 is written "12" and 0.5 is written "0.5". A longer value would be rounded, so
        // expected strings should keep to short numbers.
        note(slot, {QString::number(value), flag(dragging)});
    }
};

// One experiment: what to do to a bar and the full record it must leave. The cases do not depend
// on each other, since each is run on a bar of its own.
struct RowCase
{
    // A label for failure messages, not an index. Numbers may be skipped, as after 28, or
    // repeated, as with the two cases of row 45.
    int row;
    // Runs once the bar is complete and the record is empty. It may do several things in a row;
    // the calls then have to appear in that same order.
    std::function<void(TopBar&)> send;
    QStringList expected; // the calls, in order
};

// Builds the table anew at each call. The lambdas outlive this function, so they capture blue,
// fill and brush by value; a capture by reference would dangle as soon as the table is returned.
std::vector<RowCase> wiringTable()
{
    // Recorded as "#0000ff", which differs from the black and red that the recorder's own queries
    // return, so an echoed default cannot pass for the value that was sent.
    const GradientData blue = GradientData::solid(QColor(0, 0, 255));
    FillPaintData fill;
    fill.gradient = blue;
    StrokeBrushSettings brush;
    // Any match on "(3)" rests on this number, because the index is the part of the brush that the
    // recorder writes.
    brush.index = 3;
    // The rows drive the bar in different ways. Emitting a signal tests the connection alone and
    // does not move the control. Clicking or setting a state goes through the widget, and Qt's
    // setChecked and QComboBox's setCurrentIndex signal only a real change. Row 73 therefore needs
    // the pressure button to start checked and row 74 needs its button to start unchecked; a
    // changed default would leave the record empty.
    return {
        {1,
         [](TopBar& b) { emit b.thicknessSlider->valueChanged(12, true); },
         {"topBarThicknessChanged(12,true)"}},
        {2,
         [](TopBar& b) { emit b.precisionSlider->valueChanged(9, false); },
         {"topBarPrecisionChanged(9,false)"}},
        {3,
         [](TopBar& b) { emit b.strokeSmoothingSlider->valueChanged(30, true); },
         {"topBarStrokeSmoothingChanged(30,true)"}},
        {4,
         [](TopBar& b) { emit b.stabilizationSlider->valueChanged(50, false); },
         {"topBarStabilizationChanged(50,false)"}},
        {5, [](TopBar& b) { b.drawSnapButton->setChecked(true); }, {"drawSnapChanged(true)"}},
        {6,
         [](TopBar& b) { emit b.drawSnapRadiusSlider->valueChanged(20, true); },
         {"topBarDrawSnapRadiusChanged(20,true)"}},
        {7,
         [](TopBar& b) { emit b.ikChainLengthSlider->valueChanged(4, false); },
         {"topBarIkChainLengthChanged(4,false)"}},
        {8,
         [](TopBar& b) { emit b.placeholderReachSlider->valueChanged(120, true); },
         {"topBarCharacterPlaceholderReachChanged(120,true)"}},
        {9,
         [](TopBar& b) { emit b.drawColorChanged(QColor(255, 0, 0)); },
         {"drawColorChanged(#ff0000,false)"}},
        {10,
         [](TopBar& b) { emit b.drawFillColorChanged(QColor(0, 255, 0)); },
         {"drawFillColorChanged(#00ff00)"}},
        {11,
         [blue](TopBar& b) { emit b.drawFillGradientChanged(blue); },
         {"drawFillGradientChanged(#0000ff)"}},
        {12, [](TopBar& b) { emit b.drawFillChanged(true); }, {"drawFillToggled(true)"}},
        {13, [](TopBar& b) { emit b.eraserModeChanged(3); }, {"topBarEraserModeChanged(3)"}},
        {14,
         [](TopBar& b) { emit b.eraserStabilizationSlider->valueChanged(7, true); },
         {"topBarEraserStabilizationChanged(7,true)"}},
        {15,
         [](TopBar& b) { emit b.bucketGapSlider->valueChanged(5, false); },
         {"topBarBucketGapSizeChanged(5,false)"}},
        {16,
         [brush](TopBar& b) { emit b.strokeBrushSettingsChanged(brush); },
         {"topBarBrushTextureChanged(3)"}},
        {17, [](TopBar& b) { emit b.drawStaticChanged(true); }, {"topBarStaticChanged(true)"}},
        {18,
         [](TopBar& b) { emit b.drawPressureChanged(false); },
         {"topBarPressureChanged(false)"}},
        {19, [](TopBar& b) { emit b.drawBehindChanged(true); }, {"topBarDrawBehindChanged(true)"}},
        {20, [](TopBar& b) { emit b.bucketHoleChanged(true); }, {"topBarBucketHoleChanged(true)"}},
        {21,
         [](TopBar& b) { emit b.bucketHairlinesChanged(true); },
         {"topBarBucketHairlinesChanged(true)"}},
        {22,
         [](TopBar& b) { emit b.segmentInheritChanged(false); },
         {"topBarSegmentInheritChanged(false)"}},
        {23,
         [](TopBar& b) { emit b.shapeRelativeThicknessChanged(true); },
         {"topBarShapeRelativeThicknessChanged(true)"}},
        {24, [](TopBar& b) { emit b.penAutoCurveChanged(false); }, {"penAutoCurveToggled(false)"}},
        {25,
         [](TopBar& b) { emit b.penAutoCurveStrengthChanged(70, true); },
         {"penAutoCurveStrengthChanged(70,true)"}},
        {26,
         [](TopBar& b) { emit b.shapePointRoundingSlider->valueChanged(40, true); },
         {"topBarShapePointRoundingChanged(40,true)"}},
        {27,
         [](TopBar& b) { emit b.shapeStarPointsSlider->valueChanged(7, false); },
         {"topBarShapeStarPointsChanged(7,false)"}},
        {28,
         [](TopBar& b) { emit b.shapeStarIndentSlider->valueChanged(30, true); },
         {"topBarShapeStarIndentChanged(30,true)"}},
        {32,
         [](TopBar& b) { emit b.polyfillColorSelected(QColor(0, 255, 0)); },
         {"topBarPolyfillColorChanged(#00ff00,false)"}},
        {33,
         [blue](TopBar& b) { emit b.polyfillGradientSelected(blue); },
         {"polyfillGradientChanged(#0000ff,false)"}},
        // The stroke popup under the draw tool: the colour, with the popup's drag.
        {36,
         [](TopBar& b) {
             // The popup sends a whole gradient but the slot takes a colour, so the solid red must
             // come out as "#ff0000". This route depends on the recorder's tool being 4.
             emit b.colorPopup()->gradientChanged(GradientData::solid(Qt::red), true);
         },
         {"drawColorChanged(#ff0000,true)"}},
        {37,
         [brush](TopBar& b) { emit b.colorPopup()->strokeBrushChanged(brush, true); },
         {"topBarBrushTextureChanged(3)"}},
        {38,
         [fill](TopBar& b) { emit b.fillPopup()->fillPaintChanged(fill, true); },
         {"drawFillPaintChanged(#0000ff,true)"}},
        {40, [](TopBar& b) { b.removeLastPointButton->click(); }, {"deleteLastFillPoint(false)"}},
        {41, [](TopBar& b) { b.finalizePolyfillButton->click(); }, {"finalizePolyfill(false)"}},
        {42, [](TopBar& b) { b.cancelPolyfillButton->click(); }, {"cancel(false)"}},
        // The bind tool's controls, clicked as a person clicks them.
        {43, [](TopBar& b) { b.bindAddBoneButton->click(); }, {"setSkinBindAddBoneArmed(true)"}},
        {44,
         [](TopBar& b) { b.bindChainModeToggle->setCurrentIndex(1); },
         {"setSkinChainCurved(true)"}},
        // "Image" (index 1) stores the flexi flag; going back to "Flexi" (index 0) clears it.
        {45,
         [](TopBar& b) { b.bindSolverToggle->setCurrentIndex(1); },
         {"setSkinFlexiSolver(true)"}},
        {45,
         [](TopBar& b) {
             // The step to 1 has to come first so that the step to 0 is a real change. Nothing is
             // cleared between the two, so both calls are expected, true and then false.
             b.bindSolverToggle->setCurrentIndex(1);
             b.bindSolverToggle->setCurrentIndex(0);
         },
         {"setSkinFlexiSolver(true)", "setSkinFlexiSolver(false)"}},
        {46, [](TopBar& b) { b.bindResetCurvesButton->click(); }, {"skinResetAllGuideCurves()"}},
        {47, [](TopBar& b) { b.bindDeleteButton->click(); }, {"skinBindDeleteSelected(false)"}},
        {48,
         [](TopBar& b) { b.bindDeleteChildrenButton->click(); },
         {"skinBindDeleteSelected(true)"}},
        {49,
         [](TopBar& b) { b.bindPaintRigidButton->click(); },
         {"setSkinBindPaintRigidArmed(true)"}},
        {50, [](TopBar& b) { b.bindPaintFlexButton->click(); }, {"setSkinBindPaintFlex(true)"}},
        {51,
         [](TopBar& b) { emit b.bindPaintSizeSlider->valueChanged(50, true); },
         {"setSkinBindPaintRadius(50)"}},
        {52,
         [](TopBar& b) { emit b.bindMeshEdgeSlider->valueChanged(16, true); },
         {"setSkinMeshEdge(16,true)"}},
        {53,
         [](TopBar& b) { b.moveModeToggle->setCurrentIndex(2); },
         {"topBarMoveDragModeChanged(2)"}},
        {54,
         [](TopBar& b) { b.editSelectionModeToggle->setCurrentIndex(1); },
         {"topBarEditSelectionModeChanged(1)"}},
        {55,
         [](TopBar& b) { b.attachFigureButton->click(); },
         {"topBarAttachFigureModeChanged(true)"}},
        {56,
         [](TopBar& b) { b.joinFiguresButton->click(); },
         {"topBarJoinFiguresModeChanged(true)"}},
        {57, [](TopBar& b) { b.splitFigureButton->click(); }, {"ripOffSelectedSegment(false)"}},
        {58, [](TopBar& b) { b.tempRootButton->click(); }, {"toggleTempRoot(false)"}},
        {59, [](TopBar& b) { b.changeRootButton->click(); }, {"changeFigureRoot(false)"}},
        {60, [](TopBar& b) { b.makeSharpButton->click(); }, {"topBarEditAnchorCommand(0)"}},
        {61, [](TopBar& b) { b.makeSmoothButton->click(); }, {"topBarEditAnchorCommand(1)"}},
        {62, [](TopBar& b) { b.breakHandlesButton->click(); }, {"topBarEditAnchorCommand(2)"}},
        {63, [](TopBar& b) { b.fillToggleButton->setChecked(true); }, {"drawFillToggled(true)"}},
        {64,
         [](TopBar& b) { b.eraserModeCombo->setCurrentIndex(1); },
         {"topBarEraserModeChanged(0)"}},
        {65,
         [](TopBar& b) { b.sculptModeToggle->setCurrentIndex(3); },
         {"topBarEraserModeChanged(3)"}},
        {66, [](TopBar& b) { b.drawTogetherButton->click(); }, {"topBarDrawTogetherClicked()"}},
        {68,
         [](TopBar& b) { b.segmentInheritCheck->setChecked(false); },
         {"topBarSegmentInheritChanged(false)"}},
        {69,
         [](TopBar& b) { b.shapeRelativeThicknessCheck->setChecked(true); },
         {"topBarShapeRelativeThicknessChanged(true)"}},
        {70,
         [](TopBar& b) { b.penAutoCurveCheck->setChecked(false); },
         {"penAutoCurveToggled(false)"}},
        {71,
         [](TopBar& b) { emit b.penAutoCurveStrengthSlider->valueChanged(20, false); },
         {"penAutoCurveStrengthChanged(20,false)"}},
        // The button reads "Show segment nodes": checked means not static.
        {72, [](TopBar& b) { b.staticButton->setChecked(true); }, {"topBarStaticChanged(false)"}},
        {73,
         [](TopBar& b) { b.pressureButton->setChecked(false); },
         {"topBarPressureChanged(false)"}},
        {74,
         [](TopBar& b) { b.drawBehindButton->setChecked(true); },
         {"topBarDrawBehindChanged(true)"}},
        {75,
         [](TopBar& b) { b.bucketHoleCheck->setChecked(true); },
         {"topBarBucketHoleChanged(true)"}},
        {76,
         [](TopBar& b) { b.bucketHairlineCheck->setChecked(true); },
         {"topBarBucketHairlinesChanged(true)"}},
    };
}

// A new recorder and bar for each row keep a button left checked by one case from swallowing the
// change that a later case relies on.
TEST(TopBarReceivers, EveryRowReachesItsSlotWithItsArguments)
{
    for (const RowCase& c : wiringTable()) {
        // Adds the row number to a failure message. The check below does not stop the loop, so one
        // run reports all the rows that fail.
        SCOPED_TRACE(c.row);
        auto owned = std::make_unique<ReceiverRecorder>();
        // Taken before the move, since owned is null afterwards. The bar then holds the recorder,
        // so this pointer is good only while the bar lives, which here is until the end of the
        // loop body.
        ReceiverRecorder* recorder = owned.get();
        TopBar bar(nullptr, std::move(owned));
        // Drops whatever the bar's construction may have called, so that the comparison covers the
        // row's own action and nothing else.
        recorder->calls.clear();
        c.send(bar);
        // Compares the whole list: a missing call, an extra one, a wrong order or a different
        // argument each fail. No event loop runs between the action and this check, so a slot
        // reached through a queued connection would count as missing.
        EXPECT_EQ(recorder->calls, c.expected);
    }
}

// Emits the same popup signal as row 36 but under another tool, and with both values of the drag
// flag, so a flag fixed to either value would be noticed.
TEST(TopBarReceivers, ThePolyfillColourCarriesTheDragOfThePopup)
{
    auto owned = std::make_unique<ReceiverRecorder>();
    ReceiverRecorder* recorder = owned.get();
    // Set before the bar exists, so the bar never sees the default tool of 4.
    recorder->tool = 5;
    TopBar bar(nullptr, std::move(owned));
    emit bar.colorPopup()->gradientChanged(GradientData::solid(QColor(0, 0, 255)), true);
    emit bar.colorPopup()->gradientChanged(GradientData::solid(QColor(0, 255, 0)), false);
    // The record is not cleared in this test, so the list also shows that building the bar called
    // no recorded slot. The blue drag step must come first with true, then the green final step
    // with false.
    EXPECT_EQ(recorder->calls, (QStringList{"topBarPolyfillColorChanged(#0000ff,true)",
                                            "topBarPolyfillColorChanged(#00ff00,false)"}));
}

// The program's own wiring: Director's announcement stops at a bar that is gone and still
// reaches the bars that live.
TEST(TopBarReceivers, ADrawingAnnouncementAfterTheBarIsGoneReachesOnlyTheLivingBar)
{
    // Both singletons are reset before the reference below is taken, so that state left by another
    // test does not carry over and director names the instance used from here on.
    Director::resetInstance();
    Undo::resetInstance();
    Director& director = Director::instance();
    // Held by pointer so that it can be destroyed in the middle of the test, while the other bar
    // stays alive until the scope ends. Neither bar is given a recorder.
    auto gone = std::make_unique<TopBar>();
    TopBar living;
    // The flag is changed before the signal is emitted, because the signal carries no argument and
    // a listener has to read the new state from the director.
    director.drawTogether = true;
    emit director.multiStrokeBuildSessionChanged();
    // Both bars must follow the first announcement. Without this the later part would prove
    // little: a bar that was never connected would also survive the second one, and an unchecked
    // button could simply be one that never changed.
    EXPECT_TRUE(gone->drawTogetherButton->isChecked());
    EXPECT_TRUE(living.drawTogetherButton->isChecked());
    gone.reset();
    // Flipped back so that the second announcement asks for a visible change. With the flag still
    // true, the living bar's button would look right even if the signal no longer reached it.
    director.drawTogether = false;
    emit director.multiStrokeBuildSessionChanged(); // must not touch the destroyed bar
    // The button was checked above, so finding it unchecked shows that the second announcement got
    // through to this bar after the other was destroyed.
    EXPECT_FALSE(living.drawTogetherButton->isChecked());
}

} // namespace
