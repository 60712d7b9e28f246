/*
 * Runs Xvfb as a child process for the object's lifetime and gives tests three ways to use it: an
 * environment for Qt clients, a screenshot over XCB, and a mouse click through xdotool. The
 * constructor learns the display number from the first line the server writes. If that line is
 * empty or never comes within about ten seconds, name_ stays empty.
 */
#include "support/display/VirtualDisplay.h"

#include <QElapsedTimer>
#include <cstdlib>
#include <xcb/xcb.h>

VirtualDisplay::VirtualDisplay(const QList<QSize>& screens) {
    // -displayfd 1: it writes the display number it took on its standard output.
    QStringList arguments{"-displayfd", "1", "-br", "-nolisten", "tcp", "-noreset"};
    // Each screen gets depth 24, so QSize(1024, 768) for screen 0 becomes -screen 0 1024x768x24.
    for (int n = 0; n < screens.size(); ++n)
        arguments << "-screen" << QString::number(n)
                  << QStringLiteral("%1x%2x24").arg(screens[n].width()).arg(screens[n].height());
    server_.setProgram("Xvfb");
    server_.setArguments(arguments);
    server_.start();
    // A server that has not started within five seconds leaves the name empty.
    if (!server_.waitForStarted(5000)) return;
    QElapsedTimer clock;
    clock.start();
    // Waits in half-second steps until a whole line is buffered or ten seconds have passed.
    while (!server_.canReadLine() && clock.elapsed() < 10000)
        server_.waitForReadyRead(500);
    const QString number = QString::fromLatin1(server_.readLine()).trimmed();
    if (!number.isEmpty()) name_ = u':' + number;
}

VirtualDisplay::~VirtualDisplay() {
    // Asks the server to end, kills it after five seconds, and the last wait collects the killed
    // process.
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished();
}

QProcessEnvironment VirtualDisplay::environment(int screen) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    // The screen follows the display name, so display :99 and screen 1 give :99.1.
    env.insert("DISPLAY", QStringLiteral("%1.%2").arg(name_).arg(screen));
    return env;
}

QImage VirtualDisplay::grab() const {
    // The name carries no screen, so the connection reads the first root, screen 0.
    xcb_connection_t* connection = xcb_connect(name_.toLatin1().constData(), nullptr);
    QImage image;
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                          screen->width_in_pixels, screen->height_in_pixels, ~0u),
            nullptr);
        // A 24-bit screen hands its pixels over as 32-bit words, blue first.
        const int length = reply ? xcb_get_image_data_length(reply) : 0;
        // Accepts the reply only at exactly four bytes per pixel, e.g. 1024x768 needs 3145728
        // bytes; copy() gives the image its own pixels, because reply is freed next.
        if (reply && length == 4 * screen->width_in_pixels * screen->height_in_pixels)
            image = QImage(xcb_get_image_data(reply), screen->width_in_pixels,
                           screen->height_in_pixels, QImage::Format_RGB32)
                        .copy();
        // A null reply also reaches free, which does nothing with it.
        std::free(reply);
    }
    xcb_disconnect(connection);
    return image;
}

bool VirtualDisplay::click(QPoint point) const {
    QProcess tool;
    // environment() with screen 0 sends xdotool to the same display; a ten-second timeout, a crash
    // or a non-zero exit code all give false.
    tool.setProcessEnvironment(environment());
    tool.start("xdotool",
               {"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "1"});
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}
