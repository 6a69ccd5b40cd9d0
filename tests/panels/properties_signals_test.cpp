// Every control of the selection page raises its own signal, with its arguments and dragging
// flag, and nothing else; shared controls pick the signal by the page that was shown last.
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
#include <QFontComboBox>
#include <QGroupBox>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using Page = std::function<void(Properties&)>;

// Adapts frameSelected to the Page type. Page is called with the panel alone, so pages without
// parameters fit as plain member pointers, but frameSelected needs an argument and goes through
// this wrapper.
void frameSelected0(Properties& panel)
{
    // The table's frame rows and the page lists all reach the frame page with this one argument,
    // so changing it changes the starting state of every one of them.
    panel.frameSelected(-1);
}

// One spy on every signal the panel declares, so a test sees what was raised and what was not.
class AllSignals
{
public:
    // Listening starts here, so whatever the panel raised earlier is not counted. The tests rely
    // on that: one that checks a control's signals shows the page first, and one that checks the
    // page itself builds this object first.
    explicit AllSignals(Properties& panel)
    {
        const QMetaObject& meta = Properties::staticMetaObject;
        // Starting at methodOffset skips what QWidget and QObject declare. Without it, inherited
        // signals such as destroyed or windowTitleChanged would also be watched and could turn up
        // in the lists the tests compare.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            // The methods of a meta object include slots and invokable functions too, and a spy
            // can only be attached to a signal, hence the type check that follows.
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(&panel, method));
        }
    }
    // "name: count" of every signal raised.
    QStringList raised() const
    {
        // Entries follow the order in which the signals are declared, not the order in which they
        // were raised. A signal raised three times is one entry ending in ": 3", and a quiet panel
        // gives an empty list.
        QStringList out;
        for (const auto& spy : spies)
            if (spy->count() > 0)
                out << QString::fromLatin1(spy->signal()).section(QLatin1Char('('), 0, 0) +
                           QStringLiteral(": %1").arg(spy->count());
        return out;
    }
    // Looks a signal up by its bare name, cutting the signature at the bracket, so
    // "scaleChanged(double,bool)" would match "scaleChanged". The result is null when no signal
    // has that name. The spy stays owned by this object and must not outlive it.
    const QSignalSpy* find(const char* name) const
    {
        for (const auto& spy : spies)
            if (QString::fromLatin1(spy->signal()).section(QLatin1Char('('), 0, 0) ==
                QLatin1String(name))
                return spy.get();
        return nullptr;
    }

private:
    // QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers
    // and can grow without touching the spies.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

// A slider handle pressed and moved to the value: one intermediate value, dragging true.
void dragSlider(SliderEdit* slider, double value)
{
    // The handle has to be down before the value moves, because the dragging flag in the expected
    // arguments is true. It stays down when the function returns, until releaseSlider is called.
    slider->slider()->setSliderDown(true);
    // The inner QSlider works in integer positions, so the value is converted first. Moving to the
    // position it already has emits no change, so a case must pick a value different from the
    // current one. Unlike click(), setValue also acts on a disabled slider, which lets the Rubber
    // Bend row run without switching Rubber on.
    slider->slider()->setValue(slider->valueToSliderPosition(value));
}

// Ends a drag begun by dragSlider without moving the handle. The panel answers with one more
// signal that repeats the last value with the dragging flag false.
void releaseSlider(SliderEdit* slider)
{
    // Letting go leaves the position alone, so the final signal comes from the release and not
    // from a value change.
    slider->slider()->setSliderDown(false);
}

// One case of the table: show a page, operate one control or popup, then compare what the panel
// raised. Field order matters, since the rows are written as plain brace lists.
struct SignalRow
{
    // Only a label for failure messages; the control actually operated is chosen inside drive.
    const char* control;
    // Shown before the spies are attached, so signals raised while switching pages would not count
    // against the row.
    Page page;
    // Must cause exactly one panel signal, or none when signal is null. Any preparation that would
    // raise another one has to be done with the control's signals blocked.
    std::function<void(const Properties::Controls&, const Properties::Popups&)> drive;
    // Null: the control raises nothing on that page.
    const char* signal;
    // The expected arguments; an invalid QVariant is not compared (values without equality).
    QVariantList arguments;
};

// Serves both as the colour put into the emitted paints and as the expected argument, so rows
// whose signal carries a plain colour show that it was taken out of the gradient.
const QColor kRed(255, 0, 0);

// Placeholder for an argument whose value is not compared. It still takes up a position, so the
// number of arguments is checked: {any(), false} demands two, the second of them false.
QVariant any()
{
    return QVariant();
}

// Gives each test its own panel. Tests that loop over rows or pages replace it on every pass, so
// one pass cannot leave checked boxes or a remembered page to the next.
class PropertiesSignals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The transform fields call the Director; nothing here may change its scene.
        panel = std::make_unique<Properties>();
    }
    // Held by pointer so that a loop can swap in a new panel. Spies made on the old one belong to
    // the pass that made them and are gone by then.
    std::unique_ptr<Properties> panel;
};

// Runs the whole table of controls. The same control appears under several pages where the page
// decides the signal: Thickness raises scale-like figure signals on one page and stroke signals on
// another, and Closed raises one for a drawing stroke but none for a figure.
TEST_F(PropertiesSignals, EachControlRaisesItsSignalWithItsArguments)
{
    using C = Properties::Controls;
    using Pp = Properties::Popups;
    // A solid paint lets colour-only signals be checked against kRed, while gradient signals are
    // expected to pass the whole value on unchanged.
    const GradientData redPaint = GradientData::solid(kRed);
    // Needed for the polyfill outline popup, which picks its signal by the paint: a solid one goes
    // out as a colour and this one as a gradient.
    const GradientData twoColours = GradientData::twoColor(kRed, Qt::blue, 0);
    FillPaintData redFill;
    redFill.gradient = redPaint;
    const SignalRow rows[] = {
        // Sizes and shape.
        {"Scale",
         &Properties::figureSelected,
         [](const C& c, const Pp&) { dragSlider(c.scale, 2.5); },
         "scaleChanged",
         {2.5, true}},
        {"Thickness, figure",
         &Properties::figureSelected,
         [](const C& c, const Pp&) { dragSlider(c.thickness, 40); },
         "thicknessChanged",
         {40.0, true}},
        {"Thickness, drawing stroke",
         &Properties::drawingStrokeSelected,
         [](const C& c, const Pp&) { dragSlider(c.thickness, 40); },
         "drawingStrokeThicknessChangedSignal",
         {40.0, true}},
        {"Opacity",
         &Properties::imageSelected,
         [](const C& c, const Pp&) { dragSlider(c.opacity, 100); },
         "opacityChangedSignal",
         {100, true}},
        {"taper Start",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { dragSlider(c.taperStart, 2.5); },
         "taperStartChangedSignal",
         {2.5, true}},
        {"taper Middle",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { dragSlider(c.taperMiddle, -2.0); },
         "taperMiddleChangedSignal",
         {-2.0, true}},
        {"taper End",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { dragSlider(c.taperEnd, 4.0); },
         "taperEndChangedSignal",
         {4.0, true}},
        {"Filled, circle",
         &Properties::circleSelected,
         [](const C& c, const Pp&) { c.filled->setChecked(false); },
         "toggleFill",
         {false}},
        {"Filled, drawing stroke",
         &Properties::drawingStrokeSelected,
         [](const C& c, const Pp&) { c.filled->setChecked(false); },
         "drawingStrokeFilledChangedSignal",
         {false}},
        {"Closed, drawing stroke",
         &Properties::drawingStrokeSelected,
         [](const C& c, const Pp&) { c.closed->click(); },
         "drawingStrokeClosedChangedSignal",
         {true}},
        {"Closed, figure",
         &Properties::figureSelected,
         [](const C& c, const Pp&) { c.closed->click(); },
         nullptr,
         {}},
        {"join style, drawing stroke",
         &Properties::drawingStrokeSelected,
         [](const C& c, const Pp&) { c.joinStyle->setCurrentIndex(2); },
         "drawingStrokeJoinStyleChangedSignal",
         {2}},
        {"join style, segment",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.joinStyle->setCurrentIndex(1); },
         nullptr,
         {}},
        {"bend style",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.bendStyle->setCurrentIndex(1); },
         "segmentBendyChangedSignal",
         {true}},
        {"cap style",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.capStyle->setCurrentIndex(2); },
         "capStyleChangedSignal",
         {2}},
        {"Flip V",
         &Properties::imageSelected,
         [](const C& c, const Pp&) { c.flipV->click(); },
         "flippedVChangedSignal",
         {true}},
        {"Flip H",
         &Properties::imageSelected,
         [](const C& c, const Pp&) { c.flipH->click(); },
         "flippedHChangedSignal",
         {true}},
        {"Segment Color",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.segmentColor->setChecked(true); },
         "toggleUseSegmentColor",
         {true}},
        // Segment behaviour and clipping.
        {"Static",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.staticBox->click(); },
         "staticChangedSignal",
         {true}},
        {"Smart",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.smartBox->click(); },
         "smartChangedSignal",
         {true}},
        {"Anchor",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.anchorBox->click(); },
         "anchorChangedSignal",
         {true}},
        {"Fixed Angle",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.fixedAngleBox->click(); },
         "fixedAngleChangedSignal",
         {true}},
        {"Don't Rotate Children",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.dontRotateChildrenBox->click(); },
         "dontRotateChildrenChangedSignal",
         {true}},
        {"Squash and Stretch",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.stretchBox->click(); },
         "stretchChangedSignal",
         {true}},
        {"Rubber",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.rubberBox->click(); },
         "rubberChangedSignal",
         {true}},
        {"Rubber Bend",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { dragSlider(c.rubberBend, 1.5); },
         "rubberBendChangedSignal",
         {1.5, true}},
        {"Clip to Segment",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.clipToParentBox->click(); },
         "clipToParentChangedSignal",
         {true}},
        {"clip target box",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) {
             {
                 // The row allows one signal only, so the item is added while the box is silent
                 // and just the selection after it can reach the panel.
                 const QSignalBlocker blocker(c.clipTarget);
                 // The item's data (3) differs from its index (1) on purpose. The expected
                 // argument is 3, which shows that the signal carries the data and not the
                 // position in the list.
                 c.clipTarget->addItem(QStringLiteral("Segment 3"), 3);
             }
             // Index 1 is the new item only because the box already holds one entry on this page;
             // with more entries beforehand it would select something else.
             c.clipTarget->setCurrentIndex(1);
         },
         "clipTargetChangedSignal",
         {3}},
        {"Draw Over",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.drawOverBox->click(); },
         "drawOverChangedSignal",
         {true}},
        {"Ignore Fill Only",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.ignoreFillOnlyBox->click(); },
         "ignoreFillOnlyChangedSignal",
         {true}},
        {"Clip Region",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.clipsChildrenBox->click(); },
         "clipsChildrenChangedSignal",
         {true}},
        {"Mask only",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.clipMaskOnlyBox->click(); },
         "clipMaskOnlyChangedSignal",
         {true}},
        {"clip mask toggle",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.clipMaskMode->setCurrentIndex(1); },
         "clipMaskModeChangedSignal",
         {1}},
        {"Dynamics",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { c.dynamics->setChecked(true); },
         "dynamicsChangedSignal",
         {true}},
        {"dynamics weight",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { dragSlider(c.dynamicsWeight, 2.0); },
         "dynamicsWeightChangedSignal",
         {2.0, true}},
        {"dynamics tension",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { dragSlider(c.dynamicsTension, 6.0); },
         "dynamicsTensionChangedSignal",
         {6.0, true}},
        {"dynamics damping",
         &Properties::segmentSelected,
         [](const C& c, const Pp&) { dragSlider(c.dynamicsDamping, 7.0); },
         "dynamicsDampingChangedSignal",
         {7.0, true}},
        // Clips and look.
        {"Blend frames",
         &Properties::movieClipSelected,
         [](const C& c, const Pp&) { c.blendFrames->click(); },
         "blendFramesChangedSignal",
         {true}},
        {"index slider at 3",
         &Properties::movieClipSelected,
         [](const C& c, const Pp&) {
             // The range must include the target, or the value would be clamped. The slider counts
             // one higher than the signal: position 3 is sent as clip index 2.
             c.index->setRange(0, 5);
             dragSlider(c.index, 3);
         },
         "clipIndexChanged",
         {2, true}},
        {"index slider at 0",
         &Properties::movieClipSelected,
         [](const C& c, const Pp&) {
             // Covers the low end of the same mapping, where position 0 is sent as -1.
             c.index->setRange(0, 5);
             // Moves the slider off 0 first, so that the drag to 0 is a real change. This call
             // must itself raise nothing, as the row accepts a single clipIndexChanged.
             c.index->setValue(2);
             dragSlider(c.index, 0);
         },
         "clipIndexChanged",
         {-1, true}},
        {"Look target",
         &Properties::movieClipSelected,
         [](const C& c, const Pp&) { c.lookTarget->click(); },
         "lookTargetChangedSignal",
         {true}},
        {"look pad",
         &Properties::movieClipSelected,
         [](const C& c, const Pp&) { c.lookPad->applyValue(5, 10, true, true, true); },
         "lookOffsetChangedSignal",
         {5.0, -10.0, true}},
        // Polyfill, text, tweening, sketch.
        {"draw-order box",
         &Properties::polyfillSelected,
         [](const C& c, const Pp&) { c.drawOrder->setCurrentIndex(1); },
         "polyfillOrderChangedSignal",
         {1}},
        {"polyfill Outline",
         &Properties::polyfillSelected,
         [](const C& c, const Pp&) { c.polyfillOutline->setChecked(true); },
         "polyfillStrokeChangedSignal",
         {true}},
        {"polyfill outline width",
         &Properties::polyfillSelected,
         [](const C& c, const Pp&) { dragSlider(c.polyfillOutlineWidth, 10); },
         "polyfillStrokeWidthChangedSignal",
         {10.0, true}},
        {"text box typed",
         &Properties::textSelected,
         [](const C& c, const Pp&) { QTest::keyClick(c.textBox, Qt::Key_A); },
         "textChangedSignal",
         {QStringLiteral("a")}},
        {"text box emptied",
         &Properties::textSelected,
         [](const C& c, const Pp&) {
             {
                 // Blocking keeps the preparatory "x" from being reported; otherwise
                 // textChangedSignal would be counted twice.
                 const QSignalBlocker blocker(c.textBox);
                 c.textBox->setPlainText(QStringLiteral("x"));
             }
             // Clearing needs some text to remove, hence the "x". The panel reports the emptied
             // box as "Insert Text Here" and not as an empty string.
             c.textBox->clear();
         },
         "textChangedSignal",
         {QStringLiteral("Insert Text Here")}},
        {"bold",
         &Properties::textSelected,
         [](const C& c, const Pp&) { c.bold->click(); },
         "fontStyleChangedSignal",
         {1}},
        {"bold and italic",
         &Properties::textSelected,
         [](const C& c, const Pp&) {
             // Setting the state by code raises no font signal, whereas click() does, so only the
             // italic click is counted.
             c.bold->setChecked(true);
             // The style is sent as a sum of flags: bold alone gives 1 in the row above, and
             // italic adds 2, giving 3.
             c.italic->click();
         },
         "fontStyleChangedSignal",
         {3}},
        {"figure Outline",
         &Properties::textSelected,
         [](const C& c, const Pp&) { c.figureOutline->setChecked(false); },
         "strokeTextChangedSignal",
         {false}},
        {"outline width",
         &Properties::textSelected,
         [](const C& c, const Pp&) { dragSlider(c.outlineWidth, 7); },
         "strokeWidthChangedSignal",
         {7, true}},
        {"Add Frames dragged",
         &frameSelected0,
         [](const C& c, const Pp&) { dragSlider(c.addFrames, 12); },
         nullptr,
         {}},
        {"Add Frames entered",
         &frameSelected0,
         [](const C& c, const Pp&) { c.addFrames->setValueAndNotify(12); },
         "tweenFramesChangedSignal",
         {12}},
        {"Interpolation",
         &frameSelected0,
         [](const C& c, const Pp&) { c.interpolation->setCurrentIndex(4); },
         "interpolationChangedSignal",
         {4}},
        {"Sketch and Boil",
         &Properties::figureSelected,
         [](const C& c, const Pp&) { c.sketch->setChecked(true); },
         "toggleWobble",
         {true}},
        {"Amount",
         &Properties::figureSelected,
         [](const C& c, const Pp&) { dragSlider(c.wobbleAmount, 10); },
         "wobbleAmplitudeChangedSignal",
         {10.0, true}},
        {"Boil",
         &Properties::figureSelected,
         [](const C& c, const Pp&) {
             // Its group's check box enables it.
             {
                 // Checking the group would raise toggleWobble, which this row does not expect, so
                 // its signal is blocked. The group still enables its children.
                 const QSignalBlocker blocker(c.sketch);
                 c.sketch->setChecked(true);
             }
             // click() does nothing on a disabled button, so the group has to be checked before
             // this.
             c.boil->click();
         },
         "toggleWobbleBoil",
         {true}},
        {"Hold",
         &Properties::figureSelected,
         [](const C& c, const Pp&) { dragSlider(c.boilHold, 5); },
         "wobbleBoilHoldFramesChangedSignal",
         {5, true}},
        {"figure Gradient",
         &Properties::figureSelected,
         [](const C& c, const Pp&) { c.figureGradient->setChecked(true); },
         "useGradientChangedSignal",
         {true}},
        {"gradient direction",
         &Properties::figureSelected,
         [](const C& c, const Pp&) { c.figureGradientDirection->setCurrentIndex(2); },
         "gradientDirectionChangedSignal",
         {2}},
        // The colour popups.
        {"figure colour popup, figure",
         &Properties::figureSelected,
         [redPaint](const C&, const Pp& p) {
             // Emits the popup's own signal in place of a user picking a colour. On the figure
             // page only the colour goes on: the expected argument list is kRed alone, with no
             // dragging flag.
             emit p.figureColor->gradientChanged(redPaint, false);
         },
         "colorChanged",
         {kRed}},
        {"figure colour popup, text",
         &Properties::textSelected,
         [redPaint](const C&,
                    const Pp& p) { emit p.figureColor->gradientChanged(redPaint, false); },
         "figureColorGradientChangedSignal",
         {QVariant::fromValue(redPaint)}},
        {"figure colour popup, drawing stroke",
         &Properties::drawingStrokeSelected,
         [redPaint](const C&, const Pp& p) {
             // Same popup and same paint as in the two rows above; only the page differs, and with
             // it the signal.
             emit p.figureColor->gradientChanged(redPaint, false);
         },
         "drawingStrokeColorChangedSignal",
         {kRed}},
        {"brush section, figure",
         &Properties::figureSelected,
         [](const C&, const Pp& p) { emit p.figureColor->strokeBrushChanged({}, false); },
         "figureBrushSettingsChangedSignal",
         {any()}},
        {"brush section, drawing stroke",
         &Properties::drawingStrokeSelected,
         [](const C&, const Pp& p) { emit p.figureColor->strokeBrushChanged({}, false); },
         "drawingStrokeBrushSettingsChangedSignal",
         {any(), false}},
        {"fill popup, figure",
         &Properties::figureSelected,
         [redFill](const C&, const Pp& p) { emit p.fill->fillPaintChanged(redFill, true); },
         "fillPaintChangedSignal",
         {any(), true}},
        {"fill popup, circle",
         &Properties::circleSelected,
         [redFill](const C&, const Pp& p) { emit p.fill->fillPaintChanged(redFill, false); },
         "fillColorChanged",
         {kRed}},
        {"fill popup, drawing stroke",
         &Properties::drawingStrokeSelected,
         [redFill](const C&, const Pp& p) { emit p.fill->fillPaintChanged(redFill, false); },
         "drawingStrokeFillPaintChangedSignal",
         {any(), false}},
        {"segment popup",
         &Properties::segmentSelected,
         [redPaint](const C&, const Pp& p) { emit p.segment->gradientChanged(redPaint, false); },
         "segmentGradientChangedSignal",
         {QVariant::fromValue(redPaint)}},
        {"polyfill popup",
         &Properties::polyfillSelected,
         [redPaint](const C&, const Pp& p) { emit p.polyfill->gradientChanged(redPaint, false); },
         "polyfillGradientChangedSignal",
         {QVariant::fromValue(redPaint)}},
        {"polyfill outline popup, colour",
         &Properties::polyfillSelected,
         [redPaint](const C&, const Pp& p) {
             // A solid paint takes the colour path here, so the expected argument is a QColor and
             // not a gradient.
             emit p.polyfillOutline->gradientChanged(redPaint, false);
         },
         "polyfillStrokeColorChangedSignal",
         {kRed}},
        {"polyfill outline popup, gradient",
         &Properties::polyfillSelected,
         [twoColours](const C&, const Pp& p) {
             // Two different colours cannot be reduced to one, so the panel has to send the
             // gradient whole.
             emit p.polyfillOutline->gradientChanged(twoColours, false);
         },
         "polyfillStrokeGradientChangedSignal",
         {QVariant::fromValue(twoColours)}},
        {"outline popup, text",
         &Properties::textSelected,
         [redPaint](const C&, const Pp& p) { emit p.outline->gradientChanged(redPaint, false); },
         "textStrokeGradientChangedSignal",
         {QVariant::fromValue(redPaint)}},
        {"outline popup, figure",
         &Properties::figureSelected,
         [redPaint](const C&, const Pp& p) { emit p.outline->gradientChanged(redPaint, false); },
         "textStrokeColorChangedSignal",
         {kRed}},
        {"background popup",
         &frameSelected0,
         [redPaint](const C&, const Pp& p) { emit p.background->gradientChanged(redPaint, true); },
         "backgroundGradientChangedSignal",
         {QVariant::fromValue(redPaint), true}},
    };

    for (const SignalRow& row : rows) {
        SCOPED_TRACE(row.control);
        // A new panel for each row keeps defaults predictable: rows that click a check box expect
        // true, which holds only if the box starts unchecked.
        panel = std::make_unique<Properties>();
        row.page(*panel);
        // Attached after the page is shown and before the control is driven, so the list holds
        // just what the control caused.
        AllSignals all(*panel);
        row.drive(panel->controls(), panel->popups());
        // For controls that must stay silent on this page the check ends here, as there are no
        // arguments to compare.
        if (!row.signal) {
            EXPECT_TRUE(all.raised().isEmpty()) << all.raised().join(", ").toStdString();
            continue;
        }
        // Comparing the complete list catches a wrong signal, an extra one and a repeated one
        // together. It also guarantees that find below returns a spy with one entry. Being an
        // ASSERT, a failure ends the test and later rows do not run.
        ASSERT_EQ(all.raised(),
                  QStringList{QString::fromLatin1(row.signal) + QStringLiteral(": 1")})
            << all.raised().join(", ").toStdString();
        const QList<QVariant> arguments = all.find(row.signal)->at(0);
        // Checked before the loop, because the loop indexes both lists with the same counter.
        ASSERT_EQ(arguments.size(), row.arguments.size());
        for (int i = 0; i < arguments.size(); ++i) {
            // An invalid expected value comes from any() and is skipped; the others are compared
            // as QVariants, type included where the types do not convert.
            if (row.arguments.at(i).isValid()) {
                EXPECT_EQ(arguments.at(i), row.arguments.at(i)) << "argument " << i;
            }
        }
    }
}

// Follows a whole drag: two moves and a release must give three signals, of which only the last
// has the dragging flag false.
TEST_F(PropertiesSignals, ASliderSendsItsIntermediateValuesThenOneFinalValue)
{
    panel->segmentSelected();
    QSignalSpy spy(panel.get(), &Properties::taperEndChangedSignal);
    const SliderEdit* taper = panel->controls().taperEnd;
    // No release between the two moves, so both belong to one drag and are reported as
    // intermediate values.
    dragSlider(panel->controls().taperEnd, 3.0);
    dragSlider(panel->controls().taperEnd, 3.5);
    // The release sends 3.5 a second time, now with false, so a receiver can tell the finished
    // edit from the steps before it.
    releaseSlider(panel->controls().taperEnd);
    // Must stop the test on failure, since the checks below read entries 0 to 2.
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0), (QVariantList{3.0, true}));
    EXPECT_EQ(spy.at(1), (QVariantList{3.5, true}));
    EXPECT_EQ(spy.at(2), (QVariantList{3.5, false}));
    EXPECT_DOUBLE_EQ(taper->getValue(), 3.5);
}

// Checks the enabled states that depend on other controls, in both directions where a control is
// switched on and off again.
TEST_F(PropertiesSignals, StaticAndSmartDisableEachOtherAndRubberEnablesItsBend)
{
    panel->segmentSelected();
    const Properties::Controls& c = panel->controls();
    c.staticBox->click();
    EXPECT_FALSE(c.smartBox->isEnabled());
    // A second click unchecks Static, and Smart must become available again.
    c.staticBox->click();
    EXPECT_TRUE(c.smartBox->isEnabled());
    // The starting state is asserted first, so the later check proves that the Rubber click made
    // the difference.
    EXPECT_FALSE(c.rubberBend->isEnabled());
    c.rubberBox->click();
    EXPECT_TRUE(c.rubberBend->isEnabled());
    EXPECT_FALSE(c.boil->isEnabled());
    // Boil is disabled until its group is checked, and a click on it before this would be ignored.
    c.sketch->setChecked(true);
    c.boil->click();
    EXPECT_TRUE(c.boilHold->isEnabled());
    c.boil->click();
    EXPECT_FALSE(c.boilHold->isEnabled());
}

// A drawing stroke's page sets the stroke flag; every page that is not a drawing stroke's must
// clear it, or Thickness, "Filled" and the fill edits keep reaching the stroke that is no
// longer selected.
TEST_F(PropertiesSignals, PagesAfterADrawingStrokeEditTheirOwnSelection)
{
    // Member pointers and the frame wrapper are both stored as Page, so the loop can call them
    // alike.
    const std::pair<const char*, Page> pages[] = {
        {"circle", &Properties::circleSelected},
        {"bendy", &Properties::bendySelected},
        {"mixed", &Properties::mixSelected},
        {"image", &Properties::imageSelected},
        {"movie clip", &Properties::movieClipSelected},
        {"polyfill", &Properties::polyfillSelected},
        {"frame", &frameSelected0},
        {"image figure", &Properties::imageFigureSelected},
    };
    for (const auto& [name, page] : pages) {
        SCOPED_TRACE(name);
        panel = std::make_unique<Properties>();
        // Puts the panel into the stroke state first; the page shown next is the one that has to
        // undo it.
        panel->drawingStrokeSelected();
        page(*panel);
        QSignalSpy figureThickness(panel.get(), &Properties::thicknessChanged);
        QSignalSpy strokeThickness(panel.get(), &Properties::drawingStrokeThicknessChangedSignal);
        QSignalSpy fill(panel.get(), &Properties::toggleFill);
        QSignalSpy strokeFill(panel.get(), &Properties::drawingStrokeFilledChangedSignal);
        dragSlider(panel->controls().thickness, 30);
        releaseSlider(panel->controls().thickness);
        // Inverts whatever state the page left, so a toggle takes place whether the box was
        // checked or not.
        panel->controls().filled->setChecked(!panel->controls().filled->isChecked());
        // One intermediate value from the drag plus the final one from the release makes 2.
        EXPECT_EQ(figureThickness.count(), 2);
        EXPECT_EQ(strokeThickness.count(), 0);
        EXPECT_EQ(fill.count(), 1);
        EXPECT_EQ(strokeFill.count(), 0);
    }
}

// Covers the fill popup, which the loop above leaves out. The circle's signal carries a colour,
// while the stroke's carries the whole paint.
TEST_F(PropertiesSignals, ACircleAfterADrawingStrokeSendsItsFillColour)
{
    panel->drawingStrokeSelected();
    panel->circleSelected();
    QSignalSpy circleFill(panel.get(), &Properties::fillColorChanged);
    QSignalSpy strokeFill(panel.get(), &Properties::drawingStrokeFillPaintChangedSignal);
    FillPaintData paint;
    paint.gradient = GradientData::solid(kRed);
    emit panel->popups().fill->fillPaintChanged(paint, false);
    // An ASSERT, because the next check reads the first recorded emission.
    ASSERT_EQ(circleFill.count(), 1);
    EXPECT_EQ(circleFill.at(0).at(0).value<QColor>(), kRed);
    EXPECT_EQ(strokeFill.count(), 0);
}

// Loading a selection into the panel must not look like an edit by the user, or receivers would
// write the shown values back. One panel passes through the pages in sequence, so state left by an
// earlier page is covered too.
TEST_F(PropertiesSignals, ShowingValuesAndPagesRaisesNothing)
{
    // Created before the first page is shown, unlike in the table test, because here the switching
    // itself must be silent.
    AllSignals all(*panel);
    const Page pages[] = {
        frameSelected0,
        &Properties::textSelected,
        &Properties::figureSelected,
        &Properties::drawingFigureSelected,
        &Properties::imageFigureSelected,
        &Properties::movieClipFigureRootSelected,
        &Properties::drawingStrokeSelected,
        &Properties::polyfillSelected,
        &Properties::segmentSelected,
        &Properties::drawingSegmentSelected,
        &Properties::bendySelected,
        &Properties::circleSelected,
        &Properties::mixSelected,
        &Properties::imageSelected,
        &Properties::movieClipSelected,
        &Properties::hideAll,
    };
    for (Page page : pages) {
        page(*panel);
        // These setters run on every page, including pages that may not use the value, since the
        // stroke flag and the current page influence which signal a control would raise.
        panel->setX(12);
        panel->setY(-3);
        panel->setLength(40);
        panel->setAngle(30);
        panel->updateScale(2);
        panel->updateOpacity(100);
        // Called with both values of the flag and with different thicknesses, so the second call
        // really changes the value.
        panel->updateThickness(3, true);
        panel->updateThickness(0.5, false);
        panel->setTaperStart(2);
        panel->setTaperMiddle(3);
        panel->setTaperEnd(4);
        panel->hideFigureVectorStyleControls();
        panel->hideSkinBoneSegmentControls();
        panel->hideClipPoseControls();
        panel->showNewClipButton();
        panel->setFigureOutlineVisible(true);
        panel->setFigureFilledVisible(true);
    }
    // The mode and tab switches run after the loop, on the panel as hideAll left it.
    panel->setAdvancedMode(true);
    panel->toggleFx();
    panel->showPhysicsTab();
    panel->showBackgroundOptions();
    // Checked once at the end, so a failure names the signals and their counts but not the page or
    // setter that caused them.
    EXPECT_TRUE(all.raised().isEmpty()) << all.raised().join(", ").toStdString();
}

} // namespace
