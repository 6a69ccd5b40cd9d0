// Where a take's voice lands and the rewrite of its WAV: the frame, the silence in front, the
// samples cut, and the bytes of the rewritten file at every sample size.
#include "motion/motion_voice.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MotionVoicePlacement, WholeFramesMoveTheClipAndTheRestIsSilenceOrCut)
{
    struct Case
    {
        int start;
        int fps;
        double offset;
        int frame;
        double lead;
        double trim;
    };
    const Case cases[] = {
        {10, 24, 0.5, 22, 0.0, 0.0},
        {10, 24, 0.51, 22, 0.01, 0.0},          // 12.24 frames: 0.24 / 24 s of silence
        {10, 24, -1.0, 0, 0.0, 14.0 / 24},      // 14 frames before frame 0 are cut
        {10, 24, -0.51, 0, 0.0, 2.24 / 24},     // -12.24 frames: frame -3 + 0.76 of one
        {10, 24, 0.004, 10, 0.0, 0.0},          // under half a hundredth: no move
        {-5, 24, 0.0, 0, 0.0, 0.0},             // a start before 0 starts at 0
        {10, 0, 1.0, 10, 0.0, 0.0},             // without a frame rate nothing moves
        {0, 24, 12.9999995 / 24, 13, 0.0, 0.0}, // a fraction a hair under 1 is a whole frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const MotionVoicePlacement p = placeMotionVoice(c.start, c.fps, c.offset);
        EXPECT_EQ(p.frame, c.frame);
        EXPECT_NEAR(p.leadSeconds, c.lead, 1e-9);
        EXPECT_NEAR(p.trimSeconds, c.trim, 1e-9);
    }
    // -0.51 s from frame 10 at 24 fps is 10/24 - 0.51 = -0.09333 s: cut 0.09333 s at frame 0.
    EXPECT_NEAR(placeMotionVoice(10, 24, -0.51).trimSeconds, 0.51 - 10.0 / 24, 1e-9);
}

TEST(MotionVoicePlacement, TheClipTrimFallback)
{
    struct Case
    {
        int start;
        int fps;
        double offset;
        int frame;
        int trimMs;
    };
    for (const Case c : {Case{10, 24, -1.0, 0, 583}, Case{10, 24, 0.51, 22, 0},
                         Case{0, 24, -0.0004, 0, 0}, Case{48, 24, -2.0, 0, 0}}) {
        SCOPED_TRACE(c.offset);
        const MotionVoiceClipTrim t = motionVoiceClipTrim(c.start, c.fps, c.offset);
        EXPECT_EQ(t.frame, c.frame);
        EXPECT_EQ(t.trimInMs, c.trimMs);
    }
}

QByteArray le(quint32 v, int bytes)
{
    QByteArray b(4, 0);
    qToLittleEndian<quint32>(v, b.data());
    return b.left(bytes);
}

// A canonical file: 44-byte header, then the data.
QByteArray wavOf(int tag, int channels, int rate, int bits, const QByteArray& data,
                 quint32 claimedData)
{
    const int block = channels * bits / 8;
    return "RIFF" + le(claimedData + 36, 4) + "WAVEfmt " + le(16, 4) + le(tag, 2) +
           le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(bits, 2) +
           "data" + le(claimedData, 4) + data;
}

QByteArray counting(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char(i + 1));
    return b;
}

TEST(MotionVoiceRewrite, GoldensAtEverySampleSize)
{
    // 1000 Hz: a lead of 3 ms is 3 sample frames and a trim of 2 ms is 2.
    struct Case
    {
        const char* name;
        int tag;
        int channels;
        int bits;
        double lead;
        double trim;
        QByteArray expectedData;
    };
    const QByteArray data = counting(24);
    const Case cases[] = {
        {"8-bit mono, lead", 1, 1, 8, 0.003, 0.0, QByteArray("\x80\x80\x80", 3) + data},
        {"8-bit mono, trim", 1, 1, 8, 0.0, 0.002, data.mid(2)},
        {"16-bit stereo, lead", 1, 2, 16, 0.003, 0.0, QByteArray(12, 0) + data},
        {"16-bit stereo, trim", 1, 2, 16, 0.0, 0.002, data.mid(8)},
        {"24-bit mono, lead", 1, 1, 24, 0.003, 0.0, QByteArray(9, 0) + data},
        {"24-bit mono, trim", 1, 1, 24, 0.0, 0.002, data.mid(6)},
        {"32-bit float mono, lead", 3, 1, 32, 0.003, 0.0, QByteArray(12, 0) + data},
        {"32-bit float mono, trim", 3, 1, 32, 0.0, 0.002, data.mid(8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray wav = wavOf(c.tag, c.channels, 1000, c.bits, data, quint32(data.size()));
        const QByteArray header = wav.left(44);
        ASSERT_EQ(rewriteMotionVoice(wav, c.lead, c.trim), MotionVoiceRewrite::Rewritten);
        const quint32 size = quint32(c.expectedData.size());
        QByteArray expected = header;
        expected.replace(4, 4, le(size + 36, 4));
        expected.replace(40, 4, le(size, 4));
        expected += c.expectedData;
        EXPECT_EQ(wav.toHex().toStdString(), expected.toHex().toStdString());
    }
}

TEST(MotionVoiceRewrite, TheDataIsWhatTheHeaderClaimsInWholeBlocks)
{
    // 16-bit mono: the header claims 9 of 12 bytes; 8 make whole samples, 2 of them are cut.
    QByteArray wav = wavOf(1, 1, 1000, 16, counting(12), 9);
    ASSERT_EQ(rewriteMotionVoice(wav, 0.0, 0.002), MotionVoiceRewrite::Rewritten);
    EXPECT_EQ(wav.mid(44), counting(8).mid(4));
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), 4u);
}

TEST(MotionVoiceRewrite, WhatItRefuses)
{
    struct Case
    {
        const char* name;
        QByteArray wav;
        double lead;
        double trim;
        MotionVoiceRewrite result;
    };
    const QByteArray data = counting(16);
    QByteArray listChunk = wavOf(1, 1, 1000, 16, data, 16);
    listChunk.replace(36, 4, "LIST");
    QByteArray badBits = wavOf(1, 1, 1000, 12, data, 16);
    QByteArray adpcm = wavOf(2, 1, 1000, 16, data, 16);
    QByteArray nineChannels = wavOf(1, 9, 1000, 16, data.left(18 - 0), 16);
    const Case cases[] = {
        {"a chunk before the data", listChunk, 0.003, 0.0, MotionVoiceRewrite::NotCanonical},
        {"12-bit samples", badBits, 0.003, 0.0, MotionVoiceRewrite::NotCanonical},
        {"a compressed format", adpcm, 0.003, 0.0, MotionVoiceRewrite::NotCanonical},
        {"nine channels", nineChannels, 0.003, 0.0, MotionVoiceRewrite::NotCanonical},
        {"a lead over 3 s", wavOf(1, 1, 1000, 16, data, 16), 3.5, 0.0,
         MotionVoiceRewrite::NotCanonical},
        {"a trim of everything", wavOf(1, 1, 1000, 16, data, 16), 0.0, 0.008,
         MotionVoiceRewrite::NothingLeft},
        {"amounts under a sample", wavOf(1, 1, 1000, 16, data, 16), 0.0004, 0.0004,
         MotionVoiceRewrite::Unchanged},
        {"a short file", QByteArray("RIFF"), 0.003, 0.0, MotionVoiceRewrite::NotCanonical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray wav = c.wav;
        EXPECT_EQ(rewriteMotionVoice(wav, c.lead, c.trim), c.result);
        EXPECT_EQ(wav, c.wav); // left as it was
    }
}

} // namespace
