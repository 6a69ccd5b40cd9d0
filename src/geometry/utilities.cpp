#include "geometry/utilities.h"

namespace {
bool g_applicationQuitting = false;
}

Utilities& Utilities::instance()
{
    static Utilities utilities;
    return utilities;
}

bool Utilities::isApplicationQuitting()
{
    return g_applicationQuitting;
}

void Utilities::setApplicationQuitting(bool quitting)
{
    g_applicationQuitting = quitting;
}
