// The sound tab and the frame "Sound" box: the effect sliders send whole values only when a
// change ends, the two volume sliders and fade editors follow each other silently, choosing and
// refreshing switch between the two states, and the audio library closes only after a choice.
#include "panels/properties.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/audio_library.h"
#include "panels/library.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_track.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"
#include "widgets/sound_fade_widget.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

void soundTabDrag(SliderEdit* slider, double value)
{
    slider->slider()->setSliderDown(true);
    slider->slider()->setValue(slider->valueToSliderPosition(value));
}

void soundTabRelease(SliderEdit* slider)
{
    slider->slider()->setSliderDown(false);
}

// An empty file of that name in the test's folder.
QString soundTabFile(const QString& name)
{
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("RIFF");
    return path;
}

class SoundTab : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        panel = std::make_unique<Properties>();
        panel->resize(270, 800);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override
    {
        Director::instance().setProperties(nullptr);
        panel.reset();
    }
    const Properties::TabControls& t() const { return panel->tabControls(); }

    std::unique_ptr<Properties> panel;
};

struct SoundSliderRow
{
    const char* name;
    std::function<SliderEdit*(const Properties::TabControls&)> slider;
    double value;
    const char* signal;
    QVariantList arguments; // the whole value the release sends
};

TEST_F(SoundTab, EffectSlidersSendTheWholeValueOnlyWhenAChangeEnds)
{
    using T = Properties::TabControls;
    const SoundSliderRow rows[] = {
        {"Pitch", [](const T& t) { return t.pitch; }, 5, SIGNAL(pitchChangedSignal(int)), {5}},
        {"Speed", [](const T& t) { return t.speed; }, 150, SIGNAL(speedChangedSignal(int)), {150}},
        {"Tone", [](const T& t) { return t.tone; }, -7, SIGNAL(toneChangedSignal(int)), {-7}},
        {"Delay Time",
         [](const T& t) { return t.delayTime; },
         800,
         SIGNAL(delayChangedSignal(int, int, int)),
         {800, 45, 35}},
        {"Delay Feedback",
         [](const T& t) { return t.delayFeedback; },
         60,
         SIGNAL(delayChangedSignal(int, int, int)),
         {0, 60, 35}},
        {"Delay Mix",
         [](const T& t) { return t.delayMix; },
         70,
         SIGNAL(delayChangedSignal(int, int, int)),
         {0, 45, 70}},
        {"Reverb Amount",
         [](const T& t) { return t.reverbAmount; },
         40,
         SIGNAL(reverbChangedSignal(int, int, int)),
         {40, 50, 100}},
        {"Reverb Size",
         [](const T& t) { return t.reverbSize; },
         120,
         SIGNAL(reverbChangedSignal(int, int, int)),
         {0, 50, 120}},
        {"Pan End",
         [](const T& t) { return t.panEnd; },
         -30,
         SIGNAL(panChangedSignal(int, int)),
         {0, -30}},
    };
    for (const SoundSliderRow& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        SliderEdit* slider = row.slider(t());
        QSignalSpy spy(panel.get(), row.signal);
        soundTabDrag(slider, row.value);
        EXPECT_EQ(spy.count(), 0) << "a drag sends nothing";
        soundTabRelease(slider);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.takeFirst(), row.arguments);

        // Typing a value and resetting to the default send one whole value each.
        slider->setValueAndNotify(row.value);
        EXPECT_EQ(spy.count(), 1);
        spy.clear();
        slider->resetToDefault();
        EXPECT_EQ(spy.count(), 1);
        TearDown();
    }
}

TEST_F(SoundTab, VolumeSlidersFollowEachOtherAndTheReleaseSendsOnce)
{
    QSignalSpy spy(panel.get(), &Properties::volumeChangedSignal);
    for (int from : {0, 1}) {
        SCOPED_TRACE(from);
        spy.clear();
        SliderEdit* source = t().volume[from];
        SliderEdit* other = t().volume[1 - from];
        soundTabDrag(source, 40 + from);
        EXPECT_EQ(other->getValue(), 40 + from) << "the other slider follows during the drag";
        EXPECT_EQ(spy.count(), 0);
        soundTabRelease(source);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.first().at(0).toInt(), 40 + from);
    }
    // A refresh sets both and sends nothing.
    spy.clear();
    panel->updateVolume(101);
    EXPECT_EQ(t().volume[0]->getValue(), 101);
    EXPECT_EQ(t().volume[1]->getValue(), 101);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(SoundTab, FadeEditorsFollowEachOtherAndTheDragEndSendsOnce)
{
    panel->updateSoundFades(0, 0, 5000, nullptr, 0, 0);
    QSignalSpy spy(panel.get(), &Properties::soundFadesChangedSignal);
    QSignalSpy tabEditor(t().fades[1], &SoundFadeWidget::fadesChanged);
    emit t().fades[0]->fadesChanged(300, 400, 30, 40, true);
    EXPECT_EQ(t().fades[1]->fadeInMs(), 300);
    EXPECT_EQ(t().fades[1]->fadeOutMs(), 400);
    EXPECT_EQ(t().fades[1]->fadeInRampMs(), 30);
    EXPECT_EQ(t().fades[1]->fadeOutRampMs(), 40);
    EXPECT_EQ(tabEditor.count(), 0) << "the follower is set silently";
    EXPECT_EQ(spy.count(), 0);
    emit t().fades[0]->fadesChanged(310, 400, 30, 40, false);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first(), (QVariantList{310, 400, 30, 40}));
}

// A drag with the mouse on the sound tab's editor: the frame "Sound" box's editor shows every
// step of it, and the clip hears of it once, at the release.
TEST_F(SoundTab, BothEditorsShowTheSameDrag)
{
    panel->updateSound(QStringLiteral("vrel-asset:abc123"), QStringLiteral("Door"));
    panel->tabBar()->setCurrentIndex(Properties::SoundPage);
    QCoreApplication::processEvents();
    panel->updateSoundFades(0, 0, 1000, nullptr, 0, 0);
    SoundFadeWidget* dragged = t().fades[1];
    SoundFadeWidget* follower = t().fades[0];
    ASSERT_TRUE(dragged->isVisible());
    ASSERT_GE(dragged->width(), 37);
    const int span = dragged->width() - 16;
    QSignalSpy spy(panel.get(), &Properties::soundFadesChangedSignal);
    // From the fade-in handle at the bar's left end to the bar's middle.
    const int x = 8 + span / 2;
    const int expected = int(std::lround(1000.0 * (span / 2) / span));
    QTest::mousePress(dragged, Qt::LeftButton, {}, QPoint(8, 15));
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 15), dragged->mapToGlobal(QPointF(x, 15)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dragged, &move);
    EXPECT_EQ(dragged->fadeInMs(), expected);
    EXPECT_EQ(follower->fadeInMs(), expected) << "the box follows while dragging";
    EXPECT_EQ(spy.count(), 0);
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, QPoint(x, 15));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first(), (QVariantList{expected, 0, 0, 0}));
    for (SoundFadeWidget* editor : {dragged, follower}) {
        EXPECT_EQ(editor->fadeInMs(), expected);
        EXPECT_EQ(editor->fadeInRampMs(), 0);
        EXPECT_EQ(editor->fadeOutMs(), 0);
    }
}

TEST_F(SoundTab, ARefreshSharesTheDirectorsTrackWithBothEditorsWithoutACopy)
{
    const std::shared_ptr<TSoundTrack> track(TSoundTrack::create(44100, 32, 2, 1000, true, 1));
    std::fill_n(reinterpret_cast<qint32*>(track->getBuffer()), 2000, 7);
    panel->updateSoundFades(100, 200, 3000, track, 10, 20);
    EXPECT_EQ(t().fades[0]->waveformTrack(), track.get()) << "no copy of tens of MB";
    EXPECT_EQ(t().fades[1]->waveformTrack(), track.get()) << "one track for both";
    EXPECT_EQ(t().fades[0]->clipDurationMs(), 3000);
    EXPECT_EQ(t().fades[1]->fadeOutMs(), 200);
    panel->updateSoundFades(0, 0, 0, nullptr, 0, 0);
    EXPECT_EQ(t().fades[0]->waveformTrack(), nullptr);
}

struct SoundRefreshRow
{
    const char* name;
    std::function<QString()> path;
    QString label;
    bool shown;
    QString displayName;
};

TEST_F(SoundTab, ARefreshShowsTheSoundByItsLabelOrFileNameAndRaisesNothing)
{
    const SoundRefreshRow rows[] = {
        {"embedded without label", [] { return QStringLiteral("vrel-asset:abc123"); }, QString(),
         true, QStringLiteral("audio.wav")},
        {"embedded with label", [] { return QStringLiteral("vrel-asset:abc123"); },
         QStringLiteral("Door"), true, QStringLiteral("Door")},
        {"plain file", [] { return soundTabFile(QStringLiteral("take.final.wav")); }, QString(),
         true, QStringLiteral("take.final.wav")},
        {"missing file", [] { return QStringLiteral("/nowhere/gone.wav"); }, QString(), false,
         QString()},
        {"no sound", [] { return QString(); }, QString(), false, QString()},
    };
    for (const SoundRefreshRow& row : rows) {
        SCOPED_TRACE(row.name);
        QSignalSpy spy(panel.get(), &Properties::soundChangedSignal);
        const QString path = row.path();
        panel->updateSound(path, row.label);
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(!t().pitch->isHidden(), row.shown);
        EXPECT_EQ(!t().clearSound[1]->isHidden(), row.shown);
        EXPECT_EQ(!t().noSoundLabel->isHidden(), !row.shown);
        EXPECT_EQ(panel->currentSound(), row.shown ? path : QString());
        if (row.shown) {
            EXPECT_EQ(t().soundName[0]->text(), row.displayName);
            EXPECT_EQ(t().soundName[1]->text(), row.displayName);
        } else {
            EXPECT_EQ(t().soundName[0]->text(), QStringLiteral("No sound selected"));
        }
    }
}

TEST_F(SoundTab, ClearSendsAnEmptyPathEvenWithoutASound)
{
    QSignalSpy spy(panel.get(), &Properties::soundChangedSignal);
    t().clearSound[1]->show();
    QTest::mouseClick(t().clearSound[1], Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first().at(0).toString(), QString());
}

// Clearing one of two clips that start at the same frame: the refresh the clear starts shows the
// other clip, which keeps its own Clear button and stays the panel's sound.
TEST_F(SoundTab, ClearLeavesTheClipTheRefreshShowsWithItsClearButton)
{
    const QString other = soundTabFile(QStringLiteral("other.wav"));
    panel->updateSound(soundTabFile(QStringLiteral("first.wav")), QString());
    QObject::connect(panel.get(), &Properties::soundChangedSignal, panel.get(),
                     [&](const QString& path) {
                         if (path.isEmpty())
                             panel->updateSound(other, QString());
                     });
    QTest::mouseClick(t().clearSound[1], Qt::LeftButton);
    EXPECT_EQ(t().soundName[1]->text(), QStringLiteral("other.wav"));
    EXPECT_FALSE(t().clearSound[0]->isHidden());
    EXPECT_FALSE(t().clearSound[1]->isHidden());
    EXPECT_EQ(panel->currentSound(), other);
}

// Mended: the library lists sounds whatever the case of their suffix; an upper-case ".WAV" was
// taken for "Clear" and removed the frame's sound.
TEST_F(SoundTab, ASoundChosenInTheLibraryIsAcceptedWhateverTheCaseOfItsSuffix)
{
    for (const QString& name : {QStringLiteral("Take.WAV"), QStringLiteral("take.final.wav")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = soundTabFile(name);
        QSignalSpy spy(panel.get(), &Properties::soundChangedSignal);
        vktest::userMessages().fileAnswers.push_back(path);
        QTest::mouseClick(panel->audioLibrary()->getLoadButton(), Qt::LeftButton);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.first().at(0).toString(), path);
        // The base name shows until the refresh names the file in full.
        const QString base = name.section(QLatin1Char('.'), 0, 0);
        EXPECT_EQ(t().soundName[1]->text(), base);
        panel->updateSound(path, QString());
        EXPECT_EQ(t().soundName[1]->text(), name);
    }
    // A path without a sound suffix still clears.
    QSignalSpy spy(panel.get(), &Properties::soundChangedSignal);
    emit panel->audioLibrary()->useSound(soundTabFile(QStringLiteral("notes.txt")));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first().at(0).toString(), QString());
    EXPECT_TRUE(t().pitch->isHidden());
}

// Mended: every refresh closed the library, also while the user was still browsing it.
TEST_F(SoundTab, TheLibraryClosesOnlyOnTheRefreshAfterAChoice)
{
    QTest::mouseClick(t().chooseSound[1], Qt::LeftButton);
    AudioLibrary* library = panel->audioLibrary();
    ASSERT_TRUE(library->isVisible());
    EXPECT_EQ(library->parent(), nullptr);
    EXPECT_FALSE(library->testAttribute(Qt::WA_QuitOnClose));
    panel->updateSound(QString(), QString());
    EXPECT_TRUE(library->isVisible()) << "a refresh while browsing leaves it open";

    const QString path = soundTabFile(QStringLiteral("bell.wav"));
    emit library->useSound(path);
    panel->updateSound(path, QString());
    EXPECT_FALSE(library->isVisible());
    EXPECT_EQ(library->result(), QDialog::Accepted);
}

TEST_F(SoundTab, TheFrameSoundBoxShowsOnlyOnThePropertiesPage)
{
    EXPECT_FALSE(t().soundBox->isVisible()) << "hidden until the Director allows it";
    panel->syncSoundPanelVisibility();
    EXPECT_TRUE(t().soundBox->isVisible());
    for (int page : {Properties::SoundPage, Properties::FxPage, Properties::PhysicsPage}) {
        SCOPED_TRACE(page);
        IconicTabBar* bar = panel->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        EXPECT_EQ(panel->currentPage(), page);
        EXPECT_FALSE(t().soundBox->isVisible());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        EXPECT_TRUE(t().soundBox->isVisible());
    }
    // The Library page, once a library is embedded, hides it too.
    Library library;
    panel->embedLibrary(&library);
    IconicTabBar* bar = panel->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Properties::LibraryPage).center());
    EXPECT_EQ(panel->currentPage(), Properties::LibraryPage);
    EXPECT_FALSE(t().soundBox->isVisible());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_TRUE(t().soundBox->isVisible());
    // A selected figure has its own page: the Director does not allow the box.
    Director::instance().selectedFigures = {1};
    panel->syncSoundPanelVisibility();
    EXPECT_FALSE(t().soundBox->isVisible());
}

TEST_F(SoundTab, RefreshesOfTheEffectRowsSetAllTheirSlidersSilently)
{
    QSignalSpy delay(panel.get(), &Properties::delayChangedSignal);
    QSignalSpy pan(panel.get(), &Properties::panChangedSignal);
    panel->updateSoundDelay(700, 20, 90);
    panel->updateSoundReverb(10, 20, 130);
    panel->updateSoundPan(-50, 50);
    panel->updateSoundPitch(-3);
    EXPECT_EQ(t().delayTime->getValue(), 700);
    EXPECT_EQ(t().delayFeedback->getValue(), 20);
    EXPECT_EQ(t().delayMix->getValue(), 90);
    EXPECT_EQ(t().reverbSize->getValue(), 130);
    EXPECT_EQ(t().panStart->getValue(), -50);
    EXPECT_EQ(t().pitch->getValue(), -3);
    EXPECT_EQ(delay.count() + pan.count(), 0);
}

TEST_F(SoundTab, ThePreviewPlayheadReachesBothEditorsAndStoppingClearsIt)
{
    Director::instance().setProperties(panel.get());
    panel->updateSoundFades(0, 0, 2000, nullptr, 0, 0);
    panel->updateSoundPreviewPlayheadMs(500);
    EXPECT_EQ(t().fades[0]->playheadMs(), 500);
    EXPECT_EQ(t().fades[1]->playheadMs(), 500);
    Director::instance().stopAllSounds();
    EXPECT_EQ(t().fades[0]->playheadMs(), -1);
    EXPECT_EQ(t().fades[1]->playheadMs(), -1);
}

// A drag in the Sound tab's editor is mirrored into the frame's Sound box while the box is hidden,
// on a bar not laid out yet (100 px), too short to hold both fades apart. Shown, the box holds
// the fades the tab gave it: a drag of its fade-in leaves the fade-out as the tab left it.
TEST_F(SoundTab, TheHiddenBoxFollowsATabDragAndKeepsItsOtherFadeOnceShown)
{
    panel->updateSound(QStringLiteral("vrel-asset:abc123"), QStringLiteral("Door"));
    panel->updateSoundFades(600, 0, 1000, nullptr, 100, 0);
    panel->tabBar()->setCurrentIndex(Properties::SoundPage);
    QCoreApplication::processEvents();
    SoundFadeWidget* tab = t().fades[1];
    SoundFadeWidget* box = t().fades[0];
    ASSERT_TRUE(tab->isVisible());
    ASSERT_FALSE(box->isVisible());
    ASSERT_EQ(box->width(), 100);
    const auto dragOn = [](SoundFadeWidget* w, int from, std::initializer_list<int> path) {
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(from, 15));
        for (int x : path) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 15), w->mapToGlobal(QPointF(x, 15)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &move);
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(*(path.end() - 1), 15));
    };
    // The tab's fade-out handle from the bar's right end to 37% of the bar.
    const int tabSpan = tab->width() - 16;
    const int outEnd = tab->width() - 9;
    const int p = int(std::lround(tabSpan * 0.37));
    dragOn(tab, outEnd, {outEnd - p / 2, outEnd - p + 2, outEnd - p});
    const int out = int(std::lround(1000.0 * p / tabSpan));
    ASSERT_EQ(tab->fadeInMs(), 600);
    ASSERT_EQ(tab->fadeOutMs(), out);
    // On 100 px the two would stand closer than the handles may.
    ASSERT_GT(8 + std::lround(84 * 0.6) + 4, 100 - 9 - std::lround(84 * out / 1000.0));

    panel->tabBar()->setCurrentIndex(0);
    panel->syncSoundPanelVisibility();
    QCoreApplication::processEvents();
    ASSERT_TRUE(box->isVisible());
    const int span = box->width() - 16;
    ASSERT_LE(8 + std::lround(span * 0.6) + 4, box->width() - 9 - std::lround(span * out / 1000.0));
    EXPECT_EQ(box->fadeInMs(), 600);
    EXPECT_EQ(box->fadeOutMs(), out);
    QSignalSpy spy(panel.get(), &Properties::soundFadesChangedSignal);
    // The box's fade-in handle 10 px to the left.
    const int in = 8 + int(std::lround(span * 0.6));
    dragOn(box, in, {in - 5, in - 10});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first().at(1).toInt(), out);
    EXPECT_EQ(spy.first().at(0).toInt(), int(std::lround(1000.0 * (in - 10 - 8) / span)));
}

} // namespace
