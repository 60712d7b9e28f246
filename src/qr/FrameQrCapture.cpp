/*
 * Tracks whether a frame-based capture is running, so repeated start or stop calls run startFrames
 * or stopFrames once per change. Each frame delivered while running goes to onFrame, then to
 * onCodes.
 */
#include "qr/FrameQrCapture.h"

#include "qr/QrDetector.h"

void FrameQrCapture::start() {
    if (running_) return;
    running_ = true;
    startFrames();
}

void FrameQrCapture::stop() {
    if (!running_) return;
    running_ = false;
    stopFrames();
}

std::optional<QString> FrameQrCapture::setTorch(bool on) {
    Q_UNUSED(on);
    return QStringLiteral("the camera has no torch");
}

void FrameQrCapture::deliverFrame(const QImage& frame) {
    if (!running_) return;
    if (onFrame) onFrame(frame);
    // The frame's receiver may have stopped the capture.
    if (!running_) return;
    const QStringList codes = codesIn(frame);
    // onCodes is called only when at least one code was found.
    if (!codes.isEmpty() && onCodes) onCodes(codes);
}

QStringList FrameQrCapture::codesIn(const QImage& frame) {
    return readQrCodesInRegion(frame, region_);
}
