#pragma once

#include "library/library_item_files.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"

#include <vector>

namespace vktest {

// Stands in for the library's item writer while it lives: keeps every item it is asked to write
// and answers `answer` (a save to "/library/item.vklib" unless the test sets another).
class RecordingLibraryWriter : public LibraryItemWriter
{
public:
    struct Item
    {
        std::vector<Frame> frames;
        std::vector<Image> images;
        std::vector<ImageGroup> imageGroups;
        std::vector<Group> clips;
        QString name;
        bool first = false;
        bool overwrite = false;
        QString path;
    };

    RecordingLibraryWriter() : m_previous(LibraryItemFiles::installWriter(this))
    {
        answer.outcome = LibraryItemSaveResult::Outcome::Saved;
        answer.path = QStringLiteral("/library/item.vklib");
    }
    ~RecordingLibraryWriter() override { LibraryItemFiles::installWriter(m_previous); }
    RecordingLibraryWriter(const RecordingLibraryWriter&) = delete;
    RecordingLibraryWriter& operator=(const RecordingLibraryWriter&) = delete;

    LibraryItemSaveResult write(const std::vector<Frame>& frames, const std::vector<Image>& images,
                                const std::vector<ImageGroup>& imageGroups,
                                const std::vector<Group>& clips, const QString& name, bool first,
                                bool overwrite, const QString& path) override
    {
        items.push_back({frames, images, imageGroups, clips, name, first, overwrite, path});
        return answer;
    }

    std::vector<Item> items;
    LibraryItemSaveResult answer;

private:
    LibraryItemWriter* m_previous = nullptr;
};

} // namespace vktest
