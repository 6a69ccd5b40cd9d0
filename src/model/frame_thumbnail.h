#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>

// The text form of a frame thumbnail in the project file: a PNG as Base64. Neither direction
// scales or crops, and a missing thumbnail stays missing (null pixmap <-> empty text).
QByteArray frameThumbnailToBase64(const QPixmap& pixmap);
// The picture of the text; empty or undecodable text gives a null image. Safe off the GUI thread.
QImage frameThumbnailImageFromBase64(const QByteArray& text);
// Sets the pixmap from the text; empty or undecodable text gives a null pixmap.
void setFrameThumbnailFromBase64(QPixmap& pixmap, const QByteArray& text);

// Decodes the stored thumbnails of one document. Thousands of thumbnails may name one stored
// picture or repeat one text, so each distinct picture is decoded once and shared by all of them.
// A picture of a few hundred bytes may declare millions of pixels, and each becomes a 32-bit
// pixmap, so the pictures decoded for one document are held together to a budget of 32-bit bytes
// that grows with the document's size; a picture past it is refused before it is decoded.
class FrameThumbnailDecoder
{
public:
    enum class Result { Decoded, Undecodable, TooLarge };

    // documentBytes: the stored size of the document, its stored pictures included.
    explicit FrameThumbnailDecoder(qint64 documentBytes);

    // A stored picture named by its asset key; the key stands for the bytes.
    Result decodeAsset(const QString& key, const QByteArray& png, QImage* image);
    // A picture given inline as Base64 text.
    Result decodeBase64(const QByteArray& text, QImage* image);

    qint64 budgetBytes() const { return budget_; }

    // What the budget allows at least, and per stored byte of the document past that: far more
    // than the thumbnails of any real document (72 pixels tall, a few KB of PNG each) ask for.
    static constexpr qint64 kAllowanceBytes = 128LL * 1024 * 1024;
    static constexpr qint64 kBytesPerStoredByte = 64;

private:
    struct Decode
    {
        Result result = Result::Undecodable;
        QImage image;
    };
    Decode decodeBytes(QByteArray bytes);

    qint64 budget_ = 0;
    qint64 spent_ = 0;
    QHash<QString, Decode> byAsset_;
    QHash<QByteArray, Decode> byText_;
};
