#include "director/director.h"

void Director::setSettings()
{
    // Interim: the saved preferences are read by the settings feature.
}
