// One fuzz target over the text the media import reads: picked file names split around their
// frame number, and the "Duration:" line of the video tool's description of a file. Whatever
// comes in, neither may crash, and what they return must hold together: a split name rebuilds
// the name, a length is -1 or a finite number of seconds.
#include "media/image_sequence.h"
#include "platform/ffmpeg_cli.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkParsedName(const QString& name)
{
    const ImageSequence::ParsedFileName parsed = ImageSequence::parseFileName(name);
    if (parsed.number < 0 || parsed.padWidth < 0)
        std::abort();
    if (!parsed.hasNumber) {
        if (!parsed.prefix.isEmpty() || !parsed.suffix.isEmpty() || parsed.number != 0 ||
            parsed.padWidth != 0)
            std::abort();
        return;
    }
    // prefix + digits + suffix + extension is the name, the extension in lower case.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || name.mid(dot).toLower() != parsed.extension)
        std::abort();
    const qsizetype digits = dot - parsed.prefix.size() - parsed.suffix.size();
    if (digits < 1 || !name.startsWith(parsed.prefix) ||
        name.mid(parsed.prefix.size() + digits, parsed.suffix.size()) != parsed.suffix)
        std::abort();
    for (qsizetype i = 0; i < digits; ++i) {
        if (!name.at(parsed.prefix.size() + i).isDigit())
            std::abort();
    }
    if (parsed.padWidth != 0 && parsed.padWidth != digits)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes);
    checkParsedName(text);
    // The same bytes as UTF-16, where digits of every script are reachable.
    checkParsedName(QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2));

    const double seconds = FfmpegCli::parseDurationText(text);
    if (seconds != -1.0 && (!std::isfinite(seconds) || seconds < 0.0))
        std::abort();
    return 0;
}
