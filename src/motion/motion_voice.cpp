/*
 * Splits a voice offset into whole timeline frames and a remainder shorter than one frame, and
 * turns lead or trim seconds into sample edits on a WAV held in memory. The placement's lead and
 * trim are in the unit the rewrite takes. The clip trim works out the same start time
 * independently, rounded to a frame or a millisecond.
 */
#include "motion/motion_voice.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

MotionVoicePlacement placeMotionVoice(int startFrame, int fps, double offsetSeconds)
{
    MotionVoicePlacement placement;
    placement.frame = std::max(startFrame, 0);
    // Under half a hundredth of a second is no offset at all.
    if (fps < 1 || std::abs(offsetSeconds) < 0.005)
        return placement;
    // At 30 fps an offset of 0.25 s is 7.5 frames: start frame 10 gives frame 17 and a lead of 0.5
    // / 30 s. With start frame 2 and -0.25 s, n is -8 and c is -6, so the trim is 6 / 30 - 0.5 /
    // 30 = 0.183 s.
    const double y = offsetSeconds * fps;
    // The nudge keeps a product just below a whole number from losing a frame; the slightly
    // negative fraction this leaves is zeroed below.
    double n = std::floor(y + 1e-9);
    double fraction = y - n;
    if (fraction < 1e-6) {
        fraction = 0.0;
    } else if (fraction > 0.999999) {
        fraction = 0.0;
        n += 1.0;
    }
    const double c = startFrame + n;
    if (c < 0.0) {
        placement.frame = 0;
        placement.trimSeconds = std::max(0.0, -c / fps - fraction / fps);
    } else {
        placement.frame = int(c);
        placement.leadSeconds = fraction / fps;
    }
    return placement;
}

MotionVoiceClipTrim motionVoiceClipTrim(int startFrame, int fps, double offsetSeconds)
{
    MotionVoiceClipTrim trim;
    // Start frame 2 at 30 fps with -0.25 s gives -0.183 s, hence frame 0 and 183 ms cut.
    const double at = offsetSeconds + (fps >= 1 ? double(startFrame) / fps : 0.0);
    if (at < 0.0) {
        trim.trimInMs = int(std::max(0.0, std::round(-at * 1000.0)));
    } else {
        trim.frame = int(std::max(0.0, std::round(at * std::max(fps, 1))));
    }
    return trim;
}

namespace {

quint16 le16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 le32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

void put32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian<quint32>(v, b.data() + at);
}

} // namespace

MotionVoiceRewrite rewriteMotionVoice(QByteArray& wav, double leadSeconds, double trimSeconds)
{
    constexpr int kHeader = 44;
    if (wav.size() < kHeader || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE" ||
        wav.mid(36, 4) != "data")
        return MotionVoiceRewrite::NotCanonical;
    const quint16 tag = le16(wav, 20);
    const quint16 channels = le16(wav, 22);
    const quint32 rate = le32(wav, 24);
    const quint16 bits = le16(wav, 34);
    if ((tag != 1 && tag != 3) || channels < 1 || channels > 8 || rate < 1 || rate > 384000 ||
        (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return MotionVoiceRewrite::NotCanonical;
    const qint64 block = qint64(channels) * bits / 8;
    // The declared size may exceed the bytes present, and a partial last sample frame is dropped.
    qint64 dataBytes = std::min<qint64>(wav.size() - kHeader, le32(wav, 40));
    dataBytes -= dataBytes % block;

    const double trimFrames = std::round(std::max(trimSeconds, 0.0) * rate);
    const double leadFrames = std::round(std::max(leadSeconds, 0.0) * rate);
    if (trimFrames == 0.0 && leadFrames == 0.0)
        return MotionVoiceRewrite::Unchanged;
    // The trim bound keeps the multiplication by `block` within 64 bits.
    if (leadFrames > 3.0 * rate || trimFrames > double(std::numeric_limits<qint64>::max() / block))
        return MotionVoiceRewrite::NotCanonical;
    const qint64 dropBytes = qint64(trimFrames) * block;
    if (dropBytes >= dataBytes)
        return MotionVoiceRewrite::NothingLeft;
    const qint64 leadBytes = qint64(leadFrames) * block;
    const qint64 newData = dataBytes - dropBytes + leadBytes;
    if (newData > qint64(0xFFFFFFFFu) - 36)
        return MotionVoiceRewrite::NotCanonical;

    // Built apart from `wav`, which stays untouched on every other return.
    QByteArray out = wav.left(kHeader);
    out.reserve(kHeader + newData);
    // Unsigned 8-bit audio is silent at its midpoint.
    out.append(QByteArray(leadBytes, bits == 8 ? char(0x80) : char(0)));
    out.append(wav.constData() + kHeader + dropBytes, dataBytes - dropBytes);
    put32(out, 40, quint32(newData));
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    put32(out, 4, quint32(newData + 36));
    wav = out;
    return MotionVoiceRewrite::Rewritten;
}
