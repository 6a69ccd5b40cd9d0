#pragma once

#include "sound/sound_track.h"

// Changes a track's sample type at its own rate. Each channel passes through a signed 32-bit
// full-scale level; a stereo source keeps its two channels in a stereo result and is merged to
// the mean of its channels only in a mono one. A copy to the same type keeps every value, float
// values above full scale included.
class TSoundTrackConverterWithoutResampling : public TSoundTransform
{
public:
    explicit TSoundTrackConverterWithoutResampling(const TSoundTrackFormat& format)
        : m_format(format)
    {}

    TSoundTrack* transform(const TSoundTrackT<TMono8SignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono8UnsignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo8SignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo8UnsignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono16Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo16Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono24Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo24Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono32Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo32Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono32floatSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo32floatSample>& src) override;

private:
    TSoundTrackFormat m_format;
};
