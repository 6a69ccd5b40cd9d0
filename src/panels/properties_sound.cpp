// The sound tab and the frame "Sound" box: the same clip in two places whose shared controls
// follow each other, and the sound effects. The panel never changes the clip: it sends the edits
// and shows what the Director sends back.
#include "panels/properties.h"

#include "director/core/director.h"
#include "panels/audio_library.h"
#include "project/sound_clips_xml.h"
#include "sound/sound_track.h"
#include "widgets/slider_edit.h"
#include "widgets/sound_fade_widget.h"
#include "widgets/title_trailing_group_box.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {
namespace soundtab {

// Halves away from zero, as the sliders' whole values are sent.
int roundedValue(double value)
{
    // A plain cast would cut toward zero. Here 84.6 becomes 85, and -11.7 becomes -12 where a cast
    // would give -11.
    return static_cast<int>(std::lround(value));
}

// Shows a value without sending it as an edit. The earlier block state is put back instead of
// simply unblocking, so a caller that had already blocked the slider keeps its block.
void setSilently(SliderEdit* slider, double value)
{
    if (!slider)
        return;
    const bool wasBlocked = slider->blockSignals(true);
    slider->setValue(value);
    slider->blockSignals(wasBlocked);
}

QPushButton* makeSmallButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setContentsMargins(0, 0, 0, 0);
    button->setStyleSheet(QStringLiteral("padding: 4;"));
    return button;
}

QPushButton* makePlayButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(QStringLiteral(":/Resources/play.svg")));
    button->setIconSize(QSize(14, 14));
    button->setMaximumSize(18, 18);
    button->setContentsMargins(2, 2, 2, 2);
    return button;
}

// Called once for the frame box and once for the sound tab, so both sliders have the same range, 0
// to 120, and start at the same 85. The label and the slider are handed back through the
// references, and the row itself is returned for the caller to place.
QWidget* makeVolumeRow(QWidget* parent, QLabel*& label, SliderEdit*& slider)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    label = new QLabel(Properties::tr("Volume"), row);
    label->setFixedWidth(64);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    slider = new SliderEdit(row);
    slider->setToInt();
    slider->setRange(0, 120);
    slider->setDefaultValue(85);
    slider->setValue(85);
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slider->setMinimumWidth(80);
    layout->addWidget(label, 0);
    layout->addWidget(slider, 1);
    return row;
}

QWidget* makeChooseClearRow(QWidget* parent, QPushButton*& choose, QPushButton*& clear)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    choose = makeSmallButton(Properties::tr("Choose"), row);
    clear = makeSmallButton(Properties::tr("Clear"), row);
    layout->addWidget(choose);
    layout->addWidget(clear);
    return row;
}

QWidget* makePlayRow(QWidget* parent, QPushButton*& play, SoundFadeWidget*& fades)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    play = makePlayButton(row);
    fades = new SoundFadeWidget(row);
    // Hidden until there is a clip: setSoundQuickControlsVisible() shows the editor along with the
    // play button.
    fades->hide();
    layout->addWidget(play, 0, Qt::AlignVCenter);
    layout->addWidget(fades, 1);
    return row;
}

// Returns the box and hands its layout back through the reference, so the caller can add rows to
// it.
TitleTrailingGroupBox* makeSoundGroup(const QString& title, QWidget* parent, QVBoxLayout*& layout)
{
    auto* group = new TitleTrailingGroupBox(title, parent);
    layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 8, 6, 6);
    layout->setSpacing(4);
    return group;
}

// The file name without any suffix: everything from its first dot dropped.
QString baseNameOf(const QString& path)
{
    // "Take.2.wav" gives "Take". A name that begins with a dot gives an empty text.
    return QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
}

} // namespace soundtab
} // namespace

// Fills index 0 of the arrays that hold the doubled controls, while buildSoundPage() fills index
// 1. This one must run first, because the page's build connects both sets and then uses the box's
// controls without a null check.
void Properties::buildSoundBox()
{
    using namespace soundtab;
    t.soundBox = new QGroupBox(tr("Sound"), this);
    t.soundBox->setStyleSheet(QStringLiteral("QGroupBox::title { margin: 0 0 0 0; }"));
    auto* layout = new QVBoxLayout(t.soundBox);
    t.soundName[0] = new QLabel(tr("Custom Label"), t.soundBox);
    layout->addWidget(t.soundName[0]);
    layout->addWidget(makeChooseClearRow(t.soundBox, t.chooseSound[0], t.clearSound[0]));
    t.volumeRow[0] = makeVolumeRow(t.soundBox, t.volumeLabel[0], t.volume[0]);
    layout->addWidget(t.volumeRow[0]);
    layout->addWidget(makePlayRow(t.soundBox, t.playSound[0], t.fades[0]));
    // Stays hidden until syncSoundPanelVisibility() finds that the frame's sound may be shown.
    t.soundBox->hide();
}

void Properties::buildSoundPage(QWidget* content)
{
    using namespace soundtab;
    // The content widget must already have a vertical box layout, as the result of the cast is
    // used unchecked.
    auto* layout = qobject_cast<QVBoxLayout*>(content->layout());
    t.noSoundLabel = new QLabel(tr("No sound selected"), content);
    t.noSoundLabel->setWordWrap(true);
    layout->addWidget(t.noSoundLabel);
    t.soundName[1] = new QLabel(tr("Custom Label"), content);
    layout->addWidget(t.soundName[1]);
    layout->addWidget(makeChooseClearRow(content, t.chooseSound[1], t.clearSound[1]));
    t.volumeRow[1] = makeVolumeRow(content, t.volumeLabel[1], t.volume[1]);
    layout->addWidget(t.volumeRow[1]);
    layout->addWidget(makePlayRow(content, t.playSound[1], t.fades[1]));
    layout->addWidget(
        makeSoundFxSliderRow(content, t.pitchLabel, t.pitch, tr("Pitch"), -12, 12, 0));
    layout->addWidget(
        makeSoundFxSliderRow(content, t.speedLabel, t.speed, tr("Speed"), 50, 200, 100));
    layout->addWidget(makeSoundFxSliderRow(content, t.toneLabel, t.tone, tr("Tone"), -12, 12, 0));

    // The labels of the rows inside the groups are not needed later, so one throwaway pointer
    // takes them all. The group pointer is likewise reused: each makeSoundGroup() call points it
    // at the new box's layout before rows are added.
    QLabel* unused = nullptr;
    QVBoxLayout* group = nullptr;
    t.delayGroup = makeSoundGroup(tr("Delay"), content, group);
    group->addWidget(
        makeSoundParamSliderRow(t.delayGroup, unused, t.delayTime, tr("Time"), 0, 1500, 0));
    group->addWidget(
        makeSoundParamSliderRow(t.delayGroup, unused, t.delayFeedback, tr("Feedback"), 0, 90, 45));
    group->addWidget(
        makeSoundParamSliderRow(t.delayGroup, unused, t.delayMix, tr("Mix"), 0, 100, 35));
    layout->addWidget(t.delayGroup);
    t.reverbGroup = makeSoundGroup(tr("Reverb"), content, group);
    group->addWidget(
        makeSoundParamSliderRow(t.reverbGroup, unused, t.reverbAmount, tr("Amount"), 0, 100, 0));
    group->addWidget(
        makeSoundParamSliderRow(t.reverbGroup, unused, t.reverbDecay, tr("Decay"), 0, 100, 50));
    group->addWidget(
        makeSoundParamSliderRow(t.reverbGroup, unused, t.reverbSize, tr("Size"), 50, 150, 100));
    layout->addWidget(t.reverbGroup);
    t.panGroup = makeSoundGroup(tr("Pan"), content, group);
    group->addWidget(
        makeSoundParamSliderRow(t.panGroup, unused, t.panStart, tr("Start"), -100, 100, 0));
    group->addWidget(
        makeSoundParamSliderRow(t.panGroup, unused, t.panEnd, tr("End"), -100, 100, 0));
    layout->addWidget(t.panGroup);
    layout->addStretch();

    // Made without a parent, so it is a window of its own and is not deleted along with this
    // panel's children.
    m_audioLibrary = new AudioLibrary(nullptr);
    connect(m_audioLibrary, &AudioLibrary::useSound, this, [this](const QString& path) {
        // Set before the sound is sent, because the refresh that the signal starts may reach
        // updateSound() before soundChanged() returns. That refresh uses the flag to close the
        // library.
        m_audioLibraryChoicePending = true;
        soundChanged(path);
    });

    // Both places run the same slots, so an edit has the same effect wherever it is made. Only the
    // volume and the fades need to know which of the two sent it.
    for (int i = 0; i < 2; ++i) {
        connect(t.playSound[i], &QPushButton::clicked, this, &Properties::playSoundPressed);
        connect(t.chooseSound[i], &QPushButton::released, this, &Properties::showAudioLibrary);
        connect(t.clearSound[i], &QPushButton::released, this, &Properties::clearAudio);
        connect(t.volume[i], &SliderEdit::valueChanged, this, &Properties::onVolumeControlChanged);
        connectSoundFadeWidget(t.fades[i]);
    }
    // For sliders that stand for one value each. The signal is passed as a member pointer and
    // copied into the inner function, which lives as long as the connection. Moves during a drag
    // are not sent, only the final rounded value.
    const auto single = [this](SliderEdit* slider, void (Properties::*signal)(int)) {
        connect(slider, &SliderEdit::valueChanged, this, [this, signal](double v, bool dragging) {
            if (!dragging)
                emit(this->*signal)(soundtab::roundedValue(v));
        });
    };
    single(t.pitch, &Properties::pitchChangedSignal);
    single(t.speed, &Properties::speedChangedSignal);
    single(t.tone, &Properties::toneChangedSignal);
    // The three values travel together, so a change to one sends all three as they stand in the
    // sliders. With time 300, feedback 45 and mix 35, moving the mix to 50 sends 300, 45, 50.
    // Reverb and pan below work the same way.
    for (SliderEdit* s : {t.delayTime, t.delayFeedback, t.delayMix})
        connect(s, &SliderEdit::valueChanged, this, [this](double, bool dragging) {
            if (!dragging)
                emit delayChangedSignal(soundtab::roundedValue(t.delayTime->getValue()),
                                        soundtab::roundedValue(t.delayFeedback->getValue()),
                                        soundtab::roundedValue(t.delayMix->getValue()));
        });
    for (SliderEdit* s : {t.reverbAmount, t.reverbDecay, t.reverbSize})
        connect(s, &SliderEdit::valueChanged, this, [this](double, bool dragging) {
            if (!dragging)
                emit reverbChangedSignal(soundtab::roundedValue(t.reverbAmount->getValue()),
                                         soundtab::roundedValue(t.reverbDecay->getValue()),
                                         soundtab::roundedValue(t.reverbSize->getValue()));
        });
    for (SliderEdit* s : {t.panStart, t.panEnd})
        connect(s, &SliderEdit::valueChanged, this, [this](double, bool dragging) {
            if (!dragging)
                emit panChangedSignal(soundtab::roundedValue(t.panStart->getValue()),
                                      soundtab::roundedValue(t.panEnd->getValue()));
        });

    t.volume[0]->hide();
    // The starting state is that of no clip. Hiding the effects also brings up the label that says
    // no sound is selected.
    setSoundQuickControlsVisible(false);
    setSoundFxControlsVisible(false);
    t.soundName[0]->hide();
}

void Properties::connectSoundFadeWidget(SoundFadeWidget* editor)
{
    if (!editor)
        return;
    // The editor is captured so that the handler can tell the source from the other editor, which
    // has to follow it.
    connect(editor, &SoundFadeWidget::fadesChanged, this,
            [this, editor](int in, int out, int inRamp, int outRamp, bool dragging) {
                onSoundFadesChanged(editor, in, out, inRamp, outRamp, dragging);
            });
}

// Covers what makes sense only with a clip. The frame box's name label is left out on purpose of
// this loop: it also carries the text for no sound, whereas the tab has a separate label for that
// and hides its name.
void Properties::setSoundQuickControlsVisible(bool visible)
{
    for (int i = 0; i < 2; ++i)
        for (QWidget* w :
             {static_cast<QWidget*>(t.playSound[i]), static_cast<QWidget*>(t.volumeLabel[i]),
              static_cast<QWidget*>(t.volume[i]), static_cast<QWidget*>(t.fades[i]),
              static_cast<QWidget*>(t.clearSound[i])})
            if (w)
                w->setVisible(visible);
    if (t.soundName[1])
        t.soundName[1]->setVisible(visible);
}

void Properties::setSoundFxControlsVisible(bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(t.pitchLabel), static_cast<QWidget*>(t.pitch),
                       static_cast<QWidget*>(t.speedLabel), static_cast<QWidget*>(t.speed),
                       static_cast<QWidget*>(t.toneLabel), static_cast<QWidget*>(t.tone),
                       static_cast<QWidget*>(t.delayGroup), static_cast<QWidget*>(t.reverbGroup),
                       static_cast<QWidget*>(t.panGroup)})
        if (w)
            w->setVisible(visible);
    // The notice takes the place of the effects, so it is shown exactly when they are not.
    if (t.noSoundLabel)
        t.noSoundLabel->setVisible(!visible);
}

void Properties::showSoundState(bool shown, const QString& name)
{
    if (shown) {
        t.soundName[0]->setText(name);
        t.soundName[1]->setText(name);
    } else {
        // Only the frame box needs this text. The tab's name label is hidden just below and its
        // own notice shown instead.
        t.soundName[0]->setText(tr("No sound selected"));
    }
    t.soundName[0]->show();
    setSoundQuickControlsVisible(shown);
    setSoundFxControlsVisible(shown);
    for (QPushButton* clear : t.clearSound)
        clear->setVisible(shown);
}

void Properties::playSoundPressed()
{
    Director& d = Director::instance();
    // One button both starts and stops. The Director is asked for the state, so the button is
    // right even if the preview ended by itself or was started from the other place.
    if (d.isFrameSoundPreviewPlaying())
        d.stopFrameSoundPreview();
    else
        d.previewCurrentFrameSound();
}

void Properties::showAudioLibrary()
{
    if (m_audioLibrary)
        m_audioLibrary->show();
}

void Properties::clearAudio()
{
    // An empty path is the request to remove the sound, and soundChanged() treats it as not
    // accepted.
    soundChanged(QString());
}

// Handles both a choice from the library and a removal. The panel shows the expected result at
// once and then sends the path. The refresh that follows through updateSound() has the final say
// on name and visibility.
void Properties::soundChanged(const QString& path)
{
    // Playback ends before anything changes, so the old clip is not heard on after it was replaced
    // or removed.
    Director::instance().stopAllSounds();
    // The library lists its sounds whatever the case of their suffix, so the suffix is compared
    // the same way: a "Take.WAV" chosen there must not remove the frame's sound. A sound file
    // that has gone is handed on too: the Director names it and the frame keeps its sound.
    const bool accepted =
        !path.isEmpty() && path.contains(QStringLiteral(".wav"), Qt::CaseInsensitive);
    if (accepted) {
        showSoundState(true, soundtab::baseNameOf(path));
        // Stored before the signal, so that code run by a receiver already finds the new path
        // here.
        m_currentSound = path;
        emit soundChangedSignal(path);
        return;
    }
    // Here the text for no sound goes to the frame box. The tab shows its notice through
    // setSoundFxControlsVisible(false).
    t.soundName[0]->setText(tr("No sound selected"));
    t.soundName[0]->show();
    setSoundQuickControlsVisible(false);
    setSoundFxControlsVisible(false);
    for (QPushButton* clear : t.clearSound)
        clear->hide();
    m_currentSound.clear();
    // Sent last: the refresh it starts may show another clip at this frame, with its own Clear.
    emit soundChangedSignal(QString());
}

void Properties::updateSound(const QString& soundPath, const QString& label)
{
    // Embedded audio is shown without a file: writing one for it waits until a player needs it.
    const bool embedded = isEmbeddedSoundRef(soundPath);
    const QString resolved =
        embedded ? QString() : Director::instance().resolveSoundMediaPath(soundPath);
    // A reference to a file counts only if the resolved path is an existing file. With a missing
    // file the panel looks as if the frame had no sound. Embedded audio skips that test, having no
    // path to look at.
    const bool shown = !soundPath.isEmpty() && (embedded || QFileInfo(resolved).isFile());
    if (shown) {
        QString name = label;
        // The clip's own label comes first. Without one, embedded audio gets a fixed name and a
        // file its full name with the suffix, so "Take.wav" is shown whole here although
        // soundChanged() first showed "Take".
        if (name.isEmpty())
            name = embedded ? QStringLiteral("audio.wav") : QFileInfo(resolved).fileName();
        showSoundState(true, name);
        // The path is kept as it was given, not as resolved, so an embedded reference stays
        // recognisable.
        m_currentSound = soundPath;
    } else {
        showSoundState(false, QString());
        m_currentSound.clear();
    }
    // Only the refresh that follows a choice in the library closes it; one that comes while the
    // user browses leaves it open.
    if (m_audioLibrary && m_audioLibraryChoicePending) {
        // Cleared before the library is closed, so another refresh that arrives during accept()
        // does not close it again.
        m_audioLibraryChoicePending = false;
        m_audioLibrary->accept();
    }
}

void Properties::updateVolume(int volume)
{
    // No source is named, so both sliders take the value.
    syncVolumeEditsTo(volume, nullptr);
}

void Properties::syncVolumeEditsTo(int volume, SliderEdit* source)
{
    // The slider the user is moving is left out, since writing the rounded value into it would
    // disturb the drag. The other is set silently, or its signal would come back here.
    for (SliderEdit* slider : t.volume)
        if (slider && slider != source)
            soundtab::setSilently(slider, volume);
}

void Properties::onVolumeControlChanged(double value, bool dragging)
{
    // Dragging one slider to 92.4 puts 92 into the other at once. The signal with 92 goes out only
    // when the drag ends.
    const int rounded = soundtab::roundedValue(value);
    syncVolumeEditsTo(rounded, qobject_cast<SliderEdit*>(sender()));
    if (!dragging)
        emit volumeChangedSignal(rounded);
}

void Properties::onSoundFadesChanged(SoundFadeWidget* source, int fadeIn, int fadeOut,
                                     int fadeInRamp, int fadeOutRamp, bool dragging)
{
    // The other editor follows during the drag as well, with its signals blocked so that the two
    // do not answer each other. The source already shows the new fades.
    for (SoundFadeWidget* editor : t.fades) {
        if (!editor || editor == source)
            continue;
        const bool wasBlocked = editor->blockSignals(true);
        editor->setFades(fadeIn, fadeOut, fadeInRamp, fadeOutRamp);
        editor->blockSignals(wasBlocked);
    }
    if (!dragging)
        emit soundFadesChangedSignal(fadeIn, fadeOut, fadeInRamp, fadeOutRamp);
}

// Pitch, speed and tone each exist only in the sound tab, so there is no second control to keep in
// step. A slider not yet built is skipped by setSilently().
void Properties::updateSoundPitch(int semitones)
{
    soundtab::setSilently(t.pitch, semitones);
}

void Properties::updateSoundSpeed(int percent)
{
    soundtab::setSilently(t.speed, percent);
}

void Properties::updateSoundTone(int db)
{
    soundtab::setSilently(t.tone, db);
}

void Properties::updateSoundDelay(int timeMs, int feedback, int mix)
{
    // Three values make up one delay, so they are shown together or not at all. Reverb and pan
    // follow the same rule.
    if (!t.delayTime || !t.delayFeedback || !t.delayMix)
        return;
    soundtab::setSilently(t.delayTime, timeMs);
    soundtab::setSilently(t.delayFeedback, feedback);
    soundtab::setSilently(t.delayMix, mix);
}

void Properties::updateSoundReverb(int amount, int decay, int size)
{
    if (!t.reverbAmount || !t.reverbDecay || !t.reverbSize)
        return;
    soundtab::setSilently(t.reverbAmount, amount);
    soundtab::setSilently(t.reverbDecay, decay);
    soundtab::setSilently(t.reverbSize, size);
}

void Properties::updateSoundPan(int start, int end)
{
    if (!t.panStart || !t.panEnd)
        return;
    soundtab::setSilently(t.panStart, start);
    soundtab::setSilently(t.panEnd, end);
}

void Properties::updateSoundFades(int fadeInMs, int fadeOutMs, int clipDurationMs,
                                  std::shared_ptr<const TSoundTrack> track, int fadeInRampMs,
                                  int fadeOutRampMs)
{
    // The Director's own track, shared by both editors: the processed clip is never changed
    // once made, and a refresh that brings the same one draws no waveform again.
    for (SoundFadeWidget* editor : t.fades) {
        if (!editor)
            continue;
        // Three calls follow that may each report a change. The block keeps this refresh from
        // being sent on as a fade edit.
        const bool wasBlocked = editor->blockSignals(true);
        // The length and the waveform come before the fades, so the fades are placed on the clip
        // they belong to and not on the one shown before.
        editor->setClipDurationMs(clipDurationMs);
        if (editor->waveformTrack() != track.get())
            editor->setSharedWaveformTrack(track);
        editor->setFades(fadeInMs, fadeOutMs, fadeInRampMs, fadeOutRampMs);
        editor->blockSignals(wasBlocked);
    }
}

// Ends what the library is playing and takes the playhead off the editors. The Director's playback
// is not stopped here: soundChanged() asks the Director for that itself.
void Properties::stopAllSounds()
{
    clearSoundPreviewPlayhead();
    if (m_audioLibrary)
        m_audioLibrary->stopAllSounds();
}

void Properties::clearSoundPreviewPlayhead()
{
    for (SoundFadeWidget* editor : t.fades)
        if (editor)
            editor->clearPlayhead();
}

void Properties::updateSoundPreviewPlayheadMs(int ms)
{
    // Both editors show the same clip, so the playhead moves in both, whichever place started the
    // preview.
    for (SoundFadeWidget* editor : t.fades)
        if (editor)
            editor->setPlayheadMs(ms);
}

void Properties::syncSoundPanelVisibility()
{
    if (!t.soundBox)
        return;
    // The frame box needs all of these at once: the selection page in front, a sound available,
    // and the Director's consent. None of them is watched here, so this must be called again after
    // any of them changes.
    const bool shown = m_stack && m_stack->currentIndex() == SelectionPage && m_soundAvailable &&
                       Director::instance().shouldShowFrameSoundPanel();
    t.soundBox->setVisible(shown);
}
