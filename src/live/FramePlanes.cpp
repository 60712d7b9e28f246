#include "live/FramePlanes.h"

#include <QVideoFrame>

namespace {

using Format = QVideoFrameFormat::PixelFormat;

// The bytes of one row and the number of rows of one plane.
struct PlaneShape {
    qsizetype rowBytes;
    qsizetype rows;
};

struct PlaneShapes {
    int count = 0; // none for a format that is not sampled
    PlaneShape plane[3];
};

// The planes a sampled format needs for a frame of this size; chroma planes
// of 4:2:0 formats cover odd sizes with their last half-sampled pixel.
PlaneShapes planeShapes(Format format, QSize size) {
    const qsizetype w = size.width(), h = size.height();
    const qsizetype halfW = (w + 1) / 2, halfH = (h + 1) / 2;
    switch (format) {
    case QVideoFrameFormat::Format_YUYV:
    case QVideoFrameFormat::Format_UYVY:
        return {1, {{halfW * 4, h}}};
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
        return {2, {{w, h}, {halfW * 2, halfH}}};
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YV12:
        return {3, {{w, h}, {halfW, halfH}, {halfW, halfH}}};
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
    case QVideoFrameFormat::Format_XRGB8888:
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRX8888:
    case QVideoFrameFormat::Format_ABGR8888:
    case QVideoFrameFormat::Format_XBGR8888:
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        return {1, {{w * 4, h}}};
    default:
        return {};
    }
}

} // namespace

bool FramePlanes::sampled(QVideoFrameFormat::PixelFormat format) {
    return planeShapes(format, QSize(2, 2)).count > 0;
}

std::optional<FramePlanes> FramePlanes::of(const QVideoFrame& mapped) {
    if (!mapped.isMapped() || !mapped.isReadable()) return std::nullopt;
    FramePlanes frame{mapped.pixelFormat(), mapped.size()};
    const int count = std::min<int>(mapped.planeCount(), int(frame.planes.size()));
    for (int i = 0; i < count; ++i)
        frame.planes[i] = {mapped.bits(i), mapped.bytesPerLine(i), mapped.mappedBytes(i)};
    if (!frame.fit()) return std::nullopt;
    return frame;
}

bool FramePlanes::fit() const {
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxSide ||
        size.height() > kMaxSide)
        return false;
    const PlaneShapes shapes = planeShapes(format, size);
    if (shapes.count == 0) return false;
    for (int i = 0; i < shapes.count; ++i) {
        const Plane& plane = planes[i];
        const PlaneShape& shape = shapes.plane[i];
        // The mapped bytes bound the stride, and with it every offset.
        if (!plane.bits || plane.stride < shape.rowBytes ||
            plane.bytes < plane.stride * (shape.rows - 1) + shape.rowBytes)
            return false;
    }
    return true;
}
