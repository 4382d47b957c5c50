#include "ClientPhoto.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLabel>

namespace {

// MaxPhotoPixels is larger than any camera's picture. A hostile file of a
// few bytes can declare a picture of billions of pixels, and decoding it,
// even scaled down, would hold the program for seconds and take gigabytes.

// The coded data of a camera's picture spends at least one bit on every block
// of 8 x 8 pixels, so a whole picture brings at most 512 pixels per byte. A
// file that declares more is cut short or made up: decoding it would fill
// megabytes of grey from a few hundred bytes.
constexpr qint64 MaxJpegPixelsPerByte = 512;

} // namespace

bool HasPhoto(const QByteArray& foto) {
    return !foto.isEmpty() && foto != "0";
}

bool IsJpeg(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer) == "jpeg";
}

QPixmap DecodePhoto(const QByteArray& bytes, const QSize& box) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (!size.isValid())
        return QPixmap();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > MaxPhotoPixels ||
        (reader.format() == "jpeg" && pixels > MaxJpegPixelsPerByte * bytes.size()))
        return QPixmap();
    // A camera picture of many megapixels is decoded at the size it is
    // shown, which libjpeg does far faster than decoding it whole.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    if (box.isValid() && (size.width() > box.width() || size.height() > box.height())) {
        QSize fitted = size.scaled(box, Qt::KeepAspectRatio);
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            fitted.transpose();
        reader.setScaledSize(fitted.expandedTo(QSize(1, 1)));
    }
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void ShowPhoto(QLabel* label, const QByteArray& foto) {
    if (!label)
        return;
    const QPixmap picture = HasPhoto(foto)
                                ? DecodePhoto(foto, label->contentsRect().size() * label->devicePixelRatioF())
                                : QPixmap();
    if (picture.isNull()) {
        label->clear();
        return;
    }
    QPixmap shown = picture;
    shown.setDevicePixelRatio(label->devicePixelRatioF());
    label->setPixmap(shown);
}

namespace {

// The picture's size as its header declares it, or an invalid size.
QSize declaredSize(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

} // namespace

PhotoFileProblem ReadPhotoFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PhotoFileProblem::Unreadable;
    if (file.size() > MaxPhotoFileBytes)
        return PhotoFileProblem::TooLarge;
    bytes = file.read(MaxPhotoFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return PhotoFileProblem::Unreadable;
    if (bytes.size() > MaxPhotoFileBytes)
        return PhotoFileProblem::TooLarge;
    if (!IsJpeg(bytes))
        return PhotoFileProblem::NotJpeg;
    const QSize size = declaredSize(bytes);
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPhotoPixels)
        return PhotoFileProblem::TooLarge;
    if (DecodePhoto(bytes, QSize(64, 64)).isNull())
        return PhotoFileProblem::NotJpeg;
    if (bytes.size() <= StoredPhotoBytes && size.width() <= StoredPhotoSide &&
        size.height() <= StoredPhotoSide)
        return PhotoFileProblem::None;
    // Stored at a size the card and the reports can use; trailing bytes
    // after the picture go too.
    const QPixmap scaled = DecodePhoto(bytes, QSize(StoredPhotoSide, StoredPhotoSide));
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    if (scaled.isNull() || !scaled.toImage().save(&encoded, "JPEG", 90))
        return PhotoFileProblem::NotJpeg;
    bytes = encoded.data();
    return PhotoFileProblem::None;
}
