#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>
#include <optional>
#include <variant>

enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

// Permission to use the camera.
class CameraAccess {
  public:
    virtual ~CameraAccess() = default;
    // Returns whether the device has a camera at all.
    virtual bool hasCamera() const = 0;
    virtual AuthorizationStatus authorizationStatus() const = 0;
    // Asks for access; the answer may come later and on any thread.
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;
};

// A full-size photo as it comes: the bytes of a JPEG file (a camera's own,
// or one chosen), or the picture of a live camera's frame, whole, which no
// JPEG encoding has touched yet.
using TakenPhoto = std::variant<QByteArray, QImage>;

// The modal camera screen that takes one photo.
class CameraPicker {
  public:
    virtual ~CameraPicker() = default;
    // Shows the camera; done gets the full-size photo, or none when the user
    // cancelled.
    virtual void takePhoto(std::function<void(std::optional<TakenPhoto> photo)> done) = 0;
};
