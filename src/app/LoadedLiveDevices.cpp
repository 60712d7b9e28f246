/*
 * Loads the live camera and sound module on first need and passes each request on to it. devices()
 * tries the paths in order, keeps the first module whose entry point resolves, and remembers the
 * outcome, so the search runs once per object. Without a module, the forwarding methods answer
 * false or null, and openQrCamera reports the stored reasons as its error.
 */
#include "app/LoadedLiveDevices.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {
constexpr char kModuleFile[] = "inspector-live.so";
using Entry = LiveDevices* (*)(Platform*);
} // namespace

LoadedLiveDevices::LoadedLiveDevices(Platform& services, QStringList modulePaths)
    : services_(services), paths_(std::move(modulePaths)) {}

// The module is looked for beside the executable first, then in ../lib/inspector relative to it.
QStringList LoadedLiveDevices::modulePaths() {
    const QDir app(QCoreApplication::applicationDirPath());
    return {app.filePath(kModuleFile),
            app.filePath(QStringLiteral("../lib/inspector/%1").arg(kModuleFile))};
}

LiveDevices* LoadedLiveDevices::devices() {
    // A failed search is not retried, so later calls return null at once.
    if (tried_) return devices_;
    tried_ = true;
    QStringList problems;
    for (const QString& path : paths_) {
        if (!QFileInfo::exists(path)) continue;
        QLibrary module(path);
        // The module stays loaded for as long as the app runs.
        auto entry = reinterpret_cast<Entry>(module.resolve("inspectorLiveDevices"));
        if (entry) {
            devices_ = entry(&services_);
            return devices_;
        }
        problems << module.errorString();
    }
    // Each path that exists but fails to load adds its loader error. The not-found message naming
    // every path is used only when no path existed.
    if (problems.isEmpty())
        problems << QStringLiteral("%1 not found in %2").arg(kModuleFile, paths_.join(", "));
    problem_ = problems.join("; ");
    services_.log->line(QStringLiteral("no live camera and no sound: %1").arg(problem_));
    return nullptr;
}

bool LoadedLiveDevices::cameraListed() {
    LiveDevices* live = devices();
    return live && live->cameraListed();
}

bool LoadedLiveDevices::pickPhoto(QWidget* window,
                                  std::function<void(std::optional<TakenPhoto>)> done) {
    LiveDevices* live = devices();
    return live && live->pickPhoto(window, std::move(done));
}

std::unique_ptr<QrCapture> LoadedLiveDevices::openQrCamera(QString& error) {
    if (LiveDevices* live = devices()) return live->openQrCamera(error);
    error = QStringLiteral("no live camera: %1").arg(problem_);
    return nullptr;
}

bool LoadedLiveDevices::play(const QString& resource, std::function<void()> finished) {
    LiveDevices* live = devices();
    return live && live->play(resource, std::move(finished));
}
