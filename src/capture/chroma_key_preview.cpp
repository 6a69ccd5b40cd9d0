#include "capture/chroma_key_preview.h"

#include "platform/parallel_tasks.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

double smoothStep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

} // namespace

namespace {

// The pixel of a picture at most 960 wide that stands for the 2 × 2 block at (2x, 2y) of one
// twice as large: the block's average, as a smooth scale by one half gives it.
inline QRgb halfScalePixel(const QRgb* row0, const QRgb* row1, int x)
{
    const quint32 a = row0[2 * x];
    const quint32 b = row0[2 * x + 1];
    const quint32 c = row1[2 * x];
    const quint32 d = row1[2 * x + 1];
    // Two components at a time, each in its own 16-bit lane (four 8-bit values add up to at
    // most 1020): the sum rounded and divided by four.
    constexpr quint32 kLanes = 0x00FF00FFu;
    const quint32 redBlue = (a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes) + 0x00020002u;
    const quint32 alphaGreen = ((a >> 8) & kLanes) + ((b >> 8) & kLanes) + ((c >> 8) & kLanes) +
                               ((d >> 8) & kLanes) + 0x00020002u;
    return ((redBlue >> 2) & kLanes) | (((alphaGreen >> 2) & kLanes) << 8);
}

} // namespace

QImage ChromaKeyPreview::apply(const QImage& image, const Params& params)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return QImage();

    // A live frame twice the display width (1920 for 960) is halved in the same pass that keys
    // it; any other wider picture is scaled first.
    QImage source = image;
    bool halve = false;
    if (source.width() > maxWidth) {
        halve =
            source.width() == 2 * maxWidth && source.height() % 2 == 0 &&
            (source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32);
        if (!halve) {
            const int height = std::max(
                1, int(std::lround(double(source.height()) * maxWidth / double(source.width()))));
            source =
                source.scaled(maxWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    // RGB32 pixels read as ARGB32 ones: their alpha byte is always opaque.
    if (source.format() != QImage::Format_ARGB32 && source.format() != QImage::Format_RGB32)
        source = source.convertToFormat(QImage::Format_ARGB32);

    const int width = halve ? source.width() / 2 : source.width();
    const int height = halve ? source.height() / 2 : source.height();
    QImage result(width, height, QImage::Format_ARGB32);

    // From the 8-bit components, as the pixels are read: a key equal to a pixel gives exactly 0.
    // The colour distances are worked in 8-bit units (a 0..1 distance times 255): no division
    // per pixel, the same comparisons.
    const double kr = params.color.red();
    const double kg = params.color.green();
    const double kb = params.color.blue();
    const double keyLuma = 0.299 * kr + 0.587 * kg + 0.114 * kb;
    const double kcr = kr - keyLuma;
    const double kcg = kg - keyLuma;
    const double kcb = kb - keyLuma;
    const double keyChroma = std::sqrt(kcr * kcr + kcg * kcg + kcb * kcb);
    const bool greyKey = keyChroma < 0.04 * 255.0;

    const double t = std::clamp(params.tolerance, 0.0, 1.0);
    // NaN and values at or below 0 fall to the smallest band.
    const double s = params.softness > 0.00001 ? std::min(params.softness, 1.0) : 0.00001;
    const double upper = t + s;
    const bool soft = t < upper;
    // Past the band every pixel is kept whole, before it every pixel goes: only pixels inside
    // it need the fade. For a coloured key the distance is worked in whole numbers (the 8-bit
    // components times 1000, luma weights 299, 587 and 114: the same distance, exactly 0 for the
    // key itself) and compared squared, so no root is taken outside the band.
    const qint64 keyLuma1000 =
        299 * params.color.red() + 587 * params.color.green() + 114 * params.color.blue();
    const qint64 kcr1000 = 1000 * params.color.red() - keyLuma1000;
    const qint64 kcg1000 = 1000 * params.color.green() - keyLuma1000;
    const qint64 kcb1000 = 1000 * params.color.blue() - keyLuma1000;
    const double keyChroma1000Squared =
        double(kcr1000 * kcr1000 + kcg1000 * kcg1000 + kcb1000 * kcb1000);
    const double keyChroma1000 = std::sqrt(keyChroma1000Squared);
    // The squared distance is a whole number: it reaches the band's top at the first whole
    // number at or above it, and stays below its bottom up to the last one at or below it.
    const qint64 lowerSquared = qint64(std::floor(t * t * keyChroma1000Squared));
    const qint64 upperSquared = qint64(std::ceil(upper * upper * keyChroma1000Squared));
    const bool sourceOpaque = source.format() == QImage::Format_RGB32;

    // Bands of rows are keyed side by side: the window waits for the slowest band, not for the
    // whole picture. The result's pixels are reached without detaching it on the workers.
    uchar* const outBits = result.bits();
    const qsizetype outStride = result.bytesPerLine();
    const QRgb opaqueMask = sourceOpaque ? 0xFF000000u : 0u;
    // For a coloured key every pixel's squared distance is worked in one pass without branches
    // (the compiler runs it several pixels at a time), each pixel kept whole or cleared by it;
    // only a row with pixels inside the fading band goes over them once more.
    const double lowerSquaredD = double(lowerSquared);
    const double upperSquaredD = double(upperSquared);
    const int keyCr = int(kcr1000);
    const int keyCg = int(kcg1000);
    const int keyCb = int(kcb1000);
    // The alpha of a pixel faded by `keep`.
    const auto fade = [](QRgb pixel, double keep) -> QRgb {
        if (keep >= 0.999999)
            return pixel;
        const int alpha = int(qAlpha(pixel) * keep + 0.5);
        return alpha <= 0 ? 0 : qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), alpha);
    };
    const auto keyRows = [&](int rowBegin, int rowEnd) {
        // Local copies of what the loops read: a pixel written could otherwise be the width or a
        // key component for all the compiler knows, and no loop could run several pixels at once.
        const int w = width;
        const QRgb opaque = opaqueMask;
        const int cr = keyCr;
        const int cg = keyCg;
        const int cb = keyCb;
        const double lowerSq = lowerSquaredD;
        const double upperSq = upperSquaredD;
        QRgb pixels[maxWidth];
        double squares[maxWidth];
        for (int y = rowBegin; y < rowEnd; ++y) {
            const QRgb* in0 =
                reinterpret_cast<const QRgb*>(source.constScanLine(halve ? 2 * y : y));
            QRgb* out = reinterpret_cast<QRgb*>(outBits + qsizetype(y) * outStride);
            if (halve) {
                const QRgb* in1 = reinterpret_cast<const QRgb*>(source.constScanLine(2 * y + 1));
                for (int x = 0; x < w; ++x)
                    pixels[x] = halfScalePixel(in0, in1, x) | opaque;
            } else {
                for (int x = 0; x < w; ++x)
                    pixels[x] = in0[x] | opaque;
            }
            if (!greyKey) {
                int inBand = 0;
                for (int x = 0; x < w; ++x) {
                    const QRgb pixel = pixels[x];
                    const int r = int((pixel >> 16) & 0xFFu);
                    const int g = int((pixel >> 8) & 0xFFu);
                    const int b = int(pixel & 0xFFu);
                    // 1000 times a component less 1000 times the luma, less the key's: brightness
                    // alone does not count, so shadows on the screen key out with it. Squared in
                    // double, which holds these whole numbers exactly.
                    const double dr = double(701 * r - 587 * g - 114 * b - cr);
                    const double dg = double(413 * g - 299 * r - 114 * b - cg);
                    const double db = double(886 * b - 299 * r - 587 * g - cb);
                    const double squared = dr * dr + dg * dg + db * db;
                    squares[x] = squared;
                    out[x] = squared >= upperSq ? pixel : 0u;
                    inBand |= int(squared > lowerSq) & int(squared < upperSq);
                }
                if (!soft || !inBand)
                    continue;
                for (int x = 0; x < w; ++x) {
                    const double squared = squares[x];
                    if (squared <= lowerSq || squared >= upperSq)
                        continue;
                    const double d = std::sqrt(squared) / keyChroma1000;
                    out[x] = fade(pixels[x], smoothStep((d - t) / (upper - t)));
                }
                continue;
            }
            for (int x = 0; x < w; ++x) {
                const QRgb pixel = pixels[x];
                constexpr double kUnit = 1.0 / 255.0;
                const double r = qRed(pixel);
                const double g = qGreen(pixel);
                const double b = qBlue(pixel);
                const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
                const double cr = r - luma;
                const double cg = g - luma;
                const double cb = b - luma;
                const double chroma = std::sqrt(cr * cr + cg * cg + cb * cb) * kUnit;
                const double w = smoothStep((chroma - 0.04) / 0.16);
                const double d = (1.0 - w) * std::abs(luma - keyLuma) * kUnit + w;
                double keep;
                if (soft)
                    keep = smoothStep((d - t) / (upper - t));
                else
                    keep = d >= upper ? 1.0 : 0.0;
                out[x] = fade(pixel, keep);
            }
        }
    };
    constexpr int kRowsPerBand = 32;
    constexpr qint64 kPixelsWorthSharing = 200000;
    const int bands = (height + kRowsPerBand - 1) / kRowsPerBand;
    if (qint64(width) * height < kPixelsWorthSharing || bands < 2) {
        keyRows(0, height);
    } else {
        const std::size_t threads =
            std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
        runParallelTasks(std::size_t(bands), threads, [&](std::size_t band) {
            const int begin = int(band) * kRowsPerBand;
            keyRows(begin, std::min(height, begin + kRowsPerBand));
        });
    }
    return result;
}
