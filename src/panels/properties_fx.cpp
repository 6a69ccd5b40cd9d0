// The effects tab: the figure area with the selected figure's effect list, and the scope area
// whose switch shows the scene effects, the layer effects or the wind. The cards come from the
// one effect card factory; every edit leaves as a signal.
#include "panels/properties.h"

#include "director/core/director.h"
#include "model/fx_types.h"
#include "model/interpolation_options.h"
#include "panels/fx_card_factory.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_picker.h"
#include "panels/properties_fx_list.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/interpolation_combo.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
namespace fxtab {

// A list starts as a lone stretch, and fxlist counts on that item staying last: insertCard puts a
// card at count - 1, so the first card lands at index 0, and matchesTypes expects one item more
// than there are cards.
QWidget* makeList(QWidget* parent)
{
    auto* list = new QWidget(parent);
    list->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addStretch();
    return list;
}

QHBoxLayout* pickerRow(FxPickerButton* picker)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(picker);
    row->addStretch(1);
    return row;
}

QWidget* makePage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(4);
    return page;
}

} // namespace fxtab
} // namespace

// content must arrive with a QVBoxLayout installed, since both areas are added to it at the end.
// The connections made here come last, so the starting values set on the way send no edits through
// them.
void Properties::buildFxPage(QWidget* content)
{
    auto* layout = qobject_cast<QVBoxLayout*>(content->layout());

    t.figureFxArea = new QWidget(content);
    t.figureFxArea->setContentsMargins(0, 0, 0, 0);
    auto* figureLayout = new QVBoxLayout(t.figureFxArea);
    figureLayout->setContentsMargins(0, 0, 0, 0);
    figureLayout->setSpacing(4);
    t.figureFxPicker = new FxPickerButton(FxPickerButton::FigureCatalog, t.figureFxArea);
    figureLayout->addLayout(fxtab::pickerRow(t.figureFxPicker));
    t.figureFxList = fxtab::makeList(t.figureFxArea);
    figureLayout->addWidget(t.figureFxList);
    figureLayout->addStretch();

    t.scopeArea = new QWidget(content);
    t.scopeArea->setContentsMargins(0, 0, 0, 0);
    auto* scopeLayout = new QVBoxLayout(t.scopeArea);
    scopeLayout->setContentsMargins(0, 0, 0, 0);
    scopeLayout->setSpacing(8);
    t.scopeSwitch = new SegmentedToggle(t.scopeArea);
    t.scopeSwitch->setSegmentCount(3);
    t.scopeSwitch->setSegmentText(0, tr("Scene"));
    t.scopeSwitch->setSegmentText(1, tr("Layer"));
    t.scopeSwitch->setSegmentText(2, tr("Wind"));
    t.scopeSwitch->setEqualSegmentWidths(true);
    t.scopeSwitch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    t.scopeSwitch->setAccessibleName(tr("Scene, layer, or wind"));
    scopeLayout->addWidget(t.scopeSwitch);

    t.sceneFxPage = fxtab::makePage(t.scopeArea);
    buildSceneFxPage();
    scopeLayout->addWidget(t.sceneFxPage);

    t.layerFxPage = fxtab::makePage(t.scopeArea);
    auto* layerLayout = qobject_cast<QVBoxLayout*>(t.layerFxPage->layout());
    auto* opacityRow = new QHBoxLayout;
    opacityRow->setContentsMargins(0, 0, 0, 0);
    opacityRow->addWidget(new QLabel(tr("Opacity:"), t.layerFxPage), 0, Qt::AlignLeft);
    t.layerFxOpacity = new SliderEdit(t.layerFxPage);
    t.layerFxOpacity->setFixedWidth(128);
    t.layerFxOpacity->setToInt();
    t.layerFxOpacity->setRange(0, 100);
    t.layerFxOpacity->setDefaultValue(100);
    {
        const QSignalBlocker blocker(t.layerFxOpacity);
        t.layerFxOpacity->setValue(100);
    }
    opacityRow->addWidget(t.layerFxOpacity, 1);
    layerLayout->addLayout(opacityRow);
    t.layerFxPicker = new FxPickerButton(FxPickerButton::LayerCatalog, t.layerFxPage);
    layerLayout->addLayout(fxtab::pickerRow(t.layerFxPicker));
    auto* blendRow = new QHBoxLayout;
    blendRow->setContentsMargins(0, 0, 0, 0);
    blendRow->addWidget(new QLabel(tr("Stack blend:"), t.layerFxPage), 0, Qt::AlignLeft);
    t.layerFxBlend = new QComboBox(t.layerFxPage);
    t.layerFxBlend->setFocusPolicy(Qt::StrongFocus);
    InterpolationOptions::populatePoseInterpolationCombo(t.layerFxBlend);
    {
        const QSignalBlocker blocker(t.layerFxBlend);
        t.layerFxBlend->setCurrentIndex(1);
    }
    blendRow->addWidget(t.layerFxBlend, 1);
    layerLayout->addLayout(blendRow);
    t.layerFxList = fxtab::makeList(t.layerFxPage);
    layerLayout->addWidget(t.layerFxList);
    scopeLayout->addWidget(t.layerFxPage);

    buildWindGroup();
    scopeLayout->addWidget(t.windGroup);
    scopeLayout->addStretch();
    t.scopeArea->hide();

    layout->addWidget(t.figureFxArea);
    layout->addWidget(t.scopeArea);
    layout->addStretch();

    connect(t.figureFxPicker, &FxPickerButton::effectChosen, this,
            &Properties::onAddFigureFxClicked);
    connect(t.layerFxPicker, &FxPickerButton::effectChosen, this, &Properties::onAddLayerFxClicked);
    connect(t.scopeSwitch, &SegmentedToggle::currentIndexChanged, this,
            &Properties::syncSceneFxScopePages);
    // The slider works in percent and the signal in a 0 to 1 fraction: 35 leaves as 0.35. Only the
    // opacity goes out here, with the drag flag; emitLayerFxStack sends it along with the cards.
    connect(t.layerFxOpacity, &SliderEdit::valueChanged, this, [this](double v, bool dragging) {
        emit layerFxOpacityChanged(std::clamp(v / 100.0, 0.0, 1.0), dragging);
    });
    connect(t.layerFxBlend, &QComboBox::currentIndexChanged, this, &Properties::emitLayerFxStack);
    syncSceneFxScopePages();
}

// isHidden asks whether the area itself was hidden, so the answer also holds while the tab is not
// on screen, when isVisible would be false. A page not named here gets null.
QWidget* Properties::focusProxyForTabPage(int page) const
{
    if (page == SoundPage)
        return t.pitch;
    if (page == PhysicsPage)
        return t.physicsEnabled;
    if (page != FxPage)
        return nullptr;
    if (t.scopeArea && !t.scopeArea->isHidden()) {
        const int scope = t.scopeSwitch ? t.scopeSwitch->currentIndex() : 0;
        if (scope == 1)
            return t.layerFxPicker;
        if (scope == 2)
            return t.windAngle;
        return t.sceneFxPicker;
    }
    return t.figureFxPicker;
}

// ---- the scope switch and clip-internal mode -----------------------------------------------

void Properties::syncSceneFxScopePages()
{
    // At most one page is visible: index 1 shows the layer page and hides the scene page and the
    // wind group. In clip-internal mode the flag overrules the index and all three are hidden. The
    // focus proxy is synced as well because focusProxyForTabPage chooses by the same index.
    const int scope = t.scopeSwitch ? t.scopeSwitch->currentIndex() : 0;
    for (int i = 0; i < 3; ++i) {
        QWidget* page = i == 0 ? t.sceneFxPage : i == 1 ? t.layerFxPage : t.windGroup;
        if (page)
            page->setVisible(!m_clipInternalFx && scope == i);
    }
    syncFocusProxy();
}

void Properties::setClipInternalFxMode(bool on)
{
    if (on == m_clipInternalFx)
        return;
    // The flag has to change before the sync below, which reads it. The switch is hidden but keeps
    // its index, so leaving the mode brings back the page of that scope.
    m_clipInternalFx = on;
    if (t.scopeSwitch)
        t.scopeSwitch->setVisible(!on);
    syncSceneFxScopePages();
}

// ---- the figure list ------------------------------------------------------------------------

void Properties::connectFigureFxWidget(FxWidget* panel)
{
    // onFigureFxWidgetChanged finds its card through sender(), so it works only when a signal
    // calls it. The requests below capture the card, not a number, and look its index up when they
    // fire, because inserts, moves and removals shift positions.
    connect(panel, &FxWidget::changed, this, &Properties::onFigureFxWidgetChanged);
    connect(panel, &FxWidget::selectRequested, this, [this, panel] { selectFigureFxPanel(panel); });
    connect(panel, &FxWidget::removeRequested, this,
            [this, panel] { onFxRemoveRequested(fxlist::indexOf(t.figureFxList, panel)); });
    connect(panel, &FxWidget::moveUpRequested, this,
            [this, panel] { onFxMoveRequested(fxlist::indexOf(t.figureFxList, panel), -1); });
    connect(panel, &FxWidget::moveDownRequested, this,
            [this, panel] { onFxMoveRequested(fxlist::indexOf(t.figureFxList, panel), 1); });
    connect(panel, &FxWidget::dropMoveRequested, this, &Properties::onFxDropRequested);
}

// Like connectFigureFxWidget, but routed to the layer handlers and without selectRequested, so
// layer cards take no part in the effect selection.
void Properties::connectLayerFxWidget(FxWidget* panel)
{
    connect(panel, &FxWidget::changed, this, &Properties::onLayerFxWidgetChanged);
    connect(panel, &FxWidget::removeRequested, this,
            [this, panel] { onLayerFxRemoveRequested(fxlist::indexOf(t.layerFxList, panel)); });
    connect(panel, &FxWidget::moveUpRequested, this,
            [this, panel] { onLayerFxMoveRequested(fxlist::indexOf(t.layerFxList, panel), -1); });
    connect(panel, &FxWidget::moveDownRequested, this,
            [this, panel] { onLayerFxMoveRequested(fxlist::indexOf(t.layerFxList, panel), 1); });
    connect(panel, &FxWidget::dropMoveRequested, this, &Properties::onLayerFxDropRequested);
}

void Properties::onAddFigureFxClicked(int type)
{
    if (type < 0 || !t.figureFxList)
        return;
    FigureFx fx;
    fx.type = type;
    FxWidget* panel = makeFxWidget(fx, t.figureFxList);
    if (!panel)
        return;
    panel->setPropertyKeysEnabled(true);
    // The card must be in the layout before the stack is emitted: collect walks the layout items
    // to number the cards and gather their records.
    fxlist::insertCard(t.figureFxList, panel);
    connectFigureFxWidget(panel);
    emitFigureFxStack();
    // A new Energy effect's handles are active at once.
    if (type == FigureFxEnergy)
        Director::instance().setSelectedFigureFx(fxlist::indexOf(t.figureFxList, panel));
}

void Properties::onAddLayerFxClicked(int type)
{
    if (type < 0 || !t.layerFxList)
        return;
    FigureFx fx;
    fx.type = type;
    FxWidget* panel = makeFxWidget(fx, t.layerFxList);
    if (!panel)
        return;
    panel->stackScope = 1;
    panel->setPropertyKeysEnabled(true);
    fxlist::insertCard(t.layerFxList, panel);
    connectLayerFxWidget(panel);
    emitLayerFxStack();
}

// An entry that uses property keys sends just its own record, with its index and the drag flag.
// Otherwise the whole stack goes out, without the flag. The layer twin makes the same choice but
// has no selection to set.
void Properties::onFigureFxWidgetChanged(bool dragging)
{
    auto* panel = qobject_cast<FxWidget*>(sender());
    if (!panel)
        return;
    Director& d = Director::instance();
    const int i = fxlist::indexOf(t.figureFxList, panel);
    if (i >= 0)
        d.setSelectedFigureFx(i);
    const FigureFx fx = panel->getFx();
    if (d.figureFxEntryUsesPropertyKeys(i))
        emit figureFxPropertyEdit(i, fx, dragging);
    else
        emitFigureFxStack();
}

void Properties::onLayerFxWidgetChanged(bool dragging)
{
    auto* panel = qobject_cast<FxWidget*>(sender());
    if (!panel)
        return;
    const int i = fxlist::indexOf(t.layerFxList, panel);
    const FigureFx fx = panel->getFx();
    if (Director::instance().layerFxEntryUsesPropertyKeys(i))
        emit layerFxPropertyEdit(i, fx, dragging);
    else
        emitLayerFxStack();
}

// With cards A, B, C, dropping A before C finds positions 0 and 2. Taking A out shifts C down by
// one, so A goes in at 2 + 0 - 1 = 1 and the order is B, A, C. A card dropped on itself changes
// nothing and sends nothing.
void Properties::onFxDropRequested(FxWidget* moved, FxWidget* target, bool before)
{
    if (fxlist::drop(t.figureFxList, moved, target, before))
        emitFigureFxStack();
}

void Properties::onLayerFxDropRequested(FxWidget* moved, FxWidget* target, bool before)
{
    if (fxlist::drop(t.layerFxList, moved, target, before))
        emitLayerFxStack();
}

// Moving the first card up asks for index -1, and moving the last one down meets the stretch,
// which has no widget. fxlist::move refuses both, so no signal follows.
void Properties::onFxMoveRequested(int index, int delta)
{
    if (fxlist::move(t.figureFxList, index, delta))
        emitFigureFxStack();
}

void Properties::onLayerFxMoveRequested(int index, int delta)
{
    if (fxlist::move(t.layerFxList, index, delta))
        emitLayerFxStack();
}

// The card leaves the layout at once, though its widget is deleted later, so the stack emitted
// next is already without it.
void Properties::onFxRemoveRequested(int index)
{
    if (fxlist::remove(t.figureFxList, index))
        emitFigureFxStack();
}

void Properties::onLayerFxRemoveRequested(int index)
{
    if (fxlist::remove(t.layerFxList, index))
        emitLayerFxStack();
}

// collect also rewrites stackIndex on the cards, so sending the stack is what renumbers them after
// an insert, move, drop or removal.
void Properties::emitFigureFxStack()
{
    emit figureFxStackChanged(fxlist::collect<FxWidget, FigureFx>(t.figureFxList));
}

// Cards, blend and opacity go out together, so a changed card carries the current values of the
// other two. A missing combo counts as 1 and a missing slider as full opacity, the values
// buildFxPage starts with.
void Properties::emitLayerFxStack()
{
    const std::vector<FigureFx> stack = fxlist::collect<FxWidget, FigureFx>(t.layerFxList);
    const int tweenType =
        t.layerFxBlend ? InterpolationOptions::clampTweenType(t.layerFxBlend->currentIndex()) : 1;
    const double opacity =
        t.layerFxOpacity ? std::clamp(t.layerFxOpacity->getValue() / 100.0, 0.0, 1.0) : 1.0;
    emit layerFxStackChanged(stack, tweenType, opacity);
}

// Only an Energy effect can be selected; a click on any other card clears the selection.
void Properties::selectFigureFxPanel(FxWidget* panel)
{
    int i = fxlist::indexOf(t.figureFxList, panel);
    // indexOf gives -1 for a null card, and the short circuit then keeps getFx from being called
    // on it.
    if (i < 0 || panel->getFx().type != FigureFxEnergy)
        i = -1;
    Director::instance().setSelectedFigureFx(i);
}

void Properties::refreshFigureFxSelection(bool scrollIntoView)
{
    ++m_figureFxSelectionRefreshes;
    const std::vector<FxWidget*> cards = fxlist::cardsOf<FxWidget>(t.figureFxList);
    if (cards.empty())
        return;
    const Director& d = Director::instance();
    // The Director's effect index belongs to the figure it was chosen on. When the first selected
    // figure is another one, no card is marked, even if an Energy card sits at that index.
    const bool counts =
        !d.selectedFigures.empty() && d.selectedFigures.front() == d.selectedFigureFxFigureId;
    for (FxWidget* card : cards) {
        const bool marked = counts &&
                            fxlist::indexOf(t.figureFxList, card) == d.selectedFigureFxIndex &&
                            card->getFx().type == FigureFxEnergy;
        card->setSelectedIndicator(marked);
        if (marked && scrollIntoView)
            fxlist::scrollIntoView(card);
    }
}

// ---- refreshes from the Director ------------------------------------------------------------

namespace {
namespace fxtab {

// Reloads the cards in place when they show the stack's types, else builds the list anew.
// Returns whether it rebuilt.
bool updateFigureList(QWidget* list, const std::vector<FigureFx>& stack, bool reuseAllowed,
                      int scope, const std::function<void(FxWidget*)>& connectCard)
{
    // Number, types and order must all match: cards of types A, B take a stack A, B in place,
    // while B, A or A, B, B rebuilds. Reuse keeps the widgets alive, which matters when the update
    // answers an edit made in one of them.
    if (reuseAllowed && fxlist::matchesTypes<FxWidget>(list, stack)) {
        const std::vector<FxWidget*> cards = fxlist::cardsOf<FxWidget>(list);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            fxlist::load(cards[i], stack[i]);
            cards[i]->stackIndex = static_cast<int>(i);
            cards[i]->setPropertyKeysEnabled(true);
            cards[i]->refreshPropertyKeyBars();
        }
        return false;
    }
    fxlist::clear(list);
    for (std::size_t i = 0; i < stack.size(); ++i) {
        FxWidget* card = makeFxWidget(stack[i], list);
        // An entry without a card is skipped and the others keep their place in the stack: if the
        // second of three has none, the two cards get 0 and 2 as stackIndex. The next call then
        // finds too few cards and rebuilds.
        if (!card)
            continue;
        card->stackScope = scope;
        card->stackIndex = static_cast<int>(i);
        card->setPropertyKeysEnabled(true);
        fxlist::insertCard(list, card);
        // Connected only after set-up, so nothing the card signals while it is being filled is
        // taken for an edit.
        connectCard(card);
    }
    return true;
}

} // namespace fxtab
} // namespace

// Until m_figureFxPageShown is set, reuse is off and the list is rebuilt, which sets it; after
// this call it is true in either case. The selection is marked once the cards are in place, since
// a rebuild replaces the marked one.
void Properties::updateFigureFxStack(const std::vector<FigureFx>& stack, bool pickerEnabled)
{
    if (fxtab::updateFigureList(t.figureFxList, stack, m_figureFxPageShown, 0,
                                [this](FxWidget* card) { connectFigureFxWidget(card); }))
        m_figureFxPageShown = true;
    refreshFigureFxSelection(false);
    t.figureFxArea->show();
    t.scopeArea->hide();
    t.figureFxPicker->setEnabled(pickerEnabled);
    syncFocusProxy();
}

void Properties::updateLayerFxStack(const std::vector<FigureFx>& stack, int stackTweenType,
                                    double stackOpacity)
{
    if (m_figureFxPageShown)
        return;
    {
        // Without the blocker a new index would run emitLayerFxStack and send the new blend out
        // with the old cards and opacity.
        const QSignalBlocker blocker(t.layerFxBlend);
        t.layerFxBlend->setCurrentIndex(InterpolationOptions::clampTweenType(stackTweenType));
    }
    updateLayerFxOpacity(stackOpacity);
    fxtab::updateFigureList(t.layerFxList, stack, true, 1,
                            [this](FxWidget* card) { connectLayerFxWidget(card); });
}

void Properties::setLayerFxEditable(bool editable)
{
    if (t.layerFxPage)
        t.layerFxPage->setEnabled(editable);
}

int Properties::layerFxOpacityPercent(double opacity)
{
    // Handled apart because clamp passes NaN through, and converting that to int is undefined. NaN
    // fails the comparison and gives 0, plus infinity gives 100 and minus infinity 0.
    if (!std::isfinite(opacity))
        return opacity > 0 ? 100 : 0;
    // After the clamp the value is never negative, so adding 0.5 and truncating rounds to nearest:
    // 0.126 becomes 13.1 and then 13, and 1.7 ends as 100.
    return static_cast<int>(std::clamp(opacity, 0.0, 1.0) * 100.0 + 0.5);
}

void Properties::updateLayerFxOpacity(double stackOpacity)
{
    if (!t.layerFxOpacity)
        return;
    // Keeps a value that comes from the model from leaving again as layerFxOpacityChanged.
    const QSignalBlocker blocker(t.layerFxOpacity);
    t.layerFxOpacity->setValue(layerFxOpacityPercent(stackOpacity));
}

void Properties::syncFigureFxWidget(int index, const FigureFx& fx)
{
    QLayout* layout = fxlist::layoutOf(t.figureFxList);
    // count includes the stretch: with two cards, index 2 passes this test, but its item has no
    // widget, so the cast below gives null and ends the call.
    if (!layout || index < 0 || index >= layout->count())
        return;
    auto* card = qobject_cast<FxWidget*>(layout->itemAt(index)->widget());
    if (!card || card->getFx().type != fx.type)
        return;
    card->setFx(fx);
    // A canvas edit may hand over the values without the clip; the card's entry is the same.
    if (fx.clipId >= 0)
        card->clipId = fx.clipId;
    card->stackIndex = index;
}

// Covers all three lists, whichever page is visible; cardsOf returns nothing for a list that does
// not exist yet.
void Properties::refreshFxPropertyKeyBars()
{
    for (SceneFxWidget* card : fxlist::cardsOf<SceneFxWidget>(t.sceneFxList))
        card->refreshPropertyKeyBars();
    for (FxWidget* card : fxlist::cardsOf<FxWidget>(t.layerFxList))
        card->refreshPropertyKeyBars();
    for (FxWidget* card : fxlist::cardsOf<FxWidget>(t.figureFxList))
        card->refreshPropertyKeyBars();
}
