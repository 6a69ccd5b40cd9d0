// The behaviour, clipping, dynamics and look rows: what a refresh shows in them without raising
// anything, what a click raises, the scene-context row and the "Adjust Handles" dialog.
#include "panels/properties.h"

#include "director/core/director.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "director/undo/undo.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/utilities.h"
#include "widgets/image_handles_dialog.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"
#include "widgets/xy_pad_widget.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Each test gets a fresh, never shown panel and reads its widgets through c(). SetUp does not hand
// the panel to the Director, so the tests that edit scene data call setProperties() themselves.
class PropertiesBehaviourRows : public ::testing::Test
{
protected:
    void SetUp() override { panel = std::make_unique<Properties>(); }
    // The Director is a singleton that outlives the test, so it has to let go of the panel before
    // reset() deletes it. In the other order it would hold a pointer to a deleted panel.
    void TearDown() override
    {
        Director& d = Director::instance();
        d.setProperties(nullptr);
        panel.reset();
    }

    const Properties::Controls& c() const { return panel->controls(); }
    // Reads the entries in list order, so a comparison checks their order as well as their names.
    QStringList targetItems() const
    {
        QStringList items;
        for (int i = 0; i < c().clipTarget->count(); ++i)
            items << c().clipTarget->itemText(i);
        return items;
    }

    std::unique_ptr<Properties> panel;
};

// Only the ids are set and all else stays at its default. The figure's id is fixed at 1, which
// imageScene() relies on when it selects figure 1.
Figure segmentsFigure(std::initializer_list<int> ids)
{
    Figure figure;
    figure.id = 1;
    for (int id : ids) {
        Segment s;
        s.id = id;
        figure.segments.push_back(s);
    }
    return figure;
}

TEST_F(PropertiesBehaviourRows, StaticAndSmartDisableEachOtherAndARefreshRaisesNothing)
{
    QSignalSpy staticSpy(panel.get(), &Properties::staticChangedSignal);
    QSignalSpy smartSpy(panel.get(), &Properties::smartChangedSignal);
    // A real click takes the person's route: it raises the signal once and locks the smart box.
    // The updateStatic() and updateSmart() calls below take the refresh route and must raise
    // nothing.
    QTest::mouseClick(c().staticBox, Qt::LeftButton);
    ASSERT_EQ(staticSpy.count(), 1);
    EXPECT_TRUE(staticSpy.at(0).at(0).toBool());
    EXPECT_FALSE(c().smartBox->isEnabled());

    panel->updateStatic(false);
    EXPECT_TRUE(c().smartBox->isEnabled());
    panel->updateStatic(true);
    EXPECT_TRUE(c().staticBox->isChecked());
    EXPECT_FALSE(c().smartBox->isEnabled());
    // Static is switched off again before smart goes on, so smart alone accounts for the disabled
    // static box.
    panel->updateStatic(false);
    panel->updateSmart(true);
    EXPECT_FALSE(c().staticBox->isEnabled());
    // Still the one emission from the click, although updateStatic() has run three times since.
    EXPECT_EQ(staticSpy.count(), 1);
    EXPECT_EQ(smartSpy.count(), 0);
}

TEST_F(PropertiesBehaviourRows, ClipTargetListLeavesOutItsOwnSegmentAndKeepsAMissingTarget)
{
    QSignalSpy spy(panel.get(), &Properties::clipTargetChangedSignal);
    // The current target is 2 and the last argument, 1, is the segment's own id. That id is left
    // out of the list, so a segment cannot be chosen as its own target.
    panel->updateClipToParent(true, 2, segmentsFigure({0, 1, 2}), 1);
    EXPECT_EQ(targetItems(), (QStringList{"Ancestor", "Segment 0", "Segment 2"}));
    // The id is read from the item's data and not from its row, because the leading "Ancestor"
    // entry and the omitted segment both shift the rows.
    EXPECT_EQ(c().clipTarget->currentData().toInt(), 2);

    // No segment 7 exists in the figure. The target still gets an entry at the end, so the box
    // shows the stored value instead of some other segment.
    panel->updateClipToParent(true, 7, segmentsFigure({0, 1, 2}), 1);
    EXPECT_EQ(targetItems().last(), QStringLiteral("Segment 7"));
    EXPECT_EQ(c().clipTarget->currentText(), QStringLiteral("Segment 7"));

    // A target of -1 is the "Ancestor" entry.
    panel->updateClipToParent(true, -1, segmentsFigure({0, 1, 2}), 1);
    EXPECT_EQ(c().clipTarget->currentText(), QStringLiteral("Ancestor"));
    EXPECT_EQ(spy.count(), 0);
    // isHidden() reads the row's own flag. The panel is never shown here, so isVisible() would be
    // false in both states and prove nothing.
    EXPECT_FALSE(c().clipTargetRow->isHidden());
    panel->updateClipToParent(false, -1, segmentsFigure({0}), 0);
    EXPECT_TRUE(c().clipTargetRow->isHidden());
}

TEST_F(PropertiesBehaviourRows, APickedSegmentBecomesTheTargetOnce)
{
    panel->segmentSelected(); // the page that shows the clipping rows and their "Pick"
    panel->updateClipToParent(true, 2, segmentsFigure({0, 1, 2}), 1);
    QSignalSpy spy(panel.get(), &Properties::clipTargetChangedSignal);
    // The slot is called by name, so renaming it or changing its parameter would still compile and
    // fail only when the test runs.
    QMetaObject::invokeMethod(panel.get(), "onClipWindowPicked", Q_ARG(int, 2));
    // Choosing the entry that is already current changes nothing in the combo box, so its change
    // signal cannot be what reports this pick.
    ASSERT_EQ(spy.count(), 1) << "already the target: raised directly";
    QMetaObject::invokeMethod(panel.get(), "onClipWindowPicked", Q_ARG(int, 1));
    EXPECT_EQ(spy.count(), 1) << "its own segment is ignored";
    // Segment 9 is not in the list yet. The pick adds it and makes it current, and the two steps
    // together raise one signal, not one each.
    QMetaObject::invokeMethod(panel.get(), "onClipWindowPicked", Q_ARG(int, 9));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 9);
    EXPECT_EQ(c().clipTarget->currentText(), QStringLiteral("Segment 9"));
}

TEST_F(PropertiesBehaviourRows, DrawOverStaysHiddenOutsideClipEditing)
{
    // Set explicitly because the Director keeps its state between tests. With this flag off,
    // neither of the two calls below may bring the draw-over box into view.
    Director::instance().editingClip = false;
    panel->updateDrawOver(true);
    panel->setClippingControlsVisible(true);
    EXPECT_TRUE(c().drawOverBox->isHidden());
    // Shows that the call did reveal the clipping controls, so the draw-over box was held back on
    // its own account.
    EXPECT_FALSE(c().clipToParentBox->isHidden());
}

TEST_F(PropertiesBehaviourRows, CapStyleIsClampedIntoItsThreeCaps)
{
    // Pairs of the style passed in and the index expected: 5 is past the last cap and gives 2, -1
    // is below the first and gives 0, and 1 passes through unchanged.
    const std::pair<int, int> cases[] = {{5, 2}, {-1, 0}, {1, 1}};
    QSignalSpy spy(panel.get(), &Properties::capStyleChangedSignal);
    for (const auto& [style, index] : cases) {
        panel->updateCapStyle(style);
        EXPECT_EQ(c().capStyle->currentIndex(), index) << style;
    }
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(PropertiesBehaviourRows, RubberEnablesItsBendAndDynamicsShowTheirValues)
{
    EXPECT_FALSE(c().rubberBend->isEnabled());
    // Leaves the box checked, so the first click below turns rubber off and the second turns it
    // on.
    panel->updateRubber(true);
    EXPECT_TRUE(c().rubberBend->isEnabled());
    // A click: the bend row follows the box before the edit leaves, so the setter it reaches
    // finds the row as the person sees it.
    std::vector<std::pair<bool, bool>> rubberSent; // (value, bend enabled then)
    QObject::connect(panel.get(), &Properties::rubberChangedSignal, panel.get(),
                     [&](bool on) { rubberSent.emplace_back(on, c().rubberBend->isEnabled()); });
    c().rubberBox->click();
    c().rubberBox->click();
    // In each pair the second value equals the first, so the bend row had already switched when
    // the signal went out. Had it lagged behind, the pairs would read {false, true} and {true,
    // false}.
    EXPECT_EQ(rubberSent, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
    QSignalSpy spy(panel.get(), &Properties::dynamicsChangedSignal);
    // Three different numbers show which one lands where: the second, 2.5, is the tension.
    panel->updateDynamics(true, 1.5, 2.5, 3.5);
    EXPECT_TRUE(c().dynamics->isChecked());
    EXPECT_DOUBLE_EQ(c().dynamicsTension->getValue(), 2.5);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(PropertiesBehaviourRows, LookPadTakesTheEyesProportions)
{
    // The longer side becomes 72 and the other keeps the proportion: 20 / 40 * 72 = 36. For 10 by
    // 60 that gives 12, which is raised to the smallest side, 28. A size of 0 by 0 gives the full
    // square.
    const struct
    {
        double w, h;
        QSize size;
    } cases[] = {{40, 20, {72, 36}}, {10, 60, {28, 72}}, {0, 0, {72, 72}}};
    for (const auto& k : cases) {
        panel->updateLookPad(true, QPointF(), k.w, k.h);
        EXPECT_EQ(c().lookPad->padSurface()->size(), k.size) << k.w << "/" << k.h;
    }
    // Relies on 0 by 0 being the last case above, so the pad still has its replacement ranges of 1
    // and the 5 is cut to 1.
    c().lookPad->setValue(5, 5);
    EXPECT_DOUBLE_EQ(c().lookPad->x(), 1.0) << "half ranges of 0 become 1";

    // With half ranges of 40 neither coordinate is cut. The pad's y runs opposite to the point's,
    // so 20 is shown as -20.
    panel->updateLookPad(true, QPointF(10, 20), 40, 40);
    EXPECT_DOUBLE_EQ(c().lookPad->x(), 10.0);
    EXPECT_DOUBLE_EQ(c().lookPad->y(), -20.0);
    EXPECT_EQ(c().morphs->title(), QStringLiteral("Look"));
    EXPECT_FALSE(c().lookPad->isHidden());
}

TEST_F(PropertiesBehaviourRows, SceneContextRowReachesTheClipSettings)
{
    Director& d = Director::instance();
    // Starts as true so that unchecking the box has something to change in the Director.
    d.showClipEditSceneContext = true;
    // setChecked() raises no clicked signal, so the row has to react to the change of state
    // itself. The opacity slider follows the same switch.
    c().showSceneContext->setChecked(false);
    EXPECT_FALSE(d.showClipEditSceneContext);
    EXPECT_FALSE(c().sceneContextOpacity->isEnabled());
    c().showSceneContext->setChecked(true);
    EXPECT_TRUE(d.showClipEditSceneContext);
    // The fraction is dropped, not rounded: 62.7 is stored as 62. The second argument, true, marks
    // a drag still under way, so the Director follows the slider before the release.
    emit c().sceneContextOpacity->valueChanged(62.7, true);
    EXPECT_EQ(d.clipEditSceneContextOpacity, 62);
    // The keys a person presses on the slider: End takes it to 100, Home to 0.
    QTest::keyClick(c().sceneContextOpacity->slider(), Qt::Key_End);
    EXPECT_EQ(d.clipEditSceneContextOpacity, 100);
    QTest::keyClick(c().sceneContextOpacity->slider(), Qt::Key_Home);
    EXPECT_EQ(d.clipEditSceneContextOpacity, 0);
}

// One image segment (index 5 in a group of three images) on keyframe 0, figure 1 selected.
void imageScene(Director& d)
{
    // Everything the scene needs is replaced, because layers, images and groups left by an earlier
    // test would still be in the Director.
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    d.images.clear();
    d.imageGroups.clear();
    for (int i = 0; i < 3; ++i) {
        Image image;
        image.ImageId = 100 + i;
        // The widths are 21, 22 and 23, so the width of a shown picture tells which image it came
        // from.
        QPixmap pixmap(21 + i, 10);
        pixmap.fill(Qt::green);
        image.pixmap = pixmap;
        d.images.push_back(image);
    }
    ImageGroup group;
    group.GroupId = 50;
    group.ImageIds = {100, 101, 102};
    d.imageGroups.push_back(group);
    Figure figure = segmentsFigure({1});
    figure.segments[0].imageGroupId = 50;
    // Valid indices for this group are 0 to 2, so 5 exercises the fallback for an index past its
    // end.
    figure.segments[0].imageIndex = 5;
    Frame frame;
    frame.figures.push_back(figure);
    d.layers[0].frames[0] = frame;
    d.currentFrame = 0;
    d.selectedFrames = {0};
    d.selectedFigures = {1};
    // selectedSegment is left to the caller: 1 selects the image segment and -1 selects none.
    d.selectedSegments.clear();
}

TEST_F(PropertiesBehaviourRows, AdjustHandlesShowsTheFirstImageAndStoresTheAcceptedHandles)
{
    Director& d = Director::instance();
    imageScene(d);
    d.setProperties(panel.get());
    d.selectedSegment = 1;
    int shownWidth = 0;
    bool accept = false;
    // The runner stands in for the modal dialog, which would otherwise block the test. It writes
    // the handles through its references and its return value says whether they were accepted;
    // `accept` is captured by reference, so one runner serves both clicks.
    panel->setImageHandlesDialogRunner([&](const QPixmap& picture, QPointF& start, QPointF& end) {
        shownWidth = picture.width();
        start = QPointF(0.2, 0.1);
        end = QPointF(0.6, 0.9);
        return accept;
    });
    // The undo stack is shared and is not reset here, so steps are counted from this starting
    // size.
    const std::size_t undos = Undo::instance().undos().size();
    QTest::mouseClick(c().adjustHandles, Qt::LeftButton);
    EXPECT_EQ(shownWidth, 21) << "an index past the group shows its first image";
    // The runner wrote new handles this time too, but returned false, so they must not become a
    // step.
    EXPECT_EQ(Undo::instance().undos().size(), undos) << "cancelled";

    accept = true;
    QTest::mouseClick(c().adjustHandles, Qt::LeftButton);
    // Looked up after the click, so the check does not depend on the edit leaving earlier elements
    // in place.
    const Segment& s = d.layers[0].frames[0].figures[0].segments[0];
    EXPECT_EQ(s.imageStartPoint, QPointF(0.2, 0.1));
    EXPECT_EQ(s.imageEndPoint, QPointF(0.6, 0.9));
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
}

// The program's own dialog, as the button opens it: it paints the picture with its outline and
// the two handles, its buttons move the handles, Save stores them as one undo step and Cancel
// keeps the segment's.
TEST_F(PropertiesBehaviourRows, AdjustHandlesOpensTheDialogThatPaintsAndSavesTheHandles)
{
    Director& d = Director::instance();
    imageScene(d);
    d.setProperties(panel.get());
    d.selectedSegment = 1;
    const std::size_t undos = Undo::instance().undos().size();

    // The click does not return until the modal dialog closes, so the reaction is queued first.
    // The zero timer then fires inside the dialog's own event loop, where it can find the dialog
    // and act on it.
    const auto answer = [this](const std::function<void(ImageHandlesDialog*)>& act) {
        QTimer::singleShot(0, panel.get(), [act] {
            auto* dialog = dynamic_cast<ImageHandlesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(dialog);
            // If `act` leaves the dialog open, it is rejected here; otherwise the click would
            // never return and the test would hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(c().adjustHandles, Qt::LeftButton);
    };
    const auto button = [](ImageHandlesDialog* dialog, const char* text) {
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QLatin1String(text))
                return b;
        // The cast gives both return statements the type QPushButton*, which the lambda's deduced
        // return type requires.
        return static_cast<QPushButton*>(nullptr);
    };
    // Uses widget coordinates as pixel coordinates, which holds while the grabbed picture has a
    // device pixel ratio of 1.
    const auto colourAt = [](const QImage& image, QPointF point) {
        return image.pixelColor(point.toPoint());
    };

    answer([&](ImageHandlesDialog* dialog) {
        ImageHandleEditorWidget* editor = dialog->editor();
        const QRectF picture = editor->getImageRect();
        const double middle = picture.center().y();
        QImage shown = editor->grab().toImage();
        EXPECT_EQ(colourAt(shown, QPointF(5, 5)), QColor(45, 45, 45)) << "the background";
        // A quarter of the way across keeps the sample off the middle column, where both handles
        // sit.
        EXPECT_EQ(colourAt(shown, QPointF(picture.left() + picture.width() / 4, middle)),
                  QColor(Qt::green));
        // The picture's left edge may fall between pixels, so the outline is accepted in any of
        // the three columns around it.
        bool outlined = false;
        for (int x = int(picture.left()) - 1; x <= int(picture.left()) + 1; ++x)
            outlined = outlined || colourAt(shown, QPointF(x, middle)) == QColor(Qt::black);
        EXPECT_TRUE(outlined) << "the picture's outline";
        // The segment's own handles: start at the top middle, end at the bottom middle.
        EXPECT_EQ(colourAt(shown, editor->handleToWidget(QPointF(0.5, 0.0))), QColor(255, 127, 0));
        EXPECT_EQ(colourAt(shown, editor->handleToWidget(QPointF(0.5, 1.0))), QColor(210, 0, 0));

        QTest::mouseClick(button(dialog, "Horizontal"), Qt::LeftButton);
        // The earlier picture is a snapshot, so the widget is grabbed again after the handles
        // move. Orange marks the start and red the end, which shows they were not swapped.
        shown = editor->grab().toImage();
        EXPECT_EQ(colourAt(shown, editor->handleToWidget(QPointF(0.0, 0.5))), QColor(255, 127, 0));
        EXPECT_EQ(colourAt(shown, editor->handleToWidget(QPointF(1.0, 0.5))), QColor(210, 0, 0));
        QTest::mouseClick(button(dialog, "Save"), Qt::LeftButton);
    });
    const Segment& s = d.layers[0].frames[0].figures[0].segments[0];
    EXPECT_EQ(s.imageStartPoint, QPointF(0.0, 0.5));
    EXPECT_EQ(s.imageEndPoint, QPointF(1.0, 0.5));
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);

    // This dialog opens on the horizontal handles just saved. "Vertical" moves only the dialog's
    // own start and end, and Cancel drops them, so the segment and the undo count stay as they
    // were.
    answer([&](ImageHandlesDialog* dialog) {
        QTest::mouseClick(button(dialog, "Vertical"), Qt::LeftButton);
        EXPECT_EQ(dialog->getStartHandle(), QPointF(0.5, 0.0));
        QTest::mouseClick(button(dialog, "Cancel"), Qt::LeftButton);
    });
    const Segment& kept = d.layers[0].frames[0].figures[0].segments[0];
    EXPECT_EQ(kept.imageStartPoint, QPointF(0.0, 0.5));
    EXPECT_EQ(kept.imageEndPoint, QPointF(1.0, 0.5));
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);

    // Save with the handles left where they are changes nothing: no step, no unsaved change.
    d.sceneModified = false;
    answer([&](ImageHandlesDialog* dialog) {
        QTest::mouseClick(button(dialog, "Save"), Qt::LeftButton);
    });
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
    EXPECT_FALSE(d.sceneModified);
}

// A canvas that shows a drawing segment's ink as a plain square.
class InkSquareCanvas : public vktest::FakeViewer
{
public:
    // Ignores the figure and the segment, so the runner receives a picture that is not null
    // without real drawing.
    QPixmap renderDrawingSegmentToPixmap(const Figure&, const Segment&, int size) override
    {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::blue);
        return pixmap;
    }
};

// With two keys selected whose drawings differ, the dialog shows the current key's ink, and the
// handles placed on it are that key's: the other key keeps its handles and its bone.
TEST_F(PropertiesBehaviourRows, AdjustHandlesOnInkChangesOnlyTheKeyItShowed)
{
    Director& d = Director::instance();
    InkSquareCanvas canvas;
    // The canvas is a local, and TearDown does not clear the viewer. The test therefore has to
    // unset it before the canvas goes out of scope.
    d.setViewer(&canvas);
    // Builds figure 1 with one ink segment in local space. Stroke count and origin are parameters,
    // so the two keys get drawings that really differ.
    auto drawing = [](int strokes, const QPointF& origin) {
        Figure ink = vktest::inkFigure(1, strokes, origin);
        Segment& s = ink.segments.front();
        s.inkLocalSpace = true;
        s.inkRestBounds = QRectF(0, 0, 20, 8);
        repackLocalInkRestBoundsToStrokeUnion(ink, s, &Utilities::instance(), true);
        return ink;
    };
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    d.layers[0].frames[0].figures = {drawing(3, QPointF(0, 0))};
    d.layers[0].frames[6].figures = {drawing(5, QPointF(30, -10))};
    d.currentFrame = 0;
    d.selectedFrames = {0, 6};
    d.selectedFigures = {1};
    d.selectedSegments.clear();
    // With no segment selected, the button falls back on the figure's drawing segment.
    d.selectedSegment = -1;
    d.setProperties(panel.get());
    // Both are copies, not references, so they keep the state from before the click.
    const Figure otherBefore = d.layers[0].frames[6].figures.front();
    const Segment shownBefore = d.layers[0].frames[0].figures.front().segments.front();

    // Only the end handle is written; the start keeps the value it was passed.
    panel->setImageHandlesDialogRunner([&](const QPixmap& picture, QPointF&, QPointF& end) {
        EXPECT_FALSE(picture.isNull());
        end = QPointF(0.9, 0.8);
        return true;
    });
    const std::size_t undos = Undo::instance().undos().size();
    QTest::mouseClick(c().adjustHandles, Qt::LeftButton);

    const Segment& shown = d.layers[0].frames[0].figures.front().segments.front();
    EXPECT_NE(shown.imageEndPoint, shownBefore.imageEndPoint) << "the shown key took the handle";
    const Figure& other = d.layers[0].frames[6].figures.front();
    // The second key is selected too, so an edit applied to the whole selection would show up in
    // one of these comparisons.
    EXPECT_EQ(other.segments.front().imageStartPoint, otherBefore.segments.front().imageStartPoint);
    EXPECT_EQ(other.segments.front().imageEndPoint, otherBefore.segments.front().imageEndPoint);
    EXPECT_EQ(other.segments.front().inkRestBounds, otherBefore.segments.front().inkRestBounds);
    EXPECT_EQ(other.location, otherBefore.location);
    EXPECT_EQ(other.segments.front().location, otherBefore.segments.front().location);
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{0, 6})) << "the selection is kept";
    d.setViewer(nullptr);
}

TEST_F(PropertiesBehaviourRows, AdjustHandlesWithNothingToShowOpensNoDialog)
{
    Director& d = Director::instance();
    imageScene(d);
    d.setProperties(panel.get());
    // The figure's one segment shows an image and is not selected, and it is no drawing segment
    // either, so neither source gives a picture.
    d.selectedSegment = -1;
    bool opened = false;
    panel->setImageHandlesDialogRunner([&](const QPixmap&, QPointF&, QPointF&) {
        opened = true;
        return true;
    });
    // Called directly, so the check does not depend on whether the button is enabled.
    panel->openAdjustHandlesDialog();
    EXPECT_FALSE(opened) << "no image segment selected and no drawing segment to fall back on";
}

} // namespace
