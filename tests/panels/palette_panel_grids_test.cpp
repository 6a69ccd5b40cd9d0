// The palette panel's swatch grids: sizes and margins for the width, the swatch icons and the
// active ring, tooltips, clicks and double-clicks, the context menus and their commands,
// drag-reordering (played with synthetic drag events) and the two add buttons.
#include "panels/palette_panel_widget.h"

#include "color/color_palette_store.h"
#include "director/core/director.h"
#include "model/character.h"
#include "panels/clip_instance_scene.h"
#include "panels/color_picker_popup.h"
#include "panels/swatch_editor_popup.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <functional>

namespace {

// The panel with its menus, text questions and drags answered by the test.
class GridTestPanel : public PalettePanelWidget
{
public:
    using PalettePanelWidget::PalettePanelWidget;

    QString menuChoice; // the entry to pick; empty picks none
    // Texts of the last menu run, in menu order and without separators; each menu replaces the
    // list, so a test must read it before the next right-click.
    QStringList menuEntries;
    ColorPickerPopup* observedHost = nullptr;
    // Starts at -1, a value the test puts back before a menu to tell "no menu ran" from a depth of
    // 0.
    int hostDepthInMenu = -1;
    // Answers the panel's menu hook at once instead of showing the menu, so no modal loop blocks
    // the test. The entry is matched by its exact text: a menuChoice the menu does not offer
    // returns null, just as an empty one does, and the panel then sees a menu closed without a
    // choice.
    QAction* execMenu(QMenu& menu, const QPoint&) override
    {
        menuEntries.clear();
        QAction* pick = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            menuEntries << action->text();
            if (action->text() == menuChoice)
                pick = action;
        }
        // Read while the panel is still inside its menu call, so this is the depth during the
        // menu. Once the right-click has returned, the count may already be back down.
        if (observedHost)
            hostDepthInMenu = observedHost->nestedDialogDepth();
        return pick;
    }

    std::deque<QString> textAnswers; // an empty queue cancels
    QStringList textTitles, textLabels, textInitials;
    // Stands in for the text question. The title, label and initial text are recorded even when
    // the question is then cancelled, so a test can check the wording either way. On a cancel
    // `answer` is left untouched; otherwise one queued answer is used up per question.
    bool askText(const QString& title, const QString& label, const QString& initial,
                 QString& answer) override
    {
        textTitles << title;
        textLabels << label;
        textInitials << initial;
        if (textAnswers.empty())
            return false;
        answer = textAnswers.front();
        textAnswers.pop_front();
        return true;
    }

    int dragsRun = 0;
    // What happens while the drag is under way, run in the middle of the drag call. Left empty,
    // the drag ends without any enter, move or drop event.
    std::function<void(QDrag&)> playDrag;
    // Replaces the platform's blocking drag loop: playDrag sends its events and returns, and the
    // panel goes on as after a real drag. The returned action is MoveAction whether or not
    // anything was dropped, so a test must check the palette and not the result of the drag.
    Qt::DropAction execSwatchDrag(QDrag& drag) override
    {
        ++dragsRun;
        if (playDrag)
            playDrag(drag);
        return Qt::MoveAction;
    }
};

// Named "Swatch <i>" unless a name is given ("" for none).
PaletteSwatch gridSwatch(int i, const QColor& colour, const char* name = nullptr)
{
    PaletteSwatch swatch;
    // The id carries the index the swatch was made with, so after a reorder or a delete the list
    // of ids shows which swatch went where. Ids repeat from one test palette to the next and are
    // unique only inside one.
    swatch.id = QStringLiteral("s%1").arg(i);
    // A null name and an empty one differ here: index 3 without a name gives "Swatch 3", while ""
    // gives a swatch with no name, which the tooltip test needs to see the colour code.
    swatch.name = name ? QString::fromUtf8(name) : QStringLiteral("Swatch %1").arg(i);
    swatch.paint = GradientData::solid(colour);
    return swatch;
}

// 37 and 91 are odd, so multiplying by them modulo 256 gives a different red and a different green
// for each index from 0 to 255. Index 3 gives red 111, green 273 - 256 = 17 and blue 120. Distinct
// colours let a test tell from an applied paint which swatch was clicked.
QColor gridColour(int i)
{
    return QColor((i * 37) % 256, (i * 91) % 256, 120);
}

// A user palette of `count` distinct opaque swatches, made active; returns its id.
QString gridUserPalette(int count)
{
    ColorPaletteStore& store = ColorPaletteStore::instance();
    const QString id = store.createUserPalette(QStringLiteral("Grid test"));
    // The new palette is filled directly through this pointer. createUserPalette has already made
    // it the active one, which is why the tests can go straight to the panel's buttons.
    ColorPalette* palette = store.mutablePaletteById(id);
    for (int i = 0; i < count; ++i)
        palette->swatches.append(gridSwatch(i, gridColour(i)));
    // The appends above bypass the store's own commands, so the signal is sent by hand. A panel
    // that already exists rebuilds its grid on it; without it such a panel could go on showing the
    // palette as it was before the swatches came.
    emit store.palettesChanged();
    return id;
}

// Returns a copy of the ids, so a list taken before an action can be compared with one taken after
// it. The palette must exist, as the lookup's result is dereferenced unchecked.
QStringList gridSwatchIds(const QString& paletteId)
{
    QStringList ids;
    for (const PaletteSwatch& s : ColorPaletteStore::instance().paletteById(paletteId)->swatches)
        ids << s.id;
    return ids;
}

// Several rounds, because handling one event can post the next: a resize asks for a layout, the
// layout can show or hide the scroll bar, and that resizes the viewport again.
void gridSettle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Shows the panel as a window whose swatch viewport is `width` pixels wide.
void gridShowAtViewportWidth(PalettePanelWidget& panel, int width)
{
    // The panel is shown at a provisional size first, since the viewport has no meaningful width
    // until the layout has run. A panel that is already visible is just resized, so a test can
    // walk through several widths and see what a change of width does.
    if (!panel.isVisible()) {
        panel.resize(320, 200);
        panel.show();
        gridSettle();
    }
    // Whatever lies between the panel's edge and the viewport, such as margins, frame and a
    // visible scroll bar. If the panel is 320 wide and the viewport 300, asking for 192 resizes
    // the panel to 212.
    const int extra = panel.width() - panel.swatchScrollArea()->viewport()->width();
    panel.resize(width + extra, panel.height());
    gridSettle();
    // Fails if the resize itself made the scroll bar come or go, because `extra` was measured
    // before it. A fatal assertion leaves only this helper: the failure is recorded, but the
    // calling test goes on.
    ASSERT_EQ(panel.swatchScrollArea()->viewport()->width(), width);
}

// The side margins belong to the layout of the scrolled content and not to the scroll area, so
// they are read from the widget inside it.
QMargins gridMargins(const QScrollArea* area)
{
    return area->widget()->layout()->contentsMargins();
}

// What the eight columns should leave at each side, from the width and the swatch size.
int gridExpectedMargin(int width, int size)
{
    // At width 200 and size 24 the columns take 192, and half of the remaining 8 is 4. An odd
    // remainder rounds down: 205 leaves 13, giving 6. At width 100 and size 14 the columns need
    // 112, so the negative rest is raised to 0.
    return std::max(0, (width - 8 * size) / 2);
}

// Renders the icon at the size the button shows it. The common pixel format makes two results
// comparable as whole images and keeps alpha readable pixel by pixel.
QImage gridIconImage(const QToolButton* button)
{
    return button->icon()
        .pixmap(button->iconSize())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Delivers one left-button event straight to the widget, with no hit testing and no double-click
// detection, so the caller has to send each event of a gesture itself. `held` is the state of the
// buttons after the event: the left button for a press or a move, none for a release.
void gridSendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A press on `from` and a move by `offset` with the left button held.
void gridPressAndMove(QWidget* from, QWidget* moveOn, const QPoint& offset)
{
    const QPoint start = from->rect().center();
    gridSendMouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The target is worked out in global coordinates and then mapped into `moveOn`, so the move
    // can arrive at another widget than the one pressed and still mean the same point on screen.
    // No release follows; a test that needs one sends it itself.
    const QPoint globalTarget = from->mapToGlobal(start) + offset;
    gridSendMouse(moveOn, QEvent::MouseMove, moveOn->mapFromGlobal(globalTarget), Qt::LeftButton);
}

// A drag event of the kind a drag brings over `target`; true when the target consumed it.
bool gridSendDrag(QWidget* target, QEvent::Type type, const QMimeData* mime)
{
    const QPointF at = QRectF(target->rect()).center();
    if (type == QEvent::Drop) {
        // A drop counts as consumed when the event was handled and is still marked accepted
        // afterwards; either one alone is not enough.
        QDropEvent drop(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        return QApplication::sendEvent(target, &drop) && drop.isAccepted();
    }
    if (type == QEvent::DragEnter) {
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        // Ignored before it is sent, so that a true result can only come from the target accepting
        // it. The move event below is treated the same way.
        enter.ignore();
        QApplication::sendEvent(target, &enter);
        return enter.isAccepted();
    }
    QDragMoveEvent move(at.toPoint(), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    move.ignore();
    QApplication::sendEvent(target, &move);
    return move.isAccepted();
}

// Sends the context menu event without any mouse press before it. As the panel's menu and
// questions are answered on the spot, the chosen command has run by the time this returns, and
// tests can check its effect in the next line.
void gridRightClick(QWidget* button)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, button->rect().center(),
                            button->mapToGlobal(button->rect().center()));
    QApplication::sendEvent(button, &event);
}

class PaletteGridFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Director is one shared instance. Without the reset, linked colours added by one test
        // would still be in the project palette of the next, and checks such as "one linked
        // button" would count them.
        Director::resetInstance();
        vktest::installTestSeams();
    }
    // The fixture's members outlive TearDown, so events still queued are delivered while the panel
    // exists, and not after it has been destroyed.
    void TearDown() override { gridSettle(); }

    // A standalone panel whose host paint the test holds; a swatch click shows its paint, as the
    // colour picker does.
    GridTestPanel& makeHostedPanel()
    {
        // A second call in the same test replaces the panel, so references and buttons taken from
        // the former one are no longer valid.
        panel = std::make_unique<GridTestPanel>();
        // The provider reads hostPaint when the panel asks, so a test can assign hostPaint at any
        // time and the next add or update command uses the new value.
        panel->setCurrentPaintProvider([this] { return hostPaint; });
        QObject::connect(panel.get(), &PalettePanelWidget::swatchApplyRequested, panel.get(),
                         [this](const GradientData& paint) {
                             // The paint is stored before the panel is told, so that the provider
                             // and the notification agree if the panel asks during the call.
                             // Linked swatches are not wired up here: a test that clicks one has
                             // to set hostPaint and notify the panel itself.
                             hostPaint = paint;
                             panel->notifyHostColorChanged(paint);
                         });
        return *panel;
    }

    // Looks the button up afresh on each call, because a rebuild of the grid can replace the
    // buttons. A pointer kept across a rename, drop or delete may refer to one that has been
    // dropped.
    QToolButton* swatchButton(int i) const { return panel->swatchButtons().at(i); }

    // Declared before the panel and therefore destroyed after it, so the lambdas the panel holds
    // do not read a paint that is already gone.
    GradientData hostPaint = GradientData::solid(Qt::black);
    std::unique_ptr<GridTestPanel> panel;
};

// ---- Sizes and margins

TEST_F(PaletteGridFixture, SwatchSizeAndMarginsFollowTheViewportWidth)
{
    gridUserPalette(8);
    GridTestPanel& p = makeHostedPanel();
    const struct
    {
        // The size is the width divided by eight, rounded down and held between 14 and 24. 119
        // gives 14 and 120 gives 15, 191 gives 23 and 192 gives 24, and 400 would give 50 but
        // stays at 24.
        int width;
        int size;
    } cases[] = {{119, 14}, {120, 15}, {160, 20}, {191, 23}, {192, 24}, {400, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Taken before the resize, to know whether this step changes the size. Going from 192 to
        // 400 does not, so the margins are not checked for that step.
        const int sizeBefore = p.swatchSize();
        gridShowAtViewportWidth(p, c.width);
        EXPECT_EQ(p.swatchSize(), c.size);
        EXPECT_EQ(p.swatchButtons().front()->size(), QSize(c.size, c.size));
        EXPECT_EQ(p.swatchButtons().front()->iconSize(), QSize(c.size, c.size));
        // Three rows of the largest swatch, 3 * 24. The height stays the same when the swatches
        // are smaller.
        EXPECT_EQ(p.swatchScrollArea()->height(), 72);
        // Margins are set when the size changes (the same size keeps them, tested below).
        if (c.size != sizeBefore) {
            const int margin = gridExpectedMargin(c.width, c.size);
            EXPECT_EQ(gridMargins(p.swatchScrollArea()), QMargins(margin, 0, margin, 0));
        }
    }
    // The cases the margins are known for by heart, each reached from another size.
    gridShowAtViewportWidth(p, 160);
    // Coming from 160, where the size is 20, the step to 200 changes the size and so sets the
    // margins: (200 - 192) / 2 = 4.
    gridShowAtViewportWidth(p, 200);
    EXPECT_EQ(p.swatchSize(), 24);
    EXPECT_EQ(gridMargins(p.swatchScrollArea()), QMargins(4, 0, 4, 0));
    // 100 / 8 is 12, which is raised to the minimum of 14. The columns then need 112 pixels, more
    // than there are, and the margins stop at 0 instead of going negative.
    gridShowAtViewportWidth(p, 100);
    EXPECT_EQ(p.swatchSize(), 14);
    EXPECT_EQ(gridMargins(p.swatchScrollArea()), QMargins(0, 0, 0, 0));
    // A rebuild at a width sets them too; the linked grid follows the same rule.
    Director::instance().addProjectLinkedSwatch(GradientData::solid(Qt::red), "Ember");
    gridShowAtViewportWidth(p, 200);
    ASSERT_EQ(p.linkedSwatchButtons().size(), 1);
    // Rebuilds the grid with neither width nor size changed, so margins applied solely on a change
    // of size would be missing here.
    emit ColorPaletteStore::instance().palettesChanged();
    EXPECT_EQ(gridMargins(p.swatchScrollArea()), QMargins(4, 0, 4, 0));
    EXPECT_EQ(p.linkedSwatchSize(), 24);
    EXPECT_EQ(gridMargins(p.linkedScrollArea()), QMargins(4, 0, 4, 0));
}

TEST_F(PaletteGridFixture, AShortPaletteFillsTheFirstColumnsFromTheLeftMargin)
{
    gridUserPalette(3);
    GridTestPanel& p = makeHostedPanel();
    // The detour through 160 sets the size to 20, so that the step to 200 is a change of size and
    // brings the margin of 4 the positions below are counted from: 4, 28 and 52.
    gridShowAtViewportWidth(p, 160);
    gridShowAtViewportWidth(p, 200);
    ASSERT_EQ(p.swatchSize(), 24);
    // Margin 4, then one 24-pixel column after another.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(swatchButton(i)->geometry().topLeft().x(), 4 + 24 * i) << i;
}

TEST_F(PaletteGridFixture, AHiddenScrollBarIsAllowedForOnlyBeyondThreeRows)
{
    // 23 swatches fill two rows of eight and seven places of the third, one short of the point
    // where a further swatch needs a fourth row.
    const QString id = gridUserPalette(23);
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    ASSERT_FALSE(p.swatchScrollArea()->verticalScrollBar()->isVisible());
    // The width the bar would take if it were shown. It can be asked for while the bar is hidden,
    // and it has to be above 0 or the last check could not tell the two ways of sizing apart.
    const int hint = p.swatchScrollArea()->verticalScrollBar()->sizeHint().width();
    ASSERT_GT(hint, 0);

    // The 24th swatch still fits three rows: the whole width counts.
    hostPaint = GradientData::solid(QColor(1, 2, 3));
    // No events are processed after the click, so the size below is the one chosen during the
    // rebuild, before the layout has had a chance to show the bar.
    QTest::mouseClick(p.addColorButton(), Qt::LeftButton);
    ASSERT_EQ(gridSwatchIds(id).size(), 24);
    EXPECT_EQ(p.swatchSize(), 24);

    // The 25th starts a fourth row while the bar is still hidden: size for the width it leaves.
    ASSERT_FALSE(p.swatchScrollArea()->verticalScrollBar()->isVisible());
    QTest::mouseClick(p.addColorButton(), Qt::LeftButton);
    ASSERT_EQ(gridSwatchIds(id).size(), 25);
    // With a bar of 16 pixels, 192 - 16 = 176 gives size 22. The lower bound of 112 is 8 * 14 and
    // the upper bound of 199 is the largest width that still divides to 24, so the result stays
    // within the size limits whatever the style's bar width is.
    EXPECT_EQ(p.swatchSize(), std::min(std::max(192 - hint, 112), 199) / 8);
}

TEST_F(PaletteGridFixture, AResizeKeepingTheSwatchSizeLaysOutAndRedrawsNothing)
{
    gridUserPalette(16);
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 160);
    gridShowAtViewportWidth(p, 200);
    ASSERT_EQ(p.swatchSize(), 24);
    ASSERT_EQ(gridMargins(p.swatchScrollArea()).left(), 4);
    // An icon's cache key changes when its contents are replaced. Equal keys after the resize
    // therefore prove that the buttons still hold the same icons, where comparing pixels would
    // also pass for icons drawn again with the same result.
    QList<qint64> icons;
    for (QToolButton* b : p.swatchButtons())
        icons << b->icon().cacheKey();

    gridShowAtViewportWidth(p, 205); // still 24: margins would be 6 if they were recomputed
    EXPECT_EQ(gridMargins(p.swatchScrollArea()).left(), 4);
    for (int i = 0; i < icons.size(); ++i)
        EXPECT_EQ(p.swatchButtons()[i]->icon().cacheKey(), icons[i]) << i;

    gridShowAtViewportWidth(p, 160); // a new size: margins and icons follow
    EXPECT_EQ(p.swatchSize(), 20);
    EXPECT_EQ(gridMargins(p.swatchScrollArea()).left(), 0);
    EXPECT_NE(p.swatchButtons()[0]->icon().cacheKey(), icons[0]);
    EXPECT_EQ(gridIconImage(p.swatchButtons()[0]).size(), QSize(20, 20));
}

// The scroll bar coming or going changes the viewport's width while the swatch size may stay
// the same: the eight columns are centred in the width that is left, not in the old one (at 200
// a stale margin would push the eighth column under the bar's edge).
TEST_F(PaletteGridFixture, MarginsFollowTheScrollBarComingAndGoingAtTheSameSwatchSize)
{
    RecordingUserMessages& messages = vktest::userMessages();
    // At 400 there is room to spare: a bar of 16 pixels leaves 384, the size stays 24 and the
    // margin goes from 104 to 96. At 200 the margins hold just 8 pixels between them, so the bar
    // uses up most or all of that slack.
    for (const int width : {200, 400}) {
        SCOPED_TRACE(width);
        const QString id = gridUserPalette(23);
        GridTestPanel& p = makeHostedPanel();
        gridShowAtViewportWidth(p, width);
        QWidget* viewport = p.swatchScrollArea()->viewport();
        const QScrollBar* bar = p.swatchScrollArea()->verticalScrollBar();
        ASSERT_FALSE(bar->isVisible());

        // A fourth row brings the bar: the viewport narrows.
        hostPaint = GradientData::solid(QColor(1, 2, 3));
        // Two clicks bring 23 swatches to 25. The first fills the third row and the second opens
        // the fourth; after the settling the bar is really visible, unlike in the test of the
        // hidden bar above.
        QTest::mouseClick(p.addColorButton(), Qt::LeftButton);
        QTest::mouseClick(p.addColorButton(), Qt::LeftButton);
        gridSettle();
        ASSERT_EQ(gridSwatchIds(id).size(), 25);
        ASSERT_TRUE(bar->isVisible());
        const int narrow = viewport->width();
        ASSERT_LT(narrow, width);
        int size = p.swatchSize();
        int margin = gridExpectedMargin(narrow, size);
        EXPECT_EQ(gridMargins(p.swatchScrollArea()), QMargins(margin, 0, margin, 0));
        // The point just past the eighth column: the left edge of button 7 moved right by one
        // swatch size, in viewport coordinates so that it can be compared with the viewport's
        // width.
        const QPoint eighthRight = swatchButton(7)->mapTo(viewport, QPoint(size, 0));
        EXPECT_LE(eighthRight.x(), narrow) << "the eighth column fits the viewport";
        EXPECT_EQ(swatchButton(0)->mapTo(viewport, QPoint(0, 0)).x(), margin);

        // Back to three rows: the bar goes and the whole width is centred again.
        p.menuChoice = QStringLiteral("Delete");
        // The answer has to be waiting before the right-click, since the question is asked and
        // answered inside it.
        messages.yesNoAnswers = {true};
        // Index 24 is the 25th swatch and the only one in the fourth row, so deleting it takes the
        // content back to three rows.
        gridRightClick(swatchButton(24));
        gridSettle();
        ASSERT_EQ(gridSwatchIds(id).size(), 24);
        ASSERT_FALSE(bar->isVisible());
        ASSERT_EQ(viewport->width(), width);
        size = p.swatchSize();
        margin = gridExpectedMargin(width, size);
        EXPECT_EQ(gridMargins(p.swatchScrollArea()), QMargins(margin, 0, margin, 0));
        EXPECT_EQ(swatchButton(0)->mapTo(viewport, QPoint(0, 0)).x(), margin);
    }
}

// ---- Icons, the ring and tooltips

TEST_F(PaletteGridFixture, IconsShowTheCheckerOnlyUnderTranslucentPaintsAndDrawGradients)
{
    ColorPaletteStore& store = ColorPaletteStore::instance();
    const QString id = store.createUserPalette(QStringLiteral("Looks"));
    GradientData ramp;
    // Black to white, so that any two points apart along the ramp differ clearly in grey.
    ramp.setStops({{0.0, QColor(0, 0, 0)}, {1.0, QColor(255, 255, 255)}});
    store.mutablePaletteById(id)->swatches = {
        gridSwatch(0, QColor(200, 30, 30)),
        gridSwatch(1, QColor(200, 30, 30, 0)),
        gridSwatch(2, QColor(0, 0, 255, 128)),
    };
    PaletteSwatch gradient = gridSwatch(3, Qt::black);
    gradient.paint = ramp;
    store.mutablePaletteById(id)->swatches.append(gradient);
    emit store.palettesChanged();
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    const int s = p.swatchSize();
    ASSERT_EQ(s, 24);
    const QPoint centre(s / 2, s / 2);
    // Inside the checker disc, outside the swatch's own disc and its outline.
    const QPoint rim(s - 1, s / 2);

    const QImage opaque = gridIconImage(swatchButton(0));
    EXPECT_EQ(QColor(opaque.pixel(centre)), QColor(200, 30, 30));
    // Some alpha is allowed for at the rim because the edge of the disc is smoothed; a checker
    // there would bring it above 200, as the next swatch shows.
    EXPECT_LT(qAlpha(opaque.pixel(rim)), 60) << "no checker under an opaque paint";

    const QImage clear = gridIconImage(swatchButton(1));
    // The paint has alpha 0, so the centre shows the board itself. Which of the two greys lies
    // there depends on how the cells fall, and either one is accepted.
    const QColor board(clear.pixel(centre));
    EXPECT_TRUE(board == QColor(245, 245, 245) || board == QColor(220, 220, 220))
        << board.name().toStdString();
    EXPECT_GT(qAlpha(clear.pixel(rim)), 200) << "the checker fills the whole disc";

    const QColor half(gridIconImage(swatchButton(2)).pixel(centre));
    // Blue at alpha 128 lets about half of the board through: 220 gives a red of about 110 and 245
    // about 122. Blue gets the same share plus its own 128, so it ends well above red.
    EXPECT_GT(half.red(), 90) << "the grey board shows through half-transparent blue";
    EXPECT_GT(half.blue(), half.red());

    const QImage g = gridIconImage(swatchButton(3));
    // At size 24 these are 6 and 18, both well inside the disc. One pair is read along the middle
    // row and one down the middle column, and the larger difference counts, so the test does not
    // fix the direction in which the ramp is drawn.
    const int q1 = s / 4, q3 = 3 * s / 4;
    const int a = qGray(g.pixel(q1, s / 2)), b = qGray(g.pixel(q3, s / 2));
    const int c = qGray(g.pixel(s / 2, q1)), d = qGray(g.pixel(s / 2, q3));
    EXPECT_GT(std::max(std::abs(a - b), std::abs(c - d)), 60) << "the ramp shows across the disc";
}

// The white ring's width and the position of its centre line along the middle row, measured as
// the share of white it adds over the icon without a ring.
struct GridRing
{
    double width = 0;
    double centre = 0;
};

// Both images must show the same swatch at the same size, one without and one with the ring. The
// scan stops at the middle of the row, so it crosses the ring once and not on both sides.
GridRing gridMeasureRing(const QImage& plain, const QImage& ringed)
{
    const int y = plain.height() / 2;
    double total = 0, moment = 0;
    for (int x = 0; x < plain.width() / 2; ++x) {
        // Composited over black, so that outside the disc counts as dark.
        const auto luma = [](QRgb c) { return qGray(c) * qAlpha(c) / 255.0; };
        const double under = luma(plain.pixel(x, y));
        const double over = luma(ringed.pixel(x, y));
        // How far the pixel moved from its old brightness towards white: from 0 to 127.5 is half a
        // pixel of ring. Pixels that got darker count as 0, and pixels already white are left out,
        // where the divisor would be close to zero.
        const double share = under >= 254.0 ? 0.0 : std::max(0.0, (over - under) / (255.0 - under));
        total += share;
        // Weighted by the middle of the pixel. Pixels 1 and 2 fully white give a width of 2 and a
        // centre of (1.5 + 2.5) / 2 = 2. Pixels 0 and 1 half white each give a width of 1 and a
        // centre of 1.
        moment += share * (x + 0.5);
    }
    return {total, total > 0 ? moment / total : 0};
}

TEST_F(PaletteGridFixture, TheActiveRingIsOnePixelUpTo17AndTwoPixelsInsetByTwoFrom18)
{
    ColorPaletteStore& store = ColorPaletteStore::instance();
    const QString id = store.createUserPalette(QStringLiteral("Dark"));
    // Black gives the white ring its full contrast. Both swatches have the same paint, so ringing
    // by paint instead of by the swatch that was clicked would show up as a ring on the second
    // one.
    store.mutablePaletteById(id)->swatches = {gridSwatch(0, Qt::black), gridSwatch(1, Qt::black)};
    emit store.palettesChanged();
    GridTestPanel& p = makeHostedPanel();
    const struct
    {
        int width;
        int size;
        double ringWidth;
        double ringCentre;
    } cases[] = {{136, 17, 1.0, 1.0}, {144, 18, 2.0, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        gridShowAtViewportWidth(p, c.width);
        ASSERT_EQ(p.swatchSize(), c.size);
        // Another paint on the host takes off the ring that the previous pass left on swatch 0.
        // Without this, the icon taken as plain would already be ringed in the second pass and the
        // measured width would be 0.
        hostPaint = GradientData::solid(Qt::red);
        p.notifyHostColorChanged(hostPaint);
        const QImage plain = gridIconImage(swatchButton(0));
        // The click goes through the fixture's connection: the host takes the swatch's black paint
        // and notifies the panel, which then draws the ring.
        QTest::mouseClick(swatchButton(0), Qt::LeftButton);
        const QImage ringed = gridIconImage(swatchButton(0));
        const GridRing ring = gridMeasureRing(plain, ringed);
        EXPECT_NEAR(ring.width, c.ringWidth, 0.3);
        EXPECT_NEAR(ring.centre, c.ringCentre, 0.3);
        // Exactly 0 can be asked for because both swatches share one paint and size, so an icon
        // without a ring is the same image as `plain`.
        EXPECT_EQ(gridMeasureRing(plain, gridIconImage(swatchButton(1))).width, 0.0)
            << "only the clicked swatch is ringed";
    }
}

TEST_F(PaletteGridFixture, TheRingFollowsTheHostsPaintAndTheLinkedGridRingsItsOwn)
{
    const QString id = gridUserPalette(4);
    const QString linked =
        Director::instance().addProjectLinkedSwatch(GradientData::solid(Qt::green), "Leaf");
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    ASSERT_EQ(p.linkedSwatchButtons().size(), 1);
    const QImage plain = gridIconImage(swatchButton(2));

    QTest::mouseClick(swatchButton(2), Qt::LeftButton);
    EXPECT_NE(gridIconImage(swatchButton(2)), plain) << "ringed while the host shows its paint";
    EXPECT_EQ(p.activePresetPaletteId(), id);
    EXPECT_EQ(p.activePresetSwatchId(), QStringLiteral("s2"));

    hostPaint = GradientData::solid(QColor(9, 9, 9));
    p.notifyHostColorChanged(hostPaint);
    EXPECT_EQ(gridIconImage(swatchButton(2)), plain) << "gone once the host shows another paint";

    // Nothing in the fixture answers this signal, so the click alone does not change the host's
    // paint. The test plays the host afterwards by setting the paint and notifying the panel.
    QSignalSpy linkedApplied(&p, &PalettePanelWidget::linkedSwatchApplyRequested);
    const QImage linkedPlain = gridIconImage(p.linkedSwatchButtons()[0]);
    QTest::mouseClick(p.linkedSwatchButtons()[0], Qt::LeftButton);
    ASSERT_EQ(linkedApplied.count(), 1);
    EXPECT_EQ(linkedApplied.at(0).at(0).toString(), linked);
    hostPaint = GradientData::solid(Qt::green);
    p.notifyHostColorChanged(hostPaint);
    EXPECT_NE(gridIconImage(p.linkedSwatchButtons()[0]), linkedPlain);
    EXPECT_TRUE(p.activePresetSwatchId().isEmpty()) << "one active swatch at a time";
}

TEST_F(PaletteGridFixture, ATooltipIsTheNameOrTheColourAsAlphaRedGreenBlue)
{
    ColorPaletteStore& store = ColorPaletteStore::instance();
    const QString id = store.createUserPalette(QStringLiteral("Tips"));
    store.mutablePaletteById(id)->swatches = {gridSwatch(0, QColor(26, 43, 60), ""),
                                              gridSwatch(1, QColor(26, 43, 60), "Slate"),
                                              gridSwatch(2, QColor(255, 0, 128, 16), "")};
    emit store.palettesChanged();
    Director::instance().addProjectLinkedSwatch(GradientData::solid(QColor(1, 2, 3)), "Ink");
    GridTestPanel& p = makeHostedPanel();
    // Each channel is two hex digits with alpha first: 26, 43 and 60 are 1A, 2B and 3C, and an
    // opaque colour starts with FF. The third swatch has alpha 16, hence the leading 10.
    EXPECT_EQ(swatchButton(0)->toolTip(), QStringLiteral("#FF1A2B3C"));
    EXPECT_EQ(swatchButton(1)->toolTip(), QStringLiteral("Slate"));
    EXPECT_EQ(swatchButton(2)->toolTip(), QStringLiteral("#10FF0080"));
    EXPECT_EQ(p.linkedSwatchButtons()[0]->toolTip(), QStringLiteral("Ink"));
}

// ---- Clicks and double-clicks

TEST_F(PaletteGridFixture, ADoubleClickStartsTheHostsInPlaceEditAndTheNextClickStillApplies)
{
    const QString id = gridUserPalette(6);
    ColorPickerPopup host;
    auto* p = new GridTestPanel();
    host.setPaletteArea(p);
    host.openAt(QPoint(20, 20));
    gridSettle();
    ASSERT_EQ(host.paletteArea(), p);
    QSignalSpy edits(p, &PalettePanelWidget::inlineSwatchEditRequested);
    QSignalSpy applied(p, &PalettePanelWidget::swatchApplyRequested);

    // What a window system delivers for a double-click: press, release, double-click, release.
    QToolButton* b = p->swatchButtons()[3];
    const QPoint at = b->rect().center();
    gridSendMouse(b, QEvent::MouseButtonPress, at, Qt::LeftButton);
    gridSendMouse(b, QEvent::MouseButtonRelease, at, Qt::NoButton);
    // Qt delivers the double-click in place of the second press, so there is no press event
    // between the first release and this one.
    gridSendMouse(b, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    gridSendMouse(b, QEvent::MouseButtonRelease, at, Qt::NoButton);
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.at(0).at(0).toString(), id);
    EXPECT_EQ(edits.at(0).at(1).toString(), QStringLiteral("s3"));
    EXPECT_TRUE(host.inlineSwatchEditActive());
    EXPECT_EQ(host.fillPaint().gradient.primaryColor(), gridColour(3));

    // The host keeps the grids disabled while it edits; once the user cancels, the next click on
    // a swatch is a real one and applies it.
    auto* editBar = host.findChild<QFrame*>(QStringLiteral("SwatchEditModeBar"));
    ASSERT_NE(editBar, nullptr);
    QPushButton* cancel = nullptr;
    for (QPushButton* button : editBar->findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String("Cancel"))
            cancel = button;
    }
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_FALSE(host.inlineSwatchEditActive());
    // The buttons are fetched again after the edit, as `b` and its neighbours may have been
    // replaced meanwhile.
    QTest::mouseClick(p->swatchButtons()[5], Qt::LeftButton);
    // The clicks of the double-click may have applied paints too, so the count has only a lower
    // bound and the check looks at the last signal.
    ASSERT_GE(applied.count(), 1);
    EXPECT_EQ(applied.last().at(0).value<GradientData>().primaryColor(), gridColour(5));
    EXPECT_EQ(host.fillPaint().gradient.primaryColor(), gridColour(5));
    host.dismiss();
}

TEST_F(PaletteGridFixture, ADoubleClickOnALinkedColourEditsItInTheProjectPalette)
{
    const QString linked =
        Director::instance().addProjectLinkedSwatch(GradientData::solid(Qt::cyan), "Sky");
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    QSignalSpy edits(&p, &PalettePanelWidget::inlineSwatchEditRequested);
    QSignalSpy applied(&p, &PalettePanelWidget::linkedSwatchApplyRequested);
    QToolButton* b = p.linkedSwatchButtons()[0];
    // A lone double-click with no press before it, so the single apply counted below comes from
    // the double-click itself and not from a first click.
    gridSendMouse(b, QEvent::MouseButtonDblClick, b->rect().center(), Qt::LeftButton);
    ASSERT_EQ(edits.count(), 1);
    // Linked colours have no palette in the store; the edit request names theirs by the fixed id
    // "project".
    EXPECT_EQ(edits.at(0).at(0).toString(), QStringLiteral("project"));
    EXPECT_EQ(edits.at(0).at(1).toString(), linked);
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(p.activeLinkedSwatchId(), linked);
}

// The whole sequence a window system sends, in a picker: the picker edits the linked colour in
// place, the trailing release applies nothing more, and after Cancel a click on a palette swatch
// applies.
TEST_F(PaletteGridFixture, ADoubleClickOnALinkedColourInAPickerEditsItThere)
{
    gridUserPalette(6);
    Director::instance().addProjectLinkedSwatch(GradientData::solid(Qt::cyan), "Sky");
    ColorPickerPopup host;
    auto* p = new GridTestPanel();
    host.setPaletteArea(p);
    host.openAt(QPoint(20, 20));
    gridSettle();
    QSignalSpy edits(p, &PalettePanelWidget::inlineSwatchEditRequested);
    QSignalSpy linkedApplied(p, &PalettePanelWidget::linkedSwatchApplyRequested);
    QSignalSpy applied(p, &PalettePanelWidget::swatchApplyRequested);
    ASSERT_FALSE(p->linkedSwatchButtons().isEmpty());
    QToolButton* b = p->linkedSwatchButtons()[0];
    const QPoint at = b->rect().center();
    gridSendMouse(b, QEvent::MouseButtonPress, at, Qt::LeftButton);
    gridSendMouse(b, QEvent::MouseButtonRelease, at, Qt::NoButton);
    gridSendMouse(b, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    gridSendMouse(b, QEvent::MouseButtonRelease, at, Qt::NoButton);
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.at(0).at(0).toString(), QStringLiteral("project"));
    EXPECT_TRUE(host.inlineSwatchEditActive());
    EXPECT_EQ(host.fillPaint().gradient, GradientData::solid(Qt::cyan));
    EXPECT_EQ(linkedApplied.count(), 2) << "the click, then the double-click; not the release";

    QPushButton* cancel = nullptr;
    for (QPushButton* button : host.findChildren<QPushButton*>()) {
        // findChildren also returns buttons inside child windows of the picker. Comparing the
        // window keeps to the picker's own Cancel.
        if (button->text() == QLatin1String("Cancel") && button->window() == &host)
            cancel = button;
    }
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_FALSE(host.inlineSwatchEditActive());
    QTest::mouseClick(p->swatchButtons()[2], Qt::LeftButton);
    // An exact count works here because the double-click was on a linked colour, which reports
    // through the other signal and leaves this spy at zero.
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(host.fillPaint().gradient.primaryColor(), gridColour(2));
    host.dismiss();
}

// ---- Context menus

TEST_F(PaletteGridFixture, UpdateWithCurrentColorIsOfferedForUserPalettesAndLinkedColoursOnly)
{
    QSettings settings(vktest::testTempDir() + "/grid.ini", QSettings::IniFormat);
    ColorPaletteStore& store = ColorPaletteStore::instance();
    store.initialize(&settings);
    ASSERT_FALSE(store.builtInPalettes().isEmpty());
    const ColorPalette& builtIn = store.builtInPalettes().front();
    ASSERT_FALSE(builtIn.swatches.isEmpty());
    // Makes a built-in palette the active one before the panel is built, so the first menu below
    // belongs to a swatch that is not the user's.
    store.setActivePaletteId(builtIn.id);
    Director::instance().addProjectLinkedSwatch(GradientData::solid(Qt::red), "Ember");
    GridTestPanel& p = makeHostedPanel();
    ASSERT_FALSE(p.swatchButtons().isEmpty());

    const QStringList full = {"Edit color...", "Update with Current Color", "Rename...", "Delete"};
    gridRightClick(swatchButton(0));
    EXPECT_EQ(p.menuEntries, QStringList({"Edit color...", "Rename...", "Delete"}));

    // The new palette becomes active and its signal rebuilds the existing panel, so button 0 is
    // now a swatch of a user palette.
    gridUserPalette(3);
    gridRightClick(swatchButton(0));
    EXPECT_EQ(p.menuEntries, full);

    gridRightClick(p.linkedSwatchButtons()[0]);
    EXPECT_EQ(p.menuEntries, full);
}

TEST_F(PaletteGridFixture, MenusAndTheirCommandsRunInsideTheHostsNestedDialogCount)
{
    gridUserPalette(3);
    Director::instance().addProjectLinkedSwatch(GradientData::solid(Qt::red), "Ember");
    ColorPickerPopup host;
    auto* p = new GridTestPanel();
    p->observedHost = &host;
    host.setPaletteArea(p);
    host.openAt(QPoint(20, 20));
    gridSettle();
    for (QToolButton* b : {p->swatchButtons()[1], p->linkedSwatchButtons()[0]}) {
        // Put back for each button, so that a menu that failed to open for the second one cannot
        // pass on the value of the first.
        p->hostDepthInMenu = -1;
        gridRightClick(b);
        EXPECT_EQ(p->hostDepthInMenu, 1);
        // The count has to fall back to 0 even though no entry was chosen, or the picker would go
        // on believing that a dialog is open above it.
        EXPECT_EQ(host.nestedDialogDepth(), 0);
    }
    host.dismiss();
}

TEST_F(PaletteGridFixture, SwatchMenuCommandsChangeThePaletteThroughTheStore)
{
    const QString id = gridUserPalette(4);
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    ColorPaletteStore& store = ColorPaletteStore::instance();
    RecordingUserMessages& messages = vktest::userMessages();

    // Rename: the swatch's name offered, the typed one stored; a cancel changes nothing.
    p.menuChoice = QStringLiteral("Rename...");
    // One answer for two renames: the first takes it and the second finds the queue empty, which
    // counts as a cancel and must leave "Brick" in place.
    p.textAnswers = {QStringLiteral("Brick")};
    gridRightClick(swatchButton(1));
    EXPECT_EQ(p.textTitles.last(), QStringLiteral("Rename swatch"));
    EXPECT_EQ(p.textLabels.last(), QStringLiteral("Swatch name:"));
    EXPECT_EQ(p.textInitials.last(), QStringLiteral("Swatch 1"));
    EXPECT_EQ(store.paletteById(id)->swatches[1].name, QStringLiteral("Brick"));
    EXPECT_EQ(swatchButton(1)->toolTip(), QStringLiteral("Brick")) << "the grid rebuilt";
    gridRightClick(swatchButton(1));
    EXPECT_EQ(store.paletteById(id)->swatches[1].name, QStringLiteral("Brick"));

    // Update with Current Color: the host's paint, the name kept.
    p.menuChoice = QStringLiteral("Update with Current Color");
    // Set without notifying the panel, so the command has to ask the provider when it runs.
    hostPaint = GradientData::solid(QColor(12, 34, 56));
    gridRightClick(swatchButton(2));
    EXPECT_EQ(store.paletteById(id)->swatches[2].paint.primaryColor(), QColor(12, 34, 56));
    EXPECT_EQ(store.paletteById(id)->swatches[2].name, QStringLiteral("Swatch 2"));

    // Delete asks with the name; No keeps, Yes removes.
    p.menuChoice = QStringLiteral("Delete");
    messages.yesNoAnswers = {false};
    gridRightClick(swatchButton(3));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Delete swatch"));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Delete swatch \"Swatch 3\"?"));
    // With No as the default, pressing Enter at the question keeps the swatch.
    EXPECT_FALSE(messages.shown.back().yesIsDefault);
    EXPECT_EQ(gridSwatchIds(id).size(), 4);
    messages.yesNoAnswers = {true};
    gridRightClick(swatchButton(3));
    EXPECT_EQ(gridSwatchIds(id), QStringList({"s0", "s1", "s2"}));
    EXPECT_EQ(p.swatchButtons().size(), 3);
}

TEST_F(PaletteGridFixture, EditColorOpensTheSwatchEditorBelowTheButtonAndSaveStoresTheEdit)
{
    const QString id = gridUserPalette(3);
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    p.menuChoice = QStringLiteral("Edit color...");
    QToolButton* b = swatchButton(1);
    // Taken before the menu runs, while the button is certain to be in its place.
    const QPoint bottomLeft = b->mapToGlobal(QPoint(0, b->height()));
    gridRightClick(b);
    SwatchEditorPopup* editor = p.swatchEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->paletteId(), id);
    EXPECT_EQ(editor->swatchId(), QStringLiteral("s1"));
    // The editor goes 8 pixels right of and below the button's lower left corner, then through its
    // own clamping. Using the same clamp here keeps the check valid when the panel is near the
    // edge of the screen.
    EXPECT_EQ(editor->pos(), editor->clampTopLeft(bottomLeft + QPoint(8, 8)));

    // Found by type alone, so this relies on the name field being the line edit that the search
    // finds first.
    auto* name = editor->findChild<QLineEdit*>();
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("Moss"));
    editor->picker()->setGradient(GradientData::solid(QColor(40, 90, 30)));
    for (QPushButton* button : editor->findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String("Save"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // Looked up after the save, so it refers to the swatch as stored and not to an entry the save
    // may have replaced.
    const PaletteSwatch& stored = ColorPaletteStore::instance().paletteById(id)->swatches[1];
    EXPECT_EQ(stored.name, QStringLiteral("Moss"));
    EXPECT_EQ(stored.paint.primaryColor(), QColor(40, 90, 30));
}

TEST_F(PaletteGridFixture, LinkedColourCommandsGoThroughTheDirector)
{
    Director& director = Director::instance();
    const QString linked = director.addProjectLinkedSwatch(GradientData::solid(Qt::blue), "Sea");
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);

    p.menuChoice = QStringLiteral("Rename...");
    p.textAnswers = {QStringLiteral("Ocean")};
    gridRightClick(p.linkedSwatchButtons()[0]);
    EXPECT_EQ(p.textTitles.last(), QStringLiteral("Rename linked color"));
    EXPECT_EQ(p.textLabels.last(), QStringLiteral("Name:"));
    EXPECT_EQ(p.textInitials.last(), QStringLiteral("Sea"));
    ASSERT_EQ(director.projectPalette.swatches.size(), 1);
    // A rename must leave the paint alone, just as the update further down must leave the name
    // alone; each command is checked for both.
    EXPECT_EQ(director.projectPalette.swatches[0].name, QStringLiteral("Ocean"));
    EXPECT_EQ(director.projectPalette.swatches[0].paint.primaryColor(), QColor(Qt::blue));

    p.menuChoice = QStringLiteral("Update with Current Color");
    hostPaint = GradientData::solid(QColor(0, 80, 160));
    gridRightClick(p.linkedSwatchButtons()[0]);
    EXPECT_EQ(director.projectPalette.swatches[0].paint.primaryColor(), QColor(0, 80, 160));
    EXPECT_EQ(director.projectPalette.swatches[0].name, QStringLiteral("Ocean"));

    // The rebuilt button applies the paint it now shows.
    QSignalSpy applied(&p, &PalettePanelWidget::linkedSwatchApplyRequested);
    QTest::mouseClick(p.linkedSwatchButtons()[0], Qt::LeftButton);
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied.at(0).at(0).toString(), linked);
    EXPECT_EQ(applied.at(0).at(1).value<GradientData>().primaryColor(), QColor(0, 80, 160));
}

TEST_F(PaletteGridFixture, DeletingALinkedColourAsksWithItsNameAndBoundColoursKeepTheirLook)
{
    Director& director = Director::instance();
    // The tool has to be one that supports linked colours, or there would be no stroke colour to
    // bind in the steps below.
    director.currentTool = 2;
    ASSERT_TRUE(Director::toolSupportsLinkedColors(director.currentTool));
    const QString linked =
        director.addProjectLinkedSwatch(GradientData::solid(QColor(0, 128, 64)), "Pine");
    director.applyProjectLinkedSwatch(linked, LinkedColorTarget::ToolStroke);
    ASSERT_TRUE(director.activeToolStrokeColorLink().linked);
    // A copy and not a reference, so it still holds the colour from before the deletion when the
    // two are compared at the end.
    const QColor bound = director.profile(Director::settingsGroupForTool(2)).brush.color;
    ASSERT_EQ(bound, QColor(0, 128, 64));

    GridTestPanel& p = makeHostedPanel();
    RecordingUserMessages& messages = vktest::userMessages();
    p.menuChoice = QStringLiteral("Delete");
    messages.yesNoAnswers = {true};
    gridRightClick(p.linkedSwatchButtons()[0]);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Delete linked color"));
    EXPECT_EQ(
        messages.shown.back().text,
        QStringLiteral(
            "Delete linked color \"Pine\"? Bound colors will keep their current appearance."));
    EXPECT_TRUE(director.projectPalette.swatches.isEmpty());
    EXPECT_TRUE(p.linkedSwatchButtons().isEmpty());
    EXPECT_EQ(director.profile(Director::settingsGroupForTool(2)).brush.color, bound);
}

// A scene figure bound to a linked colour shows the colour's paint, while it keeps the paint it was
// linked with. The colour deleted while a clip edit or the character workspace puts other layers
// on the stage: the scene waiting aside keeps the look it had, and comes back unlinked.
TEST_F(PaletteGridFixture, DeletingALinkedColourAwayFromTheSceneKeepsTheScenesLook)
{
    // One way of putting other layers on the stage and the way back. Each pair asserts that it
    // really got there or back, so a case cannot pass without ever having left the scene.
    struct Case
    {
        const char* name;
        std::function<void(Director&)> open;
        std::function<void(Director&)> close;
    };
    const Case cases[] = {
        {"in a clip edit",
         [](Director& d) { ASSERT_NO_FATAL_FAILURE(clipscene::editClipOfInstance(d)); },
         [](Director& d) {
             d.finalizeEditGroupCommand(false);
             ASSERT_FALSE(d.editingClip);
         }},
        {"in the character workspace",
         [](Director& d) {
             Character character;
             character.id = 1;
             character.name = QStringLiteral("Hero");
             CharacterPart part;
             part.groupId = 5;
             part.name = QStringLiteral("Body");
             character.parts.push_back(part);
             d.characters.push_back(character);
             d.activeCharacterId = 1;
             // An index into the character's parts, unlike the line above, which takes the
             // character's id.
             d.activeCharacterPart = 0;
             d.enterCharacterWorkspace();
             ASSERT_TRUE(d.characterWorkspaceActive);
         },
         [](Director& d) {
             d.leaveCharacterWorkspace();
             ASSERT_FALSE(d.characterWorkspaceActive);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own scene and an empty project palette, since the first one has
        // already deleted its linked colour.
        Director::resetInstance();
        Director& d = Director::instance();
        const QString skin =
            d.addProjectLinkedSwatch(GradientData::solid(QColor(0, 160, 0)), "Skin");
        Figure bound = clipscene::oneSegmentFigure(7);
        // The figure is linked while the colour is green and keeps that green as its own paint.
        // Turning the colour orange afterwards makes the two differ, so the final check can tell
        // the look shown while linked from the paint it was linked with.
        bound.applyLinkedStrokeColor(skin, GradientData::solid(QColor(0, 160, 0)));
        clipscene::putBesideClipInstance(d, bound);
        const QColor orange(255, 140, 0);
        ASSERT_TRUE(d.updateProjectLinkedSwatch(skin, GradientData::solid(orange), QString()));

        // Opened before the deletion, so the figure is no longer on the stage when its colour
        // goes. Closing afterwards brings the scene back for the check.
        c.open(d);
        GridTestPanel& p = makeHostedPanel();
        p.menuChoice = QStringLiteral("Delete");
        vktest::userMessages().yesNoAnswers = {true};
        ASSERT_EQ(p.linkedSwatchButtons().size(), 1);
        gridRightClick(p.linkedSwatchButtons()[0]);
        ASSERT_TRUE(d.projectPalette.swatches.isEmpty());
        c.close(d);

        const Figure* figure = d.layers.front().frames[0].findFigure(7);
        ASSERT_NE(figure, nullptr);
        EXPECT_FALSE(figure->colorLink.linked);
        EXPECT_EQ(figure->color, orange) << "the look it had while linked";
        // The panel goes before the next pass resets the Director whose linked colours it shows.
        panel.reset();
    }
}

// ---- Dragging to reorder

TEST_F(PaletteGridFixture, DraggingSwatch2OntoSwatch5PutsItAt5WithTheRingOnlyDuringTheDrag)
{
    const QString id = gridUserPalette(8);
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    QWidget* ring = p.dropIndicator();
    bool ringShownOnTarget = false;
    bool enterConsumed = false, dropConsumed = false;
    p.playDrag = [&](QDrag& drag) {
        // The drag data is the index of the source swatch written as text, not its id.
        EXPECT_EQ(drag.mimeData()->data(QString(PalettePanelWidget::kSwatchDragMimeType)),
                  QByteArray("2"));
        EXPECT_EQ(drag.source(), swatchButton(2));
        QToolButton* target = swatchButton(5);
        enterConsumed = gridSendDrag(target, QEvent::DragEnter, drag.mimeData());
        gridSendDrag(target, QEvent::DragMove, drag.mimeData());
        // The ring lies 2 pixels outside the target on each side. It is read between the move and
        // the drop, as it has to be gone once the drop is done.
        ringShownOnTarget =
            ring->isVisibleTo(&p) && ring->geometry() == target->geometry().adjusted(-2, -2, 2, 2);
        dropConsumed = gridSendDrag(target, QEvent::Drop, drag.mimeData());
    };
    // Exactly the start distance, which is already enough; the test of the start distance shows
    // that one pixel less is not.
    gridPressAndMove(swatchButton(2), swatchButton(2),
                     QPoint(QApplication::startDragDistance(), 0));
    ASSERT_EQ(p.dragsRun, 1);
    EXPECT_TRUE(enterConsumed);
    EXPECT_TRUE(dropConsumed);
    EXPECT_TRUE(ringShownOnTarget);
    EXPECT_FALSE(ring->isVisibleTo(&p));
    // Taken out at 2 and put in at 5 of what remains.
    EXPECT_EQ(gridSwatchIds(id), QStringList({"s0", "s1", "s3", "s4", "s5", "s2", "s6", "s7"}));
    // The button at index 5 must carry the moved swatch's id at once, so the grid has followed the
    // store and not just the stored order changed.
    EXPECT_EQ(swatchButton(5)->property("swatchId").toString(), QStringLiteral("s2"));
}

TEST_F(PaletteGridFixture, ARebuildDroppingTheDragSourceKeepsItUntilTheDragIsOver)
{
    gridUserPalette(8);
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    // Becomes null by itself when the object is deleted, which lets the test ask whether the
    // source still exists without touching it.
    QPointer<QObject> source;
    bool survived = false;
    p.playDrag = [&](QDrag& drag) {
        source = drag.source();
        // Another palette becomes active meanwhile: the grid empties. The drag's own event loop
        // deletes what was left for deletion, yet the source owns the running drag.
        ColorPaletteStore::instance().createUserPalette(QStringLiteral("Empty"));
        // Leaving here on a failure leaves `survived` false, so the test cannot pass by skipping
        // the part that matters.
        ASSERT_TRUE(p.swatchButtons().isEmpty());
        // Objects given to deleteLater() wait for this kind of event. Sending it explicitly
        // deletes them now, in the middle of the drag, if the panel has already let go of the
        // source.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        survived = !source.isNull();
    };
    gridPressAndMove(swatchButton(2), swatchButton(2), QPoint(30, 0));
    ASSERT_EQ(p.dragsRun, 1);
    EXPECT_TRUE(survived);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(source.isNull()) << "deleted once the drag is over";
}

TEST_F(PaletteGridFixture, ADropOnItselfOrForeignDataChangesNothing)
{
    const QString id = gridUserPalette(4);
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    const QStringList before = gridSwatchIds(id);
    // Starts as true, so the check below fails as well if the drag never reached the point where
    // the value is read.
    bool ringShown = true;
    p.playDrag = [&](QDrag& drag) {
        gridSendDrag(swatchButton(1), QEvent::DragEnter, drag.mimeData());
        ringShown = p.dropIndicator()->isVisibleTo(&p);
        gridSendDrag(swatchButton(1), QEvent::Drop, drag.mimeData());
    };
    gridPressAndMove(swatchButton(1), swatchButton(1), QPoint(0, 20));
    ASSERT_EQ(p.dragsRun, 1);
    EXPECT_FALSE(ringShown);
    EXPECT_EQ(gridSwatchIds(id), before);

    QMimeData foreign;
    // The text looks like a valid index, but it comes without the swatch MIME type, and that alone
    // has to be enough to refuse it.
    foreign.setText(QStringLiteral("1"));
    EXPECT_FALSE(gridSendDrag(swatchButton(3), QEvent::DragEnter, &foreign));
    EXPECT_FALSE(gridSendDrag(swatchButton(3), QEvent::Drop, &foreign));
    EXPECT_FALSE(p.dropIndicator()->isVisibleTo(&p));
    EXPECT_EQ(gridSwatchIds(id), before);
}

// Swatch data from a drag this panel did not start (another panel, another running copy of the
// program) carries an index into some other palette: it is not taken.
TEST_F(PaletteGridFixture, ASwatchDraggedFromElsewhereIsNotTaken)
{
    QMimeData elsewhere;
    // The right type and a valid index, so nothing in the data gives it away. The panel can refuse
    // it just because no drag of its own is running.
    elsewhere.setData(QString(PalettePanelWidget::kSwatchDragMimeType), QByteArray("2"));
    const QString id = gridUserPalette(8);
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    const QStringList before = gridSwatchIds(id);
    EXPECT_FALSE(gridSendDrag(swatchButton(5), QEvent::DragEnter, &elsewhere));
    EXPECT_FALSE(p.dropIndicator()->isVisibleTo(&p));
    EXPECT_FALSE(gridSendDrag(swatchButton(5), QEvent::Drop, &elsewhere));
    EXPECT_EQ(gridSwatchIds(id), before);
}

TEST_F(PaletteGridFixture, ADragNeedsTheStartDistanceOnThePressedSwatch)
{
    gridUserPalette(4);
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    const int distance = QApplication::startDragDistance();
    // With a start distance of 1, the move of one pixel less would be no move at all and would
    // prove nothing.
    ASSERT_GT(distance, 1);
    gridPressAndMove(swatchButton(0), swatchButton(0), QPoint(distance - 1, 0));
    // Ends the press, so the second attempt starts from a clean state with no button held.
    gridSendMouse(swatchButton(0), QEvent::MouseButtonRelease, QPoint(1, 1), Qt::NoButton);
    EXPECT_EQ(p.dragsRun, 0) << "shorter than the start distance";
    // With a start distance of 10 the move ends 40 pixels right of swatch 0's centre at 12, so at
    // 52, inside the third column's 48 to 71. The distance is long enough; what is missing is that
    // the move arrives at the swatch that was pressed.
    gridPressAndMove(swatchButton(0), swatchButton(2), QPoint(distance + 30, 0));
    gridSendMouse(swatchButton(2), QEvent::MouseButtonRelease, QPoint(1, 1), Qt::NoButton);
    EXPECT_EQ(p.dragsRun, 0) << "moved on another swatch than the one pressed";
}

TEST_F(PaletteGridFixture, LinkedColoursNeverDragNorShowTheDropRing)
{
    gridUserPalette(2);
    Director::instance().addProjectLinkedSwatch(GradientData::solid(Qt::red), "A");
    Director::instance().addProjectLinkedSwatch(GradientData::solid(Qt::blue), "B");
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    QToolButton* a = p.linkedSwatchButtons()[0];
    gridPressAndMove(a, a, QPoint(40, 0));
    EXPECT_EQ(p.dragsRun, 0);

    QMimeData mime;
    // Index 0 would name linked colour A if the linked grid took such data; the last check makes
    // sure that A is still first.
    mime.setData(QString(PalettePanelWidget::kSwatchDragMimeType), "0");
    QToolButton* b = p.linkedSwatchButtons()[1];
    EXPECT_FALSE(gridSendDrag(b, QEvent::DragEnter, &mime));
    EXPECT_FALSE(p.dropIndicator()->isVisibleTo(&p));
    EXPECT_FALSE(gridSendDrag(b, QEvent::Drop, &mime));
    EXPECT_EQ(Director::instance().projectPalette.swatches[0].name, QStringLiteral("A"));
}

// After a drag or a double-click, a swatch reached with Tab and taken with Space applies: only
// a mouse click can be the stray one.
TEST_F(PaletteGridFixture, ASwatchTakenWithTheKeyboardAfterADragOrDoubleClickApplies)
{
    gridUserPalette(8);
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    QSignalSpy applied(&p, &PalettePanelWidget::swatchApplyRequested);
    const struct
    {
        const char* name;
        std::function<void()> gesture;
    } cases[] = {
        {"after a drag without a drop",
         [&] { gridPressAndMove(swatchButton(3), swatchButton(3), QPoint(0, 30)); }},
        {"after a double-click",
         [&] {
             QToolButton* b = swatchButton(1);
             const QPoint at = b->rect().center();
             gridSendMouse(b, QEvent::MouseButtonPress, at, Qt::LeftButton);
             gridSendMouse(b, QEvent::MouseButtonRelease, at, Qt::NoButton);
             // The trailing release is left out on purpose, so the keyboard is used while a click
             // following the double-click is still outstanding.
             gridSendMouse(b, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.gesture();
        gridSettle();
        // The first click of the double-click sequence applies a paint of its own; clearing the
        // spy leaves only what the key does.
        applied.clear();
        // Space clicks the button without any mouse event, so a click that the panel is waiting to
        // swallow must not be mistaken for this one.
        QTest::keyClick(swatchButton(6), Qt::Key_Space);
        ASSERT_EQ(applied.count(), 1);
        EXPECT_EQ(applied.at(0).at(0).value<GradientData>().primaryColor(), gridColour(6));
    }
}

TEST_F(PaletteGridFixture, AfterADragTheNextRealClickAppliesButAStrayReleaseDoesNot)
{
    const QString id = gridUserPalette(8);
    GridTestPanel& p = makeHostedPanel();
    gridShowAtViewportWidth(p, 192);
    QSignalSpy applied(&p, &PalettePanelWidget::swatchApplyRequested);

    // A reorder: the drop rebuilds the grid.
    p.playDrag = [&](QDrag& drag) {
        gridSendDrag(swatchButton(5), QEvent::DragEnter, drag.mimeData());
        gridSendDrag(swatchButton(5), QEvent::Drop, drag.mimeData());
    };
    gridPressAndMove(swatchButton(2), swatchButton(2), QPoint(30, 0));
    ASSERT_EQ(p.dragsRun, 1);
    ASSERT_EQ(gridSwatchIds(id)[5], QStringLiteral("s2"));
    gridSettle();

    // Here the drag took the release: the user's next click is the first thing that comes.
    QTest::mouseClick(swatchButton(0), Qt::LeftButton);
    // Swatch 0 lies before both ends of the move from 2 to 5, so its index and colour are
    // unchanged by the reorder.
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied.at(0).at(0).value<GradientData>().primaryColor(), gridColour(0));

    // A drag that ended without a drop, followed by the release some platforms still deliver to
    // the source: that click is swallowed, the next real one applies.
    p.playDrag = nullptr;
    // Kept across the drag because nothing is dropped this time, so the grid is not rebuilt and
    // the release can go to the very button that was pressed.
    QToolButton* source = swatchButton(3);
    gridPressAndMove(source, source, QPoint(0, 30));
    ASSERT_EQ(p.dragsRun, 2);
    gridSendMouse(source, QEvent::MouseButtonRelease, source->rect().center(), Qt::NoButton);
    EXPECT_EQ(applied.count(), 1) << "the stray click after the drag";
    QTest::mouseClick(swatchButton(4), Qt::LeftButton);
    ASSERT_EQ(applied.count(), 2);
    EXPECT_EQ(applied.at(1).at(0).value<GradientData>().primaryColor(), gridColour(5))
        << "index 4 holds s5 since the reorder";
}

// ---- The add buttons

TEST_F(PaletteGridFixture, WithoutAProviderTheAddButtonsDoNothing)
{
    const QString id = gridUserPalette(2);
    // Built directly and not through makeHostedPanel(), which would install a provider.
    GridTestPanel p;
    QTest::mouseClick(p.addColorButton(), Qt::LeftButton);
    QTest::mouseClick(p.createLinkedColorButton(), Qt::LeftButton);
    EXPECT_EQ(gridSwatchIds(id).size(), 2);
    EXPECT_TRUE(Director::instance().projectPalette.swatches.isEmpty());
}

TEST_F(PaletteGridFixture, TheAddButtonsAppendTheHostsPaint)
{
    const QString id = gridUserPalette(2);
    Director& director = Director::instance();
    director.currentTool = 2;
    ColorPickerPopup host;
    auto* p = new GridTestPanel();
    host.setPaletteArea(p);
    // Tells the picker which colour it stands for. The linked colour created below is bound to
    // this target, here the stroke of the current tool, so both have to be set before the click.
    host.setLinkedColorTarget(LinkedColorTarget::ToolStroke);
    host.setGradient(GradientData::solid(QColor(70, 20, 90)));

    QTest::mouseClick(p->addColorButton(), Qt::LeftButton);
    const ColorPalette* palette = ColorPaletteStore::instance().paletteById(id);
    ASSERT_EQ(palette->swatches.size(), 3);
    EXPECT_EQ(palette->swatches[2].paint.primaryColor(), QColor(70, 20, 90));
    EXPECT_EQ(p->swatchButtons().size(), 3);

    const QLabel* title = host.findChild<QLabel*>(QStringLiteral("MainWindowPlainLabel"));
    ASSERT_NE(title, nullptr);
    // Confirms that the label found by its object name is the header, and that it starts out
    // unlinked, before the change is checked.
    ASSERT_EQ(title->text(), QStringLiteral("Color"));
    QTest::mouseClick(p->createLinkedColorButton(), Qt::LeftButton);
    ASSERT_EQ(director.projectPalette.swatches.size(), 1);
    const PaletteSwatch& linked = director.projectPalette.swatches[0];
    EXPECT_EQ(linked.kind, int(PaletteSwatch::Linked));
    EXPECT_EQ(linked.paint.primaryColor(), QColor(70, 20, 90));
    EXPECT_EQ(p->linkedSwatchButtons().size(), 1);
    const ColorLink link = director.activeToolStrokeColorLink();
    EXPECT_TRUE(link.linked);
    EXPECT_EQ(link.swatchId, linked.id);

    // The picker's header tells at once that its colour is now linked, and offers to unlink it.
    ASSERT_FALSE(linked.name.isEmpty());
    // The middle dot is not ASCII, so the text is decoded as UTF-8 for the comparison.
    EXPECT_EQ(title->text(), QString::fromUtf8("Linked · %1").arg(linked.name));
    const QToolButton* unlink = nullptr;
    for (const QToolButton* b : host.findChildren<QToolButton*>()) {
        if (b->accessibleName() == QLatin1String("Unlink color"))
            unlink = b;
    }
    ASSERT_NE(unlink, nullptr);
    // The picker is not opened in this test, so isVisible() would be false for each of its
    // children. isHidden() tells whether the button itself has been hidden.
    EXPECT_FALSE(unlink->isHidden());
}

} // namespace
