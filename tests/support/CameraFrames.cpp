/*
 * Turns an RGB picture into a QVideoFrame of a chosen camera pixel format, tagged BT.601 video
 * range. cameraFrame maps the frame for writing, fills every plane with 0xA5 so any byte no writer
 * touches keeps that value, then picks a writer by format: packed 4:2:2, 4:2:0 with one or two
 * chroma planes, luma only, or a 32-bit RGB layout. The YUV writers share yuvOf for each pixel and
 * chromaOf for averaging the pixels that one chroma sample covers. gradientPicture makes a picture
 * whose colour changes along both axes.
 */
#include "CameraFrames.h"

#include <cstring>

namespace {

using Format = QVideoFrameFormat::PixelFormat;

struct Yuv {
    int y, u, v;
};

// BT.601 in video range, as most cameras' SD frames come.
Yuv yuvOf(QRgb rgb) {
    const double r = qRed(rgb) / 255.0, g = qGreen(rgb) / 255.0, b = qBlue(rgb) / 255.0;
    // The 0.5 rounds to nearest. Example: white gives y = 16 + 219 + 0.5 → 235, and u and v both
    // 128.5 → 128; black gives 16, 128, 128.
    return {int(16 + 65.481 * r + 128.553 * g + 24.966 * b + 0.5),
            int(128 - 37.797 * r - 74.203 * g + 112.0 * b + 0.5),
            int(128 + 112.0 * r - 93.786 * g - 18.214 * b + 0.5)};
}

// The chroma of the block of pixels from (x, y) that share one sample.
Yuv chromaOf(const QImage& rgb, int x, int y, int across, int down) {
    int u = 0, v = 0, n = 0;
    for (int j = y; j < std::min(y + down, rgb.height()); ++j)
        for (int i = x; i < std::min(x + across, rgb.width()); ++i, ++n) {
            const Yuv p = yuvOf(rgb.pixel(i, j));
            u += p.u, v += p.v;
        }
    // Adding n / 2 rounds the mean. n counts only pixels inside the image, so a block cut by the
    // right or bottom edge averages fewer pixels; callers start inside the image, so n is at least
    // 1.
    return {0, (u + n / 2) / n, (v + n / 2) / n};
}

uchar* at(QVideoFrame& f, int plane, int x, int y) {
    // x is a byte offset within the row, not a pixel index, and rows advance by the plane's
    // stride.
    return f.bits(plane) + qsizetype(y) * f.bytesPerLine(plane) + x;
}

void writePacked422(const QImage& rgb, QVideoFrame& f, bool yFirst) {
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); x += 2) {
            // Each two pixels take four bytes: Y0 U Y1 V for YUYV, U Y0 V Y1 for UYVY. With an odd
            // width the last pair's second Y is not written and keeps 0xA5.
            uchar* pair = at(f, 0, x * 2, y);
            const Yuv c = chromaOf(rgb, x, y, 2, 1);
            pair[yFirst ? 1 : 0] = uchar(c.u);
            pair[yFirst ? 3 : 2] = uchar(c.v);
            pair[yFirst ? 0 : 1] = uchar(yuvOf(rgb.pixel(x, y)).y);
            if (x + 1 < rgb.width()) pair[yFirst ? 2 : 3] = uchar(yuvOf(rgb.pixel(x + 1, y)).y);
        }
}

void writeLuma(const QImage& rgb, QVideoFrame& f) {
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            *at(f, 0, x, y) = uchar(yuvOf(rgb.pixel(x, y)).y);
}

// NV12/NV21 (one interleaved chroma plane) and YUV420P/YV12 (two planes).
void write420(const QImage& rgb, QVideoFrame& f, Format format) {
    writeLuma(rgb, f);
    const bool interleaved = format == Format::Format_NV12 || format == Format::Format_NV21;
    const bool vFirst = format == Format::Format_NV21 || format == Format::Format_YV12;
    for (int y = 0; y < rgb.height(); y += 2)
        for (int x = 0; x < rgb.width(); x += 2) {
            const Yuv c = chromaOf(rgb, x, y, 2, 2);
            const int first = vFirst ? c.v : c.u, second = vFirst ? c.u : c.v;
            if (interleaved) {
                // Each interleaved sample is two bytes and covers two pixels, so its byte offset
                // equals the pixel column x. Separate planes hold one byte per sample, at x / 2.
                uchar* pair = at(f, 1, x, y / 2);
                pair[0] = uchar(first), pair[1] = uchar(second);
            } else {
                *at(f, 1, x / 2, y / 2) = uchar(first);
                *at(f, 2, x / 2, y / 2) = uchar(second);
            }
        }
}

// The byte offsets of red, green, blue and alpha in a 32-bit format's pixel.
struct Rgb32Layout {
    int r, g, b, a;
    bool premultiplied;
};

// XRGB and XBGR share the ARGB and ABGR layouts, so their padding byte also receives the picture's
// alpha. Any format not listed falls to the RGBA order.
Rgb32Layout rgb32Layout(Format format) {
    switch (format) {
    case Format::Format_ARGB8888:
        return {1, 2, 3, 0, false};
    case Format::Format_ARGB8888_Premultiplied:
        return {1, 2, 3, 0, true};
    case Format::Format_XRGB8888:
        return {1, 2, 3, 0, false};
    case Format::Format_BGRA8888:
        return {2, 1, 0, 3, false};
    case Format::Format_BGRA8888_Premultiplied:
        return {2, 1, 0, 3, true};
    case Format::Format_BGRX8888:
        return {2, 1, 0, 3, false};
    case Format::Format_ABGR8888:
        return {3, 2, 1, 0, false};
    case Format::Format_XBGR8888:
        return {3, 2, 1, 0, false};
    case Format::Format_RGBA8888:
        return {0, 1, 2, 3, false};
    default:
        return {0, 1, 2, 3, false}; // RGBX8888
    }
}

void writeRgb32(const QImage& rgb, QVideoFrame& f, Format format) {
    const Rgb32Layout layout = rgb32Layout(format);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel =
                layout.premultiplied ? qPremultiply(rgb.pixel(x, y)) : rgb.pixel(x, y);
            uchar* p = at(f, 0, x * 4, y);
            p[layout.r] = uchar(qRed(pixel)), p[layout.g] = uchar(qGreen(pixel));
            p[layout.b] = uchar(qBlue(pixel)), p[layout.a] = uchar(qAlpha(pixel));
        }
}

} // namespace

QVideoFrame cameraFrame(const QImage& picture, QVideoFrameFormat::PixelFormat format) {
    QVideoFrameFormat frameFormat(picture.size(), format);
    frameFormat.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
    frameFormat.setColorRange(QVideoFrameFormat::ColorRange_Video);
    QVideoFrame frame(frameFormat);
    // If mapping fails, a null frame is returned.
    if (!frame.map(QVideoFrame::WriteOnly)) return {};
    for (int plane = 0; plane < frame.planeCount(); ++plane)
        std::memset(frame.bits(plane), 0xA5, frame.mappedBytes(plane));
    // After the conversion, pixel() yields unpremultiplied ARGB for every source format.
    const QImage rgb = picture.convertToFormat(QImage::Format_ARGB32);
    switch (format) {
    case Format::Format_YUYV:
        writePacked422(rgb, frame, true);
        break;
    case Format::Format_UYVY:
        writePacked422(rgb, frame, false);
        break;
    case Format::Format_NV12:
    case Format::Format_NV21:
    case Format::Format_YUV420P:
    case Format::Format_YV12:
        write420(rgb, frame, format);
        break;
    case Format::Format_Y8:
        writeLuma(rgb, frame);
        break;
    default:
        writeRgb32(rgb, frame, format);
    }
    frame.unmap();
    return frame;
}

QImage gradientPicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    const int w = size.width(), h = size.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb(255 * x / w, 255 * y / h, 255 - 255 * (x + y) / (w + h));
    }
    return image;
}
