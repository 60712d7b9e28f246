#include "screens/PhotoPictures.h"

#include "util/HalvingShrink.h"
#include "util/ParallelFor.h"
#include "util/PhotoPipelineDecoder.h"
#include "util/PhotoStamping.h"
#include "util/PublicFunction.h"

#include <QHash>
#include <QMutex>

namespace {

constexpr int kPixelsPerPoint = 2;
constexpr int kFrameWidth = 30; // both sides together

const QImage& photoFrame() {
    static const QImage frame(QStringLiteral(":/photoframe.png"));
    return frame;
}

// The largest photo, in pixels, that fits pointSize once framed.
QSize innerPixels(QSize pointSize) {
    return (pointSize * kPixelsPerPoint - QSize(kFrameWidth, kFrameWidth)).expandedTo(QSize(1, 1));
}

// The frame stretched to a picture of size, made once for each size: its
// smooth stretching cost more than the rest of a row's picture.
QImage frameOfSize(QSize size) {
    static QMutex lock;
    static QHash<QSize, QImage> made; // a size or two per device and photo shape
    const QMutexLocker locked(&lock);
    QImage& frame = made[size];
    if (frame.isNull()) frame = PublicFunction::borderOfSizeFrameImage(size, photoFrame());
    return frame;
}

// The small photo in its frame, at two pixels per point. Only images are
// made here, so any thread may do it; pixmaps belong to the GUI thread.
QImage framedImage(const QImage& small) {
    if (small.isNull()) return QImage();
    QImage picture = PublicFunction::imageInBorder(
        small, frameOfSize(small.size() + QSize(kFrameWidth, kFrameWidth)));
    picture.setDevicePixelRatio(kPixelsPerPoint);
    return picture;
}

QImage framedImageOfJpeg(const QByteArray& jpeg, QSize pointSize) {
    QString error;
    return framedImage(decodeShrunkPhoto(jpeg, innerPixels(pointSize), &error));
}

} // namespace

QImage framedPhotoImage(const QImage& photo, QSize pointSize) {
    if (photo.isNull()) return QImage();
    const QSize inner = innerPixels(pointSize);
    const QSize size = shrunkPixelSize(photo.size(), inner.width(), inner.height());
    return framedImage(size == photo.size() ? photo : halvingShrink(photo, size));
}

QList<QPixmap> framedPhotoPicturesOfJpegs(const QList<PhotoPictureRequest>& requests) {
    photoFrame(); // loaded once, before the threads share it
    QList<QImage> images(requests.size());
    QImage* made = images.data(); // each call writes its own place only
    parallelFor(requests.size(), [&](qsizetype i) {
        made[i] = framedImageOfJpeg(requests[i].jpeg, requests[i].pointSize);
    });
    QList<QPixmap> pictures;
    pictures.reserve(images.size());
    for (const QImage& image : images)
        pictures.append(QPixmap::fromImage(image));
    return pictures;
}
