#pragma once

#include "platform/Camera.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

// What the photo screens store for a camera shot: the camera's JPEG (or a
// live frame's picture) shrunk to fit 1000 x 1000 and upright, stamped with
// the check number and, for the photo with the inspector in frame, his name,
// then encoded as JPEG at quality 100. None, with a log line saying why, when
// the bytes are not a whole picture. Decodes once at a reduced scale and
// encodes once, so it takes little more than decoding the camera file does.
std::optional<QByteArray> stampTakenPhoto(const TakenPhoto& photo, const QString& chkno,
                                          const std::optional<QString>& inspectorName);

// The same photo, encoded on another thread while show(the stamped picture)
// runs on the calling one, so that a screen makes what it shows of the photo
// in the time the encoding takes. show is called once the picture is stamped;
// the encoding may still fail after it, and then none is returned.
std::optional<QByteArray> stampTakenPhotoWhileShowing(const TakenPhoto& photo, const QString& chkno,
                                                      const std::optional<QString>& inspectorName,
                                                      const std::function<void(const QImage&)>& show);

// The picture as JPEG at quality 0-100 (4:2:0 chroma); none when it cannot
// be encoded.
std::optional<QByteArray> encodeJpeg(const QImage& image, int quality);
