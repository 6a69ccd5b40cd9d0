#pragma once

#include <QDataStream>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

// Speech-like sound made the textbook way, for tests that listen to it: a pulse train at the
// voice's pitch through a cascade of formant resonances for a vowel, noise for a fricative, and
// zeros for a pause or a closure.
namespace vktest {

struct SpeechPiece
{
    enum Kind { Vowel, Noise, Pause } kind = Pause;
    double seconds = 0.1;
    double f1 = 0.0, f2 = 0.0, f3 = 0.0; // vowel formants in Hz
    double level = 0.3;                  // peak of the piece, full scale 1
    double highPassHz = 0.0;             // noise: only what lies above this
};

inline SpeechPiece vowel(double seconds, double f1, double f2, double f3)
{
    SpeechPiece piece;
    piece.kind = SpeechPiece::Vowel;
    piece.seconds = seconds;
    piece.f1 = f1;
    piece.f2 = f2;
    piece.f3 = f3;
    return piece;
}

inline SpeechPiece pause(double seconds)
{
    SpeechPiece piece;
    piece.seconds = seconds;
    return piece;
}

inline SpeechPiece noise(double seconds, double level, double highPassHz)
{
    SpeechPiece piece;
    piece.kind = SpeechPiece::Noise;
    piece.seconds = seconds;
    piece.level = level;
    piece.highPassHz = highPassHz;
    return piece;
}

// The pieces one after another at `rate`, values in [-1, 1].
inline std::vector<float> synthesizeSpeech(const std::vector<SpeechPiece>& pieces, int rate = 44100)
{
    constexpr double kPi = 3.14159265358979323846;
    std::vector<float> out;
    unsigned seed = 12345u;
    for (const SpeechPiece& piece : pieces) {
        const int count = int(piece.seconds * rate);
        std::vector<double> part(std::size_t(count), 0.0);
        if (piece.kind == SpeechPiece::Vowel) {
            // Pulses at 120 Hz, each resonance a two-pole filter of 90 Hz bandwidth.
            for (int n = 0; n < count; n += rate / 120)
                part[std::size_t(n)] = 1.0;
            for (double f : {piece.f1, piece.f2, piece.f3}) {
                const double r = std::exp(-kPi * 90.0 / rate);
                const double b = 2.0 * r * std::cos(2.0 * kPi * f / rate), c = -r * r;
                double y1 = 0.0, y2 = 0.0;
                for (double& v : part) {
                    const double y = (1.0 - b - c) * v + b * y1 + c * y2;
                    y2 = y1;
                    y1 = y;
                    v = y;
                }
            }
        } else if (piece.kind == SpeechPiece::Noise) {
            double previous = 0.0, filtered = 0.0;
            const double keep =
                piece.highPassHz > 0.0 ? 1.0 / (1.0 + 2.0 * kPi * piece.highPassHz / rate) : 0.0;
            for (double& v : part) {
                seed = seed * 1664525u + 1013904223u;
                const double white = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
                filtered = piece.highPassHz > 0.0 ? keep * (filtered + white - previous) : white;
                previous = white;
                v = filtered;
            }
        }
        double peak = 0.0;
        for (double v : part)
            peak = std::max(peak, std::abs(v));
        for (double v : part)
            out.push_back(peak > 0.0 ? float(v / peak * piece.level) : 0.0f);
    }
    return out;
}

// Writes mono 16-bit PCM.
inline bool writeSpeechWav(const QString& path, const std::vector<float>& samples, int rate = 44100)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const quint32 bytes = quint32(samples.size() * 2);
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    for (float v : samples)
        out << qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    return file.error() == QFile::NoError;
}

} // namespace vktest
