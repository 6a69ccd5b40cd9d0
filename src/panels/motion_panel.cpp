// The motion panel's camera page: the camera and take controls, the body part rows with their
// sources, the status lines and the segment choices, and the full refresh from the Director.
#include "panels/motion_panel.h"
#include "panels/motion_panel_parts.h"

#include "director/core/director.h"
#include "director/motion/motion_clear.h"
#include "director/motion/motion_library_ops.h"
#include "director/motion/motion_queries.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "motion/motion_binding.h"
#include "motion/motion_drive.h"
#include "platform/gamepad.h"
#include "widgets/gamepad_combo.h"
#include "widgets/slider_edit.h"

#include <QAudioDevice>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// One body part's place in the panel. The table of these is read twice: buildCameraPage copies
// name and hint into the part's row record, and buildBodySection puts the finished row widget into
// the grid. A part missing from the table would get neither a label nor a place in the grid.
struct MotionPartPlace
{
    // Index into m_ui.parts, and so also into the per-part arrays of a binding and of the drive.
    // It is used unchecked, so it must lie in 0 to kPartCount - 1.
    int part;
    // Source text only, marked for the translation tools under the "MotionPanel" context. The
    // lookup happens when tr() is called on it while the page is built.
    const char* name;
    const char* hint;
    // Grid cell of the row, counted from 0. A span of 2 from column 0 fills both columns, as the
    // two torso parts do; paired limbs use span 1 with left in column 0 and right in column 1.
    int row;
    int column;
    int span;
};

// The Head (part 0) sits under "Face"; the others fill the body grid, left parts in column 0.
constexpr MotionPartPlace kMotionPartPlaces[] = {
    {14, QT_TRANSLATE_NOOP("MotionPanel", "Upper torso"),
     QT_TRANSLATE_NOOP("MotionPanel", "The upper back, from the middle of the spine to the "
                                      "shoulders. On its own, this bone carries the whole back."),
     0, 0, 2},
    {1, QT_TRANSLATE_NOOP("MotionPanel", "Lower torso"),
     QT_TRANSLATE_NOOP("MotionPanel", "The lower back, from the hips to the middle of the spine. "
                                      "On its own, this bone carries the whole back."),
     1, 0, 2},
    {2, QT_TRANSLATE_NOOP("MotionPanel", "Left upper arm"),
     QT_TRANSLATE_NOOP("MotionPanel", "Left upper arm, from shoulder to elbow"), 2, 0, 1},
    {5, QT_TRANSLATE_NOOP("MotionPanel", "Right upper arm"),
     QT_TRANSLATE_NOOP("MotionPanel", "Right upper arm, from shoulder to elbow"), 2, 1, 1},
    {3, QT_TRANSLATE_NOOP("MotionPanel", "Left forearm"),
     QT_TRANSLATE_NOOP("MotionPanel", "Left forearm, from elbow to wrist"), 3, 0, 1},
    {6, QT_TRANSLATE_NOOP("MotionPanel", "Right forearm"),
     QT_TRANSLATE_NOOP("MotionPanel", "Right forearm, from elbow to wrist"), 3, 1, 1},
    {4, QT_TRANSLATE_NOOP("MotionPanel", "Left hand"),
     QT_TRANSLATE_NOOP("MotionPanel", "Left hand, from wrist to fingertip"), 4, 0, 1},
    {7, QT_TRANSLATE_NOOP("MotionPanel", "Right hand"),
     QT_TRANSLATE_NOOP("MotionPanel", "Right hand, from wrist to fingertip"), 4, 1, 1},
    {8, QT_TRANSLATE_NOOP("MotionPanel", "Left thigh"),
     QT_TRANSLATE_NOOP("MotionPanel", "Left thigh"), 5, 0, 1},
    {11, QT_TRANSLATE_NOOP("MotionPanel", "Right thigh"),
     QT_TRANSLATE_NOOP("MotionPanel", "Right thigh"), 5, 1, 1},
    {9, QT_TRANSLATE_NOOP("MotionPanel", "Left shin"),
     QT_TRANSLATE_NOOP("MotionPanel", "Left shin"), 6, 0, 1},
    {12, QT_TRANSLATE_NOOP("MotionPanel", "Right shin"),
     QT_TRANSLATE_NOOP("MotionPanel", "Right shin"), 6, 1, 1},
    {10, QT_TRANSLATE_NOOP("MotionPanel", "Left foot"),
     QT_TRANSLATE_NOOP("MotionPanel", "Left foot"), 7, 0, 1},
    {13, QT_TRANSLATE_NOOP("MotionPanel", "Right foot"),
     QT_TRANSLATE_NOOP("MotionPanel", "Right foot"), 7, 1, 1},
};

// Makes a checkable button, so Qt flips its checked state by itself on a click, before any handler
// runs. For the transport buttons that state is provisional: refreshFromSelection sets it again
// from the Director.
QToolButton* makePageTab(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(26);
    return button;
}

// Makes a plain push button that holds no checked state, for one-off actions such as swapping
// sides or choosing a segment.
QToolButton* makeUtilityButton(const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("MotionUtility"));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(24);
    button->setMinimumWidth(24); // long segment names must not widen the panel
    return button;
}

// Builds a title, a slider and a value label, handing the last two back through the reference
// parameters. The returned layout has no parent yet, so the caller must add it to another layout.
// The label is not tied to the slider here: connectCameraPage does that, and until then it reads
// "0%".
QHBoxLayout* sliderRow(const QString& title, QWidget* parent, QSlider*& slider, QLabel*& value)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->addWidget(makeMotionSectionLabel(title, parent));
    slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, 100);
    row->addWidget(slider, 1);
    value = makeMotionSectionLabel(QStringLiteral("0%"), parent);
    value->setMinimumWidth(32);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    return row;
}

QString percentText(int n)
{
    return QString::number(n) + u'%';
}

// Accepts a null label and leaves an unchanged one alone. The status lines are refreshed far more
// often than their text changes, and the comparison spares the label a needless layout pass and
// repaint.
void setTextIfDifferent(QLabel* label, const QString& text)
{
    if (label && label->text() != text)
        label->setText(text);
}

// The process-wide list of audio inputs; made with the first panel, it lives with the
// application.
QMediaDevices* motionPanelMediaDevices()
{
    // The application object owns the list and deletes it on exit. QPointer then turns null by
    // itself, so a later call makes a new list instead of returning a dangling pointer.
    static QPointer<QMediaDevices> devices;
    if (!devices)
        devices = new QMediaDevices(QCoreApplication::instance());
    return devices;
}

// Fetched anew at each use rather than stored in the panel, which is why many of the handlers
// below need to capture nothing.
Director& director()
{
    return Director::instance();
}

} // namespace

// ---- building blocks ---------------------------------------------------------------------------

QLabel* makeMotionSectionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("MotionSection"));
    return label;
}

QLabel* makeMotionStatusLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("MotionStatus"));
    return label;
}

QToolButton* makeMotionChip(QWidget* parent)
{
    // A chip starts unmapped. Its checked state shows that the part is armed, and it is set by
    // styleChip from the Director's state, not left to the toggle Qt makes on a click.
    auto* chip = new QToolButton(parent);
    chip->setObjectName(QStringLiteral("MotionChip"));
    chip->setToolButtonStyle(Qt::ToolButtonTextOnly);
    chip->setCheckable(true);
    chip->setAutoRaise(false);
    chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    chip->setFixedHeight(24);
    // A tool button's minimum is its full text: let the layout narrow the chip, whose text is
    // then elided to fit.
    chip->setMinimumWidth(24);
    // Starting value that styleChip compares with. "faded" is not set here: an unset property
    // reads as false, which is the right start for it.
    chip->setProperty("empty", true);
    return chip;
}

QToolButton* makeMotionClearButton(const QString& tooltip, QWidget* parent)
{
    auto* clear = new QToolButton(parent);
    clear->setObjectName(QStringLiteral("MotionClear"));
    clear->setText(QStringLiteral("\u00d7"));
    clear->setToolTip(tooltip);
    clear->setFixedSize(18, 24);
    clear->setAutoRaise(true);
    return clear;
}

// Makes the row with the chip first and the clear button last, an order makeMotionSourceCombo
// depends on to find its slot. The row widget owns both. The clear button stays hidden until
// updateChips finds the part mapped.
QWidget* makeMotionChipRow(QWidget* parent, QToolButton*& chip, QToolButton*& clear)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    chip = makeMotionChip(row);
    layout->addWidget(chip, 1);
    clear = makeMotionClearButton(MotionPanel::tr("Remove this mapping"), row);
    clear->hide();
    layout->addWidget(clear);
    return row;
}

// Adds a source choice to a row from makeMotionChipRow. The combo starts hidden, since a source
// means nothing before the part is mapped; updateChips shows it then.
QComboBox* makeMotionSourceCombo(QWidget* row, int kind)
{
    auto* combo = new QComboBox(row);
    fillGamepadCombo(combo, kind);
    combo->setFixedWidth(96);
    combo->hide();
    // Hidden widgets count as layout items too. A row with a chip and a clear button has a count
    // of 2, so the combo goes in at index 1, between them; with fewer than two items it goes to
    // the front. If the row has no horizontal layout, the combo stays a child without a managed
    // place.
    if (auto* layout = qobject_cast<QHBoxLayout*>(row->layout()))
        layout->insertWidget(layout->count() >= 2 ? layout->count() - 1 : 0, combo);
    return combo;
}

// Gives the panel's other source files the button made by the file-local helper, so the size and
// style are set in one place.
QToolButton* makeMotionUtilityButton(const QString& text, QWidget* parent)
{
    return makeUtilityButton(text, parent);
}

QToolButton* makeMotionPageTab(const QString& text, const QString& objectName, QWidget* parent)
{
    return makePageTab(text, objectName, parent);
}

// ---- construction ------------------------------------------------------------------------------

MotionPanel::MotionPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MotionPanel"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground, true);
    setWindowTitle(tr("Motion"));
    setMinimumSize(300, 320);
    // By default a take is run by the Director. These must be set before the refresh at the end of
    // the constructor, which already asks whether a take is running or counting down.
    m_take.recording = [] { return director().motionRecording(); };
    m_take.countingDown = [] { return director().motionCountdown(); };
    m_take.countdownNumber = [] { return director().motionCountdownNumber(); };
    m_take.setRecording = [](bool on) { director().setMotionRecording(on); };
    buildUi();
    // The panel is not visible yet, so this first refresh sets the controls but does not list
    // cameras or microphones. That waits for a refresh while the panel is shown.
    refreshFromSelection();
}

// A key capture must not outlive the panel that started it, so one still running is ended while
// the members are intact.
MotionPanel::~MotionPanel()
{
    if (keyCaptureActive())
        endKeyCapture();
}

// Replaces all four functions at once. Any of them may be empty: a missing query reads as false, a
// missing number as 0, and without setRecording the Record button does nothing. Nothing is
// refreshed here, so the button keeps its look until the next refresh.
void MotionPanel::setTakeControls(MotionTakeControls controls)
{
    m_take = std::move(controls);
}

// The first test matters because calling an empty std::function throws. A take without this query
// counts as not recording.
bool MotionPanel::takeRecording() const
{
    return m_take.recording && m_take.recording();
}

bool MotionPanel::takeCountingDown() const
{
    return m_take.countingDown && m_take.countingDown();
}

// Builds both pages first and connects them afterwards. The camera page is added to the stack
// before the library page, which gives it index 0 and makes it the page shown at the start.
void MotionPanel::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);

    auto* tabs = new QHBoxLayout();
    tabs->setSpacing(4);
    m_ui.cameraTab = makePageTab(tr("Camera"), QStringLiteral("MotionTransport"), this);
    m_ui.cameraTab->setToolTip(tr("Drive the figure from the camera, a controller, or keys."));
    m_ui.cameraTab->setChecked(true);
    m_ui.libraryTab = makePageTab(tr("Library"), QStringLiteral("MotionTransport"), this);
    m_ui.libraryTab->setToolTip(tr("Built-in poses and actions."));
    tabs->addWidget(m_ui.cameraTab);
    tabs->addWidget(m_ui.libraryTab);
    layout->addLayout(tabs);

    m_ui.pages = new QStackedWidget(this);
    layout->addWidget(m_ui.pages, 1);

    QWidget* cameraPage = buildCameraPage();
    // A stand-by entry until fillVoiceDevices makes the real list. The first item added to an
    // empty combo becomes current and signals it, so it must be added before connectCameraPage, or
    // the handler could overwrite the stored microphone.
    m_ui.microphone->addItem(tr("Default microphone"), QByteArray());
    connectCameraPage();
    connectFaceSection();
    m_ui.pages->addWidget(cameraPage);
    m_ui.pages->addWidget(buildLibraryPage());

    // The tabs listen to clicked, not toggled, so setting their checked state from code does not
    // switch the page again.
    connect(m_ui.cameraTab, &QToolButton::clicked, this, [this] { showLibraryPage(false); });
    connect(m_ui.libraryTab, &QToolButton::clicked, this, [this] { showLibraryPage(true); });
}

// Only creates and lays out the widgets; the signals are connected later by buildUi. Ranges and
// starting values set here therefore cannot reach the Director as if the user had chosen them.
QWidget* MotionPanel::buildCameraPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    m_ui.status = makeMotionStatusLabel(QString(), page);
    m_ui.status->setWordWrap(true);
    m_ui.status->setMaximumHeight(48);
    layout->addWidget(m_ui.status);

    m_ui.camera = new QComboBox(page);
    m_ui.camera->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_ui.camera);

    m_ui.controller = makeMotionStatusLabel(QString(), page);
    m_ui.controller->setWordWrap(true);
    layout->addWidget(m_ui.controller);

    auto* transport = new QHBoxLayout();
    transport->setSpacing(4);
    m_ui.cameraButton = makePageTab(tr("Camera"), QStringLiteral("MotionTransport"), page);
    m_ui.cameraButton->setToolTip(tr("Turn the camera on or off."));
    m_ui.follow = makePageTab(tr("Follow"), QStringLiteral("MotionTransport"), page);
    m_ui.follow->setToolTip(tr("Show the mapping on the stage without writing keys."));
    m_ui.record = makePageTab(tr("Record"), QStringLiteral("MotionRecord"), page);
    m_ui.record->setToolTip(
        tr("Write the mapped parts onto the timeline from the playhead. A countdown plays first. "
           "Raise one arm and hold the other straight out to the side, or press the mapped "
           "controller button, to start or stop."));
    transport->addWidget(m_ui.cameraButton);
    transport->addWidget(m_ui.follow);
    transport->addWidget(m_ui.record);
    layout->addLayout(transport);

    auto* take = new QHBoxLayout();
    take->setSpacing(6);
    m_ui.countdown = new QCheckBox(tr("Countdown"), page);
    m_ui.countdown->setToolTip(tr("Count 3, 2, 1 before the first frame is written."));
    take->addWidget(m_ui.countdown);
    take->addStretch();
    take->addWidget(makeMotionSectionLabel(tr("Button"), page));
    m_ui.recordButton = new QComboBox(page);
    // The 7 here selects which list to fill in, while the 7 and 8 of the two entries added below
    // are item data. The data, not the row number, is what is sent to the Director and later
    // searched for with findData.
    fillGamepadCombo(m_ui.recordButton, 7);
    m_ui.recordButton->addItem(QObject::tr("L trigger"), 7);
    m_ui.recordButton->addItem(QObject::tr("R trigger"), 8);
    m_ui.recordButton->setToolTip(tr("Controller button that starts or stops a take."));
    // Sized for a short entry, not the longest one, so that the row fits the panel's width.
    m_ui.recordButton->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ui.recordButton->setMinimumContentsLength(4);
    take->addWidget(m_ui.recordButton);
    take->addSpacing(6);
    take->addWidget(makeMotionSectionLabel(tr("Stop"), page));
    // The field has no validator and takes any text. onStopFrameEdited decides what counts as a
    // frame when editing ends.
    m_ui.stopFrame = new QLineEdit(page);
    m_ui.stopFrame->setPlaceholderText(tr("None"));
    m_ui.stopFrame->setFixedWidth(72);
    m_ui.stopFrame->setToolTip(tr("Last frame to record. Empty keeps recording until you press "
                                  "Stop. The take always starts at the current frame."));
    take->addWidget(m_ui.stopFrame);
    layout->addLayout(take);

    auto* view = new QHBoxLayout();
    view->setSpacing(8);
    m_ui.mirror = new QCheckBox(tr("Mirror"), page);
    m_ui.mirror->setToolTip(
        tr("Camera is a mirror. Your left side drives the left side of the screen."));
    m_ui.showCamera = new QCheckBox(tr("Show camera"), page);
    m_ui.showCamera->setToolTip(tr("Open a separate camera window."));
    view->addWidget(m_ui.mirror);
    view->addWidget(m_ui.showCamera);
    view->addStretch();
    layout->addLayout(view);

    auto* voice = new QHBoxLayout();
    voice->setSpacing(8);
    m_ui.recordVoice = new QCheckBox(tr("Record voice"), page);
    m_ui.recordVoice->setToolTip(tr("Save the microphone with the take, starting at the "
                                    "playhead. Use headphones if the scene is also playing."));
    voice->addWidget(m_ui.recordVoice);
    m_ui.microphone = new QComboBox(page);
    m_ui.microphone->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ui.microphone->setMinimumContentsLength(10);
    m_ui.microphone->setMaximumWidth(168);
    m_ui.microphone->setToolTip(tr("Microphone used when Record voice is on."));
    voice->addWidget(m_ui.microphone);
    voice->addWidget(new QLabel(tr("Offset"), page));
    m_ui.voiceOffset = new SliderEdit(page);
    m_ui.voiceOffset->setToDouble();
    // Two seconds either way in steps of 0.01, which two decimals can show exactly. The refresh
    // compares with a tolerance of 0.001, a tenth of a step, so it never misses a real change of
    // one step.
    m_ui.voiceOffset->setRange(-2.0, 2.0);
    m_ui.voiceOffset->setIncrement(0.01);
    m_ui.voiceOffset->setDecimals(2);
    m_ui.voiceOffset->setDefaultValue(0.0);
    m_ui.voiceOffset->setLineEditWidth(52);
    m_ui.voiceOffset->setValue(0.0);
    m_ui.voiceOffset->setToolTip(
        tr("Seconds to shift the recorded voice after the take stops. Positive starts it later, "
           "negative starts it earlier. Audio that would fall before the first frame is "
           "dropped. Double-click to return to 0."));
    voice->addWidget(m_ui.voiceOffset, 1);
    layout->addLayout(voice);

    m_ui.moveFigure = new QCheckBox(tr("Move the figure"), page);
    m_ui.moveFigure->setToolTip(tr("Slide with you after you raise both arms overhead. Until "
                                   "then the figure stays where you drew it."));
    layout->addWidget(m_ui.moveFigure);

    layout->addLayout(sliderRow(tr("Strength"), page, m_ui.strength, m_ui.strengthValue));
    m_ui.strength->setToolTip(
        tr("100% uses the camera. Lower keeps more of the pose already on the frame."));
    layout->addLayout(sliderRow(tr("Smoothing"), page, m_ui.smoothing, m_ui.smoothingValue));
    m_ui.smoothing->setToolTip(tr("None follows the camera immediately. Higher settles jitter, "
                                  "and the top of the slider adds lag."));

    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("MotionScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because the scroll area takes ownership in setWidget. That call comes
    // last, once the host has its layout and contents, as QScrollArea expects.
    m_ui.scrollHost = new QWidget();
    m_ui.scrollHost->setObjectName(QStringLiteral("MotionScrollHost"));
    auto* host = new QVBoxLayout(m_ui.scrollHost);
    host->setContentsMargins(0, 4, 0, 0);
    host->setSpacing(6);

    // The part rows are made first: the Head's row goes under "Face", the others into the grid.
    for (int part = 0; part < kPartCount; ++part) {
        // Each row starts as a child of the scroll host. The Head's row stays there;
        // buildBodySection moves the others into the grid.
        PartRow& row = m_ui.parts[std::size_t(part)];
        row.row = makeMotionChipRow(m_ui.scrollHost, row.chip, row.clear);
        row.source = makeMotionSourceCombo(row.row, 1);
        row.source->setToolTip(tr("Off leaves this mapped and still. Camera uses the webcam. A "
                                  "stick points this segment all the way around."));
    }
    // The Head is not in kMotionPartPlaces, so it is named by hand; the table covers parts 1 to
    // 14. updateChips builds each chip's text and tooltip from these two strings.
    m_ui.parts[0].name = tr("Head");
    m_ui.parts[0].hint = tr("Head tilt, from the line between the ears");
    for (const MotionPartPlace& place : kMotionPartPlaces) {
        PartRow& row = m_ui.parts[std::size_t(place.part)];
        row.name = tr(place.name);
        row.hint = tr(place.hint);
    }

    host->addWidget(makeMotionSectionLabel(tr("Face"), m_ui.scrollHost));
    host->addWidget(m_ui.parts[0].row);
    buildFaceSection(host);
    host->addWidget(makeMotionSectionLabel(tr("Expressions"), m_ui.scrollHost));
    buildExpressionSection(host);
    host->addWidget(makeMotionSectionLabel(tr("Body"), m_ui.scrollHost));
    buildBodySection(host);
    host->addStretch();

    scroll->setWidget(m_ui.scrollHost);
    layout->addWidget(scroll, 1);
    return page;
}

// Makes two boxes that stand in for each other: the "Show limbs" offer and the body grid with its
// swap button. refreshFromSelection shows one and hides the other. The hint and segment box under
// them appear only while something is armed.
void MotionPanel::buildBodySection(QVBoxLayout* host)
{
    m_ui.showLimbsBox = new QWidget(m_ui.scrollHost);
    auto* limbs = new QVBoxLayout(m_ui.showLimbsBox);
    limbs->setContentsMargins(0, 0, 0, 0);
    limbs->setSpacing(4);
    auto* limbsRow = new QHBoxLayout();
    m_ui.showLimbsButton = makeUtilityButton(tr("Show limbs"), m_ui.showLimbsBox);
    m_ui.showLimbsButton->setToolTip(
        tr("Nothing mapped. The animated body is left alone. Map arms and legs yourself."));
    limbsRow->addWidget(m_ui.showLimbsButton);
    limbs->addLayout(limbsRow);
    host->addWidget(m_ui.showLimbsBox);

    m_ui.bodyBox = new QWidget(m_ui.scrollHost);
    auto* body = new QVBoxLayout(m_ui.bodyBox);
    body->setSpacing(4);
    auto* gridHost = new QWidget(m_ui.bodyBox);
    auto* grid = new QGridLayout(gridHost);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    for (const MotionPartPlace& place : kMotionPartPlaces) {
        QWidget* row = m_ui.parts[std::size_t(place.part)].row;
        // Moves the row from the scroll host into the grid's widget, so that hiding bodyBox hides
        // the rows with it.
        row->setParent(gridHost);
        // For example, part 14 has row 0, column 0, span 2 and fills the whole top line, while
        // part 5 has row 2, column 1, span 1 and sits to the right of part 2.
        grid->addWidget(row, place.row, place.column, 1, place.span);
    }
    body->addWidget(gridHost);
    auto* swapRow = new QHBoxLayout();
    m_ui.swapSides = makeUtilityButton(tr("Swap left and right"), m_ui.bodyBox);
    m_ui.swapSides->setToolTip(tr("Swap the left and right segment assignments."));
    swapRow->addWidget(m_ui.swapSides);
    body->addLayout(swapRow);
    m_ui.bodyBox->hide();
    host->addWidget(m_ui.bodyBox);

    m_ui.segmentHint = makeMotionStatusLabel(
        tr("Click a segment on the stage. \u00d7 removes a mapping."), m_ui.scrollHost);
    m_ui.segmentHint->setWordWrap(true);
    m_ui.segmentHint->hide();
    host->addWidget(m_ui.segmentHint);

    m_ui.segmentBox = new QWidget(m_ui.scrollHost);
    // Kept as a member because rebuildSegments empties and refills it whenever the choices may
    // have changed.
    m_ui.segmentLayout = new QVBoxLayout(m_ui.segmentBox);
    m_ui.segmentLayout->setSpacing(4);
    m_ui.segmentBox->hide();
    host->addWidget(m_ui.segmentBox);
}

// Does nothing when no preview is running, so a caller need not ask first.
void MotionPanel::stopLibraryPreview()
{
    Director& d = director();
    if (libraryPreviewing(d))
        setLibraryPreview(d, false, false, -1);
}

// Two patterns keep a refresh from writing back what it has just read. Controls that signal on a
// value change test m_syncing in their handler. Buttons use clicked, which setChecked does not
// emit, and so need no test. A new value control needs the same m_syncing test.
void MotionPanel::connectCameraPage()
{
    connect(m_ui.camera, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Clearing the combo before it is refilled signals index -1, which is not a camera and
        // must not be stored.
        if (i >= 0 && !m_syncing)
            setMotionCameraIndex(director(), i);
    });
    // The new state is the opposite of what the Director reports, not the button's own checked
    // state, which Qt has already flipped by now. The two could differ if the camera was switched
    // elsewhere. Follow works the same way.
    connect(m_ui.cameraButton, &QToolButton::clicked, this,
            [] { director().setMotionCamera(!motionCameraOn(director())); });
    connect(m_ui.follow, &QToolButton::clicked, this,
            [] { director().setMotionFollowing(!motionFollowing(director())); });
    connect(m_ui.record, &QToolButton::clicked, this, &MotionPanel::onRecordClicked);
    connect(m_ui.countdown, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_syncing)
            director().setMotionCountdownEnabled(on);
    });
    connect(m_ui.recordButton, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_syncing)
            director().setMotionRecordButton(m_ui.recordButton->currentData().toInt());
    });
    // This signal comes on Enter and also when the field loses focus, so clicking elsewhere
    // commits the frame too.
    connect(m_ui.stopFrame, &QLineEdit::editingFinished, this, &MotionPanel::onStopFrameEdited);
    connect(m_ui.mirror, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_syncing)
            director().setMotionMirror(on);
    });
    connect(m_ui.showCamera, &QCheckBox::toggled, this, &MotionPanel::onShowCameraToggled);
    connect(m_ui.recordVoice, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_syncing)
            director().setMotionRecordVoice(on);
    });
    connect(m_ui.microphone, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_syncing)
            director().setMotionVoiceDeviceId(m_ui.microphone->currentData().toByteArray());
    });
    connect(m_ui.voiceOffset, &SliderEdit::valueChanged, this, [this](double v, bool) {
        if (!m_syncing)
            director().setMotionVoiceOffsetSeconds(v);
    });
    connect(m_ui.moveFigure, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_syncing)
            director().setMotionFollowPosition(on);
    });
    connect(m_ui.strength, &QSlider::valueChanged, this, [this](int n) {
        // The label is updated outside the m_syncing test, so it follows the slider during a
        // refresh as well; only the write to the Director is held back.
        m_ui.strengthValue->setText(percentText(n));
        if (!m_syncing)
            director().setMotionStrengthPercent(n);
    });
    connect(m_ui.smoothing, &QSlider::valueChanged, this, [this](int n) {
        m_ui.smoothingValue->setText(percentText(n));
        if (!m_syncing)
            director().setMotionSmoothingPercent(n);
    });
    // The handlers capture the part number and the combo pointer by value. Capturing the loop's
    // row reference or counter by reference would leave them dangling after the loop.
    for (int part = 0; part < kPartCount; ++part) {
        const PartRow& row = m_ui.parts[std::size_t(part)];
        connect(row.chip, &QToolButton::clicked, this, [part] { armMotionPart(director(), part); });
        connect(row.clear, &QToolButton::clicked, this,
                [part] { clearMotionPart(director(), part); });
        QComboBox* combo = row.source;
        connect(combo, &QComboBox::currentIndexChanged, this, [this, part, combo] {
            if (!m_syncing)
                setMotionPartSource(director(), part, combo->currentData().toInt());
        });
    }
    // With m_showLimbs set, the refresh shows the body grid although no limb is mapped yet, so
    // that there are chips to click.
    connect(m_ui.showLimbsButton, &QToolButton::clicked, this, [this] {
        m_showLimbs = true;
        refreshFromSelection();
    });
    connect(m_ui.swapSides, &QToolButton::clicked, this, [] { swapMotionSides(director()); });
}

// Runs its body once. The flag keeps a second call from connecting the device signal again, and it
// also allows refreshFromSelection to ask for camera names from then on. Later changes of
// microphones arrive through the signal.
void MotionPanel::listDevices()
{
    if (m_devicesListed)
        return;
    m_devicesListed = true;
    fillVoiceDevices();
    connect(motionPanelMediaDevices(), &QMediaDevices::audioInputsChanged, this,
            &MotionPanel::fillVoiceDevices);
}

// A click during the countdown cancels it, during a take stops it, and otherwise starts one. The
// countdown needs its own branch: the take may not count as recording yet, and negating
// takeRecording would then ask for a start again.
void MotionPanel::onRecordClicked()
{
    if (!m_take.setRecording)
        return;
    if (takeCountingDown())
        m_take.setRecording(false);
    else
        m_take.setRecording(!takeRecording());
}

// Accepts a whole decimal number above 0, with spaces around it ignored: " 24 " stores 24. Empty
// text, "0", "-3", "12a" or a number too large for an int all store 0, which means no stop frame,
// and clear the field so the placeholder shows.
void MotionPanel::onStopFrameEdited()
{
    if (m_syncing)
        return;
    bool ok = false;
    const QString text = m_ui.stopFrame->text().trimmed();
    const int n = text.toInt(&ok, 10);
    if (ok && !text.isEmpty() && n > 0) {
        director().setMotionRecordStopFrame(n);
        return;
    }
    director().setMotionRecordStopFrame(0);
    const QSignalBlocker block(m_ui.stopFrame);
    m_ui.stopFrame->clear();
}

// Ends a key capture first, then turns the camera off. The Director is called only if the camera
// is on, so repeated calls have no further effect.
void MotionPanel::stopCamera()
{
    if (keyCaptureActive())
        endKeyCapture();
    if (motionCameraOn(director()))
        director().setMotionCamera(false);
}

// ---- refresh -----------------------------------------------------------------------------------

void MotionPanel::refreshFromSelection()
{
    Director& d = director();
    // A capture belongs to the figure it was started for. It has to end before updateStatus runs,
    // because that keeps the capture's prompt on screen for as long as one is active.
    if (keyCaptureActive() && selectedMotionFigureId(d) != m_captureFigure)
        endKeyCapture();
    // From here until it is reset near the end, the value handlers ignore changes, so filling the
    // controls does not write back to the Director. An early return added in between would leave
    // the flag set and the controls without effect.
    m_syncing = true;
    const int figureId = motionPanelFigureId(d);
    updateStatus();

    // A hidden panel keeps its lists as they were; its first showing makes them.
    if (isVisible())
        listDevices();
    const QStringList cameras = m_devicesListed ? motionCameraNames(d) : QStringList();
    // The names are compared one by one and the list is refilled only on a difference, since
    // clearing it would drop the current entry at each refresh.
    bool same = m_ui.camera->count() == cameras.size();
    for (int i = 0; same && i < cameras.size(); ++i)
        same = m_ui.camera->itemText(i) == cameras[i];
    if (!same) {
        m_ui.camera->clear();
        m_ui.camera->addItems(cameras);
    }
    // The stored index may point past the end after a camera was unplugged: with two cameras left,
    // index 5 becomes 1. The list must not be empty here, as the upper bound would be -1, below
    // the lower one, which std::clamp does not allow.
    if (!cameras.isEmpty())
        m_ui.camera->setCurrentIndex(std::clamp(motionCameraIndex(d), 0, int(cameras.size()) - 1));
    m_ui.camera->setEnabled(!cameras.isEmpty());

    const bool cameraOn = motionCameraOn(d);
    const bool recording = takeRecording();
    const bool countingDown = takeCountingDown();
    {
        // The three buttons are set from the Director's state, undoing the toggle Qt made on a
        // click if the request had no effect. Record also looks pressed during the countdown, when
        // a click on it cancels.
        const QSignalBlocker b1(m_ui.cameraButton);
        const QSignalBlocker b2(m_ui.follow);
        const QSignalBlocker b3(m_ui.record);
        m_ui.cameraButton->setChecked(cameraOn);
        m_ui.follow->setChecked(motionFollowing(d));
        m_ui.record->setChecked(recording || countingDown);
    }
    m_ui.cameraButton->setText(cameraOn ? tr("Camera on") : tr("Camera"));
    m_ui.cameraButton->setToolTip(cameraOn ? tr("Turn the camera off.")
                                           : tr("Turn the camera on."));
    if (countingDown)
        m_ui.record->setText(
            QString::number(m_take.countdownNumber ? m_take.countdownNumber() : 0));
    else
        m_ui.record->setText(recording ? tr("Stop") : tr("Record"));
    m_ui.record->setEnabled(figureId >= 0);
    m_ui.follow->setEnabled(figureId >= 0);

    m_ui.mirror->setChecked(motionMirror(d));
    m_ui.recordVoice->setChecked(d.motionRecordVoice());
    // While a take counts down or runs, the settings it was started with are locked. Mirror,
    // strength and smoothing stay usable.
    const bool busy = recording || countingDown;
    m_ui.recordVoice->setEnabled(!busy);
    m_ui.microphone->setEnabled(!busy);
    m_ui.countdown->setEnabled(!busy);
    m_ui.stopFrame->setEnabled(!busy);
    const double offset = d.motionVoiceOffsetSeconds();
    // Doubles that pass through the control may come back slightly rounded. The tolerance avoids
    // setting the value again, and disturbing the field, over such a difference.
    if (std::abs(m_ui.voiceOffset->getValue() - offset) > 0.001)
        m_ui.voiceOffset->setValue(offset);
    m_ui.countdown->setChecked(d.motionCountdownEnabled());
    {
        // If the stored button is not in the list, the first entry is shown. With signals blocked
        // this changes only the display, and the Director keeps its value.
        const QSignalBlocker block(m_ui.recordButton);
        const int at = m_ui.recordButton->findData(d.motionRecordButton());
        m_ui.recordButton->setCurrentIndex(at >= 0 ? at : 0);
    }
    // While the user is typing, the text is left alone, or a refresh in the middle of an edit
    // would replace it. A stored 0 shows as an empty field.
    if (!m_ui.stopFrame->hasFocus()) {
        const QSignalBlocker block(m_ui.stopFrame);
        const int stop = d.motionRecordStopFrame();
        const QString wanted = stop >= 1 ? QString::number(stop) : QString();
        if (m_ui.stopFrame->text() != wanted)
            m_ui.stopFrame->setText(wanted);
    }
    m_ui.moveFigure->setChecked(d.motionFollowPosition());
    m_ui.strength->setValue(motionStrengthPercent(d));
    m_ui.smoothing->setValue(motionSmoothingPercent(d));
    // Written explicitly because a slider whose value does not change emits nothing, and the label
    // would stay at its first text. The number is read back from the slider, which limits it to 0
    // to 100.
    m_ui.strengthValue->setText(percentText(m_ui.strength->value()));
    m_ui.smoothingValue->setText(percentText(m_ui.smoothing->value()));

    syncPreviewWindow();
    refreshFaceRows();

    // The body grid follows the binding its chips show (the automatic one the figure would get),
    // not only a stored one, or mapped limbs would hide behind "Show limbs".
    const std::optional<MotionBinding> shown = shownMotionBinding(d, selectedMotionFigureId(d));
    // The scan starts at 1 because the Head's row sits under "Face" and is not part of this grid:
    // a figure with only its head mapped still gets the "Show limbs" offer. A negative segment
    // means the part is not mapped.
    bool anyBody = false;
    if (shown)
        for (int part = 1; part < kPartCount; ++part)
            anyBody = anyBody || shown->partSegment[std::size_t(part)] >= 0;
    const bool showBody = anyBody || m_showLimbs;
    m_ui.bodyBox->setVisible(showBody);
    m_ui.showLimbsBox->setVisible(!showBody);

    refreshBlinkKeyEntry();
    updateChips();
    rebuildExpressions();
    updatePressSpeeds();
    rebuildSegments();
    updateLibraryControls();
    m_syncing = false;
    updatePreview();
}

// Sets the controller line, then the main status line. It also serves on its own between full
// refreshes, so it changes no control but the two labels and a tooltip.
void MotionPanel::updateStatus()
{
    Director& d = director();
    // Handled before the early return for a key capture, so connecting or removing a controller
    // still shows while a key is awaited.
    if (m_ui.controller) {
        const GamepadState pad = pollGamepad();
        setTextIfDifferent(m_ui.controller, pad.connected ? tr("Controller: %1").arg(pad.name)
                                                          : tr("No controller"));
    }
    if (!m_ui.status)
        return;
    const int figureId = motionPanelFigureId(d);
    const QString tip = figureId >= 0 ? tr("Figure %1").arg(figureId) : QString();
    if (m_ui.status->toolTip() != tip)
        m_ui.status->setToolTip(tip);
    // A key capture's prompt stays until the capture ends: the camera's and Follow's ticks would
    // otherwise replace it within a frame, and the person would not know a key is awaited.
    if (keyCaptureActive())
        return;

    const bool recording = takeRecording();
    const int stop = d.motionRecordStopFrame();
    QString text;
    // The first condition that holds wins, so the order is a ranking. The branches after the
    // tracked test can rely on a figure, a camera that is on and a tracked body. A take whose
    // tracking is lost therefore shows the Director's status instead of the recording text. With
    // recording on, a stop of 120 and none of the earlier cases, the line names frame 120; with a
    // stop of 0 it names no end.
    if (figureId < 0)
        text = tr("Select a figure on the stage.");
    else if (takeCountingDown())
        text = tr("Get ready. Recording starts in %1.")
                   .arg(m_take.countdownNumber ? m_take.countdownNumber() : 0);
    else if (!d.motionRecordNotice().isEmpty() && !recording)
        text = d.motionRecordNotice();
    else if (!motionCameraOn(d))
        text = tr("Turn the camera on. Follow shows the mapping. Record writes from the "
                  "playhead.");
    else if (!motionDrive(d).tracked)
        text = d.motionStatus();
    else if (d.motionHomeJustSet())
        text = tr("Home set. The figure now moves from where you are standing.");
    else if (d.motionRecordProgress() > 0.0f && !recording)
        text = tr("Keep one arm up and one arm out to start recording.");
    else if (d.motionFollowPosition() && d.motionHomeProgress() > 0.0f)
        text = tr("Keep both arms up to set home.");
    else if (recording && stop > 0)
        text = d.motionRecordFollowsSound()
                   ? tr("Recording in time with the scene audio, through frame %1. Unmapped "
                        "parts stay as they are.")
                         .arg(stop)
                   : tr("Recording from the playhead through frame %1. Unmapped parts stay as "
                        "they are.")
                         .arg(stop);
    else if (recording)
        text = d.motionRecordFollowsSound()
                   ? tr("Recording in time with the scene audio. Unmapped parts stay as they "
                        "are.")
                   : tr("Recording from the playhead. Unmapped parts stay as they are.");
    else if (motionFollowing(d) && motionPositionNeedsHome(d))
        text = tr("Raise both arms to set the figure's place. Raise one arm and hold the other "
                  "out to start recording.");
    else if (motionFollowing(d) && d.motionFollowPosition())
        text = tr("Following. Raise both arms to put the figure back. Raise one arm and hold "
                  "the other out to record.");
    else if (motionFollowing(d))
        text = tr("Following. Raise one arm and hold the other out to start recording.");
    else
        text = tr("Camera is on. Follow shows the mapping without writing keys.");
    setTextIfDifferent(m_ui.status, text);
}

void MotionPanel::updateChips()
{
    Director& d = director();
    const MotionDrive& drive = motionDrive(d);
    const bool cameraOn = motionCameraOn(d);
    const int armed = armedMotionPart(d);

    // The chips show the binding the automatic one would make, as Camera, Follow and Record
    // store it: reading it changes nothing in the document.
    const int drivenId = drivenMotionFigureId(d);
    // Two figures matter here. The driven figure's binding decides whether a chip looks faded, and
    // the selected figure's binding decides what the source combos show. The raw pointers point
    // into these local optionals and are valid only within this call.
    const std::optional<MotionBinding> drivenShown = shownMotionBinding(d, drivenId);
    const MotionBinding* driven = drivenShown ? &*drivenShown : nullptr;
    const std::vector<QString> segmentNames = motionPartSegmentNames(d);
    const int selectedId = selectedMotionFigureId(d);
    const std::optional<MotionBinding> selectedShown =
        selectedId == drivenId ? drivenShown : shownMotionBinding(d, selectedId);
    const MotionBinding* binding = selectedShown ? &*selectedShown : nullptr;

    for (int part = 0; part < kPartCount; ++part) {
        const PartRow& row = m_ui.parts[std::size_t(part)];
        const QString& segment = segmentNames[std::size_t(part)];
        const bool mapped = !segment.isEmpty();
        const QString full = mapped ? row.name + QStringLiteral("  ") + segment : row.name;
        // The chip's width less 12 pixels for its padding, but at least 72. A chip 200 wide gives
        // 188 for the text; one 60 wide, perhaps before its first layout, gives 72 rather than 48.
        // The text is cut for the width at this moment, so a resize needs another call.
        const int width = std::max(72, row.chip->width() - 12);
        const QString text = row.chip->fontMetrics().elidedText(full, Qt::ElideRight, width);
        if (row.chip->text() != text)
            row.chip->setText(text);
        const QString tip = mapped ? row.hint + QStringLiteral(" \u2014 ") + segment : row.hint;
        if (row.chip->toolTip() != tip)
            row.chip->setToolTip(tip);
        // Out of view the drive keeps its last pose, and with it the last part-tracked marks: a
        // part the camera drives is not tracked then, whatever those marks say.
        const bool cameraDriven = driven && driven->partPad[std::size_t(part)] == 0;
        // With the camera on, a mapped part at 0.3 is faded. A part at 1.0 is faded only if it is
        // camera driven and the body is out of view; driven by a stick, it stays bright.
        const bool faded = mapped && cameraOn &&
                           (drive.partTracked[std::size_t(part)] < 0.5f ||
                            (cameraDriven && !drive.tracked));
        styleChip(row.chip, !mapped, faded, armed == part);
        // Asks whether the button would show if its row did. isVisible() would be false for
        // everything in a hidden panel and so would not tell which buttons are already in the
        // right state.
        if (row.clear->isVisibleTo(row.row) != mapped)
            row.clear->setVisible(mapped);
        if (row.source->isVisibleTo(row.row) != mapped)
            row.source->setVisible(mapped);
        if (!mapped)
            continue;
        int source = binding ? binding->partPad[std::size_t(part)] : 0;
        // Sources 3 and 4 are folded into 1, and 5 and 6 into 2; other values stay. A part with
        // source 4 is passed to foldMotionPartSource with 1, and the combo then looks for 1.
        int folded = source;
        if (source == 3 || source == 4)
            folded = 1;
        else if (source == 5 || source == 6)
            folded = 2;
        if (folded != source) {
            foldMotionPartSource(d, part, folded);
            source = folded;
        }
        // A source without an entry gives -1, and the combo keeps what it shows. The blocker is
        // needed besides m_syncing because this method can run outside a full refresh, where the
        // handler would take the change for the user's.
        const int at = row.source->findData(source);
        if (at >= 0 && at != row.source->currentIndex()) {
            const QSignalBlocker block(row.source);
            row.source->setCurrentIndex(at);
        }
    }
    for (int target = 1; target <= 5; ++target)
        syncFaceSourceCombo(target);
}

// Sets the checked state and the two properties the look depends on. A style sheet does not notice
// a changed property by itself, so the chip is unpolished and polished again, but only on a real
// change, as that is costly for a whole page of chips. The previous signal blocking is restored at
// the end.
void MotionPanel::styleChip(QToolButton* chip, bool empty, bool faded, bool checked)
{
    if (!chip)
        return;
    const bool wasBlocked = chip->blockSignals(true);
    chip->setChecked(checked);
    const bool emptyDiffers = chip->property("empty").toBool() != empty;
    const bool fadedDiffers = chip->property("faded").toBool() != faded;
    if (emptyDiffers || fadedDiffers) {
        if (emptyDiffers)
            chip->setProperty("empty", empty);
        if (fadedDiffers)
            chip->setProperty("faded", faded);
        chip->style()->unpolish(chip);
        chip->style()->polish(chip);
    }
    chip->blockSignals(wasBlocked);
}

// Rebuilds the list with the default entry first and then picks the stored device by its id, not
// its position, which can shift as devices come and go. If the device is gone, the default is
// shown, but with signals blocked the stored id is kept, and the device is selected again once it
// returns.
void MotionPanel::fillVoiceDevices()
{
    const QSignalBlocker block(m_ui.microphone);
    m_ui.microphone->clear();
    m_ui.microphone->addItem(tr("Default microphone"), QByteArray());
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        m_ui.microphone->addItem(device.description(), device.id());
    const int at = m_ui.microphone->findData(director().motionVoiceDeviceId());
    m_ui.microphone->setCurrentIndex(at >= 0 ? at : 0);
}

// Throws away the old buttons and makes new ones for whatever is armed: a part, a face target or
// an expression. With nothing armed, the box is left empty and hidden.
void MotionPanel::rebuildSegments()
{
    while (QLayoutItem* item = m_ui.segmentLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deleted later rather than at once because a click on one of these buttons can lead
            // back here through assignMotionSegment, while that button is still sending its
            // signal.
            widget->deleteLater();
        } else if (QLayout* row = item->layout()) {
            // Taking a row out of the layout does not remove its buttons, which belong to
            // segmentBox. They are released one by one before the row itself, or they would stay
            // on screen.
            while (QLayoutItem* inner = row->takeAt(0)) {
                if (inner->widget())
                    inner->widget()->deleteLater();
                delete inner;
            }
            delete row;
            continue; // the row was its own layout item
        }
        delete item;
    }
    Director& d = director();
    const bool armed =
        armedMotionPart(d) >= 0 || armedMotionFace(d) != 0 || armedMotionExpression(d) >= 0;
    m_ui.segmentHint->setVisible(armed);
    m_ui.segmentBox->setVisible(armed);
    if (!armed)
        return;
    // Buttons go two to a row, and a null row means the next button opens a new one. Five choices
    // make rows of 2, 2 and 1.
    QHBoxLayout* row = nullptr;
    for (const auto& [id, name] : motionSegmentChoices(d)) {
        if (!row) {
            row = new QHBoxLayout();
            row->setSpacing(4);
            m_ui.segmentLayout->addLayout(row);
        }
        QToolButton* button = makeUtilityButton(name, m_ui.segmentBox);
        // A plain copy of the id for the handler below, since a lambda cannot portably capture a
        // structured binding in C++17.
        const int segmentId = id;
        connect(button, &QToolButton::clicked, this,
                [segmentId] { assignMotionSegment(director(), segmentId); });
        row->addWidget(button);
        if (row->count() == 2)
            row = nullptr;
    }
    // Still set only when the last row holds a single button. After an even number of choices, or
    // none, it is null and nothing is added.
    if (row)
        row->addStretch();
}
