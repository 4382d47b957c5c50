// Client photos: JPEG bytes kept as they are in CLIENTS.FOTO ("0" for none),
// decoded in memory for the pictures of the card.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

class QLabel;

// False for "0", an empty blob and an empty text: the client has no photo.
bool HasPhoto(const QByteArray& foto);

// True when the bytes are a JPEG picture by their content, whatever the
// file was called.
bool IsJpeg(const QByteArray& bytes);

// The picture fitted into `box` (aspect kept, never enlarged), decoded at
// the reduced size straight from the JPEG data; null when it cannot be read.
QPixmap DecodePhoto(const QByteArray& bytes, const QSize& box);

// Shows the photo in `label`, fitted to its size, or empties the label.
void ShowPhoto(QLabel* label, const QByteArray& foto);

// The largest photo that is stored as it is, by its longer side and by its
// bytes; a larger one is stored scaled down to that side as a new JPEG.
constexpr int StoredPhotoSide = 1600;
constexpr qint64 StoredPhotoBytes = 1024 * 1024;
// A file larger than this, or a picture of more pixels, is refused.
constexpr qint64 MaxPhotoFileBytes = 48 * 1024 * 1024;
constexpr qint64 MaxPhotoPixels = 120'000'000;

// Why a file cannot be a client's photo, or empty when it can; `bytes` gets
// the photo as it is to be stored: the file's content, or the picture scaled
// down to StoredPhotoSide when the file is larger than that.
enum class PhotoFileProblem { None, Unreadable, NotJpeg, TooLarge };
PhotoFileProblem ReadPhotoFile(const QString& path, QByteArray& bytes);
