#pragma once
// For the benchmarks on the virtual camera: waiting on the event loop as the
// app does, and checking that the camera is there before anything is timed.
#include "support/VirtualCamera.h"

#include <QCameraDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QTimer>
#include <cstdio>
#include <functional>

// Runs the event loop until pred holds, at most ms milliseconds. The loop
// sleeps between events as the app's does (a loop that polls would be counted
// as the app's CPU); a timer wakes it to look at pred and the time.
inline bool waitFor(const std::function<bool()>& pred, int ms = 10000) {
    QTimer tick;
    tick.start(10);
    const QDeadlineTimer deadline(ms);
    while (!pred() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return pred();
}

// Returns true iff the virtual camera runs and QtMultimedia lists it within
// 10 s; otherwise says why on stderr.
inline bool liveCameraListed(const VirtualCamera& camera) {
    if (!camera.running()) {
        std::fprintf(stderr, "the virtual camera cannot start: %s\n", qPrintable(camera.error()));
        return false;
    }
    if (!waitFor([] { return !QMediaDevices::videoInputs().isEmpty(); })) {
        std::fprintf(stderr, "no camera listed\n");
        return false;
    }
    return true;
}
