#pragma once

#include <QCamera>
#include <QCameraDevice>
#include <QCameraFormat>
#include <QMediaCaptureSession>
#include <QTimer>
#include <QVideoSink>
#include <functional>

// The one camera of the process: a QtMultimedia capture session with its
// camera and video sink, made on first use and kept until the process ends.
// QtMultimedia 6.4 on GStreamer can deadlock when a capture session is
// destroyed while its stream renegotiates, and two sessions on one device
// fight over it; so every user of the camera takes turns on this one.
// A camera stopped for a moment has its stream closed (see CameraSources.h),
// and opened again when it starts. Main thread only.
class SharedCamera {
  public:
    static SharedCamera& instance();

    // The first camera QtMultimedia lists, or none. QtMultimedia 6.4 goes on
    // listing a camera unplugged after it was opened, and lists it again
    // after that entry when it comes back: of a camera listed more than once
    // (by its description), the newest entry.
    static QCameraDevice firstListed();

    // Points the camera at device with the video format closest to
    // frameSize. Returns the camera.
    QCamera& use(const QCameraDevice& device, QSize frameSize);
    // Builds the camera's part of the pipeline anew: a new source, which
    // streams again after one that stopped (QCamera::stop and start leave
    // the pipeline as it is in QtMultimedia 6.4).
    void reopen();
    QCamera& camera() { return camera_; }
    // How long the camera stays stopped before its stream is closed: a
    // retake, or the reader that follows the picker, finds it still open.
    static constexpr int kRestAfterMs = 500;
    QVideoSink& sink() { return sink_; }
    QMediaCaptureSession& session() { return session_; }

  private:
    SharedCamera();
    void setFormat(const QCameraFormat& format);
    void withoutSink(const std::function<void()>& change);

    QCamera camera_;
    QVideoSink sink_;
    QMediaCaptureSession session_;
    QCameraFormat format_;
    QTimer rest_;
};
