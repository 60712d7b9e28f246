/*
 * Supplies desktop photos for the camera screens. Files queued with returnNext come first, each
 * used once. Next come the JPEGs of the photo folder, cycled in name order. Otherwise the live
 * camera picker is used, or a file chooser when the picker declines. Every route reads the file
 * through readCameraPhotoFile, which caps its size, and photos from the queue or folder reach the
 * caller on a later turn of the event loop.
 */
#include "platform/qt/QtCamera.h"

#include "platform/NoCameraOffer.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QTimer>

bool QtCamera::hasCamera() const {
    // The folder counts as a camera even when it holds no JPEG at all.
    return present_ || !folder_.isEmpty() || live_.cameraListed();
}

std::optional<QByteArray> QtCamera::nextPhoto() {
    if (!queued_.isEmpty()) return readCameraPhotoFile(queued_.takeFirst());
    if (folder_.isEmpty()) return std::nullopt;
    const QStringList files =
        QDir(folder_).entryList({"*.jpg", "*.jpeg", "*.JPG", "*.JPEG"}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        logLine(QStringLiteral("no JPEG files in the photo folder %1").arg(folder_));
        return std::nullopt;
    }
    // next_ keeps counting across calls and the modulo wraps it: with three files, calls show
    // indexes 0, 1, 2, 0, and so on.
    return readCameraPhotoFile(QDir(folder_).filePath(files[next_++ % files.size()]));
}

void QtCamera::takePhoto(std::function<void(std::optional<TakenPhoto>)> done) {
    // The live picker runs only with no queue, no folder and no forced presence; when presence is
    // forced with nothing queued, done gets none.
    if (queued_.isEmpty() && folder_.isEmpty() && !present_) {
        // done is passed to pickPhoto as it stands and is moved into chooseFile only when
        // pickPhoto returns false.
        if (!live_.pickPhoto(window_ ? window_() : nullptr, done)) chooseFile(std::move(done));
        return;
    }
    const std::optional<QByteArray> photo = nextPhoto();
    // The picker answers after it was shown, never from inside the call.
    QTimer::singleShot(0, [done = std::move(done), photo] { done(photo); });
}

void QtCamera::chooseFile(std::function<void(std::optional<TakenPhoto>)> done) {
    const PictureOffer offer{QStringLiteral("可改選擇照片檔"), QStringLiteral("選擇照片檔"),
                             QStringLiteral("選擇照片"),
                             QStringLiteral("JPEG (*.jpg *.jpeg *.JPG *.JPEG)")};
    // A cancelled chooser gives no path and so no photo; a chosen path is read under the same size
    // cap as folder photos.
    offerPictureForCamera(offer, [done = std::move(done)](std::optional<QString> path) {
        done(path ? readCameraPhotoFile(*path) : std::nullopt);
    });
}

std::optional<QByteArray> readCameraPhotoFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("photo %1 could not be read: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // At most one byte past the limit is read, so an oversized file is caught without reading all
    // of it: exactly kMaxPhotoFileBytes passes, one byte more is refused.
    QByteArray bytes = file.read(QtCamera::kMaxPhotoFileBytes + 1);
    if (bytes.size() > QtCamera::kMaxPhotoFileBytes) {
        logLine(QStringLiteral("photo %1 is larger than %2 bytes")
                    .arg(path)
                    .arg(QtCamera::kMaxPhotoFileBytes));
        return std::nullopt;
    }
    return bytes;
}
