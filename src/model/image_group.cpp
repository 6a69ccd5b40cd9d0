#include "model/image_group.h"

#include <QStringList>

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
    if (text.isEmpty())
        return;
    const QStringList pieces = text.split(QLatin1Char(','));
    ImageIds.reserve(static_cast<size_t>(pieces.size()));
    for (const QString& piece : pieces)
        ImageIds.push_back(piece.toInt());
}
