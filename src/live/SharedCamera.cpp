#include "live/SharedCamera.h"

#include "live/CameraSources.h"

#include <QCameraFormat>
#include <QMediaDevices>
#include <algorithm>

namespace {

// The camera's own format closest in size to frameSize, so that frames
// need little scaling.
QCameraFormat formatFor(const QCameraDevice& device, QSize frameSize) {
    const QList<QCameraFormat> formats = device.videoFormats();
    const auto distance = [&](const QCameraFormat& f) {
        return std::abs(qint64(f.resolution().width()) * f.resolution().height() -
                        qint64(frameSize.width()) * frameSize.height());
    };
    const auto best = std::min_element(
        formats.begin(), formats.end(),
        [&](const QCameraFormat& a, const QCameraFormat& b) { return distance(a) < distance(b); });
    return best == formats.end() ? QCameraFormat() : *best;
}

} // namespace

SharedCamera& SharedCamera::instance() {
    // Kept until the process ends: tearing it down could hang the exit.
    static SharedCamera* shared = [] {
        // Before QtMultimedia makes its first camera source.
        prepareCameraSources();
        return new SharedCamera;
    }();
    return *shared;
}

QCameraDevice SharedCamera::firstListed() {
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty()) return {};
    const auto newest = std::find_if(cameras.rbegin(), cameras.rend(), [&](const QCameraDevice& c) {
        return c.description() == cameras.first().description();
    });
    return *newest;
}

SharedCamera::SharedCamera() {
    rest_.setSingleShot(true);
    rest_.setInterval(kRestAfterMs);
    QObject::connect(&rest_, &QTimer::timeout, &restCameraSource);
    QObject::connect(&camera_, &QCamera::activeChanged, &rest_, [this](bool active) {
        if (!active) return rest_.start();
        rest_.stop();
        wakeCameraSource();
    });
}

QCamera& SharedCamera::use(const QCameraDevice& device, QSize frameSize) {
    const QCameraFormat format = formatFor(device, frameSize);
    if (!session_.camera()) {
        // The first use: the camera joins the session, then the sink.
        camera_.setCameraDevice(device);
        setFormat(format);
        session_.setCamera(&camera_);
        session_.setVideoSink(&sink_);
    } else if (camera_.cameraDevice() != device) {
        camera_.stop();
        camera_.setCameraDevice(device);
        setFormat(format);
    } else if (format != format_) {
        withoutSink([&] { setFormat(format); });
    }
    return camera_;
}

void SharedCamera::reopen() {
    withoutSink([this] {
        session_.setCamera(nullptr);
        session_.setCamera(&camera_);
    });
}

void SharedCamera::setFormat(const QCameraFormat& format) {
    if (!format.isNull()) camera_.setCameraFormat(format);
    format_ = format;
}

void SharedCamera::withoutSink(const std::function<void()>& change) {
    // The sink waits for the main thread to take each new stream format, and
    // changing the pipeline from the main thread waits for the stream: with
    // the sink in place the two hold each other up, its format is refused and
    // the camera's source stops for good. So the pipeline changes with no
    // sink, and the sink joins a stream that flows.
    session_.setVideoSink(nullptr);
    change();
    session_.setVideoSink(&sink_);
}
