#include "capture/chroma_key_preview.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

double smoothStep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

} // namespace

namespace {

// The pixel of a picture at most 960 wide that stands for the 2 × 2 block at (2x, 2y) of one
// twice as large: the block's rounded average, the bilinear value at exactly one half. Qt's smooth
// scale rounds some components one lower, so this fast path and the scaled path of other widths
// may differ by 1 in a component: only a pixel on the edge of the key's band can tell, in a
// preview.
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

    // NaN would pass the clamp and then turn the band's bounds into nothing anyone can compare
    // with: it falls to 0, as any tolerance at or below 0 does.
    const double t = std::isnan(params.tolerance) ? 0.0 : std::clamp(params.tolerance, 0.0, 1.0);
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

    uchar* const outBits = result.bits();
    const qsizetype outStride = result.bytesPerLine();
    const QRgb opaqueMask = sourceOpaque ? 0xFF000000u : 0u;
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
    // One pixel against a coloured key, exactly: 1000 times a component less 1000 times the
    // luma, less the key's (brightness alone does not count, so shadows on the screen key out
    // with it), squared in whole numbers.
    const auto keyColoured = [=](QRgb pixel) -> QRgb {
        const int r = int((pixel >> 16) & 0xFFu);
        const int g = int((pixel >> 8) & 0xFFu);
        const int b = int(pixel & 0xFFu);
        const qint64 dr = 701 * r - 587 * g - 114 * b - keyCr;
        const qint64 dg = 413 * g - 299 * r - 114 * b - keyCg;
        const qint64 db = 886 * b - 299 * r - 587 * g - keyCb;
        const qint64 squared = dr * dr + dg * dg + db * db;
        if (squared >= upperSquared)
            return pixel;
        if (!soft || squared <= lowerSquared)
            return 0u;
        const double d = std::sqrt(double(squared)) / keyChroma1000;
        return fade(pixel, smoothStep((d - t) / (upper - t)));
    };
    const auto keyGrey = [=](QRgb pixel) -> QRgb {
        constexpr double kUnit = 1.0 / 255.0;
        const double r = qRed(pixel);
        const double g = qGreen(pixel);
        const double b = qBlue(pixel);
        const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
        const double chromaR = r - luma;
        const double chromaG = g - luma;
        const double chromaB = b - luma;
        const double chroma =
            std::sqrt(chromaR * chromaR + chromaG * chromaG + chromaB * chromaB) * kUnit;
        const double weight = smoothStep((chroma - 0.04) / 0.16);
        const double d = (1.0 - weight) * std::abs(luma - keyLuma) * kUnit + weight;
        if (soft)
            return fade(pixel, smoothStep((d - t) / (upper - t)));
        return d >= upper ? pixel : 0u;
    };
#if defined(__SSE2__)
    // Four pixels at a time: their squared distances in single precision, which is exact to
    // within a few parts in ten million, against the band's ends widened by one part in a
    // million. A pixel clear of both ends is kept or cleared here; one near an end or inside the
    // band is worked out exactly on its own.
    const __m128 keepFrom = _mm_set1_ps(float(double(upperSquared) * (1.0 + 1e-6)));
    const __m128 clearTo =
        _mm_set1_ps(float(double(soft ? lowerSquared : upperSquared) * (1.0 - 1e-6)));
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    // Red in the low and green in the high half of each lane, times these, summed per lane.
    const __m128i redGreenToR = _mm_set1_epi32(int((quint32(quint16(-587)) << 16) | 701u));
    const __m128i redGreenToG = _mm_set1_epi32(int((quint32(413u) << 16) | quint16(-299)));
    const __m128i redGreenToB = _mm_set1_epi32(int((quint32(quint16(-587)) << 16) | quint16(-299)));
    const __m128i blueToR = _mm_set1_epi32(int(quint16(-114)));
    const __m128i blueToB = _mm_set1_epi32(886);
    const __m128i keyR = _mm_set1_epi32(keyCr);
    const __m128i keyG = _mm_set1_epi32(keyCg);
    const __m128i keyB = _mm_set1_epi32(keyCb);
    // Four pixels of the halved picture from eight of each of two rows: each component's sum over
    // its 2 x 2 block, rounded and divided by four, as `halfScalePixel` does.
    const __m128i zero = _mm_setzero_si128();
    const __m128i two = _mm_set1_epi16(2);
    const __m128i opaqueFour = _mm_set1_epi32(int(opaqueMask));
    const auto blockSums = [zero](__m128i row0, __m128i row1) {
        const __m128i left =
            _mm_add_epi16(_mm_unpacklo_epi8(row0, zero), _mm_unpacklo_epi8(row1, zero));
        const __m128i right =
            _mm_add_epi16(_mm_unpackhi_epi8(row0, zero), _mm_unpackhi_epi8(row1, zero));
        return _mm_unpacklo_epi64(_mm_add_epi16(left, _mm_srli_si128(left, 8)),
                                  _mm_add_epi16(right, _mm_srli_si128(right, 8)));
    };
    const auto halveFour = [&](const QRgb* row0, const QRgb* row1, QRgb* out) {
        const auto load = [](const QRgb* at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        };
        const __m128i first =
            _mm_srli_epi16(_mm_add_epi16(blockSums(load(row0), load(row1)), two), 2);
        const __m128i second =
            _mm_srli_epi16(_mm_add_epi16(blockSums(load(row0 + 4), load(row1 + 4)), two), 2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_or_si128(_mm_packus_epi16(first, second), opaqueFour));
    };
    const auto keyFour = [&](const QRgb* in, QRgb* out) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i r = _mm_and_si128(_mm_srli_epi32(p, 16), lowByte);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(p, 8), lowByte);
        const __m128i b = _mm_and_si128(p, lowByte);
        const __m128i redGreen = _mm_or_si128(r, _mm_slli_epi32(g, 16));
        const __m128i blueG = _mm_madd_epi16(b, blueToR); // -114 b, the same for red and green
        const __m128i dr =
            _mm_sub_epi32(_mm_add_epi32(_mm_madd_epi16(redGreen, redGreenToR), blueG), keyR);
        const __m128i dg =
            _mm_sub_epi32(_mm_add_epi32(_mm_madd_epi16(redGreen, redGreenToG), blueG), keyG);
        const __m128i db = _mm_sub_epi32(
            _mm_add_epi32(_mm_madd_epi16(redGreen, redGreenToB), _mm_madd_epi16(b, blueToB)), keyB);
        const __m128 fr = _mm_cvtepi32_ps(dr);
        const __m128 fg = _mm_cvtepi32_ps(dg);
        const __m128 fb = _mm_cvtepi32_ps(db);
        const __m128 squared =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(fr, fr), _mm_mul_ps(fg, fg)), _mm_mul_ps(fb, fb));
        const __m128 keep = _mm_cmpge_ps(squared, keepFrom);
        const __m128 clear = _mm_cmple_ps(squared, clearTo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_and_si128(p, _mm_castps_si128(keep)));
        const int unsure = ~_mm_movemask_ps(_mm_or_ps(keep, clear)) & 0xF;
        for (int lane = 0; lane < 4; ++lane)
            if (unsure & (1 << lane))
                out[lane] = keyColoured(in[lane]);
    };
#endif
    QRgb pixels[maxWidth];
    for (int y = 0; y < height; ++y) {
        const QRgb* in0 = reinterpret_cast<const QRgb*>(source.constScanLine(halve ? 2 * y : y));
        QRgb* out = reinterpret_cast<QRgb*>(outBits + qsizetype(y) * outStride);
        if (halve) {
            const QRgb* in1 = reinterpret_cast<const QRgb*>(source.constScanLine(2 * y + 1));
            int x = 0;
#if defined(__SSE2__)
            for (; x + 4 <= width; x += 4)
                halveFour(in0 + 2 * x, in1 + 2 * x, pixels + x);
#endif
            for (; x < width; ++x)
                pixels[x] = halfScalePixel(in0, in1, x) | opaqueMask;
        } else {
            for (int x = 0; x < width; ++x)
                pixels[x] = in0[x] | opaqueMask;
        }
        if (greyKey) {
            for (int x = 0; x < width; ++x)
                out[x] = keyGrey(pixels[x]);
            continue;
        }
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= width; x += 4)
            keyFour(pixels + x, out + x);
#endif
        for (; x < width; ++x)
            out[x] = keyColoured(pixels[x]);
    }
    return result;
}
