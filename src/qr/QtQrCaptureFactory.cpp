/*
 * Chooses what each new QR capture shows. A queued picture file goes first; otherwise the live
 * camera is used when no path was given, or else a still capture of the image path, which cycles
 * through a folder's picture files. A failure returns null with its reason in error.
 */
#include "qr/QtQrCaptureFactory.h"

#include "qr/ImageFileQrCapture.h"
#include "qr/PictureFiles.h"

#include <QFileInfo>
#include <QImageReader>

QtQrCaptureFactory::QtQrCaptureFactory(LiveDevices& live, QString imagePath)
    : live_(live), path_(std::move(imagePath)) {}

std::unique_ptr<QrCapture> QtQrCaptureFactory::create(QString& error) {
    if (!queued_.isEmpty()) return createShowing(queued_.takeFirst(), error);
    return path_.isEmpty() ? live_.openQrCamera(error) : openImage(error);
}

std::unique_ptr<QrCapture> QtQrCaptureFactory::openImage(QString& error) {
    QString file = path_;
    // The folder is listed again at each opening, so its contents may change between captures.
    if (QFileInfo(path_).isDir()) {
        const QStringList files = pictureFilesIn(path_);
        if (files.isEmpty()) {
            error = QStringLiteral("no image files in %1").arg(path_);
            return nullptr;
        }
        // next_ moves only for folders: with files a, b and c, successive openings show a, b, c,
        // a.
        file = files[next_++ % files.size()];
    }
    return createShowing(file, error);
}

std::unique_ptr<QrCapture> QtQrCaptureFactory::createShowing(const QString& file, QString& error) {
    QImageReader reader(file);
    // Photos taken on a phone carry their upright turn as a tag.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    // A null image covers both a missing file and an unreadable one; errorString tells them apart.
    if (picture.isNull()) {
        error = QStringLiteral("cannot read image %1: %2").arg(file, reader.errorString());
        return nullptr;
    }
    return std::make_unique<ImageFileQrCapture>(picture);
}
