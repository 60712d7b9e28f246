#pragma once

#include <QImage>
#include <QVideoFrame>

// The capture's frame of one camera frame, as videoFrameFromCamera(QImage,
// ...) makes it from a picture (upright, the middle that fills a portrait
// screen, laid into 640 x 480), but sampled straight from the frame's own
// pixels, the nearest one for each pixel of the capture's frame, with no
// full-size picture made on the way. The frame is mapped for reading here and
// unmapped before this returns. Formats FramePlanes does not describe go
// through QVideoFrame::toImage. Returns a null image for a frame that is
// invalid or cannot be mapped, larger than FramePlanes::kMaxSide on a side,
// or whose planes do not hold its pixels.
QImage videoFrameFromCamera(QVideoFrame frame);
