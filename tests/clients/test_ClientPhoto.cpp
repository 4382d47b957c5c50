#include "ClientPhoto.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

} // namespace

TEST(ClientPhoto, NoPhotoIsZeroOrNothing) {
    EXPECT_FALSE(HasPhoto(QByteArray("0")));
    EXPECT_FALSE(HasPhoto(QByteArray()));
    EXPECT_TRUE(HasPhoto(encoded(picture(8, 8), "jpeg")));
}

TEST(ClientPhoto, JpegIsKnownByItsContent) {
    EXPECT_TRUE(IsJpeg(encoded(picture(8, 8), "jpeg")));
    EXPECT_FALSE(IsJpeg(encoded(picture(8, 8), "png")));
}

// A large picture is decoded at the size it is shown, within the box and with its proportions.
TEST(ClientPhoto, DecodedToFitTheBox) {
    const QPixmap large = DecodePhoto(encoded(picture(3000, 4000), "jpeg"), QSize(150, 190));
    ASSERT_FALSE(large.isNull());
    EXPECT_LE(large.width(), 150);
    EXPECT_LE(large.height(), 190);
    EXPECT_NEAR(double(large.width()) / large.height(), 0.75, 0.02);
    const QPixmap small = DecodePhoto(encoded(picture(40, 30), "jpeg"), QSize(150, 190));
    EXPECT_EQ(small.size(), QSize(40, 30));
    EXPECT_TRUE(DecodePhoto(QByteArray("0"), QSize(150, 190)).isNull());
}

// A photo cut short after its header still declares its whole size; decoding
// it would fill the missing megapixels with grey. More pixels than the bytes
// can code (512 a byte) is no photo, while a whole flat picture, the least
// data a picture of its size takes, still is.
TEST(ClientPhoto, APictureWithFarTooFewBytesForItsSizeIsNoPhoto) {
    QImage noisy(1000, 800, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(noisy.scanLine(y));
        for (int x = 0; x < noisy.width(); ++x)
            line[x] = qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256);
    }
    const QByteArray whole = encoded(noisy, "jpeg");
    EXPECT_FALSE(DecodePhoto(whole, QSize(150, 190)).isNull());
    const QByteArray cut = whole.left(1000 * 800 / 512 - 100);
    EXPECT_TRUE(DecodePhoto(cut, QSize(150, 190)).isNull());
    EXPECT_FALSE(DecodePhoto(encoded(picture(2000, 1500), "jpeg"), QSize(150, 190)).isNull());

    // Found by fuzzing: 325 bytes that declare a picture libjpeg took seconds to fill.
    const QString path = QStringLiteral(TAVIK_SOURCE_DIR "/tests/data/shell/few-bytes-many-pixels.jpg");
    QByteArray bytes;
    EXPECT_EQ(ReadPhotoFile(path, bytes), PhotoFileProblem::NotJpeg);
    EXPECT_EQ(bytes.size(), 325);
}

TEST(ClientPhoto, ABrokenPhotoEmptiesThePicture) {
    QLabel label;
    label.resize(150, 190);
    ShowPhoto(&label, encoded(picture(60, 80), "jpeg"));
    EXPECT_FALSE(label.pixmap().isNull());
    QByteArray broken = encoded(picture(60, 80), "jpeg").left(40);
    ShowPhoto(&label, broken);
    EXPECT_TRUE(label.pixmap().isNull());
}

// A few bytes can declare a picture of any size; decoding one of hundreds of
// megapixels would take gigabytes, so such a file is no photo. The first is a
// small picture whose header claims 15000 x 15000 pixels; the second, found by
// fuzzing, a progressive picture of 28720 x 63981 pixels in 70 bytes.
TEST(ClientPhoto, APictureLargerThanAnyCameraIsNoPhoto) {
    QByteArray claimed = encoded(picture(16, 16), "jpeg");
    const qsizetype frame = claimed.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    for (const qsizetype at : {frame + 5, frame + 7}) {
        claimed[at] = char(15000 >> 8);
        claimed[at + 1] = char(15000 & 0xFF);
    }
    EXPECT_TRUE(DecodePhoto(claimed, QSize(150, 190)).isNull());
    EXPECT_FALSE(DecodePhoto(encoded(picture(16, 16), "jpeg"), QSize(150, 190)).isNull());

    const QString path = QStringLiteral(TAVIK_SOURCE_DIR "/tests/data/shell/giant-progressive.jpg");
    QByteArray bytes;
    EXPECT_EQ(ReadPhotoFile(path, bytes), PhotoFileProblem::TooLarge);
    EXPECT_EQ(bytes.size(), 70);
}
