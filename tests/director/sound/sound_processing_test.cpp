// The processed sound of a clip is made on a worker: an edit through the sound tab returns at once
// with a stand-in shown, the stretch is kept for what it depends on alone (a fade, tone or pan
// edit stretches nothing again), what the worker makes reaches the sound tab's waveform and the
// timeline, and a speed typed in changes the clip's length on the timeline and in the sound tab
// at once, with a key under the playhead.
#include "director/core/director.h"

#include "director/sound/sound_processing.h"
#include "director/sound/sound_state.h"
#include "director/undo/undo.h"
#include "panels/properties.h"
#include "sound/sound_clip_processor.h"
#include "sound/sound_fx.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"
#include "widgets/sound_fade_widget.h"

#include "common/test_support.h"
#include "director/director_fakes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

class SoundProcessing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        panel = std::make_unique<Properties>();
        d.setProperties(panel.get());
        panel->resize(270, 800);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        d.advancedTimeline = &timeline;
        d.fps = 24;
        d.playhead = 0;
    }
    void TearDown() override
    {
        d.advancedTimeline = nullptr;
        d.setProperties(nullptr);
        panel.reset();
    }

    // A selected clip at frame 0 of a loaded source: a 440 Hz tone `seconds` long.
    int toneClip(double seconds)
    {
        const int n = int(std::lround(44100 * seconds));
        auto* t = new TSoundTrackT<TStereo32Sample>(44100, n);
        for (int i = 0; i < n; ++i) {
            const qint32 v = qint32(5e8 * std::sin(2 * M_PI * 440.0 * i / 44100));
            t->values()[2 * i] = v;
            t->values()[2 * i + 1] = v;
        }
        // The sound tab shows its controls for a sound whose file is there; the decoded source
        // is the one given here.
        SoundKeyframe k;
        k.path = vktest::testTempDir() + QStringLiteral("/tone.wav");
        QFile file(k.path);
        file.open(QIODevice::WriteOnly);
        file.write("RIFF");
        file.close();
        k.volume = 100;
        d.addLoadedSound(k.path, t);
        source = t;
        const int id = d.soundClips.insert(0, k);
        d.selectSoundClip(id);
        return id;
    }

    // Types `text` into a slider's field and presses Return, as a person does.
    void type(SliderEdit* slider, const QString& text)
    {
        NumericLineEdit* field = slider->lineEdit();
        panel->tabBar()->setCurrentIndex(Properties::SoundPage);
        panel->activateWindow();
        QApplication::setActiveWindow(panel.get());
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->isVisible());
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // A press and release inside the fade editor's bar, a quarter of the way along: the fade-in
    // handle, the nearer one, moves there.
    void clickFadeEditor()
    {
        panel->tabBar()->setCurrentIndex(Properties::SoundPage);
        SoundFadeWidget* editor = t().fades[1];
        ASSERT_TRUE(editor->isVisible());
        const int x = 8 + (editor->width() - 16) / 4;
        QTest::mousePress(editor, Qt::LeftButton, {}, QPoint(x, 18));
        QTest::mouseRelease(editor, Qt::LeftButton, {}, QPoint(x, 18));
    }
    // Turns the event loop until the worker has nothing left and what it made is taken.
    void settle()
    {
        for (int i = 0; i < 3000 && (processor().anyPending() || !soundProcessingDone(d)); ++i) {
            processor().waitForResult(10);
            QApplication::processEvents();
        }
        // The last result is handed over by a queued call that a loaded machine may post just
        // after the processor stopped counting it: give it time to arrive.
        QTest::qWait(50);
    }
    SoundClipProcessor& processor() { return *d.soundState->processor; }
    const Properties::TabControls& t() const { return panel->tabControls(); }
    // The Sound tab's fade editor.
    const TSoundTrack* shownWaveform() const { return t().fades[1]->waveformTrack(); }

    Director& d = Director::instance();
    std::unique_ptr<Properties> panel;
    vktest::FakeAdvancedTimeline timeline;
    const TSoundTrack* source = nullptr;
};

namespace {

// Frequency from the rising zero crossings of the left channel over [from, to).
double frequencyOf(const TSoundTrack& t, int from, int to)
{
    const qint32* v = t.samples32();
    int first = -1, last = -1, count = 0;
    for (int i = from + 1; i < to; ++i) {
        if (v[2 * (i - 1)] < 0 && v[2 * i] >= 0) {
            if (first < 0)
                first = i;
            else
                ++count;
            last = i;
        }
    }
    return count > 0 ? count * 44100.0 / (last - first) : 0.0;
}

// The peak of every half period of the left channel's tone over [from, to), from zero crossing
// to zero crossing.
std::vector<double> halfPeriodPeaks(const TSoundTrack& t, int from, int to)
{
    const qint32* v = t.samples32();
    std::vector<double> peaks;
    double peak = 0.0;
    bool started = false;
    for (int i = from + 1; i < to; ++i) {
        peak = std::max(peak, std::fabs(double(v[2 * i])));
        if ((v[2 * (i - 1)] < 0) != (v[2 * i] < 0)) {
            if (started)
                peaks.push_back(peak);
            started = true;
            peak = 0.0;
        }
    }
    return peaks;
}

} // namespace

TEST_F(SoundProcessing, AnEditShowsTheUnstretchedClipUntilTheStretchArrivesThenTheStretchedOne)
{
    toneClip(2.0);
    settle();
    ASSERT_EQ(shownWaveform(), source) << "a neutral clip is its source";
    const int repaintsBefore = timeline.trackRepaints;

    type(t().pitch, QStringLiteral("12"));
    ASSERT_EQ(d.soundClips.clips.front().keyframe.pitchSemitones, 12);
    // The edit returned before the stretch: the sound tab shows the unstretched clip meanwhile.
    EXPECT_NE(processor().pendingKey(d.soundClips.clips.front().id), 0u);
    EXPECT_EQ(shownWaveform(), source);

    settle();
    const TSoundTrack* shown = shownWaveform();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, source) << "the stretched clip reached the sound tab";
    EXPECT_EQ(shown->getSampleCount(), 88200) << "a transposition keeps the length";
    EXPECT_NEAR(frequencyOf(*shown, 22050, 66150), 880.0, 8.8) << "an octave up";
    EXPECT_GT(timeline.trackRepaints, repaintsBefore) << "and the timeline drew it";
    EXPECT_EQ(processor().stretchRuns(), 1);
}

// A long clip is stretched in pieces side by side: what reaches the sound tab is one steady tone,
// transposed, with no dip where the pieces meet (1 dB, what a steady tone may move by).
TEST_F(SoundProcessing, ALongClipTransposedInTheSoundTabStaysOneSteadyTone)
{
    toneClip(20.0);
    settle();
    type(t().pitch, QStringLiteral("5"));
    settle();
    const TSoundTrack* shown = shownWaveform();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown, source);
    const int n = 44100 * 20;
    ASSERT_EQ(shown->getSampleCount(), n);
    const double up = 440.0 * std::pow(2.0, 5 / 12.0);
    EXPECT_NEAR(frequencyOf(*shown, 22050, n - 22050), up, up * 0.01);
    std::vector<double> peaks = halfPeriodPeaks(*shown, 22050, n - 22050);
    ASSERT_GT(peaks.size(), 1000u);
    std::sort(peaks.begin(), peaks.end());
    const double median = peaks[peaks.size() / 2];
    EXPECT_NEAR(20 * std::log10(peaks.front() / median), 0.0, 1.0) << "the deepest dip";
    EXPECT_NEAR(20 * std::log10(peaks.back() / median), 0.0, 1.0) << "the highest swell";
}

TEST_F(SoundProcessing, EffectsAfterTheStretchReleasedInTheSoundTabStretchNothingAgain)
{
    const int id = toneClip(2.0);
    type(t().pitch, QStringLiteral("2"));
    settle();
    ASSERT_EQ(processor().stretchRuns(), 1);
    const std::vector<qint32> stretched(d.getSoundClipWaveformTrack(id)->samples32(),
                                        d.getSoundClipWaveformTrack(id)->samples32() + 2 * 88200);

    // A fade released on the fade editor.
    clickFadeEditor();
    const int fadeIn = d.soundClips.find(id)->keyframe.fadeInMs;
    ASSERT_GT(fadeIn, 100);
    settle();
    const TSoundTrack* faded = d.getSoundClipWaveformTrack(id);
    ASSERT_NE(faded, nullptr);
    ASSERT_EQ(faded->getSampleCount(), 88200);
    // The fade-in starts at -60 dB.
    EXPECT_LE(std::abs(faded->samples32()[2 * 10]), std::abs(stretched[2 * 10]) / 900 + 1);
    EXPECT_NE(stretched[2 * 10], 0);
    const int past = fadeIn * 441 / 10 + 10;
    EXPECT_EQ(faded->samples32()[2 * past], stretched[2 * past]) << "the same stretch after it";
    EXPECT_EQ(shownWaveform(), faded);

    // A tone and a pan released on their sliders.
    t().tone->slider()->setSliderDown(true);
    t().tone->slider()->setValue(t().tone->valueToSliderPosition(-5));
    t().tone->slider()->setSliderDown(false);
    ASSERT_EQ(d.soundClips.find(id)->keyframe.toneDb, -5);
    settle();
    type(t().panEnd, QStringLiteral("40"));
    ASSERT_EQ(d.soundClips.find(id)->keyframe.panEnd, 40);
    settle();
    EXPECT_EQ(processor().stretchRuns(), 1) << "fade, tone and pan reuse the kept stretch";
    const std::unique_ptr<TSoundTrack> whole(SoundFx::processClip(source, [&] {
        const SoundKeyframe& k = d.soundClips.find(id)->keyframe;
        SoundFx::ClipSettings s;
        s.pitchSemitones = k.pitchSemitones;
        s.toneDb = k.toneDb;
        s.panStart = k.panStart;
        s.panEnd = k.panEnd;
        s.fadeInMs = k.fadeInMs;
        s.fadeOutMs = k.fadeOutMs;
        s.fadeInRampMs = k.fadeInRampMs;
        s.fadeOutRampMs = k.fadeOutRampMs;
        return s;
    }()));
    const TSoundTrack* now = d.getSoundClipWaveformTrack(id);
    ASSERT_TRUE(now && whole);
    EXPECT_EQ(0, std::memcmp(now->getBuffer(), whole->getBuffer(), 88200 * 8))
        << "what the worker made is the whole chain";

    // The pitch itself does stretch again.
    type(t().pitch, QStringLiteral("3"));
    settle();
    EXPECT_EQ(processor().stretchRuns(), 2);
}

TEST_F(SoundProcessing, ATypedSpeedChangesTheClipsLengthOnTheTimelineAndInTheSoundTabAtOnce)
{
    const int id = toneClip(2.0);
    settle();
    // A key lies under the playhead, where the properties refresh leaves the timeline alone.
    ASSERT_GE(d.getBaseFrameAndOffset(d.playhead, d.activeLayer, true).first, 0);
    ASSERT_EQ(t().fades[0]->clipDurationMs(), 2000);
    const int refreshes = timeline.refreshCount;

    type(t().speed, QStringLiteral("150"));
    ASSERT_EQ(d.soundClips.find(id)->keyframe.speedPercent, 150);
    // At once, before the worker is done: 2000 ms at 150 % is 1333 ms, 32 frames at 24 fps.
    EXPECT_GT(timeline.refreshCount, refreshes) << "the clip bar is drawn at its new length";
    EXPECT_EQ(d.soundClipBodyDurationFrames(id), 32);
    EXPECT_EQ(t().fades[0]->clipDurationMs(), 1333);
    EXPECT_EQ(t().fades[1]->clipDurationMs(), 1333);

    settle();
    ASSERT_NE(shownWaveform(), nullptr);
    EXPECT_EQ(shownWaveform()->getSampleCount(), 58800);
    EXPECT_EQ(t().fades[0]->clipDurationMs(), 1333);
}

TEST_F(SoundProcessing, PlayingTheClipInTheSoundTabWaitsForItsStretch)
{
    struct Device : TSoundOutputDevice
    {
        const TSoundTrack* played = nullptr;
        long long s1 = 0;
        bool play(const TSoundTrack& t, long long, long long end, bool, bool) override
        {
            played = &t;
            s1 = end;
            return true;
        }
        bool isPlaying() const override { return played != nullptr; }
        void stopPlayback() override { played = nullptr; }
    } device;
    d.soundOutput = &device;
    const int id = toneClip(2.0);
    type(t().speed, QStringLiteral("200"));
    ASSERT_NE(processor().pendingKey(id), 0u);
    d.previewCurrentFrameSound();
    ASSERT_NE(device.played, nullptr);
    EXPECT_NE(device.played, source) << "the stretched clip, not the stand-in";
    EXPECT_EQ(device.played->getSampleCount(), 44100);
    d.stopFrameSoundPreview();
    d.soundOutput = &d.audioDevice;
}

// Play waits for the stretch with the event loop running: an edit made meanwhile that moves the
// store's clips (more clips added) and sets the clip's volume is what the preview plays with.
TEST_F(SoundProcessing, AnEditWhilePlayWaitsForTheStretchIsHeard)
{
    struct Device : TSoundOutputDevice
    {
        const TSoundTrack* played = nullptr;
        double volume = -1.0;
        bool editedBeforePlay = false;
        bool* edited = nullptr;
        bool play(const TSoundTrack& t, long long, long long, bool, bool) override
        {
            played = &t;
            editedBeforePlay = *edited;
            return true;
        }
        void setVolume(double v) override { volume = v; }
        bool isPlaying() const override { return played != nullptr; }
        void stopPlayback() override { played = nullptr; }
    } device;
    bool edited = false;
    device.edited = &edited;
    d.soundOutput = &device;
    // Long enough that the stretch is still under way when Play is pressed.
    const int id = toneClip(30.0);
    type(t().speed, QStringLiteral("200"));
    ASSERT_NE(processor().pendingKey(id), 0u);
    const SoundClip* before = d.soundClips.find(id);
    const SoundClip* after = nullptr;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 8; ++i) {
            SoundKeyframe k;
            k.path = d.soundClips.find(id)->keyframe.path;
            d.soundClips.insert(100 + 50 * i, k);
        }
        d.setSoundClipVolume(id, 20, false);
        after = d.soundClips.find(id);
        edited = true;
    });
    d.previewCurrentFrameSound();
    ASSERT_NE(device.played, nullptr);
    ASSERT_TRUE(device.editedBeforePlay) << "the stretch was done before the edit could run";
    ASSERT_NE(after, before) << "the clips moved";
    EXPECT_DOUBLE_EQ(device.volume, SoundFx::volumeToGain(20));
    d.stopFrameSoundPreview();
    d.soundOutput = &d.audioDevice;
}

// The stretch arriving while a fade handle is dragged leaves the drag alone; the sound tab shows
// the stretched clip once the handle is let go.
TEST_F(SoundProcessing, AStretchArrivingDuringAFadeDragLeavesTheDragAlone)
{
    const int id = toneClip(2.0);
    type(t().pitch, QStringLiteral("7"));
    ASSERT_NE(processor().pendingKey(id), 0u);
    panel->tabBar()->setCurrentIndex(Properties::SoundPage);
    SoundFadeWidget* editor = t().fades[1];
    const int x = 8 + (editor->width() - 16) / 4;
    QTest::mousePress(editor, Qt::LeftButton, {}, QPoint(x, 18));
    ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
    const int dragged = editor->fadeInMs();
    ASSERT_GT(dragged, 100);
    for (int i = 0; i < 3000 && processor().anyPending(); ++i) {
        processor().waitForResult(10);
        QApplication::processEvents();
    }
    QApplication::processEvents();
    EXPECT_EQ(editor->fadeInMs(), dragged) << "the handle stays where it is dragged";
    EXPECT_EQ(shownWaveform(), source) << "the panel waits for the release";
    QTest::mouseRelease(editor, Qt::LeftButton, {}, QPoint(x, 18));
    EXPECT_EQ(d.soundClips.find(id)->keyframe.fadeInMs, dragged);
    settle();
    vktest::clock().advance(100);
    QApplication::processEvents();
    ASSERT_NE(shownWaveform(), nullptr);
    EXPECT_NE(shownWaveform(), source);
    EXPECT_EQ(editor->fadeInMs(), dragged);
}
