#include "live/VideoFrameSampling.h"
#include "live/FramePlanes.h"
#include "qr/VideoFrame.h"
#include "support/CameraFrames.h"

#include <gtest/gtest.h>

namespace {

using Format = QVideoFrameFormat::PixelFormat;

// The largest difference of one colour channel between the two frames.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// The frame sampled straight from the camera's pixels against the frame made
// from the camera's whole picture, as QVideoFrame::toImage gives it before it
// is told of any turn or mirror (Qt 6.4 turns and mirrors the picture itself
// when it is told).
void expectLikeTheWholePicture(QVideoFrame frame, QVideoFrame::RotationAngle rotation,
                               bool mirrored) {
    ASSERT_TRUE(frame.isValid());
    const QImage expected = videoFrameFromCamera(frame.toImage(), int(rotation), mirrored);
    frame.setRotationAngle(rotation);
    frame.setMirrored(mirrored);
    const QImage sampled = videoFrameFromCamera(frame);
    ASSERT_EQ(sampled.size(), kVideoFrameSize);
    EXPECT_EQ(sampled.format(), expected.format());
    // Nearest pixels in place of smooth scaling, on a picture that changes by
    // at most about one level from one pixel to the next.
    EXPECT_LE(largestDifference(sampled, expected), 6);
}

TEST(VideoFrameSampling, EachFormatLooksAsTheWholePictureDoes) {
    const Format formats[] = {
        Format::Format_YUYV,
        Format::Format_UYVY,
        Format::Format_NV12,
        Format::Format_NV21,
        Format::Format_YUV420P,
        Format::Format_YV12,
        Format::Format_ARGB8888,
        Format::Format_ARGB8888_Premultiplied,
        Format::Format_XRGB8888,
        Format::Format_BGRA8888,
        Format::Format_BGRA8888_Premultiplied,
        Format::Format_BGRX8888,
        Format::Format_ABGR8888,
        Format::Format_XBGR8888,
        Format::Format_RGBA8888,
        Format::Format_RGBX8888,
    };
    // Rows padded past their pixels: 650 pixels of YUYV take 1300 of 1312
    // bytes. (Qt's own conversion writes past the picture on odd sizes, so
    // those are checked by their colours in VideoFrameTest.)
    for (const Format format : formats) {
        SCOPED_TRACE(QVideoFrameFormat::pixelFormatToString(format).toStdString());
        const QVideoFrame frame = cameraFrame(gradientPicture({650, 490}), format);
        expectLikeTheWholePicture(frame, QVideoFrame::Rotation0, false);
    }
}

// Qt 6.4's own conversion takes the colours of these formats as premultiplied
// already, which they are not; the frame holds them premultiplied.
TEST(VideoFrameSampling, TranslucentColoursArePremultiplied) {
    QImage translucent(64, 48, QImage::Format_ARGB32);
    translucent.fill(qRgba(200, 100, 50, 128));
    const QRgb expected = qPremultiply(qRgba(200, 100, 50, 128));
    for (const Format format : {Format::Format_ARGB8888, Format::Format_BGRA8888,
                                Format::Format_ABGR8888, Format::Format_RGBA8888}) {
        SCOPED_TRACE(QVideoFrameFormat::pixelFormatToString(format).toStdString());
        const QImage sampled = videoFrameFromCamera(cameraFrame(translucent, format));
        ASSERT_EQ(sampled.size(), kVideoFrameSize);
        EXPECT_EQ(sampled.pixel(0, 0), expected);
        EXPECT_EQ(sampled.pixel(639, 479), expected);
    }
}

TEST(VideoFrameSampling, TurnedAndMirroredCamerasStandUpright) {
    const QVideoFrame::RotationAngle rotations[] = {QVideoFrame::Rotation0, QVideoFrame::Rotation90,
                                                    QVideoFrame::Rotation180,
                                                    QVideoFrame::Rotation270};
    // A webcam's landscape frame, a phone's HD frame, and a portrait one.
    const QSize sizes[] = {{640, 480}, {1280, 720}, {480, 640}};
    for (const QSize size : sizes)
        for (const QVideoFrame::RotationAngle rotation : rotations)
            for (const bool mirrored : {false, true}) {
                SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                             " turned " + std::to_string(int(rotation)) +
                             (mirrored ? " mirrored" : ""));
                expectLikeTheWholePicture(cameraFrame(gradientPicture(size), Format::Format_NV12),
                                          rotation, mirrored);
            }
}

// Qt 6.4 turns and mirrors the picture it makes itself (and keeps the first
// picture it made of a frame), so the frame is the same as that of the
// camera's picture turned and mirrored here.
TEST(VideoFrameSampling, OtherFormatsGoThroughTheWholePictureTurnedOnce) {
    const QImage picture = gradientPicture({320, 240});
    ASSERT_FALSE(FramePlanes::sampled(QVideoFrameFormat::Format_Y8));
    for (const auto rotation : {QVideoFrame::Rotation0, QVideoFrame::Rotation90,
                                QVideoFrame::Rotation180, QVideoFrame::Rotation270})
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(std::to_string(int(rotation)) + (mirrored ? " mirrored" : ""));
            const QImage expected = videoFrameFromCamera(
                cameraFrame(picture, Format::Format_Y8).toImage(), int(rotation), mirrored);
            QVideoFrame frame = cameraFrame(picture, Format::Format_Y8);
            frame.setRotationAngle(rotation);
            frame.setMirrored(mirrored);
            EXPECT_EQ(videoFrameFromCamera(frame), expected);
        }
}

TEST(VideoFrameSampling, FramesTooLargeOrShortOfTheirPixelsAreRefused) {
    for (const Format format : {Format::Format_YUYV, Format::Format_Y8}) {
        SCOPED_TRACE(QVideoFrameFormat::pixelFormatToString(format).toStdString());
        const QVideoFrame wide(QVideoFrameFormat(QSize(FramePlanes::kMaxSide + 2, 2), format));
        ASSERT_TRUE(wide.isValid());
        EXPECT_TRUE(videoFrameFromCamera(wide).isNull());
    }
    // Qt lays out YUV420P of an odd height with a chroma row too few.
    const QVideoFrame shortChroma(QVideoFrameFormat(QSize(64, 49), Format::Format_YUV420P));
    ASSERT_TRUE(shortChroma.isValid());
    EXPECT_TRUE(videoFrameFromCamera(shortChroma).isNull());
}

TEST(FramePlanes, PlanesMustHoldTheirPixels) {
    // NV12 of 4 x 3: a luma plane of 3 rows of 4 bytes, a chroma plane of 2
    // rows of 4 bytes.
    static const uchar memory[64] = {};
    const FramePlanes good{Format::Format_NV12, {4, 3}, {{{memory, 8, 20}, {memory + 32, 4, 8}}}};
    ASSERT_TRUE(good.fit());
    struct Case {
        const char* fault;
        FramePlanes planes;
    };
    auto with = [&](auto change) {
        FramePlanes planes = good;
        change(planes);
        return planes;
    };
    const Case cases[] = {
        {"luma rows shorter than the pixels", with([](FramePlanes& p) { p.planes[0].stride = 3; })},
        {"luma bytes short of the last row", with([](FramePlanes& p) { p.planes[0].bytes = 19; })},
        {"chroma bytes short of the last row", with([](FramePlanes& p) { p.planes[1].bytes = 7; })},
        {"no chroma plane", with([](FramePlanes& p) { p.planes[1] = {}; })},
        {"a negative stride", with([](FramePlanes& p) { p.planes[0].stride = -8; })},
        {"no pixels", with([](FramePlanes& p) {
             p.size = {0, 3};
         })},
        {"taller than any camera", with([](FramePlanes& p) {
             p.size = {4, FramePlanes::kMaxSide + 1};
         })},
        {"a format not sampled", with([](FramePlanes& p) { p.format = Format::Format_Y8; })},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.planes.fit()) << c.fault;
}

} // namespace
