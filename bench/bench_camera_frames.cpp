// The QR reader's work on each camera frame it takes: the frame sampled
// straight into the reader's 640 x 480 frame, beside the route it replaces
// (the whole picture made with QVideoFrame::toImage, then turned, scaled and
// cut to the reader's frame), for the frames of a webcam (YUYV, as the
// virtual camera delivers them) and of phones (NV12, HD, a quarter turn off).
#include "BenchRatio.h"

#include "live/VideoFrameSampling.h"
#include "qr/VideoFrame.h"
#include "support/CameraFrames.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

struct Camera {
    const char* name;
    QVideoFrameFormat::PixelFormat format;
    QSize size;
    QVideoFrame::RotationAngle rotation;
};

const Camera kCameras[] = {
    {"webcam_yuyv_640x480", QVideoFrameFormat::Format_YUYV, {640, 480}, QVideoFrame::Rotation0},
    {"phone_nv12_1280x720", QVideoFrameFormat::Format_NV12, {1280, 720}, QVideoFrame::Rotation90},
    {"phone_nv12_1920x1080", QVideoFrameFormat::Format_NV12, {1920, 1080}, QVideoFrame::Rotation90},
};

QVideoFrame frameOf(const Camera& camera) {
    QVideoFrame frame = cameraFrame(gradientPicture(camera.size), camera.format);
    frame.setRotationAngle(camera.rotation);
    return frame;
}

void sampled(benchmark::State& state, const Camera& camera) {
    const QVideoFrame frame = frameOf(camera);
    for (auto _ : state)
        if (videoFrameFromCamera(frame).isNull()) state.SkipWithError("no frame");
}

void wholePicture(benchmark::State& state, const Camera& camera) {
    const QVideoFrame frame = frameOf(camera);
    for (auto _ : state)
        if (videoFrameFromCamera(frame.toImage(), frame.rotationAngle(), frame.mirrored()).isNull())
            state.SkipWithError("no frame");
}

} // namespace

// By the CPU time of the whole process: Qt scales large pictures on several
// threads. Figures to watch: no goal is set for them.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<BenchRatio> ratios;
    for (const Camera& camera : kCameras) {
        const std::string name = camera.name;
        benchmark::RegisterBenchmark(("sampled/" + name).c_str(), sampled, camera)
            ->Unit(benchmark::kMicrosecond)
            ->MeasureProcessCPUTime();
        benchmark::RegisterBenchmark(("wholePicture/" + name).c_str(), wholePicture, camera)
            ->Unit(benchmark::kMicrosecond)
            ->MeasureProcessCPUTime();
        ratios.push_back({"QR reader: a " + name + " camera frame sampled, over the whole picture",
                          "sampled/" + name + "/process_time",
                          "wholePicture/" + name + "/process_time", BenchRatio::Better::Faster, 0});
    }
    return runBenchmarksWithRatios(argc, argv, std::move(ratios));
}
