#pragma once

#include <QImage>
#include <QVideoFrame>

// A camera's frame made in memory from a picture, in a pixel format a camera
// delivers: packed or planar Y'CbCr (BT.601, video range, chroma averaged over
// the pixels that share it) or 32-bit RGB. The frame's rows are as long as Qt
// lays them out for the format and size (padded to 16 bytes); the padding and
// any byte not written holds 0xA5, so that a reader that strays into it shows.
QVideoFrame cameraFrame(const QImage& picture, QVideoFrameFormat::PixelFormat format);

// A smooth opaque picture whose colour says where a pixel lies: red grows to
// the right, green downwards, blue towards the top left.
QImage gradientPicture(QSize size);
