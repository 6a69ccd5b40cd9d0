// The motion panel's library page: the pose and action galleries, the live preview on the
// selected character, writing a pose or an action onto the timeline, the viewing and speed
// choices, the limbs that take part, removing personal actions and the action capture window.
// The page keeps no motion state: it writes through the Director's library operations and reads
// them back in `updateLibraryControls`.
#include "panels/motion_panel.h"
#include "panels/motion_panel_parts.h"

#include "director/core/director.h"
#include "director/motion/motion_library_ops.h"
#include "director/motion/motion_queries.h"
#include "motion/library_thumbnails.h"
#include "motion/motion_library.h"
#include "panels/motion_capture_window.h"
#include "seams/clock.h"
#include "seams/user_messages.h"
#include "widgets/library_gallery.h"
#include "widgets/slider_edit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLibraryMostFrames = 2000; // the longest stretch one Apply writes
// This is Qt's own upper limit for a widget's size, so setting it as a maximum height means no
// limit. It undoes the zero maximum that `updateLibraryControls` puts on the loop row while it is
// hidden.
constexpr int kLibraryQwidgetMaxSize = 16777215;

// The array order is the limb index that goes to `setLibraryLimbIncluded` and
// `libraryLimbIncluded`, so reordering the names would attach a box to the wrong limb. The macro
// only marks the texts for translation; the lookup happens in the `tr` call that builds the boxes.
const char* const kLibraryLimbNames[6] = {
    QT_TRANSLATE_NOOP("MotionPanel", "Head"),     QT_TRANSLATE_NOOP("MotionPanel", "Torso"),
    QT_TRANSLATE_NOOP("MotionPanel", "Left arm"), QT_TRANSLATE_NOOP("MotionPanel", "Right arm"),
    QT_TRANSLATE_NOOP("MotionPanel", "Left leg"), QT_TRANSLATE_NOOP("MotionPanel", "Right leg"),
};

Director& libraryDirector()
{
    return Director::instance();
}

// Built-in rows carry English texts the program translates; captured actions carry the user's
// own names and groups, shown as they were typed.
QString libraryText(const char* text, bool builtIn)
{
    // The English text itself is the lookup key in the "MotionLibrary" context, so a changed
    // built-in label loses its translation until the catalogue has the new wording.
    return builtIn ? QCoreApplication::translate("MotionLibrary", text) : QString::fromUtf8(text);
}

// Frames one pass of an action takes at the frame rate and speed.
int libraryActionFrames(const LibraryActionRow& row, int fps, int speedPercent)
{
    const float seconds =
        MotionLibrary::instance().clipDuration(false, QString::fromUtf8(row.clip));
    // The floor of 25 percent keeps a zero or negative speed from reaching the division below.
    const double speed = std::max(speedPercent, 25) / 100.0;
    // The speed divides the frame count: 30 frames at 200 percent become 15, and at 50 percent 60.
    // The result is at least 1, so a very short clip still counts as a frame and a looping action
    // never looks like the 0 that `libraryCycleFrames` uses for "no loop".
    return std::max(1, int(std::lround(libraryFrameCount(seconds, fps) / speed)));
}

QHBoxLayout* libraryRowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return layout;
}

QLabel* librarySectionLabel(const QString& text, const QString& tip, Qt::Alignment align,
                            QWidget* parent)
{
    QLabel* label = makeMotionSectionLabel(text, parent);
    label->setToolTip(tip);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

} // namespace

// ---- building ----------------------------------------------------------------------------------

QWidget* MotionPanel::buildLibraryPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("MotionLibraryPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* tabs = new QHBoxLayout();
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(6);
    m_lib.actionsButton = makeMotionPageTab(tr("Actions"), QStringLiteral("MotionTransport"), page);
    // Auto-exclusive buttons with the same parent and no button group act as a radio pair in Qt,
    // so checking Actions or Poses releases the other. Capture is made uncheckable because it
    // opens a window and selects no tab.
    m_lib.actionsButton->setAutoExclusive(true);
    m_lib.actionsButton->setChecked(true);
    m_lib.actionsButton->setToolTip(tr("A whole action, written from the playhead."));
    m_lib.posesButton = makeMotionPageTab(tr("Poses"), QStringLiteral("MotionTransport"), page);
    m_lib.posesButton->setAutoExclusive(true);
    m_lib.posesButton->setToolTip(tr("One frame from the library, written on the current frame."));
    m_lib.captureButton = makeMotionPageTab(tr("Capture"), QStringLiteral("MotionTransport"), page);
    m_lib.captureButton->setCheckable(false);
    m_lib.captureButton->setToolTip(tr("Record an action from the camera into the library."));
    tabs->addWidget(m_lib.actionsButton);
    tabs->addWidget(m_lib.posesButton);
    tabs->addWidget(m_lib.captureButton);
    layout->addLayout(tabs);

    m_lib.search = new QLineEdit(page);
    m_lib.search->setPlaceholderText(tr("Search"));
    m_lib.search->setClearButtonEnabled(true);
    layout->addWidget(m_lib.search);

    m_lib.stack = new QStackedWidget(page);
    // The order here fixes the stack indexes, actions at 0 and poses at 1, which `setLibraryTab`
    // uses as plain numbers. The loop runs over the addresses of the members so that each one
    // receives its new gallery, which the scroll area then owns.
    for (LibraryGallery** gallery : {&m_lib.actionGallery, &m_lib.poseGallery}) {
        auto* area = new QScrollArea(m_lib.stack);
        prepareLibraryScroll(area);
        *gallery = new LibraryGallery();
        area->setWidget(*gallery);
        m_lib.stack->addWidget(area);
    }
    layout->addWidget(m_lib.stack, 1);

    const QString leftTip = tr("Left side, facing screen-left.");
    const QString rightTip = tr("Right side, facing screen-right.");
    m_lib.yawRow = new QWidget(page);
    QHBoxLayout* yaw = libraryRowLayout(m_lib.yawRow);
    QLabel* yawLeft = librarySectionLabel(tr("Side"), leftTip, Qt::AlignLeft, m_lib.yawRow);
    m_lib.yawSlider = new QSlider(Qt::Horizontal, m_lib.yawRow);
    // The sliders work in whole steps from 0 to 180, not in the Director's units.
    // `libraryYawFromTurn` and `libraryPitchFromTilt` convert on the way out, and the panel
    // remembers the raw slider positions separately for each tab.
    m_lib.yawSlider->setRange(0, 180);
    m_lib.yawSlider->setValue(0);
    m_lib.yawSlider->setToolTip(
        tr("Turn the character. The left end is the left side, the middle is the front, and the "
           "right end is the right side."));
    QLabel* yawRight = librarySectionLabel(tr("Side"), rightTip, Qt::AlignRight, m_lib.yawRow);
    yaw->addWidget(yawLeft);
    yaw->addWidget(m_lib.yawSlider, 1);
    yaw->addWidget(yawRight);
    layout->addWidget(m_lib.yawRow);

    m_lib.pitchRow = new QWidget(page);
    QHBoxLayout* pitch = libraryRowLayout(m_lib.pitchRow);
    QLabel* below = librarySectionLabel(tr("Below"), tr("Camera below the figure, looking up."),
                                        Qt::AlignLeft, m_lib.pitchRow);
    m_lib.pitchSlider = new QSlider(Qt::Horizontal, m_lib.pitchRow);
    m_lib.pitchSlider->setRange(0, 180);
    m_lib.pitchSlider->setValue(90);
    m_lib.pitchSlider->setToolTip(
        tr("Move the camera up or down. The middle is level and the slider catches there. Drag "
           "right to look down from above, or left to look up from below."));
    QLabel* above = librarySectionLabel(tr("Above"), tr("Camera above the figure, looking down."),
                                        Qt::AlignRight, m_lib.pitchRow);
    pitch->addWidget(below);
    pitch->addWidget(m_lib.pitchSlider, 1);
    pitch->addWidget(above);
    layout->addWidget(m_lib.pitchRow);
    // One minimum width, taken from the wider of the two tilt captions, goes to the end labels of
    // both rows, so that the turn and tilt sliders start and stop at the same place.
    const QFontMetrics metrics(below->font());
    const int endWidth = std::max(metrics.horizontalAdvance(below->text()),
                                  metrics.horizontalAdvance(above->text()));
    for (QLabel* label : {yawLeft, yawRight, below, above})
        label->setMinimumWidth(endWidth);

    m_lib.foreshorten = new QCheckBox(tr("Foreshorten"), page);
    m_lib.foreshorten->setToolTip(tr("Shorten each limb by how much it points toward the camera."));
    layout->addWidget(m_lib.foreshorten);

    auto* views = new QHBoxLayout();
    views->setContentsMargins(0, 0, 0, 0);
    views->setSpacing(6);
    m_lib.viewGroup = new QButtonGroup(page);
    m_lib.viewGroup->setExclusive(true);
    const QString viewTexts[5] = {tr("Side"), tr("1/4"), tr("Front"), tr("3/4"), tr("Side")};
    const QString viewTips[5] = {leftTip, tr("One-quarter view, facing screen-left."),
                                 tr("Front view."), tr("Three-quarter view, facing screen-right."),
                                 rightTip};
    // The button id is the view number passed to `setLibraryView`, and 0 and 4 are the two sides.
    // `updateLibraryControls` shows only those two, and only for an action that is limited to side
    // views.
    for (int id = 0; id < 5; ++id) {
        QToolButton* button =
            makeMotionPageTab(viewTexts[id], QStringLiteral("MotionTransport"), page);
        button->setToolTip(viewTips[id]);
        m_lib.viewGroup->addButton(button, id);
        m_lib.viewButtons[std::size_t(id)] = button;
        views->addWidget(button);
    }
    m_lib.viewButtons[0]->setChecked(true);
    m_lib.viewButtons[2]->hide();
    layout->addLayout(views);

    m_lib.movesFigure = new QCheckBox(tr("Move the figure"), page);
    m_lib.movesFigure->setToolTip(
        tr("On, a walk travels across the stage. Off, the character walks in place."));
    layout->addWidget(m_lib.movesFigure);

    m_lib.speedRow = new QWidget(page);
    QHBoxLayout* speed = libraryRowLayout(m_lib.speedRow);
    speed->addWidget(makeMotionSectionLabel(tr("Speed"), m_lib.speedRow));
    m_lib.speed = new SliderEdit(m_lib.speedRow);
    m_lib.speed->setToInt();
    // The same limits, 25 to 400, are clamped again where the gallery playback reads the speed,
    // and `libraryActionFrames` repeats the lower one. A change of range has to be made in all
    // three places.
    m_lib.speed->setRange(25, 400);
    m_lib.speed->setIncrement(1);
    m_lib.speed->setDefaultValue(100);
    m_lib.speed->setValue(100);
    m_lib.speed->setToolTip(
        tr("How fast the action plays. 100 is the original timing. A higher speed makes each "
           "cycle use fewer frames. Double-click to return to 100."));
    speed->addWidget(m_lib.speed, 1);
    layout->addWidget(m_lib.speedRow);

    m_lib.loopRow = new QWidget(page);
    m_lib.loopRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHBoxLayout* loop = libraryRowLayout(m_lib.loopRow);
    loop->addWidget(new QLabel(tr("Start"), m_lib.loopRow));
    m_lib.loopStart = new QSpinBox(m_lib.loopRow);
    // The box counts frames from 1 as the user sees them, while the Director's playhead counts
    // from 0. `updateLibraryControls` adds one when it fills the box and `onLibraryApplyClicked`
    // takes one off when it reads it.
    m_lib.loopStart->setRange(1, 999999);
    m_lib.loopStart->setFixedWidth(64);
    m_lib.loopStart->setToolTip(tr("First timeline frame this loop is written onto."));
    loop->addWidget(m_lib.loopStart);
    loop->addWidget(new QLabel(tr("Cycles"), m_lib.loopRow));
    m_lib.loopCycles = new QSpinBox(m_lib.loopRow);
    m_lib.loopCycles->setRange(1, 999);
    m_lib.loopCycles->setValue(1);
    m_lib.loopCycles->setFixedWidth(52);
    m_lib.loopCycles->setToolTip(
        tr("How many complete loops to write. Each cycle is one full action."));
    loop->addWidget(m_lib.loopCycles);
    m_lib.loopEnd = makeMotionSectionLabel(QString(), m_lib.loopRow);
    m_lib.loopEnd->setToolTip(tr("The last timeline frame this action is written onto."));
    loop->addWidget(m_lib.loopEnd, 1);
    m_lib.loopRow->setMinimumHeight(m_lib.loopStart->sizeHint().height());
    // Hidden is more than looks here: `onLibraryApplyClicked` sends a frame range only when this
    // row is not hidden. It stays so until `updateLibraryControls` finds a looping action
    // selected.
    m_lib.loopRow->hide();
    layout->addWidget(m_lib.loopRow);

    auto* limbs = new QGridLayout();
    limbs->setContentsMargins(0, 0, 0, 0);
    limbs->setHorizontalSpacing(8);
    limbs->setVerticalSpacing(2);
    for (int i = 0; i < 6; ++i) {
        auto* box = new QCheckBox(tr(kLibraryLimbNames[i]), page);
        box->setChecked(true);
        box->setToolTip(
            tr("On, this part takes the pose or action. Off, it keeps the pose already on the "
               "frame."));
        // Two columns put each left limb beside its right one: index 3, the right arm, lands in
        // row 1, column 1, next to the left arm at index 2.
        limbs->addWidget(box, i / 2, i % 2);
        m_lib.limbs[std::size_t(i)] = box;
    }
    layout->addLayout(limbs);

    auto* actions = new QHBoxLayout();
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(6);
    m_lib.preview = makeMotionPageTab(tr("Preview"), QStringLiteral("MotionPreview"), page);
    m_lib.preview->setToolTip(
        tr("Show the pose or action on the selected character. Nothing is written."));
    m_lib.apply = makeMotionPageTab(tr("Apply"), QStringLiteral("MotionRecord"), page);
    // Apply and Remove act once per click, so they hold no checked state. Preview does hold one,
    // and `followLibraryPreview` reads it to decide whether a new selection should reach the
    // character.
    m_lib.apply->setCheckable(false);
    m_lib.apply->setToolTip(tr("Write it onto the timeline from the playhead. One undo puts it "
                               "back."));
    m_lib.remove = makeMotionPageTab(tr("Remove"), QStringLiteral("MotionTransport"), page);
    m_lib.remove->setCheckable(false);
    m_lib.remove->setToolTip(tr("Delete this action from your library on this computer."));
    m_lib.remove->hide();
    actions->addWidget(m_lib.preview);
    actions->addWidget(m_lib.apply);
    actions->addWidget(m_lib.remove);
    layout->addLayout(actions);

    m_lib.status = makeMotionStatusLabel(QString(), page);
    m_lib.status->setWordWrap(true);
    layout->addWidget(m_lib.status);

    m_lib.playbackTimer = new ClockTimer(this);
    // About thirty ticks a second. The timer is not started here; `updateLibraryThumbPlayback`
    // starts and stops it as the action gallery comes into view and leaves it.
    m_lib.playbackTimer->setInterval(33);
    m_lib.rebuildTimer = new ClockTimer(this);
    // The turn and tilt sliders start this short single-shot delay and leave the redraw to it,
    // because one rebuild renders every pose and every action again and would be heavy on each
    // step of a drag.
    m_lib.rebuildTimer->setInterval(40);
    m_lib.rebuildTimer->setSingleShot(true);

    // Connected last, after the starting values are set, so that filling in the widgets above does
    // not run the handlers and write to the Director.
    connectLibraryPage();
    return page;
}

void MotionPanel::connectLibraryPage()
{
    // The thumbnails play at the chosen speed: 50 percent passes 0.5 to the gallery and 200
    // percent passes 2.0.
    connect(m_lib.playbackTimer, &ClockTimer::timeout, this, [this] {
        if (m_lib.actionGallery)
            m_lib.actionGallery->advancePlayback(
                std::clamp(librarySpeedPercent(libraryDirector()), 25, 400) / 100.0);
    });
    connect(m_lib.rebuildTimer, &ClockTimer::timeout, this, &MotionPanel::rebuildLibraryThumbs);
    for (int i = 0; i < 6; ++i) {
        // `m_syncing` is set while `updateLibraryControls` copies the Director's state into the
        // widgets. Handlers that write to the Director check it, otherwise a refresh would be
        // taken for a user's change and written back.
        connect(m_lib.limbs[std::size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!m_syncing)
                setLibraryLimbIncluded(libraryDirector(), i, on);
        });
    }
    // `clicked` is used and not `toggled`, because `setLibraryTab` sets the checked states itself
    // and `setChecked` does not emit `clicked`.
    connect(m_lib.posesButton, &QToolButton::clicked, this, [this] { setLibraryTab(true); });
    connect(m_lib.actionsButton, &QToolButton::clicked, this, [this] { setLibraryTab(false); });
    connect(m_lib.captureButton, &QToolButton::clicked, this, &MotionPanel::openCaptureWindow);
    connect(m_lib.search, &QLineEdit::textChanged, this, &MotionPanel::filterLibraryLists);
    connect(m_lib.viewGroup, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_syncing || (id != 0 && id != 4))
            return;
        // The choice is kept in the panel as well as in the Director, so that
        // `applyLibraryViewForTab` can bring the same side back after a visit to the poses, which
        // set their own turn.
        m_libraryViewChoice = id;
        setLibraryView(libraryDirector(), id);
        // Clearing the key makes the rebuild draw even if the computed key happens to equal the
        // last one.
        m_thumbKey = -1;
        rebuildLibraryThumbs();
    });
    connect(m_lib.yawSlider, &QSlider::valueChanged, this, [this](int v) {
        if (m_syncing)
            return;
        (m_libraryPoseTab ? m_poseTurn : m_actionTurn) = v;
        // The Director gets the new turn at once, so a running preview need not wait; only the
        // thumbnails are put off to the timer.
        setLibraryYaw(libraryDirector(), libraryYawFromTurn(v));
        m_lib.rebuildTimer->start();
    });
    connect(m_lib.pitchSlider, &QSlider::valueChanged, this, &MotionPanel::onLibraryPitchMoved);
    connect(m_lib.foreshorten, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        setLibraryForeshorten(libraryDirector(), on);
        m_thumbKey = -1;
        rebuildLibraryThumbs();
    });
    connect(m_lib.movesFigure, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_syncing)
            setLibraryMovesFigure(libraryDirector(), on);
    });
    connect(m_lib.speed, &SliderEdit::valueChanged, this, [this](double v, bool) {
        if (m_syncing)
            return;
        setLibrarySpeedPercent(libraryDirector(), int(std::lround(v)));
        // The speed changes the length of every action, so the frame counts in the gallery, the
        // limit on cycles and the end label are all worked out again.
        updateLibraryControls();
    });
    for (QSpinBox* box : {m_lib.loopStart, m_lib.loopCycles}) {
        // An edit to either box marks the whole range as the user's, and `updateLibraryControls`
        // then stops resetting it to the playhead. The end label is refreshed even during a sync,
        // since it only reads values.
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (!m_syncing)
                m_loopStartEdited = true;
            updateLibraryEndLabel();
        });
    }
    connect(m_lib.preview, &QToolButton::clicked, this, [this](bool checked) {
        if (!m_syncing)
            onLibraryPreviewClicked(checked);
    });
    connect(m_lib.apply, &QToolButton::clicked, this, [this] {
        if (!m_syncing)
            onLibraryApplyClicked();
    });
    connect(m_lib.remove, &QToolButton::clicked, this, &MotionPanel::onLibraryRemoveClicked);
    // Only the gallery of the open tab may steer the preview; a selection change in the one behind
    // it is ignored.
    connect(m_lib.poseGallery, &LibraryGallery::currentIndexChanged, this, [this] {
        if (m_libraryPoseTab)
            followLibraryPreview(true);
    });
    connect(m_lib.actionGallery, &LibraryGallery::currentIndexChanged, this, [this](int key) {
        // A cleared selection arrives as a negative key and is not remembered, so
        // `restoreLibraryAction` can still return to the last action that was really chosen.
        if (key >= 0)
            m_rememberedAction = key;
        if (!m_libraryPoseTab) {
            followLibraryPreview(false);
            updateLibraryControls();
        }
    });
}

void MotionPanel::onLibraryPitchMoved(int value)
{
    // Stores the tilt for the open tab, passes it to the Director and puts off the thumbnails, as
    // the turn slider's handler does. While dragging, values from 85 to 95 become 90: 93 snaps to
    // level and 96 stays 96.
    if (m_syncing)
        return;
    // A drag catches at the level middle; typed values and arrow keys go where they are told.
    if (m_lib.pitchSlider->isSliderDown() && std::abs(value - 90) >= 1 &&
        std::abs(value - 90) <= 5) {
        // Without the blocker, moving the slider to 90 would emit `valueChanged` and enter this
        // method a second time.
        const QSignalBlocker block(m_lib.pitchSlider);
        m_lib.pitchSlider->setValue(90);
        value = 90;
    }
    (m_libraryPoseTab ? m_poseTilt : m_actionTilt) = value;
    setLibraryPitch(libraryDirector(), libraryPitchFromTilt(value));
    m_lib.rebuildTimer->start();
}

LibraryGallery* MotionPanel::activeGallery() const
{
    return m_libraryPoseTab ? m_lib.poseGallery : m_lib.actionGallery;
}

// ---- filling -----------------------------------------------------------------------------------

int MotionPanel::libraryCycleFrames(int action, int fps, int speedPercent)
{
    // Returns the length of one loop in frames, or 0 when there is nothing to loop: no selection,
    // an index outside the list, or an action that plays once. Callers test for a value above 0
    // and then treat the range as absent.
    int count = 0;
    const LibraryActionRow* rows = libraryActions(&count);
    if (!rows || action < 0 || action >= count || !rows[action].loop)
        return 0;
    return libraryActionFrames(rows[action], fps, speedPercent);
}

void MotionPanel::fillLibraryLists()
{
    // Loads both galleries from the library tables. When the library cannot be used, its error
    // goes to the status line and the galleries are left as they are.
    if (!m_lib.poseGallery || !m_lib.actionGallery)
        return;
    MotionLibrary& library = MotionLibrary::instance();
    if (!library.ready()) {
        m_lib.status->setText(library.error());
        return;
    }
    int poseCount = 0;
    const LibraryPoseRow* poses = libraryPoses(&poseCount);
    std::vector<LibraryGallery::Item> poseItems;
    for (int i = 0; i < poseCount; ++i) {
        const QString label = libraryText(poses[i].label, true);
        // The first field is the row's index in the library table, and the gallery hands it back
        // as its current index. Preview, apply, thumbnails and details all use that number to find
        // the row again. Poses are still, so their duration is 0.
        poseItems.push_back({i, label, QString(), label, 0.0f});
    }
    int actionCount = 0;
    const LibraryActionRow* actions = libraryActions(&actionCount);
    std::vector<LibraryGallery::Item> actionItems;
    QString group;
    bool anyHeading = false;
    for (int i = 0; i < actionCount; ++i) {
        // The library lists its built-in actions first and the personal ones after them, so
        // comparing the index with the count is enough to tell whether a text should be
        // translated.
        const bool builtIn = i < library.builtinActionCount();
        const QString rowGroup = libraryText(actions[i].group, builtIn);
        // A heading is added whenever the group differs from the row before. Rows grouped A, A, B
        // give two headings, while A, B, A would give three, so a group's rows need to stand
        // together. `anyHeading` gives the first row its heading even if its group name is empty.
        if (!anyHeading || rowGroup != group) {
            group = rowGroup;
            anyHeading = true;
            // Headings carry the key -1, which the rest of the page treats as no selection.
            actionItems.push_back({-1, group, QString(), QString(), 0.0f});
        }
        const QString label = libraryText(actions[i].label, builtIn);
        const float seconds = library.clipDuration(false, QString::fromUtf8(actions[i].clip));
        actionItems.push_back({i, label, QString(), label, seconds});
    }
    m_lib.poseGallery->setItems(poseItems);
    m_lib.actionGallery->setItems(actionItems);
    // The new items have neither pictures nor frame counts yet. Resetting the thumbnail key forces
    // a redraw just below, and resetting the frame rate makes the next `updateLibraryControls`
    // write the details again.
    m_thumbKey = -1;
    m_detailFps = -1;
    rebuildLibraryThumbs();
}

void MotionPanel::reloadActionLibrary()
{
    // Runs when the capture window reports a change. Marking the library as filled keeps
    // `showLibraryPage` from loading the lists a second time if the page has not been opened
    // before.
    fillLibraryLists();
    m_libraryFilled = true;
    m_thumbKey = -1;
    updateLibraryControls();
}

void MotionPanel::filterLibraryLists()
{
    // The filter goes to both galleries, so the search still holds after a change of tab. Spaces
    // around the text are dropped, and a search of nothing but spaces counts as empty.
    const QString filter = m_lib.search ? m_lib.search->text().trimmed() : QString();
    for (LibraryGallery* gallery : {m_lib.poseGallery, m_lib.actionGallery})
        if (gallery)
            gallery->setFilter(filter);
}

// ---- thumbnails --------------------------------------------------------------------------------

void MotionPanel::renderGalleryThumbs(LibraryGallery* gallery, bool poses, int count, double yaw,
                                      double pitch, bool foreshorten, double devicePixelRatio)
{
    // Renders the frames of each row and hands them over under the row index, which is also the
    // item key. The images are turned into pixmaps here, once, and the gallery is repainted after
    // the last item, not after each one.
    if (!gallery)
        return;
    for (int i = 0; i < count; ++i) {
        const std::vector<QImage> images =
            renderLibraryThumbnails(poses, i, yaw, pitch, foreshorten, devicePixelRatio);
        std::vector<QPixmap> frames;
        frames.reserve(images.size());
        for (const QImage& image : images)
            frames.push_back(QPixmap::fromImage(image));
        gallery->setItemFrames(i, std::move(frames));
    }
    gallery->update();
}

void MotionPanel::rebuildLibraryThumbs()
{
    // Redraws both galleries for the Director's current view, and returns early when neither the
    // view nor the pixel ratio has changed. That early return is what lets `updateLibraryControls`
    // call it on every refresh.
    if (!m_lib.poseGallery || !m_lib.actionGallery || !MotionLibrary::instance().ready())
        return;
    const Director& d = libraryDirector();
    const int action = m_lib.actionGallery->currentIndex();
    const bool flipOnly =
        !m_libraryPoseTab && action >= 0 && MotionLibrary::instance().actionFlipOnly(action);
    double yaw = libraryYaw(d);
    double pitch = libraryPitch(d);
    bool foreshorten = libraryForeshorten(d);
    int base = 20002000;
    // An action that can only be flipped is drawn from its side view, level and without
    // foreshortening, whatever the turn and tilt hold. Its separate base number keeps this case
    // apart in the key.
    if (flipOnly) {
        yaw = libraryViewYaw(libraryView(d));
        pitch = 0.0;
        foreshorten = false;
        base = 120002000;
    }
    // Packs the view into one number, with the angles rounded to thousandths. A yaw of 0.5 and a
    // pitch of 0.25 without foreshortening give 20002000 + 250 + 5000000 = 25002250. Changes too
    // small to alter the rounded values do not cause a redraw.
    const int key = base + (foreshorten ? 10000000 : 0) + int(std::lround(pitch * 1000.0)) +
                    10000 * int(std::lround(yaw * 1000.0));
    // The ratio is compared beside the key because the same view needs new images on a screen of
    // another pixel density.
    const double ratio = std::max(devicePixelRatioF(), 1.0);
    if (key == m_thumbKey && ratio == m_thumbRatio)
        return;
    m_thumbKey = key;
    m_thumbRatio = ratio;
    int poseCount = 0;
    libraryPoses(&poseCount);
    int actionCount = 0;
    libraryActions(&actionCount);
    renderGalleryThumbs(m_lib.poseGallery, true, poseCount, yaw, pitch, foreshorten, ratio);
    renderGalleryThumbs(m_lib.actionGallery, false, actionCount, yaw, pitch, foreshorten, ratio);
}

void MotionPanel::updateLibraryThumbPlayback()
{
    if (!m_lib.playbackTimer)
        return;
    // The animation runs only while it can be seen: panel visible, library page open at index 1,
    // actions tab chosen and lists filled. This has to be called again whenever one of the four
    // changes.
    const bool run =
        isVisible() && m_ui.pages->currentIndex() == 1 && !m_libraryPoseTab && m_libraryFilled;
    // A running timer is left alone, because starting it on each refresh could keep pushing its
    // next tick back.
    if (run && !m_lib.playbackTimer->isActive())
        m_lib.playbackTimer->start();
    else if (!run)
        m_lib.playbackTimer->stop();
}

// ---- tabs, views and the loop range ------------------------------------------------------------

void MotionPanel::updateLibraryEndLabel()
{
    if (!m_lib.loopEnd || !m_lib.loopStart || !m_lib.loopCycles)
        return;
    const Director& d = libraryDirector();
    const int action = m_lib.actionGallery ? m_lib.actionGallery->currentIndex() : -1;
    const int cycle = libraryCycleFrames(action, d.fps, librarySpeedPercent(d));
    if (cycle <= 0) {
        m_lib.loopEnd->clear();
        return;
    }
    // Start 10 with two cycles of 24 frames covers 48 frames, and the label reads "Ends on 57",
    // the last frame included. The cap must match the one in `onLibraryApplyClicked`, or the label
    // would promise another end than the one written.
    const int frames = std::min(cycle * std::max(m_lib.loopCycles->value(), 1), kLibraryMostFrames);
    m_lib.loopEnd->setText(tr("Ends on %1").arg(m_lib.loopStart->value() + frames - 1));
}

void MotionPanel::applyLibraryViewForTab()
{
    // Gives the Director the view that belongs to the open tab, since both tabs share one yaw and
    // pitch there. Each value is compared first, with a small tolerance, so that a view already in
    // place is not written again.
    Director& d = libraryDirector();
    int turn = m_poseTurn;
    int tilt = m_poseTilt;
    if (!m_libraryPoseTab) {
        const int action = m_lib.actionGallery ? m_lib.actionGallery->currentIndex() : -1;
        if (action >= 0 && MotionLibrary::instance().ready() &&
            MotionLibrary::instance().actionFlipOnly(action)) {
            // Any remembered choice other than 4 falls back to 0, because these actions have only
            // the two side views. The pitch is brought back to level for the same reason.
            const int view = m_libraryViewChoice == 4 ? 4 : 0;
            if (libraryView(d) != view)
                setLibraryView(d, view);
            if (std::abs(libraryPitch(d)) > 0.001)
                setLibraryPitch(d, 0.0);
            m_thumbKey = -1;
            rebuildLibraryThumbs();
            return;
        }
        turn = m_actionTurn;
        tilt = m_actionTilt;
    }
    if (std::abs(libraryYaw(d) - libraryYawFromTurn(turn)) > 0.001)
        setLibraryYaw(d, libraryYawFromTurn(turn));
    if (std::abs(libraryPitch(d) - libraryPitchFromTilt(tilt)) > 0.001)
        setLibraryPitch(d, libraryPitchFromTilt(tilt));
    m_thumbKey = -1;
    rebuildLibraryThumbs();
}

void MotionPanel::restoreLibraryAction()
{
    // Acts only when nothing is selected, so it never replaces a selection the user has made. A
    // negative remembered key means there is nothing to go back to.
    if (m_lib.actionGallery && m_lib.actionGallery->currentIndex() < 0 && m_rememberedAction >= 0)
        m_lib.actionGallery->setCurrentIndex(m_rememberedAction);
}

void MotionPanel::setLibraryTab(bool poses)
{
    const bool changed = poses != m_libraryPoseTab;
    // The flag is set first because `applyLibraryViewForTab`, `activeGallery` and
    // `updateLibraryControls` all read it to know which tab they serve.
    m_libraryPoseTab = poses;
    {
        const QSignalBlocker b1(m_lib.posesButton);
        const QSignalBlocker b2(m_lib.actionsButton);
        m_lib.posesButton->setChecked(poses);
        m_lib.actionsButton->setChecked(!poses);
    }
    applyLibraryViewForTab();
    m_lib.stack->setCurrentIndex(poses ? 1 : 0);
    if (!poses)
        restoreLibraryAction();
    m_lib.movesFigure->setVisible(!poses);
    m_lib.speedRow->setVisible(!poses);
    m_lib.apply->setText(poses ? tr("Use pose") : tr("Apply"));
    updateLibraryControls();
    Director& d = libraryDirector();
    // Moves a running preview to the item selected on the new tab. It is asked after
    // `updateLibraryControls`, which has already stopped the preview if the new tab has no usable
    // selection.
    if (changed && libraryPreviewing(d)) {
        const int key = activeGallery()->currentIndex();
        if (key >= 0)
            setLibraryPreview(d, true, poses, key);
    }
}

// ---- preview, apply and removal ----------------------------------------------------------------

void MotionPanel::followLibraryPreview(bool poses)
{
    // Keeps a preview that is switched on in step with the gallery: a new item replaces the one
    // shown, and losing the selection stops it. With the button off, browsing leaves the character
    // alone.
    if (m_syncing || !m_lib.preview || !m_lib.preview->isChecked())
        return;
    LibraryGallery* gallery = poses ? m_lib.poseGallery : m_lib.actionGallery;
    const int key = gallery ? gallery->currentIndex() : -1;
    if (key >= 0)
        setLibraryPreview(libraryDirector(), true, poses, key);
    else
        stopLibraryPreview();
}

void MotionPanel::onLibraryPreviewClicked(bool checked)
{
    if (!checked) {
        // The wish has to be cleared along with the preview; otherwise the next
        // `updateLibraryControls` would find it still set and start the preview again.
        m_libraryPreviewWanted = false;
        stopLibraryPreview();
        return;
    }
    LibraryGallery* gallery = activeGallery();
    const int key = gallery ? gallery->currentIndex() : -1;
    if (key < 0) {
        // The click has already checked the button, so with nothing selected it is released again,
        // silently.
        const QSignalBlocker block(m_lib.preview);
        m_lib.preview->setChecked(false);
        return;
    }
    m_libraryPreviewWanted = true;
    setLibraryPreview(libraryDirector(), true, m_libraryPoseTab, key);
    updateLibraryControls();
}

void MotionPanel::onLibraryApplyClicked()
{
    LibraryGallery* gallery = activeGallery();
    const int current = gallery ? gallery->currentIndex() : -1;
    if (current < 0)
        return;
    // The preview is ended before anything is written, and the wish is dropped too, since the
    // refresh at the end of this method would otherwise bring the preview straight back.
    m_libraryPreviewWanted = false;
    stopLibraryPreview();
    {
        const QSignalBlocker block(m_lib.preview);
        m_lib.preview->setChecked(false);
    }
    Director& d = libraryDirector();
    // The range stays at -1 for a pose and for an action that does not loop; only a looping action
    // takes its frames from the boxes.
    int rangeStart = -1;
    int rangeEnd = -1;
    if (!m_libraryPoseTab && !m_lib.loopRow->isHidden()) {
        const int cycle = libraryCycleFrames(current, d.fps, librarySpeedPercent(d));
        if (cycle > 0) {
            const int frames =
                std::min(cycle * std::max(m_lib.loopCycles->value(), 1), kLibraryMostFrames);
            // Converts to frames counted from 0, both ends included. Start 10 with two cycles of
            // 24 frames gives 9 to 56, which the end label shows as 57.
            rangeStart = m_lib.loopStart->value() - 1;
            rangeEnd = rangeStart + frames - 1;
        }
    }
    applyLibraryItem(d, m_libraryPoseTab, current, rangeStart, rangeEnd);
    updateLibraryControls();
}

void MotionPanel::onLibraryRemoveClicked()
{
    MotionLibrary& library = MotionLibrary::instance();
    const int action = m_lib.actionGallery ? m_lib.actionGallery->currentIndex() : -1;
    // Only personal actions can be removed. The test is repeated here although the button is
    // hidden for the others, so the rule does not depend on the state of the button.
    if (action < 0 || !library.actionPersonal(action))
        return;
    if (!installedUserMessages().askYesNo(this, tr("Remove action"),
                                          tr("Remove this action from your library?"), false))
        return;
    QString error;
    // The clip is named, not numbered, when it is removed. If that fails, the lists stay as they
    // were and the reason is shown.
    if (!library.removeCaptured(library.actionClipName(action), &error)) {
        m_lib.status->setText(error);
        return;
    }
    // Removing a row moves the later ones up, and the gallery keys are row indexes, so the lists
    // must be filled again before a key is used.
    fillLibraryLists();
    updateLibraryControls();
}

// ---- the capture window ------------------------------------------------------------------------

void MotionPanel::openCaptureWindow()
{
    if (takeRecording() || takeCountingDown()) {
        const QString text = tr("Stop the timeline recording before capturing an action.");
        // The status line only while it can be read: the panel may be open on its camera page
        // when the Capture Action command asks.
        if (m_lib.status->isVisible())
            m_lib.status->setText(text);
        else
            installedUserMessages().showInformation(parentWidget() ? parentWidget() : window(),
                                                    tr("Capture action"), text);
        return;
    }
    // The window is made on first use and kept for later openings. It is a child of the panel's
    // parent, or of the top-level window if there is none, and not of the panel itself.
    if (!m_captureWindow) {
        QWidget* parent = parentWidget() ? parentWidget() : window();
        m_captureWindow = new MotionCaptureWindow(libraryDirector(), parent);
        // The window does not write to the timeline itself; it is given this function, which
        // passes the clip to the Director and reports failure through `error`.
        m_captureWindow->setTimelinePlacement(
            [](const MotionLibraryClip& clip, bool facesLeft, QString* error) {
                return sendClipToTimeline(libraryDirector(), clip, facesLeft, error);
            });
        connect(m_captureWindow, &MotionCaptureWindow::capturesChanged, this,
                &MotionPanel::reloadActionLibrary);
    }
    // All three calls are needed for a window that is already open: showing it again would not
    // bring it to the front or give it the keyboard.
    m_captureWindow->show();
    m_captureWindow->raise();
    m_captureWindow->activateWindow();
}

void MotionPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_devicesListed)
        refreshFromSelection();
    updateLibraryThumbPlayback();
}

bool MotionPanel::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Moved to a screen of another pixel ratio, the thumbnails would be scaled from the old one.
    if (event->type() == QEvent::ScreenChangeInternal && m_libraryFilled)
        rebuildLibraryThumbs();
    return handled;
}

void MotionPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Put away, the panel shows no prompt: a key pressed then is not taken as the one asked for.
    cancelKeyCapture();
    updateLibraryThumbPlayback();
}

MotionCaptureWindow* MotionPanel::captureWindow() const
{
    // Null until the capture window has been opened for the first time, so callers have to check.
    return m_captureWindow.data();
}

bool MotionPanel::captureWindowOpen() const
{
    return m_captureWindow && m_captureWindow->isVisible();
}

// ---- switching pages and mirroring the Director ------------------------------------------------

void MotionPanel::showLibraryPage(bool library)
{
    bool opened = false;
    if (library) {
        // Read before the page is switched below, so that it tells a real opening from a repeated
        // call with the page already there. Only a real opening asks for the preview again.
        opened = m_ui.pages->currentIndex() != 1;
        if (!m_libraryFilled) {
            fillLibraryLists();
            // Set even if the library failed to load. `updateLibraryControls` then shows the
            // library's error, and the lists are not tried again on each visit.
            m_libraryFilled = true;
        }
    }
    {
        const QSignalBlocker b1(m_ui.cameraTab);
        const QSignalBlocker b2(m_ui.libraryTab);
        m_ui.cameraTab->setChecked(!library);
        m_ui.libraryTab->setChecked(library);
    }
    m_ui.pages->setCurrentIndex(library ? 1 : 0);
    if (opened)
        m_libraryPreviewWanted = true;
    if (!library)
        stopLibraryPreview();
    updateLibraryControls();
}

void MotionPanel::updateLibraryControls()
{
    // Brings the page in line with the Director and the current selection. Other methods call it
    // after a change instead of adjusting single widgets. Without an Apply button the page has not
    // been built, and there is nothing to update.
    if (!m_lib.apply)
        return;
    Director& d = libraryDirector();
    MotionLibrary& library = MotionLibrary::instance();
    // The earlier value is kept and put back at the end, so that a nested call does not lift the
    // guard while an outer one is still filling widgets. An early return added below would leave
    // the guard set for good.
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    // The library loads when the page is first shown, not with the panel.
    const bool libraryReady = m_libraryFilled && library.ready();
    const int fps = d.fps;
    const int speed = librarySpeedPercent(d);

    // Action details follow the frame rate and the speed.
    if (m_libraryFilled && libraryReady && m_lib.actionGallery &&
        (fps != m_detailFps || speed != m_detailSpeed)) {
        // The frame rate and speed last used are remembered, so the loop over the actions runs
        // only when one of them changes or `fillLibraryLists` has reset them. A looping action of
        // 24 frames reads "24" followed by the loop arrow.
        m_detailFps = fps;
        m_detailSpeed = speed;
        int count = 0;
        const LibraryActionRow* rows = libraryActions(&count);
        for (int i = 0; i < count; ++i) {
            const int n = libraryActionFrames(rows[i], fps, speed);
            QString detail = QString::number(n);
            if (rows[i].loop)
                detail += QStringLiteral(" \u21bb");
            const QString label = libraryText(rows[i].label, i < library.builtinActionCount());
            m_lib.actionGallery->setItemDetail(i, detail);
            m_lib.actionGallery->setItemToolTip(
                i, tr("%1 \u2014 %n frames at this frame rate.", nullptr, n).arg(label));
        }
        m_lib.actionGallery->update();
    }

    LibraryGallery* gallery = activeGallery();
    const int current = gallery ? gallery->currentIndex() : -1;
    const bool ready = m_libraryFilled && libraryReady;
    const bool mapped = libraryFigureMapped(d);
    const bool usable = current >= 0 && ready && mapped;
    // The index of the active layer is checked before it is used, as it may be negative or past
    // the end. A locked layer blocks Apply but not Preview, which writes nothing.
    const bool locked = d.activeLayer >= 0 && d.activeLayer < int(d.layers.size()) &&
                        d.layers[std::size_t(d.activeLayer)].locked;
    // Stopped before the button is updated below, so that the button shows the state after the
    // stop.
    if (!usable && libraryPreviewing(d))
        stopLibraryPreview();

    m_lib.preview->setEnabled(usable);
    m_lib.apply->setEnabled(usable && !locked);
    {
        const QSignalBlocker block(m_lib.preview);
        m_lib.preview->setChecked(libraryPreviewing(d));
    }

    m_lib.movesFigure->setVisible(!m_libraryPoseTab);
    {
        const QSignalBlocker block(m_lib.movesFigure);
        m_lib.movesFigure->setChecked(libraryMovesFigure(d));
    }
    const bool hasFigure = motionPanelFigureId(d) >= 0;
    for (int i = 0; i < 6; ++i) {
        QCheckBox* box = m_lib.limbs[std::size_t(i)];
        const QSignalBlocker block(box);
        box->setEnabled(hasFigure);
        box->setChecked(libraryLimbIncluded(d, i));
    }

    m_lib.speedRow->setVisible(!m_libraryPoseTab);
    // The field is written only when its rounded value differs, which leaves it alone while the
    // user is working in it.
    if (int(std::lround(m_lib.speed->getValue())) != speed) {
        const QSignalBlocker block(m_lib.speed);
        m_lib.speed->setValue(speed);
    }

    // The loop range: shown for a looping action, defaulted until the user edits it.
    const int cycle = !m_libraryPoseTab && ready ? libraryCycleFrames(current, fps, speed) : 0;
    if (cycle > 0) {
        m_lib.loopRow->setMinimumHeight(std::max(24, m_lib.loopStart->sizeHint().height()));
        m_lib.loopRow->setMaximumHeight(kLibraryQwidgetMaxSize);
        m_lib.loopRow->show();
        m_lib.loopStart->show();
        m_lib.loopCycles->show();
        m_lib.loopEnd->show();
    } else {
        // A hidden row is also squeezed to zero height, and the branch above has to lift that
        // limit again before the row can be seen.
        m_lib.loopRow->hide();
        m_lib.loopRow->setMinimumHeight(0);
        m_lib.loopRow->setMaximumHeight(0);
    }
    // Choosing another action drops the range typed for the previous one. The poses tab is left
    // out of the test, so looking at poses and coming back to the same action keeps the range.
    if (!m_libraryPoseTab && current != m_loopStartAction) {
        m_loopStartAction = current;
        m_loopStartEdited = false;
    }
    if (cycle > 0) {
        if (!m_loopStartEdited) {
            const QSignalBlocker b1(m_lib.loopStart);
            const QSignalBlocker b2(m_lib.loopCycles);
            // Until the user edits the range, the start follows the playhead: playhead 0 shows as
            // frame 1. The blockers keep these writes from counting as an edit.
            m_lib.loopStart->setValue(std::max(d.playhead + 1, 1));
            m_lib.loopCycles->setValue(1);
        }
        // With a cycle of 24 frames the box stops at 83, since 2000 / 24 rounds down; a cycle
        // longer than 2000 frames still allows one. Lowering the maximum can change the value and
        // emit its signal, but `m_syncing` keeps that from being marked as a user's edit.
        m_lib.loopCycles->setMaximum(std::max(kLibraryMostFrames / cycle, 1));
        updateLibraryEndLabel();
    }
    if (QWidget* host = m_lib.loopRow->parentWidget(); host && host->layout()) {
        // The layout is run at once, so the space of a row just shown or hidden is settled before
        // this method goes on.
        host->layout()->invalidate();
        host->layout()->activate();
    }

    // Captured actions hold only the two side views: the side buttons stand in for turn and tilt.
    const bool flipOnly =
        ready && !m_libraryPoseTab && current >= 0 && library.actionFlipOnly(current);
    m_lib.yawRow->setVisible(!flipOnly);
    m_lib.pitchRow->setVisible(!flipOnly);
    m_lib.foreshorten->setVisible(!flipOnly);
    for (int id = 0; id < 5; ++id)
        m_lib.viewButtons[std::size_t(id)]->setVisible(flipOnly && (id == 0 || id == 4));
    if (flipOnly) {
        // When no side has been chosen yet, the side is taken from the current yaw: zero or more
        // gives view 0, below zero gives view 4.
        if (m_libraryViewChoice != 0 && m_libraryViewChoice != 4)
            m_libraryViewChoice = libraryYaw(d) >= 0.0 ? 0 : 4;
        if (libraryView(d) != m_libraryViewChoice)
            setLibraryView(d, m_libraryViewChoice);
        if (std::abs(libraryPitch(d)) > 0.001)
            setLibraryPitch(d, 0.0);
        const QSignalBlocker block(m_lib.viewGroup);
        if (QAbstractButton* button = m_lib.viewGroup->button(libraryView(d)))
            button->setChecked(true);
    } else {
        // Here the panel's remembered positions lead and the Director follows, unlike the controls
        // above. It keeps the yaw and pitch of the open tab in force when something else has
        // changed them.
        const int turn = m_libraryPoseTab ? m_poseTurn : m_actionTurn;
        const int tilt = m_libraryPoseTab ? m_poseTilt : m_actionTilt;
        {
            const QSignalBlocker b1(m_lib.yawSlider);
            const QSignalBlocker b2(m_lib.pitchSlider);
            m_lib.yawSlider->setValue(turn);
            m_lib.pitchSlider->setValue(tilt);
        }
        if (std::abs(libraryYaw(d) - libraryYawFromTurn(turn)) > 0.001)
            setLibraryYaw(d, libraryYawFromTurn(turn));
        if (std::abs(libraryPitch(d) - libraryPitchFromTilt(tilt)) > 0.001)
            setLibraryPitch(d, libraryPitchFromTilt(tilt));
        // Foreshortening works the same way: the check box decides, and the Director is made to
        // match it.
        if (libraryForeshorten(d) != m_lib.foreshorten->isChecked())
            setLibraryForeshorten(d, m_lib.foreshorten->isChecked());
    }
    if (m_libraryFilled)
        rebuildLibraryThumbs();

    const bool removable =
        ready && !m_libraryPoseTab && current >= 0 && library.actionPersonal(current);
    m_lib.remove->setVisible(removable);
    m_lib.remove->setEnabled(removable);

    if (m_libraryFilled) {
        if (ready) {
            QString text;
            if (!hasFigure)
                text = tr("Select a character.");
            else if (!mapped)
                text = tr("This figure has no limbs mapped. Name the parts Head, Torso, Left "
                          "Upper Arm, and so on.");
            else if (locked)
                text = tr("This layer is locked.");
            else if (current < 0)
                text = m_libraryPoseTab ? tr("Choose a pose.") : tr("Choose an action.");
            // The first obstacle that applies is the one shown: no character, no mapped limbs, a
            // locked layer, then no selection. With none of them the text is empty, which also
            // clears an older message. Equal text is not set again.
            if (m_lib.status->text() != text)
                m_lib.status->setText(text);
            const bool pageShown = isVisible() && m_ui.pages->currentIndex() == 1;
            // Starts the preview the user still wants as soon as it becomes possible, for example
            // after a character is selected. The button is then set from the Director's answer,
            // not from the request, so it stays up if the preview did not start.
            if (pageShown && usable && m_libraryPreviewWanted && !libraryPreviewing(d)) {
                setLibraryPreview(d, true, m_libraryPoseTab, current);
                const QSignalBlocker block(m_lib.preview);
                m_lib.preview->setChecked(libraryPreviewing(d));
            }
            updateLibraryThumbPlayback();
        } else {
            m_lib.status->setText(library.error());
        }
    }
    m_syncing = wasSyncing;
}
