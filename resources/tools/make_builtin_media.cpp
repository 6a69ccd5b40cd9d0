// Writes the sounds and background pictures that ship with the program, drawn and synthesised
// here so that no media file is kept in the tree:
//
//   vk_make_builtin_media RESOURCES_FOLDER
//
// makes RESOURCES_FOLDER/Sounds (a short beep in the category "Tones" and an uncategorized
// chime, 16-bit PCM WAV) and RESOURCES_FOLDER/Backgrounds (a dusk sky in the category "Skies" and
// an uncategorized meadow, 1920 x 1080 PNG). Exits non-zero, naming the file, when
// one cannot be written.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Shared by tone, which turns seconds into samples with it, and wavBytes, which states it in the
// header. With two different rates the sounds would play at the wrong pitch and length.
constexpr int kRate = 44100;

// Appends the low `bytes` bytes of value, lowest first, whatever the byte order of the host. 44100
// is 0xAC44, so four bytes come out as 44 AC 00 00.
void putLe(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM WAV of `samples` (in -1..1).
QByteArray wavBytes(const std::vector<double>& samples)
{
    const auto dataSize = std::uint32_t(samples.size() * 2);
    QByteArray out;
    out.append("RIFF");
    // The RIFF size counts what follows it: the 36 remaining header bytes plus the data. The 0.25
    // s beep has 11025 samples, so dataSize is 22050 and this field holds 22086.
    putLe(out, 36 + dataSize, 4);
    out.append("WAVEfmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, 1, 2); // mono
    putLe(out, kRate, 4);
    putLe(out, kRate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.append("data");
    putLe(out, dataSize, 4);
    for (double s : samples) {
        // Clamping comes before the narrowing to 16 bits, where a sample above full scale would
        // wrap to the opposite sign. 1.0 gives 32767 and -1.0 gives -32767.
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        putLe(out, std::uint32_t(std::int16_t(v)) & 0xffff, 2);
    }
    return out;
}

// A sum of partials with a short attack and an exponential decay.
std::vector<double> tone(double seconds, std::initializer_list<std::pair<double, double>> partials,
                         double decay)
{
    const int count = int(seconds * kRate);
    std::vector<double> out(std::size_t(count), 0.0);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        // The 5 ms rise and the 10 ms fall bring both ends close to zero, so the sound does not
        // click on starting or stopping.
        const double attack = std::min(1.0, t / 0.005);
        const double release = std::min(1.0, (seconds - t) / 0.01);
        double v = 0;
        for (const auto& [frequency, gain] : partials)
            v += gain * std::sin(2 * M_PI * frequency * t);
        // Half scale leaves headroom: the chime's gains add up to 1.05, so its peak stays within
        // 0.525 and wavBytes has nothing to clamp.
        out[std::size_t(i)] = 0.5 * v * attack * release * std::exp(-decay * t);
    }
    return out;
}

QImage duskSky()
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 1080);
    sky.setColorAt(0.0, QColor(24, 30, 72));
    sky.setColorAt(0.55, QColor(196, 96, 112));
    sky.setColorAt(0.8, QColor(250, 176, 96));
    sky.setColorAt(1.0, QColor(255, 214, 150));
    p.fillRect(image.rect(), sky);
    QRadialGradient sun(QPointF(1320, 900), 260);
    sun.setColorAt(0.0, QColor(255, 240, 200, 230));
    sun.setColorAt(1.0, QColor(255, 240, 200, 0));
    // Beyond its radius of 260 the gradient keeps its last, fully transparent colour, so filling
    // the whole picture changes just the disc of the glow.
    p.fillRect(image.rect(), sun);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 36, 64));
    QPolygonF hills;
    hills << QPointF(0, 1080);
    for (int x = 0; x <= 1920; x += 40)
        hills << QPointF(x, 930 + 50 * std::sin(x / 230.0) + 25 * std::sin(x / 97.0));
    hills << QPointF(1920, 1080);
    p.drawPolygon(hills);
    return image;
}

QImage meadow()
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 700);
    sky.setColorAt(0.0, QColor(92, 160, 230));
    sky.setColorAt(1.0, QColor(200, 228, 250));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 150));
    p.drawEllipse(QPointF(380, 260), 110, 110);
    const QColor greens[] = {QColor(120, 180, 90), QColor(86, 150, 70), QColor(60, 120, 56)};
    // Far to near: the edges swing by 60 around 640, 780 and 920, so they span 580 to 700, 720 to
    // 840 and 860 to 980 and do not cross. Each hill is filled down to the bottom, and the next
    // covers its lower part.
    for (int band = 0; band < 3; ++band) {
        QPolygonF hill;
        hill << QPointF(0, 1080);
        for (int x = 0; x <= 1920; x += 40)
            hill << QPointF(x, 640 + band * 140 + 60 * std::sin(x / (260.0 + 70 * band) + band));
        hill << QPointF(1920, 1080);
        p.setBrush(greens[band]);
        p.drawPolygon(hill);
    }
    return image;
}

// QSaveFile writes to a temporary file that replaces the target on commit, so a failed write
// leaves an earlier file as it was. A folder that could not be made shows up as a failed open.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool writeImage(const QString& path, const QImage& image)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: vk_make_builtin_media RESOURCES_FOLDER\n";
        return 2;
    }
    const QString root = QFile::decodeName(argv[1]);
    const QString beep = root + QStringLiteral("/Sounds/Tones/Beep.wav");
    const QString chime = root + QStringLiteral("/Sounds/Chime.wav");
    const QString dusk = root + QStringLiteral("/Backgrounds/Skies/Dusk.png");
    const QString field = root + QStringLiteral("/Backgrounds/Meadow.png");
    bool ok = true;
    // Notes a failure but lets the run go on, so that each file that cannot be written is named
    // before the exit with 1.
    const auto check = [&](bool written, const QString& path) {
        if (!written) {
            err << "vk_make_builtin_media: cannot write " << path << "\n";
            ok = false;
        }
    };
    check(writeBytes(beep, wavBytes(tone(0.25, {{880.0, 1.0}}, 4.0))), beep);
    check(writeBytes(chime, wavBytes(tone(1.2, {{659.3, 0.6}, {987.8, 0.3}, {1318.5, 0.15}}, 3.0))),
          chime);
    check(writeImage(dusk, duskSky()), dusk);
    check(writeImage(field, meadow()), field);
    return ok ? 0 : 1;
}
