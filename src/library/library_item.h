#pragma once

#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"

#include <vector>

// What a library item file holds, as `LibraryItemFiles::loadFile` hands it over: one frame per key
// of the item's first layer in key order, and the images, image groups and clips its figures use.
// Until the library panel draws tiles it is a plain record; the caller owns it.
class LibraryItem
{
public:
    std::vector<Frame> frames;
    std::vector<Image> images;
    std::vector<ImageGroup> imageGroups;
    std::vector<Group> groups;
};
