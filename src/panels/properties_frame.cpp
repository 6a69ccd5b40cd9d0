// The panel's frame: the tabs, the stack of pages in their scroll areas, the embedded library,
// switching pages and keyboard focus.
#include "panels/properties.h"

#include "panels/backgrounds.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/audio_library.h"
#include "panels/library.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One entry of the tab table. Both fields are plain C strings with static storage: the name stays
// in its source language until the constructor passes it through tr(), and the icon is a resource
// path.
struct TabSpec
{
    const char* name;
    const char* icon;
};

// The position in this table is the tab index, and the same number is used as the page index in
// the stack, so the order must match the order in which the constructor and embedLibrary add the
// pages. QT_TRANSLATE_NOOP only marks the text for translation and returns it unchanged; its
// context must stay "Properties" for tr() to find it.
const TabSpec kPropertiesTabs[] = {
    {QT_TRANSLATE_NOOP("Properties", "Properties"), ":/Resources/properties_tab_properties.svg"},
    {QT_TRANSLATE_NOOP("Properties", "Sound"), ":/Resources/properties_tab_sound.svg"},
    {QT_TRANSLATE_NOOP("Properties", "FX"), ":/Resources/properties_tab_fx.svg"},
    {QT_TRANSLATE_NOOP("Properties", "Physics"), ":/Resources/properties_tab_physics.svg"},
    {QT_TRANSLATE_NOOP("Properties", "Library"), ":/Resources/properties_tab_library.svg"},
};

// Whether the widget exists, shows in the panel (its row too) and takes the focus.
bool canTakePanelFocus(const QWidget* widget, const QWidget* panel)
{
    // isVisibleTo asks whether the widget would show if the panel were shown, so the answer also
    // holds while the panel itself is still hidden, as it is during construction.
    return widget && widget->isEnabled() && widget->isVisibleTo(panel) &&
           widget->focusPolicy() != Qt::NoFocus;
}

// Works in two passes: first it gathers the fixed-width labels into columns and notes the widest
// text of each, then it resizes whole columns. Two labels fixed at 64 whose texts need 60 and 81
// both end up 81 wide.
void widenLabelColumns(QWidget* panel)
{
    // Rows of one section line their sliders up behind labels of one fixed width, chosen for the
    // English texts. A longer translation would be cut: the whole column of that section grows
    // to its longest label instead, so the rows stay aligned and every label reads whole.
    struct Column
    {
        QList<QLabel*> labels;
        int needed = 0;
    };
    // A column is identified by the section, which is the parent of the label's row, and by the
    // fixed width. Labels of different fixed widths in one section are therefore measured and
    // widened apart from each other.
    QHash<QPair<QWidget*, int>, Column> columns;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        const int width = label->minimumWidth();
        // Equal minimum and maximum widths are the sign of a label given a fixed width. Labels
        // that can stretch, wrap or have no text are left alone, as are those without a parent,
        // whose section could not be looked up.
        if (width <= 0 || width != label->maximumWidth() || label->wordWrap() ||
            label->text().isEmpty() || !label->parentWidget())
            continue;
        Column& column = columns[qMakePair(label->parentWidget()->parentWidget(), width)];
        column.labels << label;
        column.needed = qMax(column.needed, label->sizeHint().width());
    }
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        // Columns only ever grow. One whose longest label already fits keeps the width it was
        // given.
        if (it->needed <= it.key().second)
            continue;
        for (QLabel* label : it->labels)
            label->setFixedWidth(it->needed);
    }
}

} // namespace

// Builds everything once, and the order matters: the pages and tab bar come first, then the
// controls on them, then the connections, and last the passes that walk over finished children,
// namely focus policies, label widths, tab order and focus proxy. A control created after those
// passes gets none of their settings.
Properties::Properties(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PropertiesPanel"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedWidth(270);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Properties panel"));
    setAccessibleDescription(
        tr("Property editors for the current frame, figure, segment, text, and effects."));

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(8, 6, 8, 8);
    m_stack = new QStackedWidget(this);

    QWidget* selectionShell = makePageShell(
        SelectionPage, QStringLiteral("PropertiesPanelScrollBar"), m_selectionContent);
    m_selectionArea = m_pageAreas[SelectionPage];

    QPixmap placeholder(30, 20);
    placeholder.fill(Qt::white);
    m_placeholderSwatch = QIcon(placeholder);

    QWidget* fxContent = nullptr;
    QWidget* fxShell = makePageShell(FxPage, QStringLiteral("FxPanelScrollBar"), fxContent);
    auto* fxLayout = new QVBoxLayout(fxContent);
    fxLayout->setContentsMargins(2, 2, 2, 2);
    fxLayout->setSpacing(4);
    buildFxPage(fxContent);
    QWidget* physicsContent = nullptr;
    QWidget* physicsShell =
        makePageShell(PhysicsPage, QStringLiteral("PhysicsPanelScrollBar"), physicsContent);
    buildPhysicsPage(physicsContent);
    QWidget* soundContent = nullptr;
    QWidget* soundShell =
        makePageShell(SoundPage, QStringLiteral("SoundPanelScrollBar"), soundContent);
    auto* soundLayout = new QVBoxLayout(soundContent);
    soundLayout->setContentsMargins(6, 6, 6, 6);
    soundLayout->setSpacing(6);
    buildSoundBox();
    buildSoundPage(soundContent);

    // The stack numbers its pages by the order of these calls, not by the order in which the
    // shells were made above. Selection, sound, FX and physics become 0 to 3, in step with the tab
    // table.
    m_stack->addWidget(selectionShell);
    m_stack->addWidget(soundShell);
    m_stack->addWidget(fxShell);
    m_stack->addWidget(physicsShell);
    // A starting value only; syncFocusProxy at the end of the constructor replaces it.
    setFocusProxy(m_selectionArea);

    m_tabBar = new IconicTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("PropertiesTabBar"));
    m_tabBar->setContentsMargins(0, 0, 0, 0);
    m_tabBar->setExpanding(true);
    m_tabBar->setDocumentMode(true);
    m_tabBar->setIconSize(QSize(18, 18));
    m_tabBar->setUsesScrollButtons(false);
    m_tabBar->setElideMode(Qt::ElideNone);
    for (const TabSpec& tab : kPropertiesTabs) {
        const QString name = tr(tab.name);
        // The tab carries just its icon, so the name is given as the tooltip and the What's This
        // text instead.
        const int at = m_tabBar->addTab(QIcon(QString::fromLatin1(tab.icon)), QString());
        m_tabBar->setTabToolTip(at, name);
        m_tabBar->setTabWhatsThis(at, name);
        m_tabBar->setTabData(at, name);
    }
    // Connected after the tabs are added, because adding the first tab to an empty bar makes it
    // current and emits currentChanged, which would run onTabChanged in the middle of
    // construction.
    connect(m_tabBar, &QTabBar::currentChanged, this, &Properties::onTabChanged);

    buildSelectionControls();
    buildSelectionGrid();
    // The swatches show the initial paints from the start; the outline swatch too, so that it
    // shows its own fallback colour rather than its black start-up pixmap.
    updateFigureColorPreview();
    updateBackgroundColorPreview();
    updateFigureFillColorPreview();
    updateSegmentColorPreview();
    updatePolyfillColorPreview();
    updatePolyfillStrokeColorPreview();
    updateTextStrokeColorPreview();
    m_mainLayout->addWidget(m_tabBar, 0);
    m_mainLayout->addWidget(m_stack, 1);
    // The sound box sits below the stack and not inside a page, so changing the page does not hide
    // or show it. That is why switchToPage and onTabChanged both call syncSoundPanelVisibility.
    m_mainLayout->addWidget(t.soundBox);
    buildFooter();

    connectControls();
    connectBehaviourRows();
    // Makes the buttons reachable by both click and Tab. It has to come before syncFocusProxy,
    // since canTakePanelFocus turns down a widget whose policy is NoFocus.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->setFocusPolicy(Qt::StrongFocus);
    for (QGroupBox* group : findChildren<QGroupBox*>())
        if (group->isCheckable())
            group->setFocusPolicy(Qt::StrongFocus);
    connectTransformFields();
    // Runs after the rows are built, as it can only measure labels that already exist.
    widenLabelColumns(this);

    setupTabOrder();
    syncFocusProxy();
    frameSelected(-1);
}

// The embedded library needs no delete here: embedLibrary makes it a child of the stack, so Qt
// destroys it with the panel.
Properties::~Properties()
{
    // The background and audio libraries are windows of their own, without a parent to delete
    // them.
    delete m_backgrounds;
    delete m_audioLibrary;
}

// Builds a scroll area with a separate scroll bar beside it, records the area in m_pageAreas under
// the page number and hands the inner frame back through content for the caller to fill. The shell
// is only parented to the stack; it becomes a page when the caller passes it to addWidget.
QWidget* Properties::makePageShell(int page, const QString& barName, QWidget*& content)
{
    auto* shell = new QWidget(m_stack);
    shell->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout(shell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* area = new QScrollArea(shell);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area's own bar is never drawn, but it still keeps the range and position.
    // linkPanelScrollBar mirrors those onto the bar next to it.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    auto* frame = new QFrame(area);
    frame->setContentsMargins(0, 0, 0, 0);
    area->setWidget(frame);
    auto* bar = new QScrollBar(Qt::Vertical, shell);
    bar->setObjectName(barName);
    // Stays hidden until the area first reports a range that leaves something to scroll.
    bar->hide();
    row->addWidget(area);
    row->addWidget(bar);
    linkPanelScrollBar(area, bar, frame);
    m_pageAreas[page] = area;
    content = frame;
    return shell;
}

// Ties a visible bar to the hidden one inside the scroll area, in both directions. The content may
// be null, in which case no width limit is set.
void Properties::linkPanelScrollBar(QScrollArea* area, QScrollBar* bar, QWidget* content)
{
    if (!area || !bar)
        return;
    bar->setFixedWidth(8);
    QSizePolicy policy = bar->sizePolicy();
    // The hidden bar keeps its 8 pixels in the row. Otherwise the content would change width each
    // time the bar appeared or went away.
    policy.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(policy);
    // The panel is 270 wide; less the two side margins of 8 and the bar's 8, that leaves 246 for
    // the content. A change to any of these widths has to be carried over here.
    if (content)
        content->setMaximumWidth(246);
    QScrollBar* own = area->verticalScrollBar();
    // A range of 0 to 0 means the content fits, so the bar hides; 0 to 120 shows it.
    QObject::connect(own, &QScrollBar::rangeChanged, bar, [bar](int minimum, int maximum) {
        bar->setRange(minimum, maximum);
        bar->setVisible(minimum < maximum);
    });
    // The two connections do not loop forever, because a scroll bar emits valueChanged only when
    // its value really changes.
    QObject::connect(own, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
    QObject::connect(bar, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
}

// Puts a label and a control side by side in a new row. Either may be null. The row is returned
// hidden, so the caller has to show it when it applies.
QWidget* Properties::makeLabeledControlRow(QWidget* parent, QLabel* label, QWidget* control,
                                           int labelWidth)
{
    if (control) {
        control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Lifts any maximum width set on the control earlier, and below on the first slider inside
        // it, so that both can fill the second column.
        control->setMaximumWidth(QWIDGETSIZE_MAX);
        if (auto* slider = control->findChild<QSlider*>()) {
            slider->setMaximumWidth(QWIDGETSIZE_MAX);
            slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
    }
    auto* row = new QWidget(parent);
    row->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    if (label)
        grid->addWidget(label, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    if (control)
        grid->addWidget(control, 0, 1);
    grid->setColumnStretch(1, 1);
    // The label column keeps this width even when the label is missing or short, so the controls
    // of rows with the same labelWidth start at the same place.
    grid->setColumnMinimumWidth(0, labelWidth);
    row->hide();
    return row;
}

// Lets a button stand for a command's action: it copies the text, tooltip and enabled state now
// and again on each change, and a click triggers the action. The button starts hidden in every
// case, and if the command id is unknown it stays unconnected with its own text.
void Properties::bindButtonToCommand(QPushButton* button, const QString& commandId)
{
    if (!button)
        return;
    button->setCursor(Qt::PointingHandCursor);
    button->hide();
    QAction* action = Commands::instance().getActionById(commandId);
    if (!action)
        return;
    const auto copy = [button, action] {
        button->setText(action->text());
        button->setToolTip(action->toolTip());
        button->setEnabled(action->isEnabled());
    };
    copy();
    // The action serves as the context object, so the connection ends with it and the lambda
    // cannot run on a deleted action.
    QObject::connect(button, &QPushButton::clicked, action, [action] { action->trigger(); });
    QObject::connect(action, &QAction::changed, button, copy);
}

namespace {

// Shared builder for the two kinds of sound slider row. The label and slider are returned through
// the reference parameters, and the new row owns both.
QWidget* makeSoundSliderRow(QWidget* parent, QLabel*& label, SliderEdit*& slider,
                            const QString& text, int minimum, int maximum, int defaultValue,
                            int labelWidth, Qt::Alignment labelAlignment)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    label = new QLabel(text, row);
    // The fixed width lines the sliders up and also makes the label one that widenLabelColumns
    // will widen for a long translation.
    label->setFixedWidth(labelWidth);
    // An empty alignment means that the label keeps QLabel's default, left and vertically centred.
    if (labelAlignment)
        label->setAlignment(labelAlignment);
    slider = new SliderEdit(row);
    slider->setToInt();
    slider->setRange(minimum, maximum);
    slider->setDefaultValue(defaultValue);
    slider->setValue(defaultValue);
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slider->setMinimumWidth(80);
    layout->addWidget(label, 0);
    layout->addWidget(slider, 1);
    return row;
}

} // namespace

// Effect rows have 76-pixel labels with the default alignment, while the parameter rows made by
// makeSoundParamSliderRow have right-aligned labels of 64.
QWidget* Properties::makeSoundFxSliderRow(QWidget* parent, QLabel*& label, SliderEdit*& slider,
                                          const QString& text, int minimum, int maximum,
                                          int defaultValue)
{
    return makeSoundSliderRow(parent, label, slider, text, minimum, maximum, defaultValue, 76,
                              Qt::Alignment());
}

QWidget* Properties::makeSoundParamSliderRow(QWidget* parent, QLabel*& label, SliderEdit*& slider,
                                             const QString& text, int minimum, int maximum,
                                             int defaultValue)
{
    return makeSoundSliderRow(parent, label, slider, text, minimum, maximum, defaultValue, 64,
                              Qt::AlignRight | Qt::AlignVCenter);
}

// Gives -1 when there is no stack, and QStackedWidget itself gives -1 when it has no pages.
int Properties::currentPage() const
{
    return m_stack ? m_stack->currentIndex() : -1;
}

// The route for page changes made by code. A page outside the stack is ignored, so asking for the
// library before embedLibrary has run changes nothing. onTabChanged does not run on this route, so
// neither does its Director refresh or its update of the library action.
void Properties::switchToPage(int page)
{
    if (!m_stack || page < 0 || page >= m_stack->count())
        return;
    // Read before the page changes, because hiding the page that holds the focus takes the focus
    // away from it. Focus is moved afterwards only if it was inside the panel, so a switch does
    // not steal it from another part of the window.
    QWidget* focus = QApplication::focusWidget();
    const bool focusInside = focus && isAncestorOf(focus);
    m_stack->setCurrentIndex(page);
    if (m_tabBar) {
        // Without the blocker, moving the bar would emit currentChanged and run onTabChanged as
        // well.
        const QSignalBlocker blocker(m_tabBar);
        m_tabBar->setCurrentIndex(page);
    }
    syncSoundPanelVisibility();
    syncFocusProxy();
    if (focusInside && focusProxy())
        focusProxy()->setFocus(Qt::OtherFocusReason);
}

// The route for a tab picked in the bar. The bar has already moved, so the stack is brought to the
// same index, and the sound box, focus proxy and library action follow.
void Properties::onTabChanged(int index)
{
    if (!m_stack)
        return;
    if (index < 0 || index >= m_stack->count()) {
        // The Library tab before a library is embedded: the bar keeps showing the page shown.
        const QSignalBlocker blocker(m_tabBar);
        // Putting the bar back would emit currentChanged and enter this method again, hence the
        // blocker.
        m_tabBar->setCurrentIndex(m_stack->currentIndex());
        return;
    }
    m_stack->setCurrentIndex(index);
    syncSoundPanelVisibility();
    // Done after the stack has changed, so that anything asking for the current page during the
    // refresh gets the new one.
    if (index == SoundPage || index == FxPage || index == PhysicsPage)
        Director::instance().updateProperties();
    syncFocusProxy();
    syncLibraryActionChecked();
}

// Opens FX only from the selection page. From any other page, Sound for instance, it goes back to
// the selection page.
void Properties::toggleFx()
{
    switchToPage(currentPage() == SelectionPage ? FxPage : SelectionPage);
}

void Properties::showBackgroundOptions()
{
    switchToPage(SelectionPage);
}

void Properties::hideFx()
{
    switchToPage(SelectionPage);
}

void Properties::showFxFrameOnly()
{
    switchToPage(FxPage);
}

void Properties::showWindFrameOnly()
{
    switchToPage(FxPage);
    // The switch reports the change, which shows the wind group.
    if (t.scopeSwitch)
        t.scopeSwitch->setCurrentIndex(2);
}

void Properties::showPhysicsTab()
{
    switchToPage(PhysicsPage);
}

// If no library is embedded the switch is ignored, and the sync then sets the action from the page
// that is still showing.
void Properties::showLibraryTab()
{
    switchToPage(LibraryPage);
    syncLibraryActionChecked();
}

void Properties::toggleLibraryTab()
{
    if (currentPage() == LibraryPage)
        showBackgroundOptions();
    else
        showLibraryTab();
    // Needed for the way back: showBackgroundOptions changes the page without touching the action.
    syncLibraryActionChecked();
}

// The check mark is taken from the page actually shown and not from what was asked for.
void Properties::syncLibraryActionChecked()
{
    if (QAction* action = Commands::instance().getActionById(QStringLiteral("library_toggle")))
        setCheckedSilently(action, currentPage() == LibraryPage);
}

bool Properties::isFxOpen() const
{
    return currentPage() == FxPage;
}

bool Properties::isSoundTabOpen() const
{
    return currentPage() == SoundPage;
}

bool Properties::isPhysicsTabOpen() const
{
    return currentPage() == PhysicsPage;
}

bool Properties::isLibraryTabOpen() const
{
    return currentPage() == LibraryPage;
}

// Takes the first library given and ignores null and any later one. It is added after the four
// pages built in the constructor, so it gets index 4, that of the Library tab. From here on the
// stack is its parent and owns it.
void Properties::embedLibrary(Library* library)
{
    if (!library || m_library || !m_stack)
        return;
    m_library = library;
    library->setParent(m_stack);
    // Width limits the library brought along are lifted, since it now has to fit the stack of a
    // panel with a fixed width.
    library->setMinimumWidth(0);
    library->setMaximumWidth(QWIDGETSIZE_MAX);
    library->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    library->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(library);
    library->show();
}

void Properties::syncSoundPanelAvailable(bool editingClip, bool characterWorkspace)
{
    setSoundPanelAvailable(!editingClip && !characterWorkspace);
}

// Hides or shows the Sound tab. The tab is hidden and not removed, so the tabs after it keep their
// indexes and still match the stack's pages.
void Properties::setSoundPanelAvailable(bool available)
{
    m_soundAvailable = available;
    if (m_tabBar) {
        // The sound page is left before its tab is hidden. QTabBar would otherwise choose another
        // current tab by itself and emit currentChanged.
        if (!available && (m_tabBar->currentIndex() == SoundPage || currentPage() == SoundPage)) {
            m_stack->setCurrentIndex(SelectionPage);
            const QSignalBlocker blocker(m_tabBar);
            m_tabBar->setCurrentIndex(SelectionPage);
        }
        m_tabBar->setTabVisible(SoundPage, available);
    }
    syncSoundPanelVisibility();
    syncFocusProxy();
}

void Properties::setAdvancedMode(bool advanced)
{
    m_advancedMode = advanced;
    syncTweenGroupBoxVisibility();
}

// The tweening group needs both conditions: the frame page is shown and advanced mode is off. Each
// flag can change on its own, so the visibility is worked out again from both.
void Properties::syncTweenGroupBoxVisibility()
{
    if (c.tweening)
        c.tweening->setVisible(m_framePageShown && !m_advancedMode);
}

// Chains the controls in the order of this list, which is the order Tab follows. A new control has
// to be inserted at its place here, and the controls must exist before this runs.
void Properties::setupTabOrder()
{
    const std::initializer_list<QWidget*> chain = {
        c.xField,
        c.yField,
        c.lengthField,
        c.angleField,
        c.thickness,
        c.opacity,
        c.adjustHandles,
        c.editClip,
        c.splitClip,
        c.flipV,
        c.flipH,
        c.scale,
        c.centerFigure,
        c.flipHCommand,
        c.flipVCommand,
        c.moveBack,
        c.bringFront,
        c.colorButton,
        c.backgroundColorButton,
        c.chooseImage,
        c.clearBackground,
        c.segmentColor,
        c.segmentColorButton,
        c.polyfillColorButton,
        c.figureGradient,
        c.figureGradientButton,
        c.figureGradientDirection,
        c.textBox,
        c.fontBox,
        c.bold,
        c.italic,
        c.textGradient,
        c.textGradientButton,
        c.textGradientDirection,
        c.addFrames,
        c.interpolation,
        c.filled,
        c.closed,
        c.fillColorButton,
        c.capStyle,
        c.bendStyle,
        c.drawOrder,
        c.staticBox,
        c.smartBox,
        c.anchorBox,
        c.fixedAngleBox,
        c.dontRotateChildrenBox,
        c.taperStart,
        c.taperMiddle,
        c.taperEnd,
        c.stretchBox,
        c.rubberBox,
        c.rubberBend,
        c.clipToParentBox,
        c.drawOverBox,
        c.ignoreFillOnlyBox,
        c.clipsChildrenBox,
        c.clipMaskOnlyBox,
        c.dynamics,
        c.dynamicsWeight,
        c.dynamicsTension,
        c.dynamicsDamping,
        c.polyfillOutline,
        c.polyfillOutlineColorButton,
        c.polyfillOutlineWidth,
        c.figureOutline,
        c.outlineWidth,
        c.outlineColorButton,
        c.index,
        c.newClip,
        c.convertToClip,
        t.playSound[0],
        t.volume[0],
        t.chooseSound[0],
        t.clearSound[0],
        c.morphPanel,
        c.finishClipEdit,
        c.cancelClipEdit,
    };
    QWidget* previous = nullptr;
    for (QWidget* widget : chain) {
        // A null entry is skipped without breaking the chain: for A, null, C the link made is from
        // A to C.
        if (!widget)
            continue;
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

// Chooses the widget that receives the focus when the panel is given it. The choice depends on the
// current page and on which controls are visible and enabled, so it has to be made again after a
// change to either.
void Properties::syncFocusProxy()
{
    if (!m_stack || m_stack->count() == 0)
        return;
    QWidget* proxy = nullptr;
    const int page = currentPage();
    if (page == LibraryPage && m_library) {
        // A focus proxy the library has set for itself is used directly; otherwise the library
        // widget takes the focus.
        proxy = m_library->focusProxy() ? m_library->focusProxy() : m_library;
    } else if (page == SelectionPage || page == LibraryPage) {
        // The order is the priority, and the first control able to take focus wins. With the four
        // position fields and the figure colour hidden, a visible background colour button is
        // chosen ahead of opacity, even if that shows too.
        const std::initializer_list<QWidget*> candidates = {
            c.xField,
            c.yField,
            c.lengthField,
            c.angleField,
            c.colorButton,
            c.backgroundColorButton,
            c.chooseImage,
            c.clearBackground,
            c.opacity,
            c.segmentColor,
            c.polyfillColorButton,
            c.textBox,
            c.filled,
            c.addFrames,
            c.thickness,
            c.scale,
            t.playSound[0],
            c.morphPanel,
            c.finishClipEdit,
        };
        for (QWidget* candidate : candidates)
            if (canTakePanelFocus(candidate, this)) {
                proxy = candidate;
                break;
            }
    }
    if (page == SoundPage || page == FxPage || page == PhysicsPage)
        proxy = focusProxyForTabPage(page);
    // When nothing on the page qualifies, the stack stands in, so the panel is not left with a
    // proxy from an earlier page.
    setFocusProxy(proxy ? proxy : m_stack);
}
