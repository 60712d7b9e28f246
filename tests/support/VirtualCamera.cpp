/*
 * Drives a test camera through an external script. Each operation runs the script with a verb and
 * the private temporary folder, waits up to 30 seconds, and on failure stores a message in error_,
 * which also makes running() false. The constructor starts the camera and then points this
 * process's runtime, PipeWire and session-bus variables at the folder. The destructor stops the
 * camera when the folder exists.
 */
#include "support/VirtualCamera.h"

#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <algorithm>

namespace {

const QString kScript = QStringLiteral(INSPECTOR_SOURCE_DIR "/scripts/virtual-camera");
constexpr int kCommandMs = 30000;

} // namespace

VirtualCamera& VirtualCamera::shared(QSize frameSize) {
    // A function-local static is built on the first call only and destroyed at program exit, which
    // sends the stop command.
    static VirtualCamera camera(frameSize);
    return camera;
}

VirtualCamera::VirtualCamera(QSize frameSize)
    : dir_(QDir::tempPath() + QStringLiteral("/vcam-XXXXXX")), size_(frameSize) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no folder for the virtual camera: %1").arg(dir_.errorString());
        return;
    }
    const QString sizeText = QStringLiteral("%1x%2").arg(size_.width()).arg(size_.height());
    // When start fails, run has set error_ and the environment is left as it was.
    if (!run({QStringLiteral("start"), dir_.path(), sizeText})) return;
    // This process finds PipeWire and the bus in the camera's folder alone.
    const QByteArray folder = QFile::encodeName(dir_.path());
    // The variables are set only after start succeeded, so a failed start leaves this process on
    // its usual bus.
    qputenv("XDG_RUNTIME_DIR", folder);
    qputenv("PIPEWIRE_RUNTIME_DIR", folder);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder + "/bus");
}

VirtualCamera::~VirtualCamera() {
    if (dir_.isValid()) run({QStringLiteral("stop"), dir_.path()});
}

bool VirtualCamera::run(const QStringList& arguments) {
    QProcess script;
    script.start(kScript, arguments);
    // A timeout, a crash or a non-zero exit code each count as failure; the message joins the
    // command line, Qt's process error and the script's standard error.
    if (!script.waitForFinished(kCommandMs) || script.exitStatus() != QProcess::NormalExit ||
        script.exitCode() != 0) {
        error_ = QStringLiteral("%1 %2 failed: %3%4")
                     .arg(kScript, arguments.join(' '), script.errorString(),
                          QString::fromLocal8Bit(script.readAllStandardError()));
        return false;
    }
    return true;
}

bool VirtualCamera::show(const QImage& picture) {
    // A null picture sends the word none in place of a file.
    if (picture.isNull()) return run({QStringLiteral("show"), dir_.path(), QStringLiteral("none")});
    const QString file = dir_.filePath(QStringLiteral("picture.png"));
    // Each picture is written to the same file in the folder, replacing the one before.
    if (!picture.save(file)) {
        error_ = QStringLiteral("cannot write %1").arg(file);
        return false;
    }
    return run({QStringLiteral("show"), dir_.path(), file});
}

bool VirtualCamera::unplug() {
    return run({QStringLiteral("unplug"), dir_.path()});
}

bool VirtualCamera::plug(const QString& name) {
    return run({QStringLiteral("plug"), dir_.path(), name});
}

bool cameraListedBeyond(const QList<QCameraDevice>& before) {
    const QList<QCameraDevice> now = QMediaDevices::videoInputs();
    // Compared by QCameraDevice equality, so any device now listed that before lacks makes this
    // true.
    return std::any_of(now.begin(), now.end(),
                       [&](const QCameraDevice& camera) { return !before.contains(camera); });
}
