#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

// Xvfb on a display it picks itself, for as long as the object lives: one
// screen of each given size (screen 0 first), black where no window is, and
// no window manager. It stays up between its clients, so a program started
// just as the last one left can connect.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const QList<QSize>& screens = {QSize(1024, 768)});
    ~VirtualDisplay();

    // ":N", or empty when Xvfb did not start.
    QString name() const { return name_; }
    // The environment of a Qt program that shows its windows on the screen.
    QProcessEnvironment environment(int screen = 0) const;
    // What screen 0 shows now, or a null image when it cannot be read.
    QImage grab() const;
    // A click of the left mouse button at point of screen 0, as a person's;
    // false when it could not be sent.
    bool click(QPoint point) const;

  private:
    QProcess server_;
    QString name_;
};
