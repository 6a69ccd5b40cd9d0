/*
 * Builds the camera backend named by an environment variable, read at each call; the caller owns
 * it.
 */
#include "capture/eds/eds.h"
#include "capture/eds/eds_gphoto.h"
#include "capture/eds/eds_simulated.h"

std::unique_ptr<EdsBackend> makeEdsBackend()
{
    if (qEnvironmentVariable("VREL_CAMERA_BACKEND") == QLatin1String("sim"))
        return std::make_unique<SimulatedEdsBackend>();
    return std::make_unique<GphotoEdsBackend>();
}
