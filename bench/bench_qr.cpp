// How long reading QR codes takes: the reader's work on each 640 x 480 video
// frame (twice a second, on the main thread), and inspector-cli's work on a
// photograph.
#include "QrCodes.h"

#include "qr/QrDetector.h"
#include "qr/VideoFrame.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// The scan square of a 320 x 568 phone in the frame's axes.
const QRectF kPhoneRegion(140.0 / 568, 48.0 / 320, 224.0 / 568, 224.0 / 320);

void frameWithCode(benchmark::State& state) {
    const QImage frame = noisyScene({640, 480}, qrCodePicture("A12345,B67890", 5));
    if (readQrCodesInRegion(frame, kPhoneRegion).isEmpty()) state.SkipWithError("code not read");
    for (auto _ : state)
        benchmark::DoNotOptimize(readQrCodesInRegion(frame, kPhoneRegion));
}

void frameWithoutCode(benchmark::State& state) {
    const QImage frame = noisyScene({640, 480}, QImage());
    for (auto _ : state)
        benchmark::DoNotOptimize(readQrCodesInRegion(frame, kPhoneRegion));
}

// The upright still picture the reader keeps of every frame.
void framePicture(benchmark::State& state) {
    const QImage frame = noisyScene({640, 480}, QImage());
    for (auto _ : state)
        benchmark::DoNotOptimize(imageFromSampleBuffer(frame));
}

void photoWithCode(benchmark::State& state) {
    const QImage photo = noisyScene({3264, 2448}, qrCodePicture("許可證,台北市中正區", 24));
    if (readQrCodesInPicture(photo).isEmpty()) state.SkipWithError("code not read");
    for (auto _ : state)
        benchmark::DoNotOptimize(readQrCodesInPicture(photo));
}

void photoWithoutCode(benchmark::State& state) {
    const QImage photo = noisyScene({3264, 2448}, QImage());
    for (auto _ : state)
        benchmark::DoNotOptimize(readQrCodesInPicture(photo));
}

BENCHMARK(frameWithCode)->Unit(benchmark::kMillisecond);
BENCHMARK(frameWithoutCode)->Unit(benchmark::kMillisecond);
BENCHMARK(framePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(photoWithCode)->Unit(benchmark::kMillisecond);
BENCHMARK(photoWithoutCode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
