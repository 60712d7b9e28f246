/*
 * Builds the desktop app's services from its options and enters each into the one Platform table,
 * which the rest of the app reaches them through.
 */
#include "app/QtServices.h"

#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

QString documentsPath(const AppOptions& o) {
    // A non-empty home holds the documents, e.g. home /tmp/h gives /tmp/h/Documents.
    if (!o.home.isEmpty()) return QDir(o.home).filePath("Documents");
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Documents";
}

namespace {

QString settingsPath(const AppOptions& o) {
    // Settings follow the same home rule, else Qt's config location.
    if (!o.home.isEmpty()) return QDir(o.home).filePath("settings.ini");
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/settings.ini";
}

} // namespace

// With the live camera on, the camera gets an empty photo folder, so it takes no pictures from
// files.
QtServices::QtServices(const AppOptions& options)
    : live(platform, LoadedLiveDevices::modulePaths()),
      camera(live, options.liveCamera ? QString() : options.photos),
      settings_(settingsPath(options)), documents_(documentsPath(options)),
      device_(options.tablet, options.screenSize, QSysInfo::productVersion()),
      location_({options.location, options.nmeaFile}), reachability_(options.offline) {
    // The table points into this object, so it is only valid while this object lives.
    platform.alerts = &alerts;
    platform.cameraAccess = &camera;
    platform.cameraPicker = &camera;
    platform.pictureChooser = &pictures;
    platform.location = &location_;
    platform.reachability = &reachability_;
    platform.http = &http_;
    platform.settings = &settings_;
    platform.documents = &documents_;
    platform.loop = &loop_;
    platform.clock = &clock_;
    // The live devices also serve as the sound.
    platform.sound = &live;
    platform.system = &system_;
    platform.device = &device_;
    platform.log = &log_;
}
