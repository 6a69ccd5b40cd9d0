#pragma once

// What the window's export tests share: a tone loaded on the Sound tab the way a person loads
// one, and where that tone sounds in the PCM an export wrote.
#include "app/main_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "panels/audio_library.h"
#include "panels/properties.h"
#include "platform/media_test_support.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTest>

#include <cstdlib>

namespace exportwin {

// Writes a quarter of a second of a 440 Hz tone at full scale to `tone`, then loads it at
// `frame` with the Sound tab's first sound slot and its Load button. Call under
// ASSERT_NO_FATAL_FAILURE.
inline void loadToneOnSoundTab(MainWindow& window, const QString& tone, int frame)
{
    ASSERT_TRUE(
        mediatest::makeFromLavfi("sine=f=440:d=0.25", {"-ac", "1", "-af", "volume=6"}, tone));
    Director& d = Director::instance();
    d.setPlayheadAt(frame, true, false);
    Properties* panel = window.propertiesPanel();
    QTest::mouseClick(panel->tabControls().chooseSound[1], Qt::LeftButton);
    vktest::userMessages().fileAnswers.push_back(tone);
    QTest::mouseClick(panel->audioLibrary()->getLoadButton(), Qt::LeftButton);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
}

// The first and last samples of mono 16-bit PCM louder than a third of the tone's height, above
// any pre-echo; -1 where none is.
struct ToneSpan
{
    int first = -1;
    int last = -1;
};

inline ToneSpan toneSpanOf(const QByteArray& pcm)
{
    ToneSpan span;
    const auto* v = reinterpret_cast<const qint16*>(pcm.constData());
    const int n = int(pcm.size() / 2);
    for (int i = 0; i < n; ++i)
        if (std::abs(int(v[i])) > 8000) {
            if (span.first < 0)
                span.first = i;
            span.last = i;
        }
    return span;
}

} // namespace exportwin
