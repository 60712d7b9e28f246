/*
 * Turns a camera shot into the photo stored for a case. stampedPicture decodes a camera JPEG at a
 * reduced size, or shrinks a live frame's picture, to fit 1000 x 1000, then stamps the check
 * number and, when a name is given, the inspector's name. encodeJpeg writes the result through
 * TurboJPEG at quality 100. stampTakenPhoto runs both steps in turn; stampTakenPhotoWhileShowing
 * runs the encoding on a second thread while show runs on the caller's.
 */
#include "util/PhotoPipeline.h"

#include "platform/Platform.h"
#include "util/PhotoPipelineDecoder.h"
#include "util/PhotoPipelineTurboJpeg.h"
#include "util/PublicFunction.h"

#include <system_error>
#include <thread>

namespace {

// The bound on both sides of every stored photo.
constexpr int kLargestSide = 1000;
constexpr int kStoredQuality = 100;

} // namespace

std::optional<QByteArray> encodeJpeg(const QImage& image, int quality) {
    if (image.isNull()) return std::nullopt;
    // Any format other than RGB32 or premultiplied ARGB32 is converted first, so the bytes handed
    // to the encoder are always four bytes a pixel.
    const QImage pixels = image.format() == QImage::Format_RGB32 ||
                                  image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const TjHandle handle(tjInitCompress());
    if (!handle) return std::nullopt;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int status =
        tjCompress2(handle.get(), pixels.constBits(), pixels.width(), pixels.bytesPerLine(),
                    pixels.height(), kQImagePixelFormat, &buffer, &size, TJSAMP_420, quality, 0);
    // The buffer is given to owned before the status is checked, so it is held on the failing
    // return as well as after the copy.
    const TjBuffer owned(buffer);
    if (status != 0) return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
}

namespace {

// The shot shrunk and stamped, or a null picture with a log line saying why.
QImage stampedPicture(const TakenPhoto& taken, const QString& chkno,
                      const std::optional<QString>& inspectorName) {
    // The message when a live frame's picture is null; a JPEG decode may write its own reason
    // instead.
    QString error = QStringLiteral("the camera gave an empty picture");
    const auto* cameraJpeg = std::get_if<QByteArray>(&taken);
    QImage photo = cameraJpeg
                       ? decodeShrunkPhoto(*cameraJpeg, QSize(kLargestSide, kLargestSide), &error)
                       : PublicFunction::imageByShrinkingWithWidthWithHeight(
                             std::get<QImage>(taken), kLargestSide, kLargestSide);
    if (photo.isNull()) {
        logLine(QStringLiteral("photo not stamped: ") + error);
        return photo;
    }
    // Handed over, not shared: each stamp then paints on the picture itself.
    const QPointF at(photo.width() - 180, 0);
    photo = PublicFunction::drawTextInImageAtPoint(chkno, std::move(photo), at);
    if (inspectorName) photo = PublicFunction::drawNameTextInImage(*inspectorName, std::move(photo));
    return photo;
}

// Passes the result through unchanged and only adds the log line for a failed encoding.
std::optional<QByteArray> loggedWhenNone(std::optional<QByteArray> jpeg) {
    if (!jpeg) logLine(QStringLiteral("photo not stamped: JPEG encoding failed"));
    return jpeg;
}

} // namespace

std::optional<QByteArray> stampTakenPhoto(const TakenPhoto& photo, const QString& chkno,
                                          const std::optional<QString>& inspectorName) {
    const QImage stamped = stampedPicture(photo, chkno, inspectorName);
    if (stamped.isNull()) return std::nullopt;
    return loggedWhenNone(encodeJpeg(stamped, kStoredQuality));
}

std::optional<QByteArray> stampTakenPhotoWhileShowing(const TakenPhoto& photo, const QString& chkno,
                                                      const std::optional<QString>& inspectorName,
                                                      const std::function<void(const QImage&)>& show) {
    const QImage stamped = stampedPicture(photo, chkno, inspectorName);
    if (stamped.isNull()) return std::nullopt;
    std::optional<QByteArray> jpeg;
    std::optional<std::jthread> encoder;
    try {
        // Both only read the stamped picture; the encoder alone writes jpeg.
        encoder.emplace([&] { jpeg = encodeJpeg(stamped, kStoredQuality); });
    } catch (const std::system_error&) {
        jpeg = encodeJpeg(stamped, kStoredQuality); // no thread to be had
    }
    show(stamped);
    // Joined before jpeg is read, so the encoder's write is complete when it is moved out.
    if (encoder) encoder->join();
    return loggedWhenNone(std::move(jpeg));
}
