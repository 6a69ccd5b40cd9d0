#include "model/image_group.h"

#include <QStringList>
#include <QStringTokenizer>

#include <algorithm>

ImageGroup::ImageGroup() = default;

ImageGroup::ImageGroup(const ImageGroup& other)
    : QObject(), ImageIds(other.ImageIds), mouthSetup(other.mouthSetup), GroupId(other.GroupId)
{}

ImageGroup& ImageGroup::operator=(const ImageGroup& other)
{
    ImageIds = other.ImageIds;
    mouthSetup = other.mouthSetup;
    GroupId = other.GroupId;
    return *this;
}

ImageGroup::~ImageGroup() = default;

int ImageGroup::getImageIdAtIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(ImageIds.size()))
        return -1;
    return ImageIds[static_cast<size_t>(index)];
}

int ImageGroup::getImageIdIndex(int id) const
{
    const auto it = std::find(ImageIds.begin(), ImageIds.end(), id);
    return it == ImageIds.end() ? -1 : static_cast<int>(it - ImageIds.begin());
}

bool ImageGroup::includesImage(int id) const
{
    return getImageIdIndex(id) >= 0;
}

bool ImageGroup::addImageId(int id, bool allowDuplicate)
{
    if (!allowDuplicate && includesImage(id))
        return false;
    ImageIds.push_back(id);
    return true;
}

QString ImageGroup::getImageIdString() const
{
    QStringList pieces;
    pieces.reserve(static_cast<qsizetype>(ImageIds.size()));
    for (int id : ImageIds)
        pieces.append(QString::number(id));
    return pieces.join(QLatin1Char(','));
}

void ImageGroup::setImageIdsFromString(const QString& text)
{
    ImageIds.clear();
    // Empty text is a group without pictures, not the single id 0.
    if (text.isEmpty())
        return;
    // Empty pieces are kept (and read as 0); the pieces are read in place, so that a long text
    // makes no list of its own.
    for (const QStringView piece : QStringView(text).tokenize(QLatin1Char(','))) {
        if (static_cast<int>(ImageIds.size()) >= kMaxImageIds)
            break;
        ImageIds.push_back(piece.toInt());
    }
}
