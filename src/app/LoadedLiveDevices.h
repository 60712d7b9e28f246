#pragma once

#include "platform/LiveDevices.h"

#include <QStringList>

struct Platform;

// The live devices of the module inspector-live, loaded at the first call,
// from the first of the paths that holds it. Without the module the app has
// no live camera and no sound: the log says why, once, and the rest works on.
class LoadedLiveDevices : public LiveDevices {
  public:
    LoadedLiveDevices(Platform& services, QStringList modulePaths);
    // Where the module is looked for: beside the app (its build folder), then
    // in ../lib/inspector (where the package installs it).
    static QStringList modulePaths();

    bool cameraListed() override;
    bool pickPhoto(QWidget* window, std::function<void(std::optional<TakenPhoto>)> done) override;
    std::unique_ptr<QrCapture> openQrCamera(QString& error) override;
    bool play(const QString& resource, std::function<void()> finished) override;

  private:
    LiveDevices* devices();

    Platform& services_;
    QStringList paths_;
    bool tried_ = false;
    LiveDevices* devices_ = nullptr;
    QString problem_;
};
