#include "util/HalvingShrink.h"

namespace {

// The mean of four pixels, rounded, each of their four bytes on its own: two
// bytes at a time in 16-bit lanes, where four bytes' sum fits.
quint32 meanOfFour(quint32 a, quint32 b, quint32 c, quint32 d) {
    constexpr quint32 kLanes = 0x00ff00ff;
    constexpr quint32 kHalf = 0x00020002; // rounds the quarter to nearest
    const quint32 low = ((a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes) + kHalf) >> 2;
    const quint32 high = (((a >> 8) & kLanes) + ((b >> 8) & kLanes) + ((c >> 8) & kLanes) +
                          ((d >> 8) & kLanes) + kHalf) >> 2;
    return (low & kLanes) | ((high & kLanes) << 8);
}

// Four bytes a pixel, with any alpha premultiplied, so that means are right.
QImage halved(const QImage& image) {
    const int width = image.width() / 2;
    const int height = image.height() / 2;
    QImage out(width, height, image.format());
    if (out.isNull()) return out;
    for (int y = 0; y < height; ++y) {
        const auto* top = reinterpret_cast<const quint32*>(image.constScanLine(2 * y));
        const auto* bottom = reinterpret_cast<const quint32*>(image.constScanLine(2 * y + 1));
        auto* row = reinterpret_cast<quint32*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = meanOfFour(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
    }
    return out;
}

} // namespace

QImage halvingShrink(const QImage& image, QSize size) {
    if (image.isNull() || size.isEmpty()) return QImage();
    QImage picture = image;
    if (picture.width() >= 2 * size.width() && picture.height() >= 2 * size.height() &&
        picture.format() != QImage::Format_RGB32 &&
        picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    while (picture.width() >= 2 * size.width() && picture.height() >= 2 * size.height())
        picture = halved(picture);
    if (picture.size() == size || picture.isNull()) return picture;
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
