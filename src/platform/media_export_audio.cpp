// Sound file checks and conversion to 16-bit WAV on libsndfile, and the microphone check on Qt
// Multimedia's device list.
#include "platform/media_export.h"

#include "platform/media_export_support.h"

#include "platform/partial_file.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>

#include <sndfile.h>

#include <array>
#include <climits>
#include <vector>

namespace MediaExport {

using detail::exportText;
using detail::fail;
using detail::withToolWords;

namespace {

// The conversion streams the source through fixed buffers of this many frames.
constexpr int kBlockFrames = 4096;

std::function<bool()>& audioInputCheck()
{
    static std::function<bool()> check;
    return check;
}

struct SoundFile
{
    SNDFILE* handle = nullptr;
    ~SoundFile()
    {
        if (handle)
            sf_close(handle);
    }
    bool close()
    {
        const bool ok = !handle || sf_close(handle) == 0;
        handle = nullptr;
        return ok;
    }
};

SNDFILE* openSound(const QString& path, int mode, SF_INFO* info)
{
    return sf_open(QFile::encodeName(path).constData(), mode, info);
}

// How much of one source channel goes to the left and to the right of a stereo mix, from its
// speaker position.
std::array<double, 2> stereoGains(int position)
{
    constexpr double kHalfPower = 0.70710678118654752;
    switch (position) {
    case SF_CHANNEL_MAP_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT:
    case SF_CHANNEL_MAP_REAR_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER:
    case SF_CHANNEL_MAP_SIDE_LEFT:
    case SF_CHANNEL_MAP_TOP_FRONT_LEFT:
    case SF_CHANNEL_MAP_TOP_REAR_LEFT:
        return {1.0, 0.0};
    case SF_CHANNEL_MAP_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_REAR_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER:
    case SF_CHANNEL_MAP_SIDE_RIGHT:
    case SF_CHANNEL_MAP_TOP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_TOP_REAR_RIGHT:
        return {0.0, 1.0};
    case SF_CHANNEL_MAP_LFE:
        return {0.0, 0.0};
    default:
        return {kHalfPower, kHalfPower};
    }
}

// The stereo mix of a source with three or more channels: gains[channel] = {left, right},
// scaled so that no output can exceed full scale.
std::vector<std::array<double, 2>> stereoMix(SNDFILE* source, int channels)
{
    // The WAV speaker order, for files that carry no map of their own.
    static constexpr int kWaveOrder[] = {SF_CHANNEL_MAP_FRONT_LEFT,
                                         SF_CHANNEL_MAP_FRONT_RIGHT,
                                         SF_CHANNEL_MAP_FRONT_CENTER,
                                         SF_CHANNEL_MAP_LFE,
                                         SF_CHANNEL_MAP_REAR_LEFT,
                                         SF_CHANNEL_MAP_REAR_RIGHT,
                                         SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER,
                                         SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER,
                                         SF_CHANNEL_MAP_REAR_CENTER,
                                         SF_CHANNEL_MAP_SIDE_LEFT,
                                         SF_CHANNEL_MAP_SIDE_RIGHT};
    std::vector<int> map(std::size_t(channels), SF_CHANNEL_MAP_INVALID);
    if (!sf_command(source, SFC_GET_CHANNEL_MAP_INFO, map.data(), int(sizeof(int) * map.size()))) {
        for (int c = 0; c < channels; ++c)
            map[std::size_t(c)] =
                c < int(std::size(kWaveOrder)) ? kWaveOrder[c] : SF_CHANNEL_MAP_INVALID;
    }
    std::vector<std::array<double, 2>> gains;
    double sums[2] = {0.0, 0.0};
    for (int position : map) {
        gains.push_back(stereoGains(position));
        sums[0] += gains.back()[0];
        sums[1] += gains.back()[1];
    }
    const double loudest = std::max(sums[0], sums[1]);
    if (loudest > 1.0) {
        for (auto& gain : gains) {
            gain[0] /= loudest;
            gain[1] /= loudest;
        }
    }
    return gains;
}

} // namespace

WavFormat wavFormatFor(int sourceSampleRate, int sourceChannels)
{
    return {sourceSampleRate > 0 ? sourceSampleRate : 44100, sourceChannels == 1 ? 1 : 2};
}

bool wavFileHasAudio(const QString& path)
{
    // Only a regular file: opening a pipe or a device could block.
    if (!QFileInfo(path).isFile())
        return false;
    SF_INFO info{};
    SoundFile file{openSound(path, SFM_READ, &info)};
    return file.handle && info.frames > 0;
}

bool convertAudioFileToWav(const QString& sourcePath, const QString& wavPath, QString* error)
{
    if (!QFileInfo::exists(sourcePath))
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                        "The source audio file does not exist.")));
    SF_INFO sourceInfo{};
    SoundFile source{QFileInfo(sourcePath).isFile() ? openSound(sourcePath, SFM_READ, &sourceInfo)
                                                    : nullptr};
    if (!source.handle)
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                        "Unable to open the source audio file.")));
    if (sourceInfo.channels < 1)
        return fail(error, exportText(QT_TRANSLATE_NOOP(
                               "MediaExport", "Unable to read the source audio format.")));
    // The program reads WAV files of 1,000 to 384,000 Hz only: a sound outside that range would
    // be converted into a file nothing can open.
    if (sourceInfo.samplerate < 1000 || sourceInfo.samplerate > 384000)
        return fail(error, exportText(QT_TRANSLATE_NOOP(
                               "MediaExport",
                               "The source audio file's sample rate is outside 1,000 to "
                               "384,000 Hz.")));
    const WavFormat format = wavFormatFor(sourceInfo.samplerate, sourceInfo.channels);
    const int inChannels = sourceInfo.channels;
    const int outChannels = format.channels;
    const std::vector<std::array<double, 2>> mix = inChannels > 2
                                                       ? stereoMix(source.handle, inChannels)
                                                       : std::vector<std::array<double, 2>>();

    // Written beside the target and moved over it only when whole: a failed conversion leaves
    // whatever was at wavPath as it was.
    const QString partial = partialPathBeside(QFileInfo(wavPath).absoluteFilePath(),
                                              QStringLiteral("partial"), QStringLiteral("wav"));
    SF_INFO wavInfo{};
    wavInfo.samplerate = format.sampleRate;
    wavInfo.channels = outChannels;
    wavInfo.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    if (!sf_format_check(&wavInfo))
        return fail(error, exportText(QT_TRANSLATE_NOOP(
                               "MediaExport", "Unable to configure the WAV file format.")));
    SoundFile wav{openSound(partial, SFM_WRITE, &wavInfo)};
    if (!wav.handle)
        return fail(error,
                    withToolWords(exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                               "Unable to create the WAV file.")),
                                  QString::fromLocal8Bit(sf_strerror(nullptr))),
                    partial);

    // Read as full-scale doubles and carried as 32-bit integer samples: integer sources pass
    // through exactly, floating-point ones (float WAV, and MP3 as it decodes) keep their loudness,
    // and peaks past full scale are clipped rather than wrapped around to the opposite sign.
    std::vector<double> decoded(std::size_t(kBlockFrames) * std::size_t(inChannels));
    std::vector<int> in(decoded.size());
    std::vector<int> out(std::size_t(kBlockFrames) * std::size_t(outChannels));
    for (;;) {
        const sf_count_t frames = sf_readf_double(source.handle, decoded.data(), kBlockFrames);
        for (std::size_t i = 0; i < std::size_t(std::max<sf_count_t>(frames, 0) * inChannels); ++i)
            in[i] = int(std::clamp(decoded[i] * 2147483648.0, double(INT_MIN), double(INT_MAX)));
        if (frames <= 0) {
            if (sf_error(source.handle) != SF_ERR_NO_ERROR)
                return fail(error,
                            exportText(QT_TRANSLATE_NOOP(
                                "MediaExport", "Unable to decode the source audio file.")),
                            partial);
            break;
        }
        const int* block = in.data();
        if (!mix.empty()) {
            for (sf_count_t f = 0; f < frames; ++f) {
                double left = 0.0;
                double right = 0.0;
                for (int c = 0; c < inChannels; ++c) {
                    const double sample = in[std::size_t(f * inChannels + c)];
                    left += sample * mix[std::size_t(c)][0];
                    right += sample * mix[std::size_t(c)][1];
                }
                out[std::size_t(f * 2)] = int(std::clamp(left, double(INT_MIN), double(INT_MAX)));
                out[std::size_t(f * 2 + 1)] =
                    int(std::clamp(right, double(INT_MIN), double(INT_MAX)));
            }
            block = out.data();
        }
        if (sf_writef_int(wav.handle, block, frames) != frames)
            return fail(
                error,
                withToolWords(exportText(QT_TRANSLATE_NOOP(
                                  "MediaExport", "Unable to write PCM data to the WAV file.")),
                              QString::fromLocal8Bit(sf_strerror(wav.handle))),
                partial);
    }
    source.close();
    if (!wav.close())
        return fail(error,
                    exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                 "Unable to write PCM data to the WAV file.")),
                    partial);
    // A source that decodes to no sample at all is told as such, not as a file not written.
    if (!wavFileHasAudio(partial))
        return fail(
            error,
            exportText(QT_TRANSLATE_NOOP("MediaExport", "The source audio file holds no sound.")),
            partial);
    QString reason;
    if (!moveOver(partial, QFileInfo(wavPath).absoluteFilePath(), &reason))
        return fail(error,
                    withToolWords(exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                               "The WAV file was not created.")),
                                  reason),
                    partial);
    return true;
}

bool ensureMicrophoneAccess(QString* error)
{
    const std::function<bool()>& check = audioInputCheck();
    const bool available = check ? check() : !QMediaDevices::audioInputs().isEmpty();
    if (available)
        return true;
    if (error)
        *error = exportText(QT_TRANSLATE_NOOP(
            "MediaExport", "No microphone is available to Vellumkin. Connect one and check that "
                           "it is enabled and not muted in the system's sound settings."));
    return false;
}

void setAudioInputCheck(std::function<bool()> hasAudioInput)
{
    audioInputCheck() = std::move(hasAudioInput);
}

} // namespace MediaExport
