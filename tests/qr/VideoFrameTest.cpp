#include "qr/VideoFrame.h"
#include "live/VideoFrameSampling.h"
#include "support/CameraFrames.h"

#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>

namespace {

// An upright scene of the given size in four coloured quarters, so that a
// turn or a mirror image shows: red top left, green top right, blue bottom
// left, yellow bottom right.
QImage scene(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return image;
}

QImage turned(const QImage& image, int degrees) {
    return image.transformed(QTransform().rotate(degrees));
}

struct Camera {
    const char* name;
    QImage picture; // what the camera hands over
    int rotationDegrees;
    bool mirrored;
};

// The cameras of every kind, each handing over a scene of the given size (or
// the size turned, for one that stands portrait).
std::vector<Camera> cameras(QSize size) {
    const QImage landscape = scene(size);
    const QImage portrait = scene(size.transposed());
    return {
        {"landscape webcam", landscape, 0, false},
        {"portrait camera", portrait, 0, false},
        {"phone camera, a quarter turn off", turned(portrait, -90), 90, false},
        {"upside down", turned(landscape, 180), 180, false},
        {"three quarters off", turned(portrait, 90), 270, false},
        {"front camera", landscape.mirrored(true, false), 0, true},
        {"front camera of a phone", turned(portrait, -90).mirrored(true, false), 90, true},
    };
}

bool near(QRgb pixel, Qt::GlobalColor expected, int tolerance) {
    const QColor e(expected);
    return std::abs(qRed(pixel) - e.red()) <= tolerance &&
           std::abs(qGreen(pixel) - e.green()) <= tolerance &&
           std::abs(qBlue(pixel) - e.blue()) <= tolerance;
}

// The frame, shown as the user sees it, has the scene's four quarters in
// their places.
void expectUprightScene(const QImage& frame, int tolerance = 0) {
    ASSERT_EQ(frame.size(), kVideoFrameSize);
    const QImage shown = imageFromSampleBuffer(frame);
    ASSERT_EQ(shown.size(), QSize(480, 640));
    EXPECT_TRUE(near(shown.pixel(100, 100), Qt::red, tolerance));
    EXPECT_TRUE(near(shown.pixel(380, 100), Qt::green, tolerance));
    EXPECT_TRUE(near(shown.pixel(100, 540), Qt::blue, tolerance));
    EXPECT_TRUE(near(shown.pixel(380, 540), Qt::yellow, tolerance));
}

TEST(VideoFrame, CameraPicturesShowUprightWhateverTheCameraOrientation) {
    for (const Camera& camera : cameras({800, 600})) {
        SCOPED_TRACE(camera.name);
        expectUprightScene(
            videoFrameFromCamera(camera.picture, camera.rotationDegrees, camera.mirrored));
    }
}

// The camera's own frames, turned and mirrored as they say, in the formats of
// webcams and phones, at odd sizes that leave the last pixels half-sampled
// (but for YUV420P, whose odd heights Qt lays out one chroma row short).
TEST(VideoFrame, CameraFramesShowUprightWhateverTheCameraOrientation) {
    const std::pair<QVideoFrameFormat::PixelFormat, QSize> formats[] = {
        {QVideoFrameFormat::Format_YUYV, {801, 601}},
        {QVideoFrameFormat::Format_NV12, {801, 601}},
        {QVideoFrameFormat::Format_YUV420P, {802, 602}},
        {QVideoFrameFormat::Format_BGRX8888, {801, 601}},
    };
    for (const auto& [format, size] : formats)
        for (const Camera& camera : cameras(size)) {
            SCOPED_TRACE(QVideoFrameFormat::pixelFormatToString(format).toStdString() + ", " +
                         camera.name);
            QVideoFrame frame = cameraFrame(camera.picture, format);
            frame.setRotationAngle(QVideoFrame::RotationAngle(camera.rotationDegrees));
            frame.setMirrored(camera.mirrored);
            // Y'CbCr holds the pure colours to within a few levels.
            expectUprightScene(videoFrameFromCamera(frame), 4);
        }
}

} // namespace
