// Decoding of linked images near the playhead arrives with the images subsystem.
#include "director/director.h"

void Director::invalidateLinkedImageWindow()
{}
void Director::manageLinkedImages()
{}
