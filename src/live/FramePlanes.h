#pragma once

#include <QSize>
#include <QVideoFrameFormat>
#include <array>
#include <optional>

class QVideoFrame;

// The memory of a mapped camera frame, plane by plane, in one of the pixel
// formats the reader samples itself: packed 4:2:2 (YUYV, UYVY), 4:2:0 with
// interleaved chroma (NV12, NV21) or three planes (YUV420P, YV12), and the
// 32-bit RGB formats.
struct FramePlanes {
    struct Plane {
        const uchar* bits = nullptr;
        qsizetype stride = 0; // bytes from one row to the next
        qsizetype bytes = 0;  // bytes mapped from bits on
    };

    // A side longer than this is no camera's frame; refusing it keeps every
    // offset well inside qsizetype and every table small.
    static constexpr int kMaxSide = 16384;

    QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_Invalid;
    QSize size;
    std::array<Plane, 3> planes{};

    // Returns true iff format is one of those described above.
    static bool sampled(QVideoFrameFormat::PixelFormat format);
    // Returns the planes of a frame mapped for reading, when its format is
    // sampled and its planes fit; otherwise none.
    static std::optional<FramePlanes> of(const QVideoFrame& mapped);
    // Returns true iff the size is within kMaxSide and every plane the format
    // needs is there, its rows at least as long as the pixels they hold, and
    // its mapped bytes reach the end of its last row.
    bool fit() const;
};
