/*
 * Serves the live camera and sound through QtMultimedia: each camera call looks up
 * SharedCamera::firstListed anew and fails when it gives a null device, and play turns a resource
 * path into a sound effect that cleans itself up.
 */
#include "live/QtLiveDevices.h"

#include "live/CameraPickerView.h"
#include "live/CameraQrCapture.h"
#include "live/SharedCamera.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

bool QtLiveDevices::cameraListed() {
    return !QMediaDevices::videoInputs().isEmpty();
}

bool QtLiveDevices::pickPhoto(QWidget* window,
                              std::function<void(std::optional<TakenPhoto>)> done) {
    const QCameraDevice camera = SharedCamera::firstListed();
    if (camera.isNull()) return false;
    new CameraPickerView(camera, window, std::move(done));
    return true;
}

std::unique_ptr<QrCapture> QtLiveDevices::openQrCamera(QString& error) {
    const QCameraDevice device = SharedCamera::firstListed();
    if (device.isNull()) {
        error = QStringLiteral("no camera found");
        return nullptr;
    }
    auto camera = std::make_unique<CameraQrCapture>(device);
    // A capture whose camera failed to open is dropped, and its error text is handed back.
    if (camera->failed()) {
        error = camera->errorText();
        return nullptr;
    }
    return camera;
}

bool QtLiveDevices::play(const QString& resource, std::function<void()> finished) {
    // The same resource is checked under ":/" and loaded as "qrc:/"; without a default output
    // nothing plays and finished is never called.
    if (!QFile::exists(QStringLiteral(":/") + resource) ||
        QMediaDevices::defaultAudioOutput().isNull())
        return false;
    auto* effect = new QSoundEffect;
    // Disconnecting first keeps a later signal from calling finished a second time; deleteLater
    // lets the signal being handled finish.
    auto end = [effect, finished] {
        effect->disconnect();
        effect->deleteLater();
        finished();
    };
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, end] {
        if (effect->status() == QSoundEffect::Error)
            end();
        else if (effect->status() == QSoundEffect::Ready && !effect->isPlaying())
            effect->play();
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, end] {
        if (!effect->isPlaying()) end();
    });
    effect->setSource(QUrl(QStringLiteral("qrc:/") + resource));
    return true;
}
