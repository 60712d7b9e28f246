// The QR reader on the virtual camera (640 x 480, 15 frames a second), in a
// phone-sized window with the app's real services: from the moment the camera
// is told to show a code to the reader's foot label showing it (by the clock;
// goal 1 s), and the CPU time of the whole process while the reader shows the
// live preview of a scene without a code (goal a quarter of one core).
#include "BenchRatio.h"
#include "LiveCamera.h"
#include "QrCodes.h"
#include "ScreenServices.h"

#include "live/QtLiveDevices.h"
#include "live/SharedCamera.h"
#include "platform/qt/QtCamera.h"
#include "qr/QRReaderViewController.h"
#include "qr/QtQrCaptureFactory.h"
#include "ui/NavigationController.h"

#include <QApplication>
#include <QLabel>
#include <QVideoFrame>
#include <QVideoSink>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

namespace {

constexpr double kPreviewSeconds = 5; // the wall time of one CPU measurement

// The app's services with the live camera, and a phone-sized window holding
// a navigation stack, for the whole run.
class Services {
  public:
    Services() {
        real_.platform.qrCapture = &captures_;
        real_.platform.cameraAccess = &camera_;
        real_.platform.sound = &live_;
        real_.install();
        navigation.resize(320, 568);
        navigation.pushViewController(new ViewController, false);
        navigation.show();
    }

  private:
    ScreenServices real_{QStringLiteral("王小明")};
    QtLiveDevices live_;
    QtQrCaptureFactory captures_{live_};
    QtCamera camera_{live_, QString()};

  public:
    // Goes before the services, with the screens it holds.
    NavigationController navigation;
};

Services* services = nullptr;

void runFor(int ms) {
    waitFor([] { return false; }, ms);
}

// A reader with its confirmation bar, open on the live camera once it shows
// frames; none when it shows none within 10 s.
QRReaderViewController* openReader() {
    auto* reader = new QRReaderViewController;
    reader->hasFoot = true;
    reader->setTitle(QStringLiteral("登記碼掃描"));
    services->navigation.pushViewController(reader, false);
    if (waitFor([reader] { return !reader->scanImage().isNull(); })) return reader;
    services->navigation.popViewControllerAnimated(false);
    return nullptr;
}

// A white camera picture with the code in the middle, inside the square.
QImage codeInTheMiddle(const QString& text) {
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage code = qrCodePicture(text.toStdString(), 4);
    QPainter(&picture).drawImage((640 - code.width()) / 2, (480 - code.height()) / 2, code);
    return picture;
}

void codeToFootLabel(benchmark::State& state) {
    VirtualCamera& camera = VirtualCamera::shared();
    camera.show(QImage());
    QRReaderViewController* reader = openReader();
    if (!reader) {
        state.SkipWithError("the reader shows no frame");
        return;
    }
    double slowest = 0, telling = 0;
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = QStringLiteral("A%1").arg(++count);
        const QImage picture = codeInTheMiddle(number + QStringLiteral(",B1"));
        // The camera restarted after the last code's beep is running again.
        runFor(1500);
        const QString label = QStringLiteral("設備編號：") + number;
        QElapsedTimer clock;
        clock.start();
        state.ResumeTiming();
        const bool told = camera.show(picture);
        telling += clock.elapsed() / 1000.0;
        const bool shown = told && waitFor([&] { return reader->footLabel()->text() == label; });
        slowest = std::max(slowest, clock.elapsed() / 1000.0);
        if (!shown) {
            state.SkipWithError("the code was not read within 10 s");
            break;
        }
    }
    // The virtual camera's own part: making the new frame file.
    state.counters["telling_s"] = telling / std::max(count, 1);
    state.counters["slowest_s"] = slowest;
    services->navigation.popViewControllerAnimated(false);
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

void livePreviewCpu(benchmark::State& state) {
    VirtualCamera::shared().show(noisyScene({640, 480}, QImage()));
    QRReaderViewController* reader = openReader();
    if (!reader) {
        state.SkipWithError("the reader shows no frame");
        return;
    }
    runFor(1000);
    int frames = 0;
    const auto counting = QObject::connect(&SharedCamera::instance().sink(),
                                           &QVideoSink::videoFrameChanged, [&frames] { ++frames; });
    const double cpuBefore = processSeconds();
    QElapsedTimer wall;
    wall.start();
    for (auto _ : state)
        runFor(int(kPreviewSeconds * 1000));
    const double seconds = wall.elapsed() / 1000.0;
    state.counters["core_share"] = (processSeconds() - cpuBefore) / seconds;
    state.counters["camera_fps"] = frames / seconds;
    QObject::disconnect(counting);
    services->navigation.popViewControllerAnimated(false);
}

// What the camera hands the app, printed once: its pixel format decides the
// reader's conversion.
void printCameraFormat() {
    bool printed = false;
    const auto once = QObject::connect(
        &SharedCamera::instance().sink(), &QVideoSink::videoFrameChanged,
        [&printed](const QVideoFrame& frame) {
            if (printed) return;
            printed = true;
            std::printf("camera frames: %s %dx%d\n",
                        qPrintable(QVideoFrameFormat::pixelFormatToString(frame.pixelFormat())),
                        frame.width(), frame.height());
        });
    if (openReader()) {
        waitFor([&printed] { return printed; });
        services->navigation.popViewControllerAnimated(false);
    }
    QObject::disconnect(once);
}

} // namespace

BENCHMARK(codeToFootLabel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(livePreviewCpu)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The camera comes before anything asks QtMultimedia for devices.
    VirtualCamera& camera = VirtualCamera::shared(QSize(640, 480));
    QApplication app(argc, argv);
    Services real;
    services = &real;
    if (!liveCameraListed(camera)) return 1;
    printCameraFormat();
    BenchRatio appearance{"QR reader: a live code's appearance to its foot label, over 1 s",
                          "codeToFootLabel/iterations:8/real_time", "", BenchRatio::Better::Cheaper,
                          1.0};
    appearance.wallClock = true;
    appearance.yardstickSeconds = 1;
    BenchRatio cpu{"QR reader: CPU of a live 640x480 preview at 15 frames/s, over its wall time",
                   "livePreviewCpu/iterations:3/process_time/real_time", "",
                   BenchRatio::Better::Cheaper, 0.25};
    cpu.yardstickSeconds = kPreviewSeconds;
    return runBenchmarksWithRatios(argc, argv, {appearance, cpu});
}
