#pragma once

#include <QImage>
#include <QSize>

// The picture scaled down to size: halved in both sides, each pixel the mean
// of the four it replaces, while it is at least twice size, then smoothly
// scaled the rest of the way. As smooth as QImage's own scaling (both
// average every pixel of the picture into the result) for small pictures of
// a large one, at a fraction of the time. A picture no larger than size is
// scaled as QImage scales it.
QImage halvingShrink(const QImage& image, QSize size);
