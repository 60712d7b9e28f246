/*
 * Provides the desktop system services: fixed device facts, opening URLs through the desktop's
 * handler, ending the event loop, a log on standard error, and a temporary runtime folder.
 */
#include "platform/qt/QtSystem.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <cstdio>

ConfiguredDevice::ConfiguredDevice(bool tablet, QSizeF screenSize, QString systemVersion)
    : tablet_(tablet), size_(screenSize), version_(std::move(systemVersion)) {}

bool QtSystemActions::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void QtSystemActions::exitProcess(int status) {
    // This ends the event loop with status and returns to the caller; the process ends once exec
    // returns.
    QCoreApplication::exit(status);
}

void StderrLog::line(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    // The flush makes each line appear at once.
    std::fflush(stderr);
}

std::unique_ptr<QTemporaryDir> providePrivateRuntimeFolder() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return nullptr;
    auto folder = std::make_unique<QTemporaryDir>();
    // If no temporary folder can be made, the variable stays unset.
    if (!folder->isValid()) return nullptr;
    // The folder is deleted with the returned object, so the variable stays valid only while that
    // object lives.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->path()));
    return folder;
}
