// The motion panel's Face and Expressions sections, and the key capture that gives the blink or
// an expression a key of the keyboard.
#include "panels/motion_panel.h"
#include "panels/motion_panel_parts.h"

#include "director/core/director.h"
#include "director/motion/motion_clear.h"
#include "director/motion/motion_queries.h"
#include "geometry/utilities.h"
#include "motion/motion_binding.h"
#include "widgets/gamepad_combo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// For the blink and the expressions this is a request, not a source: their handlers turn it into a
// key capture before any setter runs. It lies outside the ranges isPressSource accepts, so it
// can't be mistaken for a pressed control.
constexpr int kMotionKeyChoice = -20; // "Key…": the next key pressed becomes the source
// A target number is also the index into m_ui.face and the case picked in faceSegment and
// faceSource, so these must change together.
constexpr int kBlinkTarget = 3;
constexpr int kMouthTarget = 6;

Director& faceDirector()
{
    return Director::instance();
}

// Hands the slider back through the reference; the row owns it. The starting value of 90 is set
// before a caller can connect the slider, so it reaches no binding. The stored speed replaces it
// later.
QWidget* makeSpeedRow(QWidget* parent, QSlider*& slider)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(makeMotionStatusLabel(QObject::tr("Speed"), row));
    slider = new QSlider(Qt::Horizontal, row);
    slider->setRange(0, 100);
    slider->setValue(90);
    slider->setToolTip(QObject::tr("How fast the morph moves when the key or button is pressed, "
                                   "and how fast it returns when released. The right end is "
                                   "instant."));
    layout->addWidget(slider, 1);
    return row;
}

// An empty result covers two cases: nothing is mapped (a negative id), or the mapped id is no
// longer among the choices. With choices 3 and 5, id 7 gives an empty name, and its chip is then
// drawn as empty.
QString segmentChoiceName(const std::vector<std::pair<int, QString>>& choices, int id)
{
    if (id < 0)
        return QString();
    for (const auto& [segment, name] : choices)
        if (segment == id)
            return name;
    return QString();
}

// The segment stored for a target. A negative result means unmapped, and a number outside 1 to 6
// gives the same answer.
int faceSegment(const MotionBinding& b, int target)
{
    switch (target) {
    case 1:
        return b.leftEye;
    case 2:
        return b.rightEye;
    case 3:
        return b.blink;
    case 4:
        return b.turn;
    case 5:
        return b.nod;
    case 6:
        return b.mouth;
    default:
        return -1;
    }
}

// The mouth has no drive source, so target 6 falls to the default and gives 0.
int faceSource(const MotionBinding& b, int target)
{
    switch (target) {
    case 1:
        return b.leftEyePad;
    case 2:
        return b.rightEyePad;
    case 3:
        return b.blinkPad;
    case 4:
        return b.turnPad;
    case 5:
        return b.nodPad;
    default:
        return 0;
    }
}

QString keyName(int key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

// Decides which sources get a speed slider. Qt::Key_A (65) passes by the first range, -10 and 18
// are the inclusive ends of the other two, while 0, 8, 19 to 31 and the "Key…" choice at -20 fail.
bool MotionPanel::isPressSource(int source)
{
    return source >= 32 || (source >= -15 && source <= -10) || (source >= 9 && source <= 18);
}

// ---- building ----------------------------------------------------------------------------------

void MotionPanel::buildFaceSection(QVBoxLayout* host)
{
    // The scroll host has to exist before this section is built, because it becomes the parent of
    // the rows made here.
    QWidget* parent = m_ui.scrollHost;
    // Stores the new chip and clear button in the target's slot. Targets count from 1, so slot 0
    // of m_ui.face stays empty.
    const auto chipRow = [&](int target, const QString& tip) -> QWidget* {
        FaceRow& face = m_ui.face[std::size_t(target)];
        face.row = makeMotionChipRow(parent, face.chip, face.clear);
        face.chip->setToolTip(tip);
        return face.row;
    };
    // The drive rows: the chip row, the source combo between it and the channel combo.
    const auto driveRow = [&](int target, const QString& tip, int kind, const QString& sourceTip) {
        auto* row = new QWidget(parent);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(chipRow(target, tip), 2);
        FaceRow& face = m_ui.face[std::size_t(target)];
        face.channel = new QComboBox(row);
        layout->addWidget(face.channel, 3);
        face.source = makeMotionSourceCombo(row, kind);
        face.source->setToolTip(sourceTip);
        host->addWidget(row);
        // The row's layout is returned so that turn and nod can append their speed rows to it; the
        // blink ignores it.
        return layout;
    };

    auto* eyes = new QHBoxLayout();
    eyes->setSpacing(4);
    const QString eyeSourceTip =
        tr("WASD or the arrow keys look while held and return to center when released.");
    eyes->addWidget(chipRow(1, tr("Left eye. The pupil follows where you look.")));
    eyes->addWidget(chipRow(2, tr("Right eye. The pupil follows where you look.")));
    // The eyes get a source but no channel combo, so face.channel stays null for targets 1 and 2.
    // Code that walks the channel combos must start at 3.
    for (int target : {1, 2}) {
        FaceRow& face = m_ui.face[std::size_t(target)];
        face.source = makeMotionSourceCombo(face.row, 0);
        face.source->setToolTip(eyeSourceTip);
    }
    host->addLayout(eyes);

    driveRow(kBlinkTarget, tr("Blink. A closed eye drives this morph toward its high end."), 5,
             tr("Choose Key, then press the key. Hold it to blink. Escape cancels."));

    m_ui.skewRow = new QWidget(parent);
    auto* skew = new QHBoxLayout(m_ui.skewRow);
    skew->setContentsMargins(0, 0, 0, 0);
    skew->setSpacing(4);
    skew->addWidget(makeMotionStatusLabel(tr("Skew"), m_ui.skewRow));
    m_ui.skew = new QSlider(Qt::Horizontal, m_ui.skewRow);
    m_ui.skew->setRange(-100, 100);
    m_ui.skew->setValue(0);
    m_ui.skew->setToolTip(
        tr("Center leaves a blink as the camera reads it. Toward open, a normal face sits on the "
           "drawing and wide eyes can reach the negative end. A full blink still closes."));
    skew->addWidget(m_ui.skew, 1);
    skew->addWidget(makeMotionStatusLabel(tr("Open"), m_ui.skewRow));
    // Stays hidden until refreshFaceRows finds a blink segment, since the skew has nothing to act
    // on without one.
    m_ui.skewRow->hide();
    host->addWidget(m_ui.skewRow);

    QHBoxLayout* turn = driveRow(
        4, tr("Turn. A turn to screen right drives this morph toward its high end."), 4,
        tr("A/D or the left and right arrows turn either way. A button turns toward screen "
           "right. Releasing returns to rest."));
    FaceRow& turnRow = m_ui.face[4];
    turnRow.speedRow = makeSpeedRow(parent, turnRow.speed);
    // Hidden until updatePressSpeeds finds a mapped segment driven by a key or button.
    turnRow.speedRow->hide();
    turn->addWidget(turnRow.speedRow, 2);

    QHBoxLayout* nod =
        driveRow(5, tr("Nod. A nod down drives this morph toward its high end."), 3,
                 tr("W/S or the up and down arrows nod either way. A button nods down. Releasing "
                    "returns to rest."));
    FaceRow& nodRow = m_ui.face[5];
    nodRow.speedRow = makeSpeedRow(parent, nodRow.speed);
    nodRow.speedRow->hide();
    nod->addWidget(nodRow.speedRow, 2);

    // The mouth gets a chip row only: its source, channel and speed pointers stay null, and loops
    // over all targets must allow for that.
    host->addWidget(chipRow(kMouthTarget, tr("Mouth setup. Opens directly once a segment is set. "
                                             "Otherwise choose the segment first.")));
}

void MotionPanel::buildExpressionSection(QVBoxLayout* host)
{
    m_ui.addExpression = makeMotionUtilityButton(tr("Add expression"), m_ui.scrollHost);
    m_ui.addExpression->setToolTip(tr("Add a morph driven by a stick axis, a trigger, or a key. "
                                      "Several can be on together."));
    host->addWidget(m_ui.addExpression);
    // The rows have a box and layout of their own, so rebuildExpressions can empty that layout
    // completely without touching the add button.
    m_ui.expressionBox = new QWidget(m_ui.scrollHost);
    m_ui.expressionLayout = new QVBoxLayout(m_ui.expressionBox);
    m_ui.expressionLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.expressionLayout->setSpacing(4);
    host->addWidget(m_ui.expressionBox);
}

// Must run after the face and expression sections are built, because it connects the widgets whose
// pointers they store. The expression rows are not connected here: rebuildExpressions does that
// for the rows it makes.
void MotionPanel::connectFaceSection()
{
    for (int target = 1; target <= kFaceTargetCount; ++target) {
        const FaceRow& face = m_ui.face[std::size_t(target)];
        if (target == kMouthTarget)
            connect(face.chip, &QToolButton::clicked, this, &MotionPanel::onMouthChipClicked);
        else
            connect(face.chip, &QToolButton::clicked, this,
                    [target] { armMotionFace(faceDirector(), target); });
        connect(face.clear, &QToolButton::clicked, this,
                [target] { clearMotionFace(faceDirector(), target); });
        // Skips the mouth, whose source is null.
        if (face.source)
            connect(face.source, &QComboBox::currentIndexChanged, this,
                    [this, target] { onFaceSourceChanged(target); });
    }
    // One connection shape serves the three channel combos, with the setter passed as a function
    // pointer. The empty-text test drops the change a combo reports when it has no current item,
    // which would otherwise store an empty channel name.
    const auto channel = [this](QComboBox* combo, void (*store)(Director&, const QString&)) {
        connect(combo, &QComboBox::currentTextChanged, this, [this, store](const QString& text) {
            if (!m_syncing && !text.isEmpty())
                store(faceDirector(), text);
        });
    };
    channel(m_ui.face[3].channel, &setMotionBlinkChannel);
    channel(m_ui.face[4].channel, &setMotionTurnChannel);
    channel(m_ui.face[5].channel, &setMotionNodChannel);
    connect(m_ui.skew, &QSlider::valueChanged, this, [this](int v) {
        if (!m_syncing)
            setMotionBlinkSkew(faceDirector(), v);
    });
    connect(m_ui.face[4].speed, &QSlider::valueChanged, this, [this](int v) {
        if (!m_syncing)
            setMotionTurnSpeed(faceDirector(), v);
    });
    connect(m_ui.face[5].speed, &QSlider::valueChanged, this, [this](int v) {
        if (!m_syncing)
            setMotionNodSpeed(faceDirector(), v);
    });
    // No row is made here. The expression is added through the Director, and rows come only from
    // rebuildExpressions reading the stored list.
    connect(m_ui.addExpression, &QToolButton::clicked, this,
            [] { addMotionExpression(faceDirector()); });
}

// ---- handlers ----------------------------------------------------------------------------------

void MotionPanel::onFaceSourceChanged(int target)
{
    if (m_syncing)
        return;
    const int data = m_ui.face[std::size_t(target)].source->currentData().toInt();
    // Returns before the setter, so the stored source stays as it was until a key arrives, and
    // Escape leaves it unchanged.
    if (target == kBlinkTarget && data == kMotionKeyChoice) {
        startBlinkCapture();
        return;
    }
    setMotionFaceSource(faceDirector(), target, data);
    // Another choice replaces the key asked for: the next key press is not taken as one.
    cancelKeyCapture();
    // Only turn and nod have a speed row. This must follow the setter, because updatePressSpeeds
    // reads the source back from the binding: a new source of 9 shows the slider, 0 hides it.
    if (target == 4 || target == 5)
        updatePressSpeeds();
}

// The mouth chip has two jobs: with a usable segment it opens the mouth window, otherwise it arms
// the target so that a segment can be chosen.
void MotionPanel::onMouthChipClicked()
{
    Director& d = faceDirector();
    const MotionBinding* binding = motionBinding(d);
    const int mouth = binding ? binding->mouth : -1;
    // A stored id is not enough: the segment must still be among the choices. An id without a name
    // takes the arming path below, as if nothing were mapped.
    if (mouth >= 0 && !segmentChoiceName(motionSegmentChoices(d), mouth).isEmpty()) {
        if (armedMotionFace(d) == kMouthTarget)
            armMotionFace(d, kMouthTarget);
        d.openMouthWindow(false);
        return;
    }
    armMotionFace(d, kMouthTarget);
}

void MotionPanel::onExpressionSourceChanged(int index)
{
    // The index was fixed when the row was built, so it is checked against the rows that exist
    // now.
    if (m_syncing || index < 0 || index >= int(m_ui.expressions.size()))
        return;
    const ExpressionRow& row = m_ui.expressions[std::size_t(index)];
    // Copied out before the setter runs: `row` refers into m_ui.expressions, and a rebuild clears
    // that vector and leaves the reference dangling.
    const int data = row.source->currentData().toInt();
    if (data == kMotionKeyChoice) {
        startExpressionCapture(index);
        return;
    }
    setMotionExpressionSource(faceDirector(), index, data);
    // The setter may have rebuilt the rows; look the row up again.
    if (index < int(m_ui.expressions.size()))
        m_ui.expressions[std::size_t(index)].speedRow->setVisible(isPressSource(data));
    cancelKeyCapture();
}

// ---- refresh -----------------------------------------------------------------------------------

void MotionPanel::refreshFaceRows()
{
    // Redraws the chips, the skew and the channel combos from the binding. Without a binding the
    // chips fall back to their bare titles, and the skew row and channel combos are hidden. The
    // source combos are handled by syncFaceSourceCombo.
    Director& d = faceDirector();
    const MotionBinding* binding = motionBinding(d);
    const auto choices = motionSegmentChoices(d);
    const int armed = armedMotionFace(d);
    static const char* const kTitles[] = {
        "",
        QT_TRANSLATE_NOOP("MotionPanel", "Left eye"),
        QT_TRANSLATE_NOOP("MotionPanel", "Right eye"),
        QT_TRANSLATE_NOOP("MotionPanel", "Blink"),
        QT_TRANSLATE_NOOP("MotionPanel", "Turn"),
        QT_TRANSLATE_NOOP("MotionPanel", "Nod"),
        QT_TRANSLATE_NOOP("MotionPanel", "Mouth"),
    };
    for (int target = 1; target <= kFaceTargetCount; ++target) {
        const FaceRow& face = m_ui.face[std::size_t(target)];
        const QString name =
            binding ? segmentChoiceName(choices, faceSegment(*binding, target)) : QString();
        const QString title = tr(kTitles[target]);
        // A blink mapped to a segment named Lid reads "Blink  Lid"; an unmapped one, or one whose
        // segment is gone, reads just "Blink".
        face.chip->setText(name.isEmpty() ? title : title + QStringLiteral("  ") + name);
        styleChip(face.chip, name.isEmpty(), false, armed == target);
        face.clear->setVisible(!name.isEmpty());
    }

    const bool blinkMapped = binding && binding->blink >= 0;
    m_ui.skewRow->setVisible(blinkMapped);
    if (blinkMapped) {
        // Without the blocker, showing the stored skew could send it straight back through
        // setMotionBlinkSkew.
        const QSignalBlocker block(m_ui.skew);
        m_ui.skew->setValue(binding->blinkSkew);
    }

    for (int target = 3; target <= 5; ++target) {
        QComboBox* combo = m_ui.face[std::size_t(target)].channel;
        // Held for the whole pass, because clear() and addItems() change the current item. Filling
        // an empty combo selects its first entry, and unblocked, that would overwrite the stored
        // channel before it is looked up below.
        const QSignalBlocker block(combo);
        const int segment = binding ? faceSegment(*binding, target) : -1;
        combo->setVisible(segment >= 0);
        combo->clear();
        if (segment < 0)
            continue;
        const QStringList channels = motionMorphChannels(d, segment);
        if (channels.isEmpty()) {
            combo->addItem(tr("No morphs"));
            continue;
        }
        combo->addItems(channels);
        const QString stored = target == 3   ? binding->blinkChannel
                               : target == 4 ? binding->turnChannel
                                             : binding->nodChannel;
        // With channels "close" and "wide" and "wide" stored, this gives 1. A name the segment
        // doesn't have gives -1 and leads to the replacement below.
        const int at = channels.indexOf(stored);
        if (at >= 0) {
            combo->setCurrentIndex(int(at));
            continue;
        }
        // The stored channel is gone: the segment's first channel takes its place.
        replaceMissingMotionFaceChannel(d, target, channels.front());
        combo->setCurrentIndex(0);
        // Fetched again after the write instead of relying on the earlier pointer. It may come
        // back null; the next pass tests for that.
        binding = motionBinding(d);
    }
}

// Keeps at most one keyboard key in the blink's source combo: the one stored. It has to run before
// syncFaceSourceCombo for the blink, which can select a key only if it is already listed.
void MotionPanel::refreshBlinkKeyEntry()
{
    const MotionBinding* binding = motionBinding(faceDirector());
    QComboBox* combo = m_ui.face[kBlinkTarget].source;
    // Removing the current entry changes the index, which would otherwise be handled as a source
    // picked by the user.
    const QSignalBlocker block(combo);
    const int source = binding ? binding->blinkPad : 0;
    const int key = source >= 32 ? source : 0;
    // Goes from the end so that a removal doesn't shift the entries still to be visited. With 66
    // stored and 65 and 66 listed, 65 goes and 66 stays; entries with data of 31 or less are not
    // touched.
    for (int i = combo->count() - 1; i >= 0; --i) {
        const int data = combo->itemData(i).toInt();
        if (data > 31 && data != key)
            combo->removeItem(i);
    }
    if (key != 0 && combo->findData(key) < 0)
        combo->insertItem(1, keyName(key), key);
}

// Valid for targets 1 to 5 only, since the mouth's combo pointer is null.
void MotionPanel::syncFaceSourceCombo(int target)
{
    const MotionBinding* binding = motionBinding(faceDirector());
    QComboBox* combo = m_ui.face[std::size_t(target)].source;
    const bool mapped = binding && faceSegment(*binding, target) >= 0;
    // isVisibleTo asks whether the combo itself is hidden within its parent. isVisible would also
    // say no whenever the panel is closed, whatever the combo's own state.
    if (combo->isVisibleTo(combo->parentWidget()) != mapped)
        combo->setVisible(mapped);
    if (!mapped)
        return;
    // While the blink waits for its key, its combo goes on saying so: the status asks for a key,
    // and the next key is taken whatever the combo would show of the stored source.
    const bool waiting = target == 3 && m_blinkCapture;
    const int at = combo->findData(waiting ? kMotionKeyChoice : faceSource(*binding, target));
    // A source the combo doesn't list leaves the selection as it is.
    if (at >= 0 && at != combo->currentIndex()) {
        // Blocked because selecting "Key…" here would otherwise start the blink capture again, and
        // any other entry would be stored as a new choice.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(at);
    }
}

void MotionPanel::updatePressSpeeds()
{
    const MotionBinding* binding = motionBinding(faceDirector());
    const auto sync = [&](FaceRow& row, int segment, int source, int speed) {
        // A mapped turn with source -10 shows its slider. The same turn with source 0, or a press
        // source without a segment, hides it.
        const bool shown = binding && segment >= 0 && isPressSource(source);
        row.speedRow->setVisible(shown);
        if (shown && row.speed->value() != speed) {
            const QSignalBlocker block(row.speed);
            row.speed->setValue(speed);
        }
    };
    // Returns here because the calls below read the binding's fields to form their arguments, so
    // the test inside `sync` would come too late.
    if (!binding) {
        m_ui.face[4].speedRow->hide();
        m_ui.face[5].speedRow->hide();
        return;
    }
    sync(m_ui.face[4], binding->turn, binding->turnPad, binding->turnSpeed);
    sync(m_ui.face[5], binding->nod, binding->nodPad, binding->nodSpeed);
}

void MotionPanel::rebuildExpressions()
{
    // A rebuild can start inside a signal from one of these rows, such as its combo's, so the
    // widgets are deleted later rather than under their own handler. The layout items are ours
    // once taken and are freed at once.
    while (QLayoutItem* item = m_ui.expressionLayout->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // The old pointers would dangle once the widgets go. The vector is refilled in list order, so
    // a row's position is also its expression's index.
    m_ui.expressions.clear();
    Director& d = faceDirector();
    // Needs only a figure, not a binding, so the first expression can be added to a figure that
    // has none.
    m_ui.addExpression->setEnabled(motionPanelFigureId(d) >= 0);
    const MotionBinding* binding = motionBinding(d);
    if (!binding || binding->expressions.empty())
        return;
    const auto choices = motionSegmentChoices(d);
    const int armed = armedMotionExpression(d);
    // Storing a replacement channel may refresh the panel; work on a copy of the list.
    const std::vector<MotionExpression> expressions = binding->expressions;
    for (int k = 0; k < int(expressions.size()); ++k) {
        const MotionExpression& e = expressions[std::size_t(k)];
        ExpressionRow r;
        r.row = new QWidget(m_ui.expressionBox);
        auto* layout = new QHBoxLayout(r.row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);

        auto* group = new QWidget(r.row);
        auto* groupLayout = new QHBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        groupLayout->setSpacing(2);
        r.chip = makeMotionChip(group);
        groupLayout->addWidget(r.chip, 1);
        r.clear = makeMotionClearButton(tr("Clear this clip"), group);
        groupLayout->addWidget(r.clear);
        const QString name = segmentChoiceName(choices, e.segment);
        r.chip->setText(name.isEmpty() ? tr("Clip") : name);
        r.chip->setToolTip(tr("Clip whose morph this expression drives."));
        styleChip(r.chip, name.isEmpty(), false, armed == k);
        r.clear->setVisible(!name.isEmpty());
        layout->addWidget(group, 2);

        r.morph = new QComboBox(r.row);
        r.morph->setToolTip(
            tr("Morph this expression drives. Several expressions can add onto the same figure."));
        r.morph->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Without a segment, or with one that has no morphs, the combo holds a single disabled
        // placeholder, so its text can't be picked as a channel.
        if (e.segment < 0) {
            r.morph->addItem(tr("Morph"));
            r.morph->setEnabled(false);
        } else {
            const QStringList channels = motionMorphChannels(d, e.segment);
            if (channels.isEmpty()) {
                r.morph->addItem(tr("No morphs"));
                r.morph->setEnabled(false);
            } else {
                r.morph->addItems(channels);
                const int at = int(channels.indexOf(e.channel));
                if (at >= 0) {
                    r.morph->setCurrentIndex(at);
                } else {
                    replaceMissingMotionExpressionChannel(d, k, channels.front());
                    r.morph->setCurrentIndex(0);
                }
            }
        }
        layout->addWidget(r.morph, 2);

        r.source = new QComboBox(r.row);
        fillGamepadCombo(r.source, 6);
        r.source->setToolTip(tr("A stick axis or trigger follows the control. A key or button "
                                "eases the morph on while held and back to rest when released."));
        r.source->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The stored key gets an entry just before "Key…": if that choice sits at index 5, the key
        // goes in at 5 and "Key…" moves to 6. If "Key…" is first or not found, the key goes to the
        // top.
        if (e.source >= 32 && r.source->findData(e.source) < 0) {
            const int keyAt = r.source->findData(kMotionKeyChoice);
            r.source->insertItem(keyAt < 1 ? 0 : keyAt, keyName(e.source), e.source);
        }
        // A row still waiting for its key keeps showing that it waits through a rebuild.
        const bool capturing = m_captureExpression == k;
        const int sourceAt = r.source->findData(capturing ? kMotionKeyChoice : e.source);
        // A source the combo doesn't list shows as the first entry. This changes only the display,
        // because the combo isn't connected yet and the stored source stays.
        r.source->setCurrentIndex(sourceAt >= 0 ? sourceAt : 0);
        layout->addWidget(r.source, 2);

        r.speedRow = makeSpeedRow(r.row, r.speed);
        r.speed->setValue(e.speed);
        r.speedRow->setVisible(!capturing && isPressSource(e.source));
        layout->addWidget(r.speedRow, 2);

        r.remove = makeMotionClearButton(tr("Remove this expression"), r.row);
        layout->addWidget(r.remove, 0);

        // The signals are connected only after the row is filled, so the values set above are not
        // written back and need no blockers. The handlers keep k by value, which holds as long as
        // rows and stored list have the same order.
        connect(r.chip, &QToolButton::clicked, this,
                [k] { armMotionExpression(faceDirector(), k); });
        connect(r.clear, &QToolButton::clicked, this,
                [k] { clearMotionExpressionSegment(faceDirector(), k); });
        connect(r.morph, &QComboBox::currentTextChanged, this, [this, k](const QString& text) {
            if (!m_syncing && !text.isEmpty())
                setMotionExpressionChannel(faceDirector(), k, text);
        });
        connect(r.source, &QComboBox::currentIndexChanged, this,
                [this, k] { onExpressionSourceChanged(k); });
        connect(r.speed, &QSlider::valueChanged, this, [this, k](int v) {
            if (!m_syncing)
                setMotionExpressionSpeed(faceDirector(), k, v);
        });
        connect(r.remove, &QToolButton::clicked, this, [this, k] {
            // The rows shift: a key asked for one of them would land on another.
            cancelKeyCapture();
            removeMotionExpression(faceDirector(), k);
        });
        m_ui.expressionLayout->addWidget(r.row);
        r.row->show();
        // The vector keeps a copy of plain pointers; the widgets belong to their Qt parents.
        m_ui.expressions.push_back(r);
    }
}

// ---- key capture -------------------------------------------------------------------------------

void MotionPanel::startBlinkCapture()
{
    // Tested before the flags below are set, since they are what keyCaptureActive reads. A switch
    // from an expression's capture to the blink's finds the filter already installed.
    if (!keyCaptureActive())
        qApp->installEventFilter(this);
    // Only one capture waits at a time, so starting this one drops an expression's.
    m_captureExpression = -1;
    m_blinkCapture = true;
    m_captureFigure = selectedMotionFigureId(faceDirector());
    m_ui.status->setText(tr("Press a key for blink. Escape cancels."));
}

void MotionPanel::startExpressionCapture(int index)
{
    if (!keyCaptureActive())
        qApp->installEventFilter(this);
    m_blinkCapture = false;
    m_captureExpression = index;
    m_captureFigure = selectedMotionFigureId(faceDirector());
    // The row's speed slider goes away while no key is chosen. rebuildExpressions applies the same
    // rule, so a rebuild during the wait doesn't bring it back.
    if (index >= 0 && index < int(m_ui.expressions.size()))
        m_ui.expressions[std::size_t(index)].speedRow->hide();
    m_ui.status->setText(tr("Press a key for this expression. Escape cancels."));
}

// Clears the capture state and removes the filter but redraws nothing. Callers that keep the panel
// open must refresh afterwards, or the combo and status go on asking for a key.
void MotionPanel::endKeyCapture()
{
    m_blinkCapture = false;
    m_captureExpression = -1;
    m_captureFigure = -1;
    qApp->removeEventFilter(this);
}

// A capture ended by anything but a key: the control that asked for the key and the status
// show what is stored again, instead of still waiting for a key.
void MotionPanel::cancelKeyCapture()
{
    if (!keyCaptureActive())
        return;
    // The state is cleared before the refresh: otherwise the combos would still be set to "Key…",
    // and a refresh that came back here would not stop at the test above.
    endKeyCapture();
    refreshFromSelection();
}

// Installed on the application, so it sees key events for all its widgets, whichever has the
// focus.
bool MotionPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (!keyCaptureActive() ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    constexpr Qt::KeyboardModifiers kHeld =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // A key pressed with Shift, Ctrl, Alt or Meta goes on to its usual receiver and the capture
    // keeps waiting. The keypad modifier is not in the mask, so number pad keys can be captured.
    if (key->modifiers() & kHeld)
        return QWidget::eventFilter(watched, event);
    // Qt sends this event before it tries shortcuts. Accepting it makes the key arrive as an
    // ordinary press, which is captured below, instead of running a shortcut bound to it.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Repeats of a key held down are swallowed without ending the capture, so a key still held
    // from before is not taken.
    if (key->isAutoRepeat())
        return true;
    // Copied before endKeyCapture resets both. The capture ends before the setters run, so a
    // refresh they cause no longer shows the control as waiting.
    const int expression = m_captureExpression;
    const bool blink = m_blinkCapture;
    endKeyCapture();
    // Escape stores nothing, but the capture has ended and the key is still consumed. Other keys
    // are stored by their Qt code: B is stored as 66.
    if (key->key() != Qt::Key_Escape) {
        if (expression >= 0)
            setMotionExpressionSource(faceDirector(), expression, key->key());
        else if (blink)
            setMotionFaceSource(faceDirector(), kBlinkTarget, key->key());
    }
    // Needed after Escape too, to bring back the stored source and the status text.
    refreshFromSelection();
    return true;
}

void MotionPanel::closeEvent(QCloseEvent* event)
{
    // Ends the capture without the refresh cancelKeyCapture would do, and takes the filter off the
    // application so that a closed panel doesn't swallow the next key.
    if (keyCaptureActive())
        endKeyCapture();
    // While the application quits, the close is accepted at once and closeRequested is not
    // emitted.
    if (Utilities::isApplicationQuitting()) {
        event->accept();
        return;
    }
    stopLibraryPreview();
    // The panel doesn't close itself: the event is refused and whoever handles closeRequested
    // decides how to put it away.
    event->ignore();
    emit closeRequested();
}
