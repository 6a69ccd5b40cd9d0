// The Mouth window: its pages and controls and what each control does.
#include "panels/lip_sync_popup.h"

#include "director/core/director.h"
#include "director/faces/generated_faces.h"
#include "director/motion/motion_queries.h"
#include "face/lip_sync_tool.h"
#include "face/mouth_setup_rules.h"
#include "motion/motion_binding.h"
#include "panels/create_mouth_dialog.h"
#include "seams/user_messages.h"
#include "widgets/gamepad_combo.h"
#include "widgets/mouth_key_capture.h"
#include "widgets/mouth_look_widgets.h"
#include "widgets/mouth_shape_slots.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A checkable button flips its own state on each click. These buttons are not put in a button
// group here, so the exclusive look of the page and picker rows is not something Qt provides: the
// states have to be set in code after a click.
QPushButton* checkableButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setCheckable(true);
    return button;
}

void addShapeSetItems(QComboBox* combo)
{
    // The set's enum value travels as item data, so syncPagesState and applyShapeSet can tell the
    // sets apart without the translated text. Both set combos are filled through this one
    // function, which is what lets applyShapeSet copy a bare index from one to the other.
    combo->addItem(LipSyncPopup::tr("Preston Blair"), int(LipSyncPopup::PrestonBlair));
    combo->addItem(LipSyncPopup::tr("Open / Closed"), int(LipSyncPopup::OpenClosed));
}

// The content widget may come in without a parent: setWidget hands it to the scroll area, which
// then owns and deletes it. Resizable mode makes the content follow the viewport's width, so
// word-wrapped labels wrap instead of running out of view. The horizontal bar is off unless the
// caller turns it back on.
QScrollArea* framelessScroll(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

// Builds the window from top to bottom, then the helpers that need those widgets, then the
// connections. Edits in the mapping controls flow through saveSetup into m_pages, which stores
// them for the target through the services given to it; the generated page's controls write to the
// director directly. The combos filled here get their items before they are connected, so adding
// items triggers no rebuild or save.
LipSyncPopup::LipSyncPopup(Director& director, QWidget* parent)
    : QDialog(parent), m_director(director)
{
    setWindowTitle(tr("Mouth"));
    setModal(true);
    resize(1016, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);

    // 1. The pages.
    auto* pageRow = new QHBoxLayout;
    m_drawingsButton = checkableButton(tr("Drawings"), this);
    m_morphButton = checkableButton(tr("Morph"), this);
    m_generatedButton = checkableButton(tr("Generated"), this);
    pageRow->addWidget(m_drawingsButton);
    pageRow->addWidget(m_morphButton);
    pageRow->addWidget(m_generatedButton);
    layout->addLayout(pageRow);

    // 2. The Drawings page's mapping and shape set.
    m_shapeSetRow = new QWidget(this);
    auto* setRow = new QHBoxLayout(m_shapeSetRow);
    setRow->setContentsMargins(0, 0, 0, 0);
    m_phonemesButton = checkableButton(tr("Phonemes"), m_shapeSetRow);
    m_customButton = checkableButton(tr("Custom"), m_shapeSetRow);
    m_shapeSetCombo = new QComboBox(m_shapeSetRow);
    addShapeSetItems(m_shapeSetCombo);
    setRow->addWidget(m_phonemesButton);
    setRow->addWidget(m_customButton);
    setRow->addWidget(m_shapeSetCombo, 1);
    layout->addWidget(m_shapeSetRow);

    // The pages scroll between the fixed rows above and the sound and buttons below, so the
    // window fits a small screen however many drawings or shapes the mouth has.
    auto* pagesContent = new QWidget;
    auto* pagesLayout = new QVBoxLayout(pagesContent);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->setSpacing(6);
    QScrollArea* pagesScroll = framelessScroll(pagesContent, this);
    pagesScroll->setObjectName(QStringLiteral("MouthPages"));
    // Overrides the helper's setting: a wide grid of drawing tiles or shapes may be broader than
    // the window, and its right-hand part would otherwise be out of reach.
    pagesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(pagesScroll, 1);

    // 3. One tile per drawing.
    m_customArea = new QWidget(pagesContent);
    m_customGrid = new QGridLayout(m_customArea);
    m_customGrid->setContentsMargins(0, 0, 0, 0);
    pagesLayout->addWidget(m_customArea);

    // 4. The morph page.
    m_morphPage = new QWidget(pagesContent);
    auto* morphLayout = new QVBoxLayout(m_morphPage);
    morphLayout->setContentsMargins(0, 0, 0, 0);
    morphLayout->addWidget(new QLabel(tr("Channel"), m_morphPage));
    m_channelCombo = new QComboBox(m_morphPage);
    morphLayout->addWidget(m_channelCombo);
    m_morphSetCombo = new QComboBox(m_morphPage);
    addShapeSetItems(m_morphSetCombo);
    morphLayout->addWidget(m_morphSetCombo);
    auto* morphHelp = new QLabel(tr("Assign each stop. A frame or image switches when that stop "
                                    "is reached. A drawing blends on the way there."),
                                 m_morphPage);
    morphHelp->setWordWrap(true);
    morphLayout->addWidget(morphHelp);
    auto* stops = new QWidget;
    m_morphStopsGrid = new QGridLayout(stops);
    m_morphStopsGrid->setHorizontalSpacing(8);
    m_morphStopsGrid->setVerticalSpacing(6);
    // A scroll area inside the scrolling pages. The minimum height below keeps the stops usable,
    // since the outer area would otherwise let this one be squeezed.
    QScrollArea* stopsScroll = framelessScroll(stops, m_morphPage);
    stopsScroll->setMinimumHeight(180);
    morphLayout->addWidget(stopsScroll, 1);
    pagesLayout->addWidget(m_morphPage, 1);

    // 5. The generated mouth.
    m_generatedPage = new QWidget(pagesContent);
    buildGeneratedPage(m_generatedPage);
    pagesLayout->addWidget(m_generatedPage);

    // 6. One tile per shape.
    m_phonemesBox = new QGroupBox(tr("Phonemes"), pagesContent);
    auto* boxLayout = new QVBoxLayout(m_phonemesBox);
    boxLayout->setContentsMargins(6, 8, 6, 6);
    m_shapeSlots = new MouthShapeSlots;
    // Layout tuning only. If the slots widget is laid out with something other than a grid, the
    // cast gives null and its own spacing stays.
    if (auto* grid = qobject_cast<QGridLayout*>(m_shapeSlots->layout())) {
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(10);
        grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    }
    // The target is read at each call, not captured here, so thumbnails come from whichever mouth
    // m_mouthTarget names at that moment and the source need not be set again when the target
    // changes.
    m_shapeSlots->setThumbnailSource([this](int frame, QSize size) {
        return m_director.lipSyncThumbnail(m_mouthTarget, frame, size);
    });
    boxLayout->addWidget(m_shapeSlots);
    pagesLayout->addWidget(m_phonemesBox, 1);
    pagesLayout->addStretch();

    // 7. The sound (for the selection only).
    m_soundArea = new QWidget(this);
    auto* soundLayout = new QVBoxLayout(m_soundArea);
    soundLayout->setContentsMargins(0, 0, 0, 0);
    soundLayout->addStretch();
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(new QLabel(tr("Sound:"), m_soundArea));
    m_soundCombo = new QComboBox(m_soundArea);
    soundRow->addWidget(m_soundCombo, 1);
    m_playButton = new QPushButton(m_soundArea);
    m_playButton->setFixedSize(30, 30);
    m_playButton->setIcon(QIcon(QStringLiteral(":/Resources/play.svg")));
    m_playButton->setIconSize(QSize(16, 16));
    m_playButton->setToolTip(tr("Play selected sound"));
    soundRow->addWidget(m_playButton);
    soundLayout->addLayout(soundRow);
    auto* recognizerRow = new QHBoxLayout;
    recognizerRow->addWidget(new QLabel(tr("Recognizer:"), m_soundArea));
    m_recognizerCombo = new QComboBox(m_soundArea);
    // The recognizer items carry no data, so only their position or text tells them apart.
    // Changing the order here changes what an index means to code that reads the choice.
    m_recognizerCombo->addItem(tr("PocketSphinx (English)"));
    m_recognizerCombo->addItem(tr("Phonetic (any language)"));
    recognizerRow->addWidget(m_recognizerCombo, 1);
    soundLayout->addLayout(recognizerRow);
    soundLayout->addWidget(
        new QLabel(tr("Dialog script (optional — improves accuracy):"), m_soundArea));
    m_scriptEdit = new QPlainTextEdit(m_soundArea);
    m_scriptEdit->setFixedHeight(40);
    m_scriptEdit->setPlaceholderText(tr("Enter the spoken dialog if available…"));
    soundLayout->addWidget(m_scriptEdit);
    layout->addWidget(m_soundArea);

    // 8. The hint and error line, 9. the buttons.
    m_statusLabel = new QLabel(this);
    m_statusLabel->setWordWrap(true);
    layout->addWidget(m_statusLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_applyButton = new QPushButton(tr("Apply"), this);
    m_applyButton->setDefault(true);
    // Push buttons in a dialog are auto-default, so a focused Cancel would take over the Enter
    // key. With this off, Enter on Cancel still goes to the default button, Apply.
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_applyButton);
    layout->addLayout(buttons);

    // The page and picker, and the saving of the mapping into the target's setup.
    MouthSetupPages::Services services;
    // These closures reach the director through the window at call time, so a load or save by the
    // pages lands on the current m_mouthTarget. They capture this, so the pages must not call them
    // once the window is gone.
    services.storedSetup = [this] { return storedSetup(); };
    services.storeSetup = [this](const MouthSetup& setup) { storeSetup(setup); };
    services.setTracksLips = [this](bool on) { m_director.setMouthTracksLips(on); };
    // Needs m_shapeSlots to exist already. setPage, setPicker, page() and picker() all go through
    // this object, so nothing may call them before this point.
    m_pages = new MouthSetupPages(m_shapeSlots, services, this);
    m_pages->setPicker(MouthSetupPicker::Custom);
    m_pages->morphChannelCombo = m_channelCombo;

    MouthKeyCapture::Services capture;
    // Keys are bound in two ways: a drawing's key is tied to a whole frame number, a morph key to
    // a stop, which is a fractional position on the channel.
    capture.bindFrameKey = [this](int frame, int code) {
        setMotionMouthFrameKey(m_director, frame, code);
    };
    capture.bindStopKey = [this](double stop, int code) {
        setMotionMouthKey(m_director, stop, code);
    };
    capture.refreshLabels = [this] { refreshMouthKeyLabels(); };
    m_keyCapture = new MouthKeyCapture(this, capture);

    // The buttons use clicked, not toggled: setting their checked state in code does not emit
    // clicked, so a refresh of the buttons cannot start another page change.
    connect(m_drawingsButton, &QPushButton::clicked, this, [this] { setPage(0); });
    connect(m_morphButton, &QPushButton::clicked, this, [this] { setPage(1); });
    connect(m_generatedButton, &QPushButton::clicked, this, [this] { setPage(2); });
    connect(m_phonemesButton, &QPushButton::clicked, this,
            [this] { setPicker(MouthSetupPicker::Phonemes); });
    connect(m_customButton, &QPushButton::clicked, this,
            [this] { setPicker(MouthSetupPicker::Custom); });
    connect(m_shapeSetCombo, &QComboBox::currentIndexChanged, this,
            &LipSyncPopup::onShapeSetChanged);
    // Filling the combo also changes its text, hence the m_updating guard. The stops are rebuilt
    // before the save because saveSetup reads the stop rows; the other way round, the new channel
    // would be stored with the old channel's stops.
    connect(m_channelCombo, &QComboBox::currentTextChanged, this, [this] {
        if (m_updating)
            return;
        rebuildMorphStops();
        saveSetup();
    });
    // The two set combos are each other's mirror: this one passes m_shapeSetCombo, while
    // onShapeSetChanged passes m_morphSetCombo.
    connect(m_morphSetCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyShapeSet(index, m_shapeSetCombo); });
    connect(m_soundCombo, &QComboBox::currentIndexChanged, this, &LipSyncPopup::updateApplyEnabled);
    connect(m_playButton, &QPushButton::clicked, this, &LipSyncPopup::onPlaySoundClicked);
    connect(m_applyButton, &QPushButton::clicked, this, &LipSyncPopup::onApplyClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, Escape and closing the window all end in rejected, the last by way of closeEvent, so
    // the revert hangs on the signal and not on the Cancel button.
    connect(this, &QDialog::rejected, this, &LipSyncPopup::revertMotionSetup);

    // The swatches are created in buildGeneratedPage, so these connections must come after that
    // call; before it the pointers hold no button.
    connect(m_lineSwatch, &QPushButton::clicked, this, &LipSyncPopup::showMouthLinePopup);
    connect(m_fillSwatch, &QPushButton::clicked, this,
            [this] { showMouthColorPopup(m_fillPicker, m_fillSwatch, &m_fill); });
    connect(m_insideSwatch, &QPushButton::clicked, this,
            [this] { showMouthColorPopup(m_insidePicker, m_insideSwatch, &m_inside); });
    connect(m_teethSwatch, &QPushButton::clicked, this,
            [this] { showMouthColorPopup(m_teethPicker, m_teethSwatch, &m_teeth); });
    connect(m_tongueSwatch, &QPushButton::clicked, this,
            [this] { showMouthColorPopup(m_tonguePicker, m_tongueSwatch, &m_tongue); });

    m_meterTimer = new QTimer(this);
    // 66 ms gives about 15 meter updates a second (1000 / 66). The timer is a child of the window
    // and stops with it.
    m_meterTimer->setInterval(66);
    connect(m_meterTimer, &QTimer::timeout, this, &LipSyncPopup::updateMouthMeter);
    m_meterTimer->start();

    // Comes last because the controls it brings in line must all exist by now.
    syncMouthLookControls();
}

LipSyncPopup::~LipSyncPopup()
{
    // closeEvent ends the capture too, but a dialog finished by Apply or Cancel need not get a
    // close event. The destructor covers those exits, so no capture outlives the window.
    m_keyCapture->endCapture();
}

// Fills the page row by row and records rows in m_lookRows, so that they can later be shown,
// hidden or looked up by label. The connections come at the very end, after ranges and items are
// set, so setting up a control does not write to the director.
void LipSyncPopup::buildGeneratedPage(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    // Must come before the first addSwatch or addSlider: they take their parent from
    // grid->parentWidget(), which is null until the grid belongs to a layout installed on a
    // widget.
    outer->addLayout(grid);

    grid->addWidget(new QLabel(tr("Style"), page), 0, 0);
    m_styleCombo = new QComboBox(page);
    // Lips is added by hand as item 0, and the styles from mouthStyleChoices() follow it. Item
    // data holds the style value, so the position in the list need not match the enum. For the
    // others, count() - 1 is the item just added.
    m_styleCombo->addItem(tr("Lips"), int(GeneratedMouthContour));
    m_styleCombo->setItemData(0,
                              tr("Two lips, traced from the camera or built from each sound. "
                                 "Line is the outline, Fill is the lip, and Inside is the "
                                 "opening."),
                              Qt::ToolTipRole);
    for (const MouthStyleChoice& choice : mouthStyleChoices()) {
        m_styleCombo->addItem(choice.name, int(choice.style));
        m_styleCombo->setItemData(m_styleCombo->count() - 1, choice.tooltip, Qt::ToolTipRole);
    }
    grid->addWidget(m_styleCombo, 0, 1);
    // The row's label is the plain English text, not the translated one, since rows are looked up
    // by it. With no caption recorded, setLookRowShown acts on the combo alone.
    m_lookRows.append({QStringLiteral("Style"), nullptr, m_styleCombo});

    // QT_TR_NOOP marks the text for translation but passes it on unchanged. addSwatch and
    // addSlider translate it for the screen and keep the English form as the row's key.
    m_lineSwatch = addSwatch(grid, 1, QT_TR_NOOP("Line"),
                             QT_TR_NOOP("Line color and brush. Stamped brushes and the other line "
                                        "styles are in this picker."));
    m_fillSwatch = addSwatch(grid, 2, QT_TR_NOOP("Fill"),
                             QT_TR_NOOP("Fill color. A clear fill leaves Line "
                                        "unfilled."));
    m_insideSwatch = addSwatch(grid, 3, QT_TR_NOOP("Inside"),
                               QT_TR_NOOP("Color inside the mouth. Black by default. A clear color "
                                          "leaves the opening empty."));
    m_teethSwatch =
        addSwatch(grid, 4, QT_TR_NOOP("Teeth"), QT_TR_NOOP("Color of the upper teeth."));
    m_tongueSwatch = addSwatch(grid, 5, QT_TR_NOOP("Tongue"),
                               QT_TR_NOOP("Color of the tongue. A clear color hides it."));
    // The numbers are minimum, maximum, decimals and step: here 0.5 to 40.0, shown with one
    // decimal and moved by 0.1.
    m_thickness = addSlider(grid, 6, QT_TR_NOOP("Thickness"), 0.5, 40.0, 1, 0.1,
                            QT_TR_NOOP("Stroke width of this generated mouth."));
    m_exaggerate =
        addSlider(grid, 7, QT_TR_NOOP("Exaggerate"), 0.2, 3.0, 2, 0.05,
                  QT_TR_NOOP("Scales the expression. 1 follows the face as read. Higher pushes "
                             "smiles, frowns, and openings further."));
    m_maxOpen = addSlider(grid, 8, QT_TR_NOOP("Max open"), 0.05, 1.0, 2, 0.05,
                          QT_TR_NOOP("How wide the mouth can open. Lower keeps a small "
                                     "character's mouth from swallowing the face."));
    m_upperLip = addSlider(grid, 9, QT_TR_NOOP("Upper lip"), 0.0, 1.0, 2, 0.05,
                           QT_TR_NOOP("0 opens by dropping the jaw. 1 lifts the upper lip as far "
                                      "as the lower one drops."));
    m_taper = addSlider(grid, 10, QT_TR_NOOP("Taper"), 0.0, 1.0, 2, 0.05,
                        QT_TR_NOOP("0 is an even line. Higher thins the corners like a brush "
                                   "stroke."));
    m_smirk = addSlider(grid, 11, QT_TR_NOOP("Smirk"), 0.0, 2.0, 2, 0.05,
                        QT_TR_NOOP("How far one corner tips up while the other drops. 0 keeps "
                                   "the corners level, 2 doubles a smirk."));
    m_mood = addSlider(grid, 12, QT_TR_NOOP("Mood"), -1.0, 1.0, 2, 0.05,
                       QT_TR_NOOP("Left leans sad, right leans happy. The middle follows the face "
                                  "as read. At either end the opposite expression barely gets "
                                  "through."));

    auto* timingCaption = new QLabel(tr("Timing"), page);
    m_timingCombo = new QComboBox(page);
    // The item data is the number of frames each mouth is held, and it goes to setMouthHold as it
    // is: "On twos" sends 2.
    m_timingCombo->addItem(tr("Every frame"), 1);
    m_timingCombo->addItem(tr("On twos"), 2);
    m_timingCombo->addItem(tr("On threes"), 3);
    m_timingCombo->setToolTip(
        tr("How often the mouth may change when recording or applying lip sync. Twos and threes "
           "hold each mouth for 2 or 3 frames, like hand-drawn animation."));
    grid->addWidget(timingCaption, 13, 0);
    grid->addWidget(m_timingCombo, 13, 1);
    m_lookRows.append({QStringLiteral("Timing"), timingCaption, m_timingCombo});

    m_accentsBox = new QCheckBox(tr("Accents"), page);
    m_accentsBox->setToolTip(
        tr("Dimples at smiling corners and a short line under an open lower lip."));
    grid->addWidget(m_accentsBox, 14, 1);
    m_lookRows.append({QStringLiteral("Accents"), nullptr, m_accentsBox});

    m_openClosedBox = new QCheckBox(tr("Open and closed"), page);
    m_openClosedBox->setToolTip(tr("Lip sync and Follow use a shut mouth and one open mouth."));
    m_openButtonCombo = new QComboBox(page);
    fillGamepadCombo(m_openButtonCombo, 7);
    m_openButtonCombo->setToolTip(
        tr("Holds the open mouth while pressed. Release shows the shut mouth."));
    grid->addWidget(m_openClosedBox, 15, 0);
    grid->addWidget(m_openButtonCombo, 15, 1);
    // The check box stands in the caption's place, so setLookRowShown shows or hides it together
    // with the button combo. The toggled handler below also sets the combo's visibility, so
    // whichever ran last decides.
    m_lookRows.append({QStringLiteral("Open and closed"), m_openClosedBox, m_openButtonCombo});

    m_lookPreview = new MouthLookPreview(page);
    outer->addWidget(m_lookPreview);
    m_poseMeter = new MouthPoseMeter(page);
    outer->addWidget(m_poseMeter);
    m_cameraHint = new QLabel(page);
    m_cameraHint->setWordWrap(true);
    outer->addWidget(m_cameraHint);
    auto* drawHint = new QLabel(tr("Use a vertical line where the mouth sits, drawn downward. The "
                                   "mouth crosses that line and opens along it."),
                                page);
    drawHint->setWordWrap(true);
    outer->addWidget(drawHint);

    // Gathers the widgets of these rows into one list. The labels must match the ones given to
    // addSlider letter for letter; one that matches no row is passed over silently. Six rows with
    // a caption and a slider each add 12 widgets, and the meter and camera hint after the loop
    // make it 14.
    for (const char* label : {"Exaggerate", "Max open", "Upper lip", "Taper", "Smirk", "Mood"}) {
        for (const LookRow& row : std::as_const(m_lookRows)) {
            if (row.label == QLatin1String(label)) {
                m_lookRowWidgets << row.caption << row.control;
                break;
            }
        }
    }
    m_lookRowWidgets << m_poseMeter << m_cameraHint;

    // m_updating holds back only the write to the director. The sync runs in either case, so a
    // style set from code also brings the other controls in line.
    connect(m_styleCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating)
            m_director.setMouthLipStyle(GeneratedMouthStyle(shownStyle()));
        syncMouthLookControls();
    });
    // The handler does not pass on which slider moved or its value, so one commit function serves
    // all seven. Setting a slider from code can emit valueChanged as well.
    for (SliderEdit* slider :
         {m_thickness, m_exaggerate, m_maxOpen, m_upperLip, m_taper, m_smirk, m_mood})
        connect(slider, &SliderEdit::valueChanged, this, [this] { commitMouthLook(); });
    connect(m_accentsBox, &QCheckBox::toggled, this, [this] { commitMouthLook(); });
    connect(m_timingCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating)
            m_director.setMouthHold(m_timingCombo->currentData().toInt());
    });
    connect(m_openClosedBox, &QCheckBox::toggled, this, [this](bool on) {
        // Stands before the m_updating guard on purpose: when code sets the box, the button combo
        // must still appear or vanish with it, and only the write to the setup is skipped. The
        // combo shows only in motion mode, as a held gamepad button has no part in work on a
        // selection.
        m_openButtonCombo->setVisible(on && !m_forSelection);
        if (m_updating)
            return;
        setMotionMouthOpenClosed(m_director, on);
        // Only the preview follows: the look itself is not stored by this switch.
        m_lookPreview->setLook(shownStyle(), mouthLookFromControls(), on);
    });
    connect(m_openButtonCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating)
            setMotionMouthOpenButton(m_director, m_openButtonCombo->currentData().toInt());
    });
}

// The grid must already be installed on a widget, which becomes the parent and owner of the
// caption and the button; the returned pointer is for use only. The caption goes in column 0 and
// the button in column 1.
QPushButton* LipSyncPopup::addSwatch(QGridLayout* grid, int row, const char* label,
                                     const char* tooltip)
{
    auto* caption = new QLabel(tr(label), grid->parentWidget());
    auto* button = new QPushButton(grid->parentWidget());
    button->setFixedSize(44, 24);
    button->setIconSize(QSize(40, 18));
    button->setToolTip(tr(tooltip));
    grid->addWidget(caption, row, 0);
    grid->addWidget(button, row, 1, Qt::AlignLeft);
    m_lookRows.append({QString::fromLatin1(label), caption, button});
    return button;
}

// Sets up range, decimals and step before returning, while nobody listens to the slider yet.
// Connecting valueChanged earlier would let a value clamped by setRange count as a user's edit.
SliderEdit* LipSyncPopup::addSlider(QGridLayout* grid, int row, const char* label, double minimum,
                                    double maximum, int decimals, double step, const char* tooltip)
{
    auto* caption = new QLabel(tr(label), grid->parentWidget());
    auto* slider = new SliderEdit(grid->parentWidget());
    slider->setToDouble();
    slider->setDecimals(decimals);
    slider->setRange(minimum, maximum);
    slider->setIncrement(step);
    slider->setToolTip(tr(tooltip));
    grid->addWidget(caption, row, 0);
    grid->addWidget(slider, row, 1);
    // Stores the untranslated label, so lookups such as lookSlider("Taper") work in every
    // interface language.
    m_lookRows.append({QString::fromLatin1(label), caption, slider});
    return slider;
}

// Expects the English row label. It walks the whole list instead of stopping at the first match,
// so rows that share a label change together; an unknown label changes nothing.
void LipSyncPopup::setLookRowShown(const QString& label, bool shown)
{
    for (const LookRow& row : std::as_const(m_lookRows)) {
        if (row.label != label)
            continue;
        if (row.caption)
            row.caption->setVisible(shown);
        if (row.control)
            row.control->setVisible(shown);
    }
}

// Asks isHidden() and not isVisible(): a row that is switched on counts as shown even while its
// page or the window is out of sight, where isVisible() would be false. Rows without a control and
// unknown labels give false.
bool LipSyncPopup::lookRowShown(const QString& label) const
{
    for (const LookRow& row : m_lookRows) {
        if (row.label == label && row.control)
            return !row.control->isHidden();
    }
    return false;
}

// Gives null both for an unknown label and for a row whose control is not a slider, such as
// "Line", so callers must check the result.
SliderEdit* LipSyncPopup::lookSlider(const QString& label) const
{
    for (const LookRow& row : m_lookRows) {
        if (row.label == label)
            return qobject_cast<SliderEdit*>(row.control);
    }
    return nullptr;
}

// 0 is Drawings and 1 is Morph; any other number gives the Generated button.
QPushButton* LipSyncPopup::pageButton(int page) const
{
    return page == 0 ? m_drawingsButton : page == 1 ? m_morphButton : m_generatedButton;
}

int LipSyncPopup::page() const
{
    return m_pages->page();
}

int LipSyncPopup::picker() const
{
    return m_pages->picker();
}

// The mode is set before exec(), because the handlers that run while the dialog is open read it.
// exec() blocks until the window closes and returns the dialog's result code.
int LipSyncPopup::openForCurrentSelection()
{
    m_forSelection = true;
    return exec();
}

int LipSyncPopup::openForMotion()
{
    m_forSelection = false;
    return exec();
}

// Display names, translated and for the screen only; shapeKeysForSet gives the fixed keys. The two
// lists must keep the same order: for OpenClosed, index 0 is Closed and "closed", index 1 is Open
// and "open". Any set other than OpenClosed is treated as Preston Blair.
QStringList LipSyncPopup::shapeNamesForSet(int set)
{
    if (set == OpenClosed)
        return {tr("Closed"), tr("Open")};
    return {tr("A I"), tr("E"),     tr("O"),   tr("U"),     tr("F V"),
            tr("L"),   tr("M B P"), tr("W Q"), tr("Other"), tr("Rest")};
}

QStringList LipSyncPopup::shapeKeysForSet(int set)
{
    if (set == OpenClosed)
        return {QStringLiteral("closed"), QStringLiteral("open")};
    return prestonBlairKeys();
}

// Only asks whether the director has a path to the program; despite the name, it installs nothing
// and shows no message.
bool LipSyncPopup::ensureRhubarbAvailable() const
{
    return !m_director.rhubarbExecutablePath().isEmpty();
}

QString LipSyncPopup::cacheDir()
{
    return lipSyncCacheDir();
}

// A setup is found by two things together, whether the target is an image group and its id.
// storeSetup uses the same pair, so what is stored is read back for the same target.
MouthSetup LipSyncPopup::storedSetup() const
{
    return m_director.mouthSetupFor(m_mouthTarget.isImageGroup, m_mouthTarget.targetId);
}

void LipSyncPopup::storeSetup(const MouthSetup& setup)
{
    m_director.setMouthSetupFor(m_mouthTarget.isImageGroup, m_mouthTarget.targetId, setup);
}

// Copies the window's state into m_pages, which works on its own copy and does not see later
// changes. It has to run again before each save, after the role combos or stop rows have been
// rebuilt.
void LipSyncPopup::syncPagesState()
{
    // The shape slots save through the pages by themselves when stepped: they read these.
    m_pages->forSelection = m_forSelection;
    m_pages->shapeSet = m_shapeSetCombo->currentData().toInt() == OpenClosed
                            ? MouthShapeSet::OpenClosed
                            : MouthShapeSet::PrestonBlair;
    m_pages->customSlotCombos = m_roleCombos;
    // Cleared first, since the loop appends: without this each save would add the same stops once
    // more.
    m_pages->morphRows.clear();
    for (const MorphStopRow& row : std::as_const(m_morphStopRows)) {
        MouthMorphStopRow stop;
        stop.position = row.position;
        stop.key = row.shapeCombo->currentData().toString();
        for (int i = 0; i < row.shapeCombo->count(); ++i) {
            const QString key = row.shapeCombo->itemData(i).toString();
            // An entry with an empty key stands for no shape and is left out of the list of
            // choices. stop.key can still be empty, when that entry is the one selected.
            if (!key.isEmpty())
                stop.comboKeys << key;
        }
        m_pages->morphRows.append(stop);
    }
}

// Does nothing while controls are being filled from code, which would store half-loaded values, or
// when there is no frame target to store for. Otherwise it copies the controls over first, then
// lifts the syncing flag so the pages' save goes through.
void LipSyncPopup::saveSetup()
{
    if (m_updating || !m_hasFrameTarget)
        return;
    syncPagesState();
    m_pages->syncing = false;
    m_pages->saveSetup();
}

// In motion mode, going to page 2 first hands the shown style to the director. Then m_pages
// switches with its own saving held back, the window refreshes, and only pages 0 and 1 end in a
// save. So a click on Generated changes the page without running saveSetup, while going back to
// Drawings does run it.
void LipSyncPopup::setPage(int page)
{
    if (!m_forSelection && page == 2)
        m_director.setMouthLipStyle(GeneratedMouthStyle(shownStyle()));
    // Must be set before the call to setPage below, so the pages switch with the window's present
    // mode and not the one from the last sync.
    m_pages->forSelection = m_forSelection;
    // The pages' own save runs before the window's refresh; keep it from saving a stale set.
    m_pages->syncing = true;
    m_pages->setPage(page);
    m_pages->syncing = false;
    refreshPages();
    updateApplyEnabled();
    if (page != 2)
        saveSetup();
}

// Same order as in setPage: switch with the pages' saving held back, refresh, then save, so that
// the save reads the controls as they stand for the new picker.
void LipSyncPopup::setPicker(int picker)
{
    m_pages->syncing = true;
    m_pages->setPicker(picker);
    m_pages->syncing = false;
    refreshPages();
    saveSetup();
}

void LipSyncPopup::onShapeSetChanged(int index)
{
    applyShapeSet(index, m_morphSetCombo);
}

// Runs for a change in either set combo and brings the other to the same index. A set other than
// OpenClosed also resets the open-mouth button to 0, since holding a button open belongs to the
// two-shape set only.
void LipSyncPopup::applyShapeSet(int index, QComboBox* mirror)
{
    if (m_updating)
        return;
    {
        // Without the block, the mirror's own change signal would call this function again, and
        // every rebuild and save would run twice.
        const QSignalBlocker block(mirror);
        mirror->setCurrentIndex(index);
    }
    // Both combos hold the same sets in the same order.
    if (mirror->itemData(index).toInt() != OpenClosed)
        setMotionMouthOpenButton(m_director, 0);
    // Both rebuilds come before the save, which reads the stop rows; saving first would store the
    // old set's shapes under the new set.
    rebuildShapeSlots();
    rebuildMorphStops();
    saveSetup();
    refreshPages(); // the page's hint names the set's shapes
}

// The role is compared with the other combos' current index, so the items must stand in the order
// of the MouthRole values. If tile 0 holds role 2 and tile 3 takes it, tile 0 falls back to
// Unused. Unused itself may be held by many tiles and skips the search.
void LipSyncPopup::onRoleChanged(int tile, int role)
{
    if (m_updating)
        return;
    // Each role is held by at most one drawing.
    if (role != MouthRole::Unused) {
        for (int i = 0; i < m_roleCombos.size(); ++i) {
            QComboBox* other = m_roleCombos.at(i);
            if (i != tile && other->currentIndex() == role) {
                // Keeps the cleared combo from reporting its own change, so the whole exchange
                // ends in the single save below and no half-done state is stored.
                const QSignalBlocker block(other);
                other->setCurrentIndex(MouthRole::Unused);
            }
        }
    }
    saveSetup();
}

void LipSyncPopup::onPlaySoundClicked()
{
    // An empty combo has index -1 and plays nothing. The director gets the item's data, not its
    // position in the combo, so the two may differ.
    if (m_soundCombo->currentIndex() >= 0)
        m_director.previewSoundAt(m_soundCombo->currentData().toInt());
}

void LipSyncPopup::setStatus(const QString& text)
{
    m_statusLabel->setText(text);
}

// The dialog is passed as the parent, so the warning belongs to this modal window and does not end
// up behind it.
void LipSyncPopup::warn(const QString& title, const QString& text)
{
    installedUserMessages().showWarning(this, title, text);
}

// Turns closing by the window frame into a rejection, so rejected is emitted and the setup is
// reverted just as with Cancel. m_closing stops a second pass if reject() itself leads to another
// close event.
void LipSyncPopup::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        m_closing = true;
        m_keyCapture->endCapture();
        // An accepted dialog keeps its result; rejecting it here would undo what Apply has just
        // done.
        if (result() != QDialog::Accepted)
            QDialog::reject();
        m_closing = false;
    }
    event->accept();
}

void installLipSyncWindow(Director& director)
{
    (void)director;
    // The lambda captures nothing and works on the director it is given at each opening, so it
    // stays valid for as long as it is installed.
    mouthWindowOpener() = [](Director& d, bool forSelection) {
        // Without a main window the popup gets no parent and opens as a window of its own.
        QWidget* parent = d.mainWindow ? d.mainWindow->dialogParent() : nullptr;
        // Lives on the stack for one opening: both open calls block until the window closes, and
        // the popup is destroyed right after. Nothing kept in its members reaches the next
        // opening. It must not be set to delete itself on close.
        LipSyncPopup popup(d, parent);
        if (forSelection)
            popup.openForCurrentSelection();
        else
            popup.openForMotion();
    };
}
