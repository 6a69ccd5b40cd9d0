// Every platform test starts with the real tool lookup, the default wait bounds and the real
// sound-input check: a fake ffmpeg or a shortened bound must not reach the next test.
#include "platform/ffmpeg_cli.h"
#include "platform/media_export.h"

#include "common/test_support.h"

namespace {

const bool kMediaResetsRegistered = [] {
    vktest::addSingletonReset([] {
        FfmpegCli::setExecutableOverride(QString(), QString());
        FfmpegCli::setLimits(FfmpegCli::Limits());
        MediaExport::setAudioInputCheck({});
    });
    return true;
}();

} // namespace
