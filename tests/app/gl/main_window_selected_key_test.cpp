#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "director/core/director.h"
#include "layer_row_drag_support.h"
#include "model/frame.h"
#include "model/layer.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"
#include "timeline/controls.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <vector>

namespace {

// Keys 0, 10 and 20, each span with its own tween type and step amount; a drag across the
// layer's row from frame 2 (inside key 0's span) to frame 12 selects key 10 and leaves the
// playhead on 2; then the draw tool's key refreshes the options bar.
struct DraggedOverKeyTen
{
    MainWindow window;
    Director& d = Director::instance();
    Controls* controls = nullptr;

    bool setUp()
    {
        window.resize(1400, 900);
        if (!cmdtest::showActive(window) || !window.applyAdvancedTimelineMode(true, false))
            return false;
        auto& frames = keys();
        frames.clear();
        for (int key : {0, 10, 20})
            frames[key] = Frame();
        frames[0].tweenType = 5;
        frames[0].tweenStepAmount = 2;
        frames[10].tweenType = 7;
        frames[10].tweenStepAmount = 4;
        d.invalidateFinalFrameCache();
        d.setPlayheadAt(0, true, false);
        controls = window.findChild<Controls*>();
        if (!controls || !layerrowdrag::dragAcrossActiveLayerRow(window, d, 2, 12))
            return false;
        if (d.selectedFrames != std::vector<int>{10} || d.playhead != 2)
            return false;
        QTest::keyClick(&window, Qt::Key_B);
        QCoreApplication::processEvents();
        return d.selectedFrames == std::vector<int>{10};
    }

    std::map<int, Frame>& keys() { return d.layers.at(std::size_t(d.activeLayer)).frames; }
};

// Opens the list with a click, goes to the entry and takes it with Return, as a person picks
// from the keyboard. (A click on the entry right after the list opened is taken by the list as
// the end of the opening click.)
bool pickEntry(QComboBox* combo, int index)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitFor([&] { return view->isVisible(); }, 60000)) {
        ADD_FAILURE() << "the list did not open";
        return false;
    }
    view->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    return QTest::qWaitFor([&] { return !view->isVisible(); }, 60000) &&
           combo->currentIndex() == index;
}

} // namespace

// The bar's span controls, with key 10 drawn selected after the refresh: the pick goes into key
// 10's span, the one Delete would take, and key 0's span under the playhead keeps its own.
TEST(SelectedKeyAfterARangeDrag, TheSpanControlsSetTheSelectedKey)
{
    struct Case
    {
        const char* control;
        int index;
        int Frame::*field;
        int expected;     // key 10's value after the pick
        int keyZeroValue; // set up above
    };
    // The type list holds the types in order (entry n is type n); the step list the amounts 1
    // to 10 (entry n is amount n + 1).
    const Case cases[] = {{"tween type", 3, &Frame::tweenType, 3, 5},
                          {"step amount", 5, &Frame::tweenStepAmount, 6, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        DraggedOverKeyTen s;
        ASSERT_TRUE(s.setUp());
        QComboBox* combo = c.field == &Frame::tweenType ? s.controls->interpolationCombo()
                                                        : s.controls->stepCombo();
        ASSERT_TRUE(combo->isVisible());
        ASSERT_TRUE(pickEntry(combo, c.index));
        QCoreApplication::processEvents();
        EXPECT_EQ(s.keys().at(10).*c.field, c.expected);
        EXPECT_EQ(s.keys().at(0).*c.field, c.keyZeroValue);
    }
}
