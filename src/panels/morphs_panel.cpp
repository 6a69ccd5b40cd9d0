// The morphs panel: its layout, the rows of the edited clip's channels or of the selected clip
// instance, and the slider and stop gestures that drive them.
#include "panels/morphs_panel.h"
#include "widgets/user_number.h"

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/group.h"
#include "morph/morph_channel_names.h"
#include "textures/panel_category_keys.h"
#include "widgets/morph_stop_bar.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Turns the state held by Director into rows of sliders and sends the user's gestures back to it.
// refreshFromSelection is the hub: it picks the mode and the target, collects names, stops and
// links, and compares them with the last set to choose between updateRowValues and rebuildRows.
// The query methods answer for the edited clip when editingClip is set and for the clip of the
// selected instance otherwise, so both fields must be current before rows are built. Gesture
// handlers raise the shared applying flag around Director calls that could call back into a
// refresh while a slider is in use.
constexpr double kMorphsAtRest = 1e-4;

const QString kArmedTitleStyle = QStringLiteral("color: #A86ADD;");
const QString kAbsentTitleStyle = QStringLiteral("color: #808080;");

// The pointer goes straight into d.groups, so use it at once and look the id up again after
// anything that may change the groups. An id with no position gives null, which callers must
// check.
const Group* clipWithIdIn(const Director& d, int clipId)
{
    const int at = d.getGroupPosition(clipId);
    return at < 0 ? nullptr : &d.groups[static_cast<std::size_t>(at)];
}

// Returns the first channel with exactly this name, or null. The pointer refers into the frame's
// own list and lasts only as long as that list is unchanged.
const MorphChannel* channelNamed(const Frame& frame, const QString& name)
{
    for (const MorphChannel& channel : frame.morphChannels)
        if (channel.name == name)
            return &channel;
    return nullptr;
}

} // namespace

// The order matters: setDocked and refreshFromSelection use buttons, labels and layouts that
// buildUi creates. The closing refresh fills the panel before it is first shown.
MorphsPanel::MorphsPanel(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(tr("Morphs"));
    setObjectName(QStringLiteral("MorphsPanel"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setMinimumWidth(240);
    buildUi();
    setDocked(false);
    refreshFromSelection();
}

// Creates the widgets once; later refreshes only show, hide or relabel them, while the rows come
// and go inside rowsLayout. Raw pointers are enough because each widget has a Qt parent that
// deletes it.
void MorphsPanel::buildUi()
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->setSpacing(6);

    auto* header = new QHBoxLayout();
    header->setSpacing(4);
    addButton = new QToolButton(this);
    addButton->setText(tr("Add Morph"));
    addButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addButton->setToolTip(tr("Create a new morph on this drawing"));
    connect(addButton, &QToolButton::clicked, this, [this] { onAddChannelClicked(); });
    header->addWidget(addButton);
    header->addStretch();
    dockButton = new QToolButton(this);
    connect(dockButton, &QToolButton::clicked, this, &MorphsPanel::dockToggleRequested);
    header->addWidget(dockButton);
    menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("PanelMenuButton"));
    menuButton->setIcon(PanelIcons::menu());
    menuButton->setIconSize(QSize(16, 16));
    menuButton->setFixedSize(22, 22);
    menuButton->setToolTip(tr("Panel options"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto* options = new QMenu(menuButton);
    options->addAction(tr("Float Panel"), this, &MorphsPanel::dockToggleRequested);
    options->addAction(tr("Close"), this, &MorphsPanel::closeRequested);
    menuButton->setMenu(options);
    // Starts hidden because this menu and dockButton take turns: setDocked shows one of them at a
    // time.
    menuButton->hide();
    header->addWidget(menuButton);
    main->addLayout(header);

    modeBar = new QWidget(this);
    auto* modeLayout = new QHBoxLayout(modeBar);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    modeLayout->setSpacing(4);
    modeLabel = new QLabel(modeBar);
    modeLabel->setTextFormat(Qt::PlainText);
    modeLayout->addWidget(modeLabel, 1);
    soloButton = new QToolButton(modeBar);
    soloButton->setText(tr("Solo"));
    soloButton->setToolTip(tr("Zero the other morphs so you're shaping this one on its own"));
    connect(soloButton, &QToolButton::clicked, this, [this] { onSoloClicked(); });
    modeLayout->addWidget(soloButton);
    resetButton = new QToolButton(modeBar);
    resetButton->setText(tr("Reset"));
    resetButton->setToolTip(tr("Return every slider to zero"));
    connect(resetButton, &QToolButton::clicked, this, [this] { onResetPreviewClicked(); });
    modeLayout->addWidget(resetButton);
    // The height is fixed while both buttons still count in the size hint, so hiding Solo later
    // does not change the height of the line and shift the rows below.
    modeBar->setFixedHeight(modeBar->sizeHint().height());
    modeBar->hide();
    main->addWidget(modeBar, 0);

    scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    rowsWidget = new QWidget(scrollArea);
    rowsLayout = new QVBoxLayout(rowsWidget);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(10);
    // This trailing stretch stays the last item of the layout for the panel's whole life. Rows and
    // headers are inserted at count() - 1, just before it, which keeps them packed at the top.
    rowsLayout->addStretch(1);
    scrollArea->setWidget(rowsWidget);
    main->addWidget(scrollArea, 1);

    emptyLabel = new QLabel(this);
    emptyLabel->setWordWrap(true);
    emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLabel->setStyleSheet(QStringLiteral("color: #888;"));
    main->addWidget(emptyLabel, 1);
}

void MorphsPanel::setDocked(bool isDocked)
{
    docked = isDocked;
    // Style sheet selectors on a dynamic property are not evaluated again when the property
    // changes, so the style has to be removed and applied afresh below.
    setProperty("docked", isDocked);
    style()->unpolish(this);
    style()->polish(this);
    update();
    dockButton->setIcon(PanelIcons::dockFloat(isDocked));
    dockButton->setToolTip(isDocked ? tr("Float this panel") : tr("Dock this panel"));
    dockButton->setVisible(!isDocked);
    menuButton->setVisible(isDocked);
}

// Closing is left to the host: the event is refused and closeRequested is emitted instead. During
// application quit the event is accepted, since a refusal there could hold up the shutdown.
void MorphsPanel::closeEvent(QCloseEvent* event)
{
    if (Utilities::isApplicationQuitting()) {
        event->accept();
        return;
    }
    event->ignore();
    emit closeRequested();
}

// ---- queries ------------------------------------------------------------------------------------

QStringList MorphsPanel::gatherChannelNames() const
{
    const Director& d = Director::instance();
    if (editingClip)
        return d.morphAuthoring.editedClipMorphChannelNames();
    if (target.valid && !target.isImageGroup)
        if (const Group* clip = clipWithIdIn(d, target.targetId))
            return morphChannelNames(*clip);
    return {};
}

// Takes the range from the first frame, in layer and frame order, that defines the channel. In the
// branch for a selected clip, min and max are left untouched when the result is false, so the
// caller has to supply a fallback.
bool MorphsPanel::channelRangeFor(const QString& name, double& min, double& max) const
{
    const Director& d = Director::instance();
    if (editingClip)
        return d.morphAuthoring.editedClipChannelRange(name, min, max);
    if (!target.valid || target.isImageGroup)
        return false;
    const Group* clip = clipWithIdIn(d, target.targetId);
    if (!clip)
        return false;
    for (const Layer& layer : clip->layers)
        for (const auto& [key, frame] : layer.frames)
            if (const MorphChannel* channel = channelNamed(frame, name)) {
                min = channel->minimum;
                max = channel->maximum;
                return true;
            }
    return false;
}

// Editing shows the stops of one drawing, while a selected clip shows the stops of all its
// drawings joined together. An unknown channel or a missing clip gives an empty list.
std::vector<double> MorphsPanel::stopsFor(const QString& name) const
{
    const Director& d = Director::instance();
    std::vector<double> positions;
    if (editingClip) {
        if (const Frame* frame = d.morphAuthoring.editedClipFrame())
            if (const MorphChannel* channel = channelNamed(*frame, name))
                for (const MorphStop& stop : channel->stops)
                    positions.push_back(stop.position);
        // Returned in the channel's own order, unsorted and unmerged, so that a position's index
        // here equals its index in channel->stops. The stop handlers pass such an index on to the
        // authoring calls.
        return positions;
    }
    if (!target.valid || target.isImageGroup)
        return positions;
    const Group* clip = clipWithIdIn(d, target.targetId);
    if (!clip)
        return positions;
    for (const Layer& layer : clip->layers)
        for (const auto& [key, frame] : layer.frames)
            if (const MorphChannel* channel = channelNamed(frame, name))
                for (const MorphStop& stop : channel->stops)
                    positions.push_back(stop.position);
    std::sort(positions.begin(), positions.end());
    std::vector<double> merged;
    // Each position is compared with the last one kept, which works only because the list is
    // sorted. With 0.5, 0.50005 and 1, the second is 0.00005 from the first, below the 0.0001
    // limit, so 0.5 and 1 remain.
    for (double position : positions)
        if (merged.empty() || std::abs(position - merged.back()) >= kMorphsAtRest)
            merged.push_back(position);
    return merged;
}

// Decides whether a slider has a visible effect right now. Rows for which this is false are still
// built and keep their value, but get a grey title and a different tooltip.
bool MorphsPanel::channelIsOnCurrentDrawing(const QString& name) const
{
    const Director& d = Director::instance();
    if (editingClip) {
        const Frame* frame = d.morphAuthoring.editedClipFrame();
        return frame && channelNamed(*frame, name);
    }
    if (!target.valid || target.isImageGroup)
        return false;
    const Group* clip = clipWithIdIn(d, target.targetId);
    if (!clip)
        return false;
    int frame = target.currentIndex;
    // An index outside the clip falls back to its first frame. With a duration of 10 the valid
    // indices are 0 to 9, so 12 or -1 both become 0.
    if (frame < 0 || frame > clip->duration() - 1)
        frame = 0;
    const Frame* shown = clip->poseSlot(frame);
    return shown && channelNamed(*shown, name);
}

// While a clip is edited the value comes from its preview sliders, even if a nested clip is
// selected as target; rows of that nested clip use instanceWeightFor instead. A name missing from
// the map counts as 0.
double MorphsPanel::currentWeightFor(const QString& name) const
{
    if (editingClip) {
        const MorphWeightMap& sliders = Director::instance().morphAuthoring.editedClipMorphPreview;
        const auto it = sliders.find(name);
        return it == sliders.end() ? 0.0 : it->second;
    }
    return target.valid ? instanceWeightFor(name) : 0.0;
}

// Reads the weight at the playhead for the target instance. No target or no entry for the name
// both give 0, the rest value.
double MorphsPanel::instanceWeightFor(const QString& name) const
{
    if (!target.valid)
        return 0.0;
    const Director& d = Director::instance();
    const MorphWeightMap weights =
        d.getMorphWeightsAt(d.playhead, target.layer, target.figureId, target.segmentId);
    const auto it = weights.find(name);
    return it == weights.end() ? 0.0 : it->second;
}

QStringList MorphsPanel::nestedClipChannelNames() const
{
    if (!target.valid || target.isImageGroup)
        return {};
    const Group* clip = clipWithIdIn(Director::instance(), target.targetId);
    return clip ? morphChannelNames(*clip) : QStringList();
}

// Values closer to zero than 0.0001 show the bare name. Others get two decimals with trailing
// zeros cut: 0.5 goes from "0.50" to "0.5", and 1 goes from "1.00" through "1." to "1".
QString MorphsPanel::rowTitleFor(const QString& name, double value)
{
    if (std::abs(value) < kMorphsAtRest)
        return name;
    QString number = userNumber(value, 'f', 2);
    const QString point = userNumberLocale().decimalPoint();
    // Zeros may be cut only after a decimal point; without this test a whole number such as 10
    // could lose a digit. The point comes from the user's locale, so it is compared as a string of
    // any length.
    if (number.contains(point)) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(point))
            number.chop(point.size());
    }
    // Both values go in through a single arg call, so a channel name that itself contains "%2" is
    // not filled in a second time.
    return tr("%1  %2").arg(name, number);
}

// A nested clip may have a channel with the same name as one of the edited clip. The first pass
// therefore skips instance rows, and they are returned only if no ordinary row matches.
const MorphsPanel::Row* MorphsPanel::rowByName(const QString& name) const
{
    for (const Row& row : rows)
        if (row.name == name && !row.instanceRow)
            return &row;
    for (const Row& row : rows)
        if (row.name == name)
            return &row;
    return nullptr;
}

MorphsPanel::Row* MorphsPanel::mutableRowByName(const QString& name)
{
    // The cast is sound because this method is not const, so the rows it points into are not const
    // either. as_const makes clear which lookup is meant.
    return const_cast<Row*>(std::as_const(*this).rowByName(name));
}

// ---- refresh ------------------------------------------------------------------------------------

void MorphsPanel::refreshFromSelection()
{
    // Director calls made by a gesture handler can lead back here. Returning early keeps the rows,
    // and the bar under the mouse, in place until the handler is done.
    if (applying)
        return;
    Director& d = Director::instance();
    editingClip = d.morphAuthoring.clipEdited();
    const CaddyTarget resolved = d.resolveCaddyTarget();
    childClipSelected = editingClip && resolved.valid && !resolved.isImageGroup;
    // An edited clip with no nested clip selected has no target, so the instance code paths stay
    // off. Outside editing the resolved target is used as it is, valid or not.
    target = editingClip && !childClipSelected ? CaddyTarget() : resolved;

    const QStringList names = gatherChannelNames();
    QString links;
    // The text holds the instance ids, the nested names and one linked channel per own channel,
    // for example "3:7|Blink,Wide#Blink#" when the first of two channels drives Blink and the
    // second drives nothing. It is never empty here, so selecting or leaving a nested clip always
    // shows up as a difference.
    if (childClipSelected) {
        links = QStringLiteral("%1:%2|").arg(target.figureId).arg(target.segmentId) +
                nestedClipChannelNames().join(QLatin1Char(','));
        for (const QString& name : names)
            links += QLatin1Char('#') + d.morphAuthoring.editedClipLinkedChildChannel(
                                            name, target.figureId, target.segmentId);
    }
    QString stops;
    int frame = -1;
    // Which channels the shown drawing defines changes with the layer too.
    int layer = -1;
    if (editingClip) {
        // Joins names and stop positions into text such as "Smile:0.5:1|". Six significant digits
        // are compared, so a smaller shift does not count as a change.
        for (const QString& name : names) {
            stops += name;
            for (double position : stopsFor(name))
                stops += QLatin1Char(':') + QString::number(position, 'g', 6);
            stops += QLatin1Char('|');
        }
        // Frame and layer stay at -1 outside editing, so moving the playhead over an instance
        // refreshes the values but does not rebuild the rows.
        frame = d.currentFrame;
        layer = d.activeLayer;
    }
    if (names == channelNames && editingClip == lastEditingClip && frame == lastFrame &&
        layer == lastLayer && stops == stopsSignature && links == linkSignature) {
        updateRowValues();
    } else {
        // Must run before the rows are replaced, because the rename editor is a child of a row
        // widget and would be deleted with it. It is cancelled and not committed, since a
        // successful commit calls this method again.
        finishRenameChannel(false);
        channelNames = names;
        lastEditingClip = editingClip;
        lastFrame = frame;
        lastLayer = layer;
        stopsSignature = stops;
        linkSignature = links;
        rebuildRows();
    }
    updateModeChrome();
}

// Deletion is deferred, so each widget is also taken out of the layout and hidden at once;
// otherwise old rows would remain on screen beside the new ones until the event loop gets to them.
// Pointers taken from rows are invalid afterwards.
void MorphsPanel::clearRows()
{
    for (Row& row : rows) {
        rowsLayout->removeWidget(row.widget);
        row.widget->hide();
        // Later: the row's own bar may be the one whose signal runs now.
        row.widget->deleteLater();
    }
    rows.clear();
    for (QWidget* header : sectionHeaders) {
        rowsLayout->removeWidget(header);
        header->hide();
        header->deleteLater();
    }
    sectionHeaders.clear();
}

void MorphsPanel::addSectionHeader(const QString& text)
{
    auto* header = new QLabel(text, rowsWidget);
    QFont font = header->font();
    font.setWeight(QFont::Bold);
    header->setFont(font);
    // The last layout item is the stretch, so count() - 1 puts the header after the existing rows.
    // In an empty panel the count is 1 and the header goes to index 0.
    rowsLayout->insertWidget(rowsLayout->count() - 1, header);
    sectionHeaders.push_back(header);
}

// The armed colour wins over the grey of a channel that the shown drawing lacks. An empty style
// sheet returns the label to its inherited look.
void MorphsPanel::styleTitle(const Row& row, bool armed)
{
    if (armed)
        row.title->setStyleSheet(kArmedTitleStyle);
    else if (row.onCurrentDrawing)
        row.title->setStyleSheet(QString());
    else
        row.title->setStyleSheet(kAbsentTitleStyle);
}

// Builds one row and appends it to rows and to the layout in the same order. The handlers capture
// the name by value because Row objects are copied into the vector and discarded on a rebuild.
void MorphsPanel::addChannelRow(const QString& name)
{
    const Director& d = Director::instance();
    Row row;
    row.name = name;
    row.widget = new QWidget(rowsWidget);
    auto* layout = new QVBoxLayout(row.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    row.titleLayout = new QHBoxLayout();
    row.titleLayout->setSpacing(4);
    layout->addLayout(row.titleLayout);
    row.onCurrentDrawing = channelIsOnCurrentDrawing(name);
    const double value = currentWeightFor(name);
    row.title = new QLabel(rowTitleFor(name, value), row.widget);
    // Channel names are the user's text: shown as plain text, never as markup.
    row.title->setTextFormat(Qt::PlainText);
    // The label has no double-click signal; eventFilter catches the event and opens the rename
    // editor.
    row.title->installEventFilter(this);
    row.titleLayout->addWidget(row.title, 1);
    const QString& armedName = d.morphAuthoring.armedMorphChannel;
    const bool armed = editingClip && !armedName.isEmpty() && name == armedName;
    styleTitle(row, armed);
    if (!row.onCurrentDrawing)
        row.title->setToolTip(
            tr("The drawing showing right now doesn't define \"%1\", so this value is remembered "
               "but has no effect until a drawing that does comes up.")
                .arg(name));
    else if (editingClip)
        row.title->setToolTip(tr("Double-click to rename. This updates every drawing in the clip "
                                 "and the values already animated on it."));

    if (editingClip) {
        if (childClipSelected) {
            row.driveButton = new QToolButton(row.widget);
            row.driveButton->setText(QStringLiteral("→"));
            row.driveButton->setAutoRaise(true);
            row.driveButton->setFixedSize(24, 24);
            row.driveButton->setToolTip(tr("Drive a morph on the selected clip"));
            row.driveButton->setAccessibleName(tr("Drive Selected Clip"));
            connect(row.driveButton, &QToolButton::clicked, this,
                    [this, name] { onDriveSelectedClip(name); });
            row.titleLayout->addWidget(row.driveButton);
        }
        // Copying has no other control: a row's context menu offers it.
        row.widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(row.widget, &QWidget::customContextMenuRequested, this,
                [this, name, widget = row.widget](const QPoint& at) {
                    QMenu menu(widget);
                    QAction* copy = menu.addAction(tr("Copy to Another Drawing…"));
                    // exec returns null when the menu is dismissed, which never equals copy, so
                    // nothing happens then.
                    if (menu.exec(widget->mapToGlobal(at)) == copy)
                        onCopyChannelClicked(name);
                });
        row.deleteButton = new QToolButton(row.widget);
        row.deleteButton->setIcon(QIcon(QStringLiteral(":/Resources/trash.svg")));
        row.deleteButton->setIconSize(QSize(16, 16));
        row.deleteButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        row.deleteButton->setAutoRaise(true);
        row.deleteButton->setFixedSize(24, 24);
        row.deleteButton->setToolTip(tr("Delete this morph from the drawing"));
        row.deleteButton->setAccessibleName(tr("Delete Morph"));
        connect(row.deleteButton, &QToolButton::clicked, this,
                [this, name] { onDeleteChannelClicked(name); });
        row.titleLayout->addWidget(row.deleteButton);
    }

    row.bar = new MorphStopBar(row.widget);
    double min = 0.0;
    double max = 1.0;
    // Assigned again on failure so that the fallback is 0 to 1 whatever the lookup left in the two
    // variables.
    if (!channelRangeFor(name, min, max)) {
        min = 0.0;
        max = 1.0;
    }
    row.bar->setRange(min, max);
    row.bar->setHandlesVisible(editingClip);
    row.bar->setStops(stopsFor(name));
    row.bar->setValue(value);
    // Outside editing there is no armed morph to single out, so all bars look armed. While a clip
    // is edited only the row of the armed channel does.
    row.bar->setArmed(!editingClip || armed);
    row.bar->setEnabled(editingClip || target.valid);
    layout->addWidget(row.bar);
    // Connected after the initial range, stops and value are set, so filling the bar cannot come
    // back as a user change.
    connect(row.bar, &MorphStopBar::valueChanged, this,
            [this, name](double v, bool dragging) { onWeightChanged(name, v, dragging); });
    // Stops belong to the drawings of the edited clip, so their gestures are connected only there.
    // An instance row or a selected clip only displays them.
    if (editingClip) {
        connect(row.bar, &MorphStopBar::stopMoveRequested, this,
                [this, name](int index, double position) { onStopMoved(name, index, position); });
        connect(row.bar, &MorphStopBar::stopMoveFinished, this, [this] { onStopMoveFinished(); });
        connect(row.bar, &MorphStopBar::stopRemoveRequested, this,
                [this, name](int index) { onStopRemoved(name, index); });
    }
    rowsLayout->insertWidget(rowsLayout->count() - 1, row.widget);
    rows.push_back(row);
}

// Builds a row for the nested clip selected inside the edited one. It has no rename, delete or
// stop gestures, and its slider writes the weight of the instance, not the preview of the edited
// clip.
void MorphsPanel::addInstanceRow(const QString& name)
{
    const Group* clip = clipWithIdIn(Director::instance(), target.targetId);
    Row row;
    row.name = name;
    row.instanceRow = true;
    row.onCurrentDrawing = true;
    row.widget = new QWidget(rowsWidget);
    auto* layout = new QVBoxLayout(row.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    row.titleLayout = new QHBoxLayout();
    layout->addLayout(row.titleLayout);
    const double value = instanceWeightFor(name);
    row.title = new QLabel(rowTitleFor(name, value), row.widget);
    row.title->setTextFormat(Qt::PlainText);
    row.titleLayout->addWidget(row.title, 1);

    double min = 0.0;
    double max = 1.0;
    std::vector<double> stops;
    if (clip)
        for (const Layer& layer : clip->layers)
            for (const auto& [key, frame] : layer.frames)
                if (const MorphChannel* channel = channelNamed(frame, name)) {
                    min = channel->minimum;
                    max = channel->maximum;
                    for (const MorphStop& stop : channel->stops)
                        stops.push_back(stop.position);
                }
    row.bar = new MorphStopBar(row.widget);
    row.bar->setRange(min, max);
    row.bar->setHandlesVisible(false);
    row.bar->setStops(stops);
    row.bar->setValue(value);
    row.bar->setArmed(true);
    row.bar->setEnabled(true);
    layout->addWidget(row.bar);
    connect(row.bar, &MorphStopBar::valueChanged, this,
            [this, name](double v, bool dragging) { onInstanceWeightChanged(name, v, dragging); });
    rowsLayout->insertWidget(rowsLayout->count() - 1, row.widget);
    rows.push_back(row);
}

// Recreates the rows from channelNames, which refreshFromSelection has just stored. Section
// headers appear only when a nested clip is selected, since only then do two groups of rows need
// telling apart.
void MorphsPanel::rebuildRows()
{
    clearRows();
    if (editingClip && childClipSelected)
        addSectionHeader(tr("This clip"));
    for (const QString& name : channelNames)
        addChannelRow(name);
    if (editingClip && childClipSelected && target.valid &&
        clipWithIdIn(Director::instance(), target.targetId)) {
        const QStringList nested = nestedClipChannelNames();
        if (!nested.isEmpty()) {
            addSectionHeader(tr("Selected clip"));
            for (const QString& name : nested)
                addInstanceRow(name);
        }
    }
}

// Refreshes values in place, without touching the widgets' structure, and so can run during a
// drag. It relies on rows still matching the current channels.
void MorphsPanel::updateRowValues()
{
    const QString& armedName = Director::instance().morphAuthoring.armedMorphChannel;
    for (Row& row : rows) {
        const bool gesture = row.bar->isUserDragging();
        // During a drag the bar itself holds the newest value, so the title follows the bar and
        // the bar is not written to.
        const double value = gesture           ? row.bar->value()
                             : row.instanceRow ? instanceWeightFor(row.name)
                                               : currentWeightFor(row.name);
        const bool armed =
            editingClip && !row.instanceRow && !armedName.isEmpty() && row.name == armedName;
        // The title of the row being renamed is hidden behind the editor and is left alone until
        // the rename ends.
        if (row.name != renamingChannel || row.instanceRow) {
            row.title->setText(rowTitleFor(row.name, value));
            styleTitle(row, armed);
        }
        // Without blocking, setValue could emit valueChanged and be handled as a user edit,
        // writing the value back to Director. The earlier blocking state is restored, not simply
        // cleared.
        const bool blocked = row.bar->blockSignals(true);
        if (!gesture)
            row.bar->setValue(value);
        row.bar->setArmed(row.instanceRow || armed || !editingClip);
        row.bar->setEnabled(row.instanceRow ? target.valid : editingClip || target.valid);
        row.bar->blockSignals(blocked);
    }
}

void MorphsPanel::updateModeChrome()
{
    addButton->setVisible(editingClip);
    modeBar->setVisible(editingClip);
    if (editingClip) {
        const Director& d = Director::instance();
        // A morph belongs to a drawing: between two drawings there is none to add it to.
        const bool onDrawing = d.morphAuthoring.editedClipFrame() != nullptr;
        addButton->setEnabled(onDrawing);
        addButton->setToolTip(onDrawing
                                  ? tr("Create a new morph on this drawing")
                                  : tr("Move the playhead onto a drawing of the clip to add a "
                                       "morph there"));
        const QString& armed = d.morphAuthoring.armedMorphChannel;
        // One is taken off for the armed morph: three channels off rest mean two others. The
        // result can be 0 or -1, so the test below is for zero or less.
        const int others = d.morphAuthoring.morphChannelsOffRestCount() - 1;
        if (!d.morphSessionActive) {
            modeLabel->setText(tr("Editing the drawing"));
            soloButton->hide();
            resetButton->setEnabled(false);
        } else if (armed.isEmpty()) {
            modeLabel->setText(tr("Showing a blend"));
            soloButton->hide();
            resetButton->setEnabled(true);
        } else if (others <= 0) {
            modeLabel->setText(tr("Editing %1").arg(armed));
            soloButton->hide();
            resetButton->setEnabled(true);
        } else {
            modeLabel->setText(tr("Editing %1 · %n other showing", nullptr, others).arg(armed));
            soloButton->show();
            resetButton->setEnabled(true);
        }
    }
    // The scroll area and the message share the same space with equal stretch, so exactly one of
    // them is shown. The message depends on why there are no rows.
    if (rows.empty()) {
        scrollArea->hide();
        if (editingClip)
            emptyLabel->setText(tr("No morphs on this drawing yet."));
        else if (!target.valid || target.isImageGroup)
            emptyLabel->setText(tr("Select a clip to see its morphs."));
        else
            emptyLabel->setText(tr("This clip has no morphs yet.\n\nEdit the clip to add them."));
        emptyLabel->show();
    } else {
        scrollArea->show();
        emptyLabel->hide();
    }
}

// ---- slider and stop gestures -------------------------------------------------------------------

void MorphsPanel::onSoloClicked()
{
    Director& d = Director::instance();
    // A copy, not a reference, because the call below works on the same object that owns this
    // string.
    const QString armed = d.morphAuthoring.armedMorphChannel;
    if (armed.isEmpty())
        return;
    d.morphAuthoring.soloMorphChannel(armed);
    refreshFromSelection();
}

void MorphsPanel::onResetPreviewClicked()
{
    Director::instance().clearEditedClipMorphPreview();
    refreshFromSelection();
}

// Handles both modes of an ordinary row. Editing changes the clip's preview sliders, while a
// selected instance gets a temporary preview during the drag and a stored weight at its end.
void MorphsPanel::onWeightChanged(const QString& name, double value, bool dragging)
{
    Director& d = Director::instance();
    if (editingClip) {
        applying = true;
        d.setEditedClipMorphPreview(name, value);
        applying = false;
        // A drag updates values only, so the bar being dragged is not replaced. Once it ends, a
        // full refresh picks up changes to stops or links too.
        if (dragging) {
            updateRowValues();
            updateModeChrome();
        } else {
            refreshFromSelection();
        }
        return;
    }
    if (!target.valid || target.isImageGroup)
        return;
    if (dragging) {
        d.setMorphWeightPreview(target.layer, target.figureId, target.segmentId, name, value);
        updateRowValues();
        return;
    }
    // The preview is cleared before the weight is written, so that it does not go on covering the
    // stored value. Dragging to 0.7 thus sends previews on the way and one write at the playhead
    // at the end.
    applying = true;
    d.clearMorphWeightPreview();
    d.setMorphWeightAtPlayhead(target.layer, target.figureId, target.segmentId, name, value);
    applying = false;
}

// Follows the instance path of onWeightChanged even though a clip is being edited: the target here
// is the nested clip, so the edited clip's own preview is not touched.
void MorphsPanel::onInstanceWeightChanged(const QString& name, double value, bool dragging)
{
    if (!target.valid || target.isImageGroup)
        return;
    Director& d = Director::instance();
    if (dragging) {
        d.setMorphWeightPreview(target.layer, target.figureId, target.segmentId, name, value);
        updateRowValues();
        return;
    }
    applying = true;
    d.clearMorphWeightPreview();
    d.setMorphWeightAtPlayhead(target.layer, target.figureId, target.segmentId, name, value);
    applying = false;
    refreshFromSelection();
}

void MorphsPanel::onStopMoved(const QString& name, int index, double position)
{
    // A moved stop changes the stops signature, so a refresh now would rebuild the rows and take
    // away the bar in the middle of its gesture. The flag holds that off.
    applying = true;
    Director::instance().morphAuthoring.moveMorphStop(name, index, position, true);
    applying = false;
}

void MorphsPanel::onStopMoveFinished()
{
    Director::instance().morphAuthoring.finishMorphStopMove();
}

// Removing a stop changes the signature, for example from "Smile:0.5:1|" to "Smile:1|", so the
// refresh rebuilds the rows. The bar that sent the signal survives until control returns to the
// event loop, because clearRows defers deletion.
void MorphsPanel::onStopRemoved(const QString& name, int index)
{
    Director::instance().morphAuthoring.removeMorphStopAt(name, index);
    refreshFromSelection();
}
