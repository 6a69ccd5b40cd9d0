#ifndef VK_MODEL_IMAGE_GROUP_H
#define VK_MODEL_IMAGE_GROUP_H

#include "model/mouth_setup.h"

#include <QObject>
#include <QString>

#include <vector>

// An ordered list of image ids under one group id: the frames of a sequence, pictures added
// together, captures, or the shapes of a mouth set, with the lip-sync mapping of its pictures.
class ImageGroup : public QObject
{
    Q_OBJECT

public:
    ImageGroup();
    ImageGroup(const ImageGroup& other);
    ImageGroup& operator=(const ImageGroup& other);
    ~ImageGroup() override;

    // The id at the position; -1 outside the list.
    int getImageIdAtIndex(int index) const;
    // Position of the first occurrence; -1 when absent.
    int getImageIdIndex(int id) const;
    bool includesImage(int id) const;
    // Appends the id unless it is present and duplicates are not allowed.
    bool addImageId(int id, bool allowDuplicate);
    // The ids as decimal numbers joined by "," ("12,13,13,20"); empty for no ids.
    QString getImageIdString() const;
    // Replaces the list from that text; a piece that is not a number reads as 0. Pieces past
    // kMaxImageIds are dropped.
    void setImageIdsFromString(const QString& text);
    // The longest list a text gives: a damaged project cannot grow one without bound.
    static constexpr int kMaxImageIds = 1000000;

    std::vector<int> ImageIds;
    MouthSetup mouthSetup;
    // Every creator assigns the id before the group is used; -1 until then.
    int GroupId = -1;
};

#endif // VK_MODEL_IMAGE_GROUP_H
