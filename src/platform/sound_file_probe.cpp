/*
 * Lets libsndfile open bytes held in memory by answering its length, seek, read and tell callbacks
 * from a cursor over the array. The cursor travels as the user pointer and lives on the stack of
 * bytesDecodeAsSound, which closes the handle before returning. The verdict rests on what opening
 * reports; no samples are requested here.
 */
#include "platform/sound_file_probe.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace {

struct MemorySoundSource
{
    // Borrowed, so the array must outlive the open handle.
    const QByteArray* bytes;
    sf_count_t position = 0;
};

sf_count_t memorySoundLength(void* user)
{
    return static_cast<MemorySoundSource*>(user)->bytes->size();
}

sf_count_t memorySoundSeek(sf_count_t offset, int whence, void* user)
{
    auto* source = static_cast<MemorySoundSource*>(user);
    const sf_count_t size = source->bytes->size();
    sf_count_t target = offset;
    if (whence == SEEK_CUR)
        target = source->position + offset;
    else if (whence == SEEK_END)
        target = size + offset;
    // Kept within 0 to size, so that the read callback never finds a negative remainder: seeking
    // to 10 before the end of 4 bytes lands on 0.
    source->position = std::clamp<sf_count_t>(target, 0, size);
    return source->position;
}

sf_count_t memorySoundRead(void* destination, sf_count_t count, void* user)
{
    auto* source = static_cast<MemorySoundSource*>(user);
    const sf_count_t available = source->bytes->size() - source->position;
    // Shortened at the end: with 100 bytes and the cursor at 90, a request for 32 gives 10, and
    // the next gives 0.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, available);
    std::memcpy(destination, source->bytes->constData() + source->position,
                static_cast<std::size_t>(n));
    source->position += n;
    return n;
}

sf_count_t memorySoundWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t memorySoundTell(void* user)
{
    return static_cast<MemorySoundSource*>(user)->position;
}

} // namespace

bool bytesDecodeAsSound(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    SF_VIRTUAL_IO io{memorySoundLength, memorySoundSeek, memorySoundRead, memorySoundWrite,
                     memorySoundTell};
    MemorySoundSource source{&bytes};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &source);
    if (!file)
        return false;
    // Opening alone is not enough: a well-formed file with no frames is refused.
    const bool sound = info.frames > 0 && info.channels > 0 && info.samplerate > 0;
    sf_close(file);
    return sound;
}
