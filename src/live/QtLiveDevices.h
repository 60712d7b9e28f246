#pragma once

#include "platform/LiveDevices.h"

// The live camera and sound through QtMultimedia: the camera opened is the
// newest entry of the first camera listed, looked up anew at each opening.
class QtLiveDevices : public LiveDevices {
  public:
    bool cameraListed() override;
    bool pickPhoto(QWidget* window, std::function<void(std::optional<TakenPhoto>)> done) override;
    std::unique_ptr<QrCapture> openQrCamera(QString& error) override;
    bool play(const QString& resource, std::function<void()> finished) override;
};
