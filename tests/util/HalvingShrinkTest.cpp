#include "util/HalvingShrink.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdlib>

namespace {

// A photo-like picture: gradients, hard edges, and fine grain in blue,
// which a shrink that picks pixels instead of averaging them shows as noise.
QImage scene(QSize size, QImage::Format format) {
    QImage image(size, format);
    QRandomGenerator grain(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 255 / size.width(),
                                             (x / 37 + y / 23) % 2 ? 220 : 30,
                                             int(grain.bounded(256))));
    return image;
}

// How far two pictures of one size lie apart, in levels per colour byte on average.
double meanDifference(const QImage& a, const QImage& b) {
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                   std::abs(p.blue() - q.blue());
        }
    return double(sum) / (3.0 * a.width() * a.height());
}

// Sizes come out exactly as asked, halved or not, odd or even, whatever the format.
TEST(HalvingShrink, GivesTheSizeAsked) {
    struct Case {
        QSize from;
        QSize to;
        QImage::Format format;
    };
    const Case cases[] = {
        {{4000, 3000}, {165, 124}, QImage::Format_RGB32},     // many halvings
        {{1001, 751}, {250, 187}, QImage::Format_RGB888},     // odd sides, converted
        {{640, 480}, {639, 479}, QImage::Format_ARGB32},      // no halving at all
        {{3, 3}, {1, 1}, QImage::Format_ARGB32_Premultiplied}, // down to one pixel
        {{100, 50}, {200, 100}, QImage::Format_RGB32},        // larger: scaled up
    };
    for (const Case& c : cases) {
        const QImage shrunk = halvingShrink(scene(c.from, c.format), c.to);
        EXPECT_EQ(shrunk.size(), c.to) << c.from.width() << "x" << c.from.height();
    }
}

// A picture of one colour stays exactly that colour: the rounding of the
// means neither drifts up nor down, in any byte.
TEST(HalvingShrink, KeepsOneColourExact) {
    for (const QColor colour : {QColor(0, 0, 0), QColor(255, 255, 255), QColor(1, 128, 254),
                                QColor(203, 17, 99)}) {
        QImage image(1024, 768, QImage::Format_RGB32);
        image.fill(colour);
        const QImage shrunk = halvingShrink(image, QSize(128, 96));
        ASSERT_EQ(shrunk.size(), QSize(128, 96));
        for (const QPoint at : {QPoint(0, 0), QPoint(64, 48), QPoint(127, 95)})
            EXPECT_EQ(shrunk.pixelColor(at), colour) << colour.name().toStdString();
    }
}

// Each halved pixel is the mean of the four it replaces, each byte on its own.
TEST(HalvingShrink, AveragesEachFourPixels) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 255, 10));
    image.setPixel(1, 0, qRgb(255, 255, 11));
    image.setPixel(0, 1, qRgb(0, 0, 12));
    image.setPixel(1, 1, qRgb(255, 1, 13));
    const QImage shrunk = halvingShrink(image, QSize(1, 1));
    EXPECT_EQ(QColor(shrunk.pixel(0, 0)), QColor(128, 128, 12)); // 127.5, 127.75, 11.5 rounded
}

// The result is as smooth as Qt's own scaling, which averages every pixel
// too: a photo shrunk either way differs by a few levels on average (5.4
// here), where picking pixels, as a fast scaling does, lies far off (27).
TEST(HalvingShrink, MatchesQtsSmoothScaling) {
    const QImage image = scene(QSize(1000, 750), QImage::Format_RGB32);
    const QSize size(165, 124);
    const QImage smooth = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage picked = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const double ours = meanDifference(halvingShrink(image, size), smooth);
    EXPECT_LE(ours, 8.0);
    EXPECT_LT(ours * 3, meanDifference(picked, smooth));
}

// Transparent parts stay transparent: alpha is premultiplied before means are taken.
TEST(HalvingShrink, KeepsTransparencyRight) {
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(0, 0, 200, 400, QColor(255, 0, 0));
    const QImage shrunk = halvingShrink(image, QSize(50, 50)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QColor::fromRgba(shrunk.pixel(10, 10)), QColor(255, 0, 0));
    EXPECT_EQ(qAlpha(shrunk.pixel(40, 10)), 0);
}

TEST(HalvingShrink, NullOrEmptyGivesNull) {
    EXPECT_TRUE(halvingShrink(QImage(), QSize(10, 10)).isNull());
    EXPECT_TRUE(halvingShrink(QImage(10, 10, QImage::Format_RGB32), QSize(0, 10)).isNull());
}

} // namespace
