#include "live/VideoFrameSampling.h"

#include "live/FramePlanes.h"
#include "qr/VideoFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kColumns = kVideoFrameSize.width();
constexpr int kRows = kVideoFrameSize.height();

// Which pixel of the camera's frame each pixel of the capture's frame shows:
// along a row of the capture's frame one coordinate of the camera's frame
// changes (byColumn), down its columns the other (byRow).
struct Sampling {
    bool columnIsY; // byColumn holds y coordinates, byRow x coordinates
    std::array<int, kColumns> byColumn;
    std::array<int, kRows> byRow;
};

// The pixel of an upright picture of length uprightLength that lies under
// position of a screen of length screenLength, the picture scaled by scale
// about the screen's middle.
int under(int position, int screenLength, int uprightLength, double scale) {
    const double at = (position + 0.5 - screenLength / 2.0) / scale + uprightLength / 2.0;
    return std::clamp(int(std::floor(at)), 0, uprightLength - 1);
}

// The camera's frame is mirrored first, then turned clockwise by rotation to
// stand upright; the capture's frame holds the upright picture's middle a
// quarter turn counter-clockwise, so its row r shows the screen's column
// (479 - r) and its column c the screen's row c.
Sampling sampling(QSize picture, int rotation, bool mirrored) {
    const bool turned = rotation == 90 || rotation == 270;
    const QSize upright = turned ? picture.transposed() : picture;
    const QSize screen = kVideoFrameSize.transposed();
    const double scale = std::max(double(screen.width()) / upright.width(),
                                  double(screen.height()) / upright.height());
    Sampling s{!turned, {}, {}};
    // Turning by 90 or 180 degrees counts the upright picture's x from the
    // camera's far edge, by 180 or 270 its y; a mirror counts x back again.
    const bool rowReversed = (rotation == 90 || rotation == 180) != (mirrored && !turned);
    const bool columnReversed = (rotation == 180 || rotation == 270) != (mirrored && turned);
    const int rowLength = turned ? picture.height() : picture.width();
    const int columnLength = turned ? picture.width() : picture.height();
    for (int r = 0; r < kRows; ++r) {
        const int u = under(kRows - 1 - r, screen.width(), upright.width(), scale);
        s.byRow[r] = rowReversed ? rowLength - 1 - u : u;
    }
    for (int c = 0; c < kColumns; ++c) {
        const int u = under(c, screen.height(), upright.height(), scale);
        s.byColumn[c] = columnReversed ? columnLength - 1 - u : u;
    }
    return s;
}

// Y'CbCr to RGB in 16.16 fixed point.
struct YuvMatrix {
    int y, rv, gu, gv, bu; // scaled by 65536
    int yOffset;           // the luma of black: 16 in video range, 0 in full range
};

constexpr int fixed(double value) {
    return int(value * 65536 + 0.5);
}

// The frame's colour space, or for a frame that does not say, BT.709 for HD
// and BT.601 below, as video is made; video range unless it says full.
YuvMatrix yuvMatrix(const QVideoFrameFormat& format) {
    QVideoFrameFormat::ColorSpace space = format.colorSpace();
    if (space == QVideoFrameFormat::ColorSpace_Undefined)
        space = format.frameHeight() > 576 ? QVideoFrameFormat::ColorSpace_BT709
                                           : QVideoFrameFormat::ColorSpace_BT601;
    // Kr and Kb of the colour space; Adobe RGB frames come as JPEG's full-range BT.601.
    double kr = 0.299, kb = 0.114;
    if (space == QVideoFrameFormat::ColorSpace_BT709) kr = 0.2126, kb = 0.0722;
    if (space == QVideoFrameFormat::ColorSpace_BT2020) kr = 0.2627, kb = 0.0593;
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full ||
                      space == QVideoFrameFormat::ColorSpace_AdobeRgb;
    const double luma = full ? 1.0 : 255.0 / 219;
    const double chroma = full ? 1.0 : 255.0 / 224;
    const double kg = 1 - kr - kb;
    return {fixed(luma),
            fixed(2 * (1 - kr) * chroma),
            fixed(2 * (1 - kb) * kb / kg * chroma),
            fixed(2 * (1 - kr) * kr / kg * chroma),
            fixed(2 * (1 - kb) * chroma),
            full ? 0 : 16};
}

inline int clampToByte(int fixedValue) {
    return std::clamp((fixedValue + 32768) >> 16, 0, 255);
}

inline QRgb rgbOf(const YuvMatrix& m, int y, int u, int v) {
    const int l = (y - m.yOffset) * m.y;
    u -= 128, v -= 128;
    return qRgb(clampToByte(l + m.rv * v), clampToByte(l - m.gu * u - m.gv * v),
                clampToByte(l + m.bu * u));
}

// Each reader hands out one row of the camera's frame at a time; a row gives
// the colour of its pixel x.

// YUYV and UYVY: two pixels in four bytes, Y0 U Y1 V or U Y0 V Y1.
struct Packed422 {
    struct Row {
        const uchar* line;
        int yAt, uAt, vAt; // byte offsets within a pair
        YuvMatrix m;
        QRgb operator()(int x) const {
            const uchar* pair = line + (x >> 1) * 4;
            return rgbOf(m, pair[yAt + (x & 1) * 2], pair[uAt], pair[vAt]);
        }
    };
    FramePlanes::Plane plane;
    int yAt, uAt, vAt;
    YuvMatrix m;
    Row row(int y) const { return {plane.bits + y * plane.stride, yAt, uAt, vAt, m}; }
};

// NV12 and NV21: a luma plane and a half-size plane of chroma pairs.
struct SemiPlanar420 {
    struct Row {
        const uchar *luma, *chroma;
        int uAt, vAt; // 0 and 1, in the order of the pair
        YuvMatrix m;
        QRgb operator()(int x) const {
            const uchar* pair = chroma + (x >> 1) * 2;
            return rgbOf(m, luma[x], pair[uAt], pair[vAt]);
        }
    };
    FramePlanes::Plane luma, chroma;
    int uAt, vAt;
    YuvMatrix m;
    Row row(int y) const {
        return {luma.bits + y * luma.stride, chroma.bits + (y >> 1) * chroma.stride, uAt, vAt, m};
    }
};

// YUV420P (I420) and YV12: a luma plane and two half-size chroma planes.
struct Planar420 {
    struct Row {
        const uchar *luma, *u, *v;
        YuvMatrix m;
        QRgb operator()(int x) const { return rgbOf(m, luma[x], u[x >> 1], v[x >> 1]); }
    };
    FramePlanes::Plane luma, u, v;
    YuvMatrix m;
    Row row(int y) const {
        const qsizetype half = y >> 1;
        return {luma.bits + y * luma.stride, u.bits + half * u.stride, v.bits + half * v.stride, m};
    }
};

// The 32-bit formats, named by their bytes in memory.
struct Rgb32 {
    struct Row {
        const uchar* line;
        int rAt, gAt, bAt, aAt; // aAt < 0: opaque
        bool premultiply;       // alpha that is not premultiplied yet
        QRgb operator()(int x) const {
            const uchar* p = line + x * 4;
            const QRgb rgb = qRgba(p[rAt], p[gAt], p[bAt], aAt < 0 ? 255 : p[aAt]);
            return premultiply ? qPremultiply(rgb) : rgb;
        }
    };
    FramePlanes::Plane plane;
    int rAt, gAt, bAt, aAt;
    bool premultiply;
    Row row(int y) const {
        return {plane.bits + y * plane.stride, rAt, gAt, bAt, aAt, premultiply};
    }
};

// Rows of the capture's frame filled together when each of them walks down a
// column of the camera's frame: a band reads a few bytes of each camera row
// in turn, so the camera's rows pass through the cache once per band.
constexpr int kBand = 16;

template <class Reader> QImage sampled(const Sampling& s, const Reader& reader) {
    QImage image(kVideoFrameSize, QImage::Format_ARGB32_Premultiplied);
    std::array<QRgb*, kRows> lines;
    for (int r = 0; r < kRows; ++r)
        lines[r] = reinterpret_cast<QRgb*>(image.scanLine(r));
    if (!s.columnIsY) {
        // Each row of the capture's frame lies along a row of the camera's.
        for (int r = 0; r < kRows; ++r) {
            const auto row = reader.row(s.byRow[r]);
            QRgb* out = lines[r];
            for (int c = 0; c < kColumns; ++c)
                out[c] = row(s.byColumn[c]);
        }
        return image;
    }
    for (int band = 0; band < kRows; band += kBand) {
        const int end = std::min(band + kBand, kRows);
        for (int c = 0; c < kColumns; ++c) {
            const auto row = reader.row(s.byColumn[c]);
            for (int r = band; r < end; ++r)
                lines[r][c] = row(s.byRow[r]);
        }
    }
    return image;
}

Rgb32 rgb32(const FramePlanes::Plane& p, QVideoFrameFormat::PixelFormat format) {
    using F = QVideoFrameFormat;
    switch (format) {
    case F::Format_ARGB8888:
        return {p, 1, 2, 3, 0, true};
    case F::Format_ARGB8888_Premultiplied:
        return {p, 1, 2, 3, 0, false};
    case F::Format_XRGB8888:
        return {p, 1, 2, 3, -1, false};
    case F::Format_BGRA8888:
        return {p, 2, 1, 0, 3, true};
    case F::Format_BGRA8888_Premultiplied:
        return {p, 2, 1, 0, 3, false};
    case F::Format_BGRX8888:
        return {p, 2, 1, 0, -1, false};
    case F::Format_ABGR8888:
        return {p, 3, 2, 1, 0, true};
    case F::Format_XBGR8888:
        return {p, 3, 2, 1, -1, false};
    case F::Format_RGBA8888:
        return {p, 0, 1, 2, 3, true};
    default:
        return {p, 0, 1, 2, -1, false}; // RGBX8888
    }
}

QImage sampled(const FramePlanes& f, const Sampling& s, const YuvMatrix& m) {
    using F = QVideoFrameFormat;
    const auto& p = f.planes;
    switch (f.format) {
    case F::Format_YUYV:
        return sampled(s, Packed422{p[0], 0, 1, 3, m});
    case F::Format_UYVY:
        return sampled(s, Packed422{p[0], 1, 0, 2, m});
    case F::Format_NV12:
        return sampled(s, SemiPlanar420{p[0], p[1], 0, 1, m});
    case F::Format_NV21:
        return sampled(s, SemiPlanar420{p[0], p[1], 1, 0, m});
    case F::Format_YUV420P:
        return sampled(s, Planar420{p[0], p[1], p[2], m});
    case F::Format_YV12:
        return sampled(s, Planar420{p[0], p[2], p[1], m});
    default:
        return sampled(s, rgb32(p[0], f.format));
    }
}

} // namespace

QImage videoFrameFromCamera(QVideoFrame frame) {
    const QSize size = frame.size();
    if (!frame.isValid() || size.width() > FramePlanes::kMaxSide ||
        size.height() > FramePlanes::kMaxSide)
        return {};
    const int rotation = int(frame.rotationAngle());
    if (!FramePlanes::sampled(frame.pixelFormat())) {
        // Qt 6.4's picture is upright already: turned, then mirrored, which
        // for a quarter turn leaves it half a turn from mirroring first.
        const bool quarter = rotation == 90 || rotation == 270;
        return videoFrameFromCamera(frame.toImage(), frame.mirrored() && quarter ? 180 : 0, false);
    }
    if (!frame.map(QVideoFrame::ReadOnly)) return {};
    const std::optional<FramePlanes> planes = FramePlanes::of(frame);
    QImage image;
    if (planes)
        image = sampled(*planes, sampling(size, rotation, frame.mirrored()),
                        yuvMatrix(frame.surfaceFormat()));
    frame.unmap();
    return image;
}
