/*
 * Builds the palette section of the colour picker and carries out its commands, while the palettes
 * themselves live in ColorPaletteStore and the linked colours in Director. A command hands its
 * change to one of these two, and their change signals bring the panel back to rebuild the combo,
 * the grids or both. The swatch applied last is remembered by ids together with its normalised
 * paint, and comparing that paint with the host's decides which pencil is enabled. An edited
 * swatch returns either from the host through commitInlineSwatchEdit or from the editor popup
 * through swatchEditCommitted, and both write through writeSwatchEdit. Editing a built-in palette
 * moves the edit to a copy, so the remembered palette id has to follow it. The last function swaps
 * the picker's plain palette area for this panel when it is needed.
 */
#include "panels/palette_panel_widget.h"

#include "color/color_palette_store.h"
#include "director/core/director.h"
#include "panels/color_picker_popup.h"
#include "panels/swatch_editor_popup.h"
#include "seams/user_messages.h"
#include "widgets/text_popup.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <typeinfo>

namespace {

// %1 is the corner radius and %2 the side length. The rules select by object name, so a button
// that uses this style must be named PaletteAddColorButton or none of them apply.
const char* const kAddButtonStyle =
    "QToolButton#PaletteAddColorButton {  border: none;  border-radius: %1px;  min-width: %2px;  "
    "max-width: %2px;  min-height: %2px;  max-height: %2px;  padding: 0;  margin: 0;  background: "
    "transparent;}QToolButton#PaletteAddColorButton:hover {  background: #404040;  border: none;  "
    "border-radius: %1px;}QToolButton#PaletteAddColorButton:pressed {  background: #505050;  "
    "border: none;  border-radius: %1px;}QToolButton#PaletteAddColorButton:focus {  background: "
    "transparent;  border: none;  border-radius: %1px;}";
// Has no placeholders, unlike the add button's style. The hover and pressed rules require
// :enabled, so a disabled pencil shows no feedback under the mouse.
const char* const kEditButtonStyle =
    "QToolButton { padding: 0; margin: 0; border: none; background: transparent; "
    "}QToolButton:hover:enabled { background: #404040; border-radius: 4px; "
    "}QToolButton:pressed:enabled { background: #505050; border-radius: 4px; "
    "}QToolButton:disabled { background: transparent; }";
const char* const kDropIndicatorStyle =
    "background: transparent;border: 2px solid #a86add;border-radius: 999px;";

QToolButton* makeAddButton(QWidget* parent, const QString& icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("PaletteAddColorButton"));
    button->setText(QString());
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(30, 30));
    button->setToolTip(tip);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(30, 30);
    // Each arg() call replaces the lowest-numbered placeholder still left, so 15 goes to %1 and 30
    // to %2. A radius of 15 on a 30 pixel square draws a full circle; change the size and the
    // radius together.
    button->setStyleSheet(QString::fromLatin1(kAddButtonStyle).arg(15).arg(30));
    return button;
}

// The button starts disabled and without an icon. updateEditSwatchButtons sets both, so it must
// run once before the panel is shown.
QToolButton* makeEditButton(QWidget* parent, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setText(QString());
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(22, 22);
    button->setToolTip(tip);
    button->setStyleSheet(QString::fromLatin1(kEditButtonStyle));
    button->setEnabled(false);
    return button;
}

// A scroll area of one swatch grid: eight columns sized to the width, three rows tall.
QScrollArea* makeSwatchScrollArea(QWidget* parent, QWidget*& container, QGridLayout*& grid)
{
    auto* area = new QScrollArea(parent);
    // The container follows the viewport's width, which is why a scroll bar that appears or goes
    // away also changes the room for the columns.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    area->setFixedHeight(72);
    // The container and its grid go back to the caller through the reference parameters. The area
    // owns the container and the container owns the grid, so the caller must not delete them.
    container = new QWidget(area);
    grid = new QGridLayout(container);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    area->setWidget(container);
    return area;
}

QString paletteFileFilter()
{
    return PalettePanelWidget::tr("Color palettes (*.vkpalette);;All files (*)");
}

// A file name offered for an exported palette: the name may come from an imported file and hold
// separators or "..", which would point the save dialog at another folder.
QString suggestedPaletteFileName(const QString& paletteName)
{
    QString name = paletteName;
    // Separators go first because removing them can join dots: "./." holds no ".." until its slash
    // is gone. For example "../../x" becomes "....x" and then "x".
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    while (name.contains(QLatin1String("..")))
        name.remove(QLatin1String(".."));
    // A name made of nothing but separators, dot pairs or spaces has nothing usable left here, so
    // the file is offered as "Palette.vkpalette" in the untranslated case.
    if (name.trimmed().isEmpty())
        name = PalettePanelWidget::tr("Palette");
    return name + QStringLiteral(".vkpalette");
}

} // namespace

// The order matters: the connections and rebuilds use the widgets that buildPanel creates, and the
// pencils and outlines are updated last, once the grids hold their buttons.
PalettePanelWidget::PalettePanelWidget(QWidget* parent) : ColorPickerPaletteArea(parent)
{
    setObjectName(QStringLiteral("PalettePanelWidget"));
    buildPanel();
    connectPanel();
    rebuildPaletteCombo();
    rebuildProjectLinkedGrid();
    rebuildSwatchGrid();
    updateEditSwatchButtons();
}

PalettePanelWidget::~PalettePanelWidget() = default;

// Lays out three rows from top to bottom: the linked colours, the combo with its options button,
// and the swatches. The grids stay empty here; the rebuild methods fill them.
void PalettePanelWidget::buildPanel()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(6);

    auto* linkedRow = new QHBoxLayout();
    linkedRow->setContentsMargins(0, 0, 0, 0);
    linkedRow->setSpacing(4);
    m_linkedScrollArea = makeSwatchScrollArea(this, m_linkedContainer, m_linkedGrid);
    linkedRow->addWidget(m_linkedScrollArea, 1);
    auto* linkedButtons = new QVBoxLayout();
    linkedButtons->setContentsMargins(0, 0, 0, 0);
    linkedButtons->setSpacing(4);
    m_createLinkedButton =
        makeAddButton(this, QStringLiteral(":/Resources/colorpicker_palette_link.svg"),
                      tr("Create linked color from current color"));
    m_editLinkedButton = makeEditButton(this, tr("Edit linked color"));
    linkedButtons->addWidget(m_createLinkedButton, 0, Qt::AlignHCenter);
    linkedButtons->addWidget(m_editLinkedButton, 0, Qt::AlignHCenter);
    linkedRow->addLayout(linkedButtons);
    root->addLayout(linkedRow);

    auto* paletteRow = new QHBoxLayout();
    paletteRow->setContentsMargins(0, 0, 0, 0);
    paletteRow->setSpacing(2);
    m_paletteCombo = new QComboBox(this);
    m_paletteCombo->setFixedHeight(24);
    m_paletteCombo->setContextMenuPolicy(Qt::CustomContextMenu);
    paletteRow->addWidget(m_paletteCombo, 1);
    m_optionsButton = new QToolButton(this);
    m_optionsButton->setArrowType(Qt::DownArrow);
    m_optionsButton->setToolTip(tr("Palette options"));
    m_optionsButton->setAutoRaise(true);
    m_optionsButton->setFixedWidth(22);
    paletteRow->addWidget(m_optionsButton);
    root->addLayout(paletteRow);

    auto* swatchRow = new QHBoxLayout();
    swatchRow->setContentsMargins(0, 0, 0, 0);
    swatchRow->setSpacing(4);
    m_swatchScrollArea = makeSwatchScrollArea(this, m_swatchContainer, m_swatchGrid);
    // The indicator is a child of the container but not an item of the grid, so it can lie over
    // the swatches without taking a cell. It ignores the mouse, so the swatch beneath it still
    // gets the events.
    m_dropIndicator = new QWidget(m_swatchContainer);
    m_dropIndicator->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_dropIndicator->setStyleSheet(QString::fromLatin1(kDropIndicatorStyle));
    m_dropIndicator->hide();
    swatchRow->addWidget(m_swatchScrollArea, 1);
    auto* swatchButtons = new QVBoxLayout();
    swatchButtons->setContentsMargins(0, 0, 0, 0);
    swatchButtons->setSpacing(4);
    m_addColorButton =
        makeAddButton(this, QStringLiteral(":/Resources/colorpicker_palette_add.svg"),
                      tr("Add current color to palette"));
    m_editSwatchButton = makeEditButton(this, tr("Edit swatch color"));
    swatchButtons->addWidget(m_addColorButton, 0, Qt::AlignHCenter);
    swatchButtons->addWidget(m_editSwatchButton, 0, Qt::AlignHCenter);
    swatchRow->addLayout(swatchButtons);
    root->addLayout(swatchRow);

    // The filter is set on the viewports rather than on the scroll areas, because a scroll area's
    // viewport is the widget that receives the size and mouse events of the visible part.
    m_linkedScrollArea->viewport()->installEventFilter(this);
    m_swatchScrollArea->viewport()->installEventFilter(this);
}

void PalettePanelWidget::connectPanel()
{
    connect(m_paletteCombo, &QComboBox::currentIndexChanged, this,
            &PalettePanelWidget::paletteSelectionChanged);
    connect(m_paletteCombo, &QWidget::customContextMenuRequested, this,
            &PalettePanelWidget::showPaletteContextMenu);
    connect(m_optionsButton, &QToolButton::clicked, this,
            &PalettePanelWidget::paletteMenuButtonClicked);
    connect(m_addColorButton, &QToolButton::clicked, this, &PalettePanelWidget::addColorClicked);
    connect(m_createLinkedButton, &QToolButton::clicked, this,
            &PalettePanelWidget::addLinkedColorClicked);
    connect(m_editLinkedButton, &QToolButton::clicked, this,
            &PalettePanelWidget::editLinkedColorClicked);
    connect(m_editSwatchButton, &QToolButton::clicked, this,
            &PalettePanelWidget::editSwatchClicked);
    // A changed scroll range can mean that the bar has come or gone, which alters the viewport
    // width, so the swatch sizes and margins are worked out again.
    connect(m_linkedScrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &PalettePanelWidget::relayoutLinkedSwatchSizes);
    connect(m_swatchScrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &PalettePanelWidget::relayoutSwatchSizes);
    // Director and the store are shared instances that do not belong to the panel. With the panel
    // as the receiver, Qt drops these connections when it is destroyed.
    connect(&Director::instance(), &Director::projectPaletteChanged, this,
            &PalettePanelWidget::projectPaletteChanged);
    ColorPaletteStore& store = ColorPaletteStore::instance();
    connect(&store, &ColorPaletteStore::palettesChanged, this,
            &PalettePanelWidget::storePalettesChanged);
    connect(&store, &ColorPaletteStore::activePaletteChanged, this,
            &PalettePanelWidget::activePaletteChanged);
}

// The editor is a whole second colour picker: it is built when a swatch is first edited, not
// with every panel.
SwatchEditorPopup* PalettePanelWidget::swatchEditor()
{
    if (!m_swatchEditor) {
        // As a child of the panel the editor is deleted with it. The connection is made in the
        // same branch, so repeated calls do not connect twice and one commit is handled once.
        m_swatchEditor = new SwatchEditorPopup(this);
        connect(m_swatchEditor, &SwatchEditorPopup::swatchEditCommitted, this,
                &PalettePanelWidget::swatchEditCommitted);
    }
    return m_swatchEditor;
}

// ---- for the host

void PalettePanelWidget::refresh()
{
    rebuildPaletteCombo();
    rebuildProjectLinkedGrid();
    rebuildSwatchGrid();
    updateEditSwatchButtons();
}

// Runs the pencil check after each paint change in the host. A pencil goes off as soon as the
// paint differs from the remembered one, and comes back if the host returns to exactly that paint.
void PalettePanelWidget::notifyHostColorChanged(const GradientData& paint)
{
    ColorPickerPaletteArea::notifyHostColorChanged(paint);
    updateEditSwatchButtons();
}

// The base class must take the new state first, because updateEditSwatchButtons reads it back
// through inlineSwatchEditActive.
void PalettePanelWidget::setInlineSwatchEditActive(bool active)
{
    ColorPickerPaletteArea::setInlineSwatchEditActive(active);
    updateEditSwatchButtons();
}

// Writes the host's finished edit, then updates the remembered swatch if it is the one that was
// edited. An edit of another swatch leaves the remembered ids and paint alone.
void PalettePanelWidget::commitInlineSwatchEdit(const QString& paletteId, const QString& swatchId,
                                                const GradientData& paint, const QString& name)
{
    const QString written = writeSwatchEdit(paletteId, swatchId, paint, name);
    GradientData committed = paint;
    // The remembered paint is compared for equality with a normalised host paint, so it has to be
    // normalised as well or the pencil could go off after a commit.
    committed.normalize();
    // The host goes on showing the committed paint, so its edit button stays offered. A
    // built-in palette was edited through its copy: the active swatch is the copy's from now on.
    if (written.isEmpty()) {
        // Nothing was written.
    } else if (paletteId == kProjectPaletteId && swatchId == m_activeLinkedSwatchId) {
        m_activeLinkedPaint = committed;
    } else if (paletteId == m_activePresetPaletteId && swatchId == m_activePresetSwatchId) {
        // For example, an edit of swatch "s" in the built-in palette "A" may return the copy "B".
        // The remembered pair then changes from A/s to B/s. For a user palette the returned id is
        // the same one, and this line changes nothing.
        m_activePresetPaletteId = written;
        m_activePresetPaint = committed;
    }
    updateEditSwatchButtons();
}

// The store's active palette also stands in when the current combo entry carries no id, as a
// separator does not. The result is empty only if the store has no active id either.
QString PalettePanelWidget::currentPaletteId() const
{
    const QString activeId = ColorPaletteStore::instance().activePaletteId();
    if (m_paletteCombo->currentIndex() < 0)
        return activeId;
    const QString id = m_paletteCombo->currentData().toString();
    return id.isEmpty() ? activeId : id;
}

// An id the store does not know gives false, just as a built-in palette does, so callers can use
// this as their single check before they look the palette up.
bool PalettePanelWidget::isUserPalette(const QString& paletteId) const
{
    const ColorPalette* palette = ColorPaletteStore::instance().paletteById(paletteId);
    return palette && !palette->builtIn;
}

GradientData PalettePanelWidget::currentHostPaint() const
{
    if (!m_currentPaint)
        return GradientData::solid(QColor(0, 0, 0));
    GradientData paint = m_currentPaint();
    paint.normalize();
    return paint;
}

// Differs from currentHostPaint in the case without a provider: it gives the default paint instead
// of solid black, so a missing provider is not mistaken for a host that shows black.
GradientData PalettePanelWidget::comparedHostPaint() const
{
    if (!m_currentPaint)
        return GradientData();
    GradientData paint = m_currentPaint();
    paint.normalize();
    return paint;
}

// The search starts at the parent, so the panel itself is never the answer. Any QFrame subclass
// counts as a frame, and the nearest one wins.
QFrame* PalettePanelWidget::hostFrame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QFrame*>(w))
            return frame;
    }
    return nullptr;
}

// Only the nearest frame is tested. If that frame is not a colour picker the result is null, even
// when a picker sits further up.
ColorPickerPopup* PalettePanelWidget::hostPopup() const
{
    return qobject_cast<ColorPickerPopup*>(hostFrame());
}

// The const_cast is needed because the method is const while a dialog needs a parent it can
// modify.
QWidget* PalettePanelWidget::dialogParentWidget() const
{
    if (QFrame* host = hostFrame())
        return host;
    return const_cast<PalettePanelWidget*>(this);
}

// ---- the palette combo

void PalettePanelWidget::rebuildPaletteCombo()
{
    // Clearing and filling the combo changes its current index. Unblocked, that would run
    // paletteSelectionChanged and make the first palette added the store's active one. The earlier
    // blocking state is put back at the end, not simply false, in case a caller had already
    // blocked the signals.
    const bool wasBlocked = m_paletteCombo->blockSignals(true);
    const ColorPaletteStore& store = ColorPaletteStore::instance();
    const QString activeId = store.activePaletteId();
    m_paletteCombo->clear();
    for (const ColorPalette& palette : store.builtInPalettes())
        m_paletteCombo->addItem(QIcon(), palette.name, palette.id);
    // The separator is added only between two groups that both have entries. It takes up a combo
    // index of its own: with two built-in palettes the first user palette has index 3, not 2.
    // Palettes are therefore found by the id in the item data, not by index.
    if (!store.builtInPalettes().isEmpty() && !store.userPalettes().isEmpty())
        m_paletteCombo->insertSeparator(m_paletteCombo->count());
    for (const ColorPalette& palette : store.userPalettes())
        m_paletteCombo->addItem(QIcon(), palette.name, palette.id);
    const int active = m_paletteCombo->findData(activeId);
    // If the active palette is not in the list, the combo stays on the entry Qt selected while it
    // was being filled.
    if (active >= 0)
        m_paletteCombo->setCurrentIndex(active);
    m_paletteCombo->blockSignals(wasBlocked);
}

// The index is ignored and the id is read from the combo instead, because separators make an index
// useless as a palette position.
void PalettePanelWidget::paletteSelectionChanged(int)
{
    const QString id = currentPaletteId();
    if (id.isEmpty())
        return;
    ColorPaletteStore::instance().setActivePaletteId(id);
    rebuildSwatchGrid();
}

// ---- the palette options menu

void PalettePanelWidget::paletteMenuButtonClicked()
{
    showPaletteOptionsMenu(m_optionsButton, QPoint(0, m_optionsButton->height()));
}

void PalettePanelWidget::showPaletteContextMenu(const QPoint& localPos)
{
    showPaletteOptionsMenu(m_paletteCombo, localPos);
}

void PalettePanelWidget::showPaletteOptionsMenu(QWidget* anchor, const QPoint& localPos)
{
    if (!anchor)
        return;
    // The scope lasts until the function returns, so it covers the menu and also the command run
    // from it, with any dialog that command opens.
    const ColorPickerNestedDialogScope nested(hostPopup());
    QWidget* host = hostFrame();
    // The menu lives on the stack and owns its actions, so the pointers compared below are valid
    // until the function returns.
    QMenu menu(host ? host : static_cast<QWidget*>(this));
    QAction* create = menu.addAction(tr("New palette..."));
    QAction* duplicate = menu.addAction(tr("Duplicate palette..."));
    QAction* rename = menu.addAction(tr("Rename palette..."));
    QAction* remove = menu.addAction(tr("Delete palette..."));
    menu.addSeparator();
    QAction* import = menu.addAction(tr("Import..."));
    QAction* exportAction = menu.addAction(tr("Export..."));
    // Built-in palettes can be duplicated and exported but not renamed or deleted. The rename and
    // delete commands repeat this check, as they do not rely on the menu state.
    const bool userPalette = isUserPalette(currentPaletteId());
    rename->setEnabled(userPalette);
    remove->setEnabled(userPalette);

    QAction* chosen = execMenu(menu, anchor->mapToGlobal(localPos));
    if (!chosen)
        return;
    if (chosen == create)
        createPaletteClicked();
    else if (chosen == duplicate)
        duplicatePaletteClicked();
    else if (chosen == rename)
        renamePaletteClicked();
    else if (chosen == remove)
        deletePaletteClicked();
    else if (chosen == import)
        importPaletteClicked();
    else if (chosen == exportAction)
        exportPaletteClicked();
}

QAction* PalettePanelWidget::execMenu(QMenu& menu, const QPoint& globalPos)
{
    return menu.exec(globalPos);
}

// `answer` is written only when the dialog is accepted, so a caller must not use it after false.
// The popup is a local object, and its text is copied out before it goes.
bool PalettePanelWidget::askText(const QString& title, const QString& label, const QString& initial,
                                 QString& answer)
{
    TextPopup popup(title, label, dialogParentWidget());
    popup.setWindowModality(Qt::WindowModal);
    popup.setInitialText(initial);
    if (popup.exec() != QDialog::Accepted)
        return false;
    answer = popup.text;
    return true;
}

// ---- the palette commands

void PalettePanelWidget::createPaletteClicked()
{
    QString name;
    if (!askText(tr("New palette"), tr("Palette name:"), tr("New palette"), name))
        return;
    // Nothing is rebuilt here. The panel picks up the new palette from the store's signals.
    ColorPaletteStore::instance().createUserPalette(name, dialogParentWidget());
}

void PalettePanelWidget::duplicatePaletteClicked()
{
    ColorPaletteStore::instance().duplicatePalette(currentPaletteId(), dialogParentWidget());
}

void PalettePanelWidget::renamePaletteClicked()
{
    // The id is read once, before the dialog runs its own event loop, so the rename goes to the
    // palette the user started from even if the selection changes meanwhile.
    const QString id = currentPaletteId();
    if (!isUserPalette(id))
        return;
    // The lookup can be dereferenced because isUserPalette has just found the same id. The name is
    // copied, so no pointer into the store is kept while the dialog is open.
    const QString oldName = ColorPaletteStore::instance().paletteById(id)->name;
    QString name;
    if (!askText(tr("Rename palette"), tr("Palette name:"), oldName, name))
        return;
    ColorPaletteStore::instance().renameUserPalette(id, name, dialogParentWidget());
}

void PalettePanelWidget::deletePaletteClicked()
{
    const QString id = currentPaletteId();
    if (!isUserPalette(id))
        return;
    const QString name = ColorPaletteStore::instance().paletteById(id)->name;
    if (!installedUserMessages().askYesNo(
            dialogParentWidget(), tr("Delete palette"),
            tr("Delete palette \"%1\"? This cannot be undone.").arg(name), false))
        return;
    ColorPaletteStore::instance().removeUserPalette(id, dialogParentWidget());
}

void PalettePanelWidget::importPaletteClicked()
{
    const QString path = installedUserMessages().askOpenFileName(
        dialogParentWidget(), tr("Import palette"), QString(), paletteFileFilter());
    if (path.isEmpty())
        return;
    showImportResult(ColorPaletteStore::instance().importFromFile(path, dialogParentWidget()));
}

void PalettePanelWidget::showImportResult(const PaletteImportResult& result)
{
    // An error message takes precedence over the count: a result with a message and two imported
    // palettes shows the warning and returns before the refresh. The plain notice is left for an
    // import that neither failed nor brought anything in.
    if (!result.errorMessage.isEmpty()) {
        installedUserMessages().showWarning(this, tr("Import palette"), result.errorMessage);
        return;
    }
    if (result.importedCount > 0) {
        refresh();
        return;
    }
    installedUserMessages().showInformation(this, tr("Import palette"),
                                            tr("No palettes were imported."));
}

void PalettePanelWidget::exportPaletteClicked()
{
    const QString id = currentPaletteId();
    const ColorPalette* palette = ColorPaletteStore::instance().paletteById(id);
    if (!palette)
        return;
    // The palette pointer is last used here, to build the suggested name before the dialog opens.
    // The export afterwards goes by id, so it does not depend on the pointer staying valid.
    const QString path = installedUserMessages().askSaveFileName(
        dialogParentWidget(), tr("Export palette"), suggestedPaletteFileName(palette->name),
        paletteFileFilter());
    if (path.isEmpty())
        return;
    QString reason;
    if (!ColorPaletteStore::instance().exportPaletteToFile(id, path, &reason))
        installedUserMessages().showWarning(
            dialogParentWidget(), tr("Export palette"),
            tr("Could not export palette:\n%1").arg(QDir::toNativeSeparators(path)) +
                QStringLiteral("\n\n") + reason);
}

// ---- announcements

void PalettePanelWidget::projectPaletteChanged()
{
    rebuildProjectLinkedGrid();
}

void PalettePanelWidget::storePalettesChanged()
{
    rebuildPaletteCombo();
    rebuildProjectLinkedGrid();
    rebuildSwatchGrid();
    updateEditSwatchButtons();
}

void PalettePanelWidget::activePaletteChanged(const QString&)
{
    // The linked colours belong to the project and not to the active palette, so their grid is
    // left as it is.
    rebuildPaletteCombo();
    rebuildSwatchGrid();
}

// ---- the active swatch and the edit buttons

void PalettePanelWidget::activatePresetSwatch(const QString& paletteId, const QString& swatchId,
                                              const GradientData& paint)
{
    m_activePresetPaletteId = paletteId;
    m_activePresetSwatchId = swatchId;
    m_activePresetPaint = paint;
    m_activePresetPaint.normalize();
    // At most one swatch is active across both grids, so activating one kind clears the ids of the
    // other. The other kind's paint may stay behind, since it is not compared while its id is
    // empty.
    m_activeLinkedSwatchId.clear();
    updateEditSwatchButtons();
}

// Takes no palette id, because linked swatches all live in the one project palette.
void PalettePanelWidget::activateLinkedSwatch(const QString& swatchId, const GradientData& paint)
{
    m_activeLinkedSwatchId = swatchId;
    m_activeLinkedPaint = paint;
    m_activeLinkedPaint.normalize();
    m_activePresetPaletteId.clear();
    m_activePresetSwatchId.clear();
    updateEditSwatchButtons();
}

void PalettePanelWidget::updateEditSwatchButtons()
{
    const GradientData current = comparedHostPaint();
    bool linkedEnabled = false;
    bool presetEnabled = false;
    // While an inline edit runs both pencils stay off, so a second edit cannot be started from
    // them.
    if (!inlineSwatchEditActive()) {
        // The active swatch outlives its deletion (it is remembered by ids), but a deleted swatch
        // cannot be edited: its pencil is not offered for a click that could do nothing.
        linkedEnabled = !m_activeLinkedSwatchId.isEmpty() && current == m_activeLinkedPaint &&
                        findProjectLinkedSwatch(m_activeLinkedSwatchId);
        presetEnabled = !m_activePresetSwatchId.isEmpty() && current == m_activePresetPaint &&
                        findSwatch(m_activePresetPaletteId, m_activePresetSwatchId);
    }
    const QIcon enabledIcon(QStringLiteral(":/Resources/colorpicker_palette_pencil.svg"));
    const QIcon disabledIcon(QStringLiteral(":/Resources/colorpicker_palette_pencil_disabled.svg"));
    const std::pair<QToolButton*, bool> buttons[] = {{m_editLinkedButton, linkedEnabled},
                                                     {m_editSwatchButton, presetEnabled}};
    for (const auto& [button, enabled] : buttons) {
        button->setEnabled(enabled);
        button->setIcon(enabled ? enabledIcon : disabledIcon);
        button->setIconSize(QSize(22, 22));
    }
    // The outlines depend on the same remembered swatch and host paint, so they are updated in the
    // same pass and cannot fall out of step with the pencils.
    updateActiveSwatchOutlines();
}

// Only asks for the edit and writes nothing. The project id in the signal lets writeSwatchEdit
// send the result to Director when it comes back through commitInlineSwatchEdit.
void PalettePanelWidget::editLinkedColorClicked()
{
    if (!m_activeLinkedSwatchId.isEmpty())
        emit inlineSwatchEditRequested(QString(kProjectPaletteId), m_activeLinkedSwatchId);
}

void PalettePanelWidget::editSwatchClicked()
{
    if (!m_activePresetPaletteId.isEmpty() && !m_activePresetSwatchId.isEmpty())
        emit inlineSwatchEditRequested(m_activePresetPaletteId, m_activePresetSwatchId);
}

// ---- writing an edited swatch back

void PalettePanelWidget::swatchEditCommitted(const QString& paletteId, const QString& swatchId,
                                             const GradientData& paint, const QString& name)
{
    // An empty id means that nothing was written, so no copy was made to follow. Unlike
    // commitInlineSwatchEdit, this path leaves the remembered paint as it was.
    if (!writeSwatchEdit(paletteId, swatchId, paint, name).isEmpty())
        followBuiltInCopy(paletteId);
}

void PalettePanelWidget::followBuiltInCopy(const QString& editedPaletteId)
{
    // The copy keeps the swatches' ids: the active swatch's ring shows there, and its pencil
    // edits the copy rather than the built-in original nobody sees any more.
    ColorPaletteStore& store = ColorPaletteStore::instance();
    const ColorPalette* edited = store.paletteById(editedPaletteId);
    const QString active = store.activePaletteId();
    // All of these must hold before the id moves: the edited palette is known and built-in, the
    // store has made another palette active, and the remembered swatch belongs to the edited
    // palette. If "A" was edited and "A" is still active, there is no copy to follow.
    if (!edited || !edited->builtIn || active == editedPaletteId ||
        m_activePresetPaletteId != editedPaletteId)
        return;
    m_activePresetPaletteId = active;
    updateEditSwatchButtons();
}

QString PalettePanelWidget::writeSwatchEdit(const QString& paletteId, const QString& swatchId,
                                            const GradientData& paint, const QString& name)
{
    // Covers the whole write, including any dialog the store opens over the parent passed to it
    // below.
    const ColorPickerNestedDialogScope nested(hostPopup());
    if (paletteId == kProjectPaletteId)
        return Director::instance().updateProjectLinkedSwatch(swatchId, paint, name) ? paletteId
                                                                                     : QString();
    ColorPaletteStore& store = ColorPaletteStore::instance();
    const ColorPalette* palette = store.paletteById(paletteId);
    // Read before the update, because updateSwatch may change the store's palettes and the pointer
    // should not be used after it. An unknown id counts as not built-in, and the store then
    // decides whether the update succeeds.
    const bool builtIn = palette && palette->builtIn;
    if (!store.updateSwatch(paletteId, swatchId, paint, name, dialogParentWidget()))
        return QString();
    // The store edits a built-in palette through a copy it makes the active palette.
    return builtIn ? store.activePaletteId() : paletteId;
}

// ---- the colour picker's palette section

// Popups are built by the dozen (every effect card has some) and most never open: the section
// keeps its empty stand-in until the popup first shows, and only then builds the panel. A section
// installed by setPaletteArea stays as it is.
void ColorPickerPopup::ensurePalettePanel()
{
    // typeid compares the exact runtime type, so only the plain base area is replaced. A cast
    // would also accept subclasses, including this panel, and a second call would then build the
    // panel again and lose its state.
    if (!m_palettePanel || typeid(*m_palettePanel) != typeid(ColorPickerPaletteArea))
        return;
    setPaletteArea(new PalettePanelWidget(m_leftColumn));
    // Shown without openAt (which sizes the popup next): the window grows to take the panel.
    if (isVisible() && isWindow())
        refreshPopupSize();
}
