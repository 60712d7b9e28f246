#pragma once

#include "live/SharedCamera.h"

#include <QObject>
#include <QTest>

// The frames the process's camera delivers while this lives.
class CameraFrameCount : public QObject {
  public:
    CameraFrameCount() {
        connect(&SharedCamera::instance().sink(), &QVideoSink::videoFrameChanged, this,
                [this] { ++frames; });
    }
    int frames = 0;
};

// The frames the camera delivers in a second, once it has stayed stopped long
// enough to rest (and frames on their way have come).
inline int framesWhileResting() {
    QTest::qWait(SharedCamera::kRestAfterMs + 300);
    const CameraFrameCount count;
    QTest::qWait(1000);
    return count.frames;
}
