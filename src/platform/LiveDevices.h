#pragma once

#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/QrCapture.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The device's live camera and its sound. They run on QtMultimedia and
// GStreamer, whose libraries would cost every start of the app a tenth of
// its time; the app loads them only when it first needs one of these.
class LiveDevices : public SoundPlayer {
  public:
    // Whether a camera is listed.
    virtual bool cameraListed() = 0;
    // Shows the camera picker with the first camera listed over the window
    // (standing alone without one); done gets the photo, or none when the
    // user cancelled. False, and done never called, when no camera is listed.
    virtual bool pickPhoto(QWidget* window,
                           std::function<void(std::optional<TakenPhoto>)> done) = 0;
    // A QR capture on the first camera listed, or none with the reason.
    virtual std::unique_ptr<QrCapture> openQrCamera(QString& error) = 0;
};
