#pragma once

// The app's screens as a run wires them, in a shown phone-sized window that
// paints as on a screen, driven by a finger (touch events of a touch-screen
// device). Its home holds 1,000 waiting cases; the cases the records screen
// shows first hold 14 stamped photos each. The inspector is logged in and the
// device offline, so the main screen asks no server.
#include "StoreHome.h"
#include "StoredCases.h"

#include "app/ScreenWiring.h"
#include "store/PublicVars.h"
#include "store/SettingsKeys.h"
#include "ui/NavigationController.h"
#include "ui/Popover.h"
#include "ui/ProgressOverlay.h"
#include "ui/ViewController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointingDevice>
#include <QSet>
#include <QTest>
#include <cstdio>
#include <functional>

// One clock for every figure of the program.
inline qint64 benchNanoseconds() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

// The app's main loop, noting when the timer fired whose work put another
// screen on top: the moment the app chose to push, for the pushes that follow
// a delay of their own (a result shown for a while, then the next screen).
class PushNotingLoop : public MainLoop {
  public:
    PushNotingLoop(MainLoop& inner, std::function<ViewController*()> top)
        : inner_(inner), top_(std::move(top)) {}
    TimerId after(double seconds, std::function<void()> fn) override {
        return inner_.after(seconds, [this, fn = std::move(fn)] {
            const qint64 firedAt = benchNanoseconds();
            ViewController* before = top_();
            fn();
            if (top_() != before) pushedAt = firedAt;
        });
    }
    void cancel(TimerId id) override { inner_.cancel(id); }

    qint64 pushedAt = -1;

  private:
    MainLoop& inner_;
    std::function<ViewController*()> top_;
};

class TouchedApp {
    // First made, last gone: the screens need the store while they go.
    StoreHome home_;
    PlatformScope scope_ = home_.use();
    PhotoFile photos_;
    QSet<QString> photoIds_;

  public:
    static constexpr int kCases = 1000;
    static constexpr int kCasesWithPhotos = 5;
    static constexpr int kWaitLimitMs = 10000;

    // cameraPhotos: camera JPEGs the stored photos are stamped from.
    explicit TouchedApp(const std::vector<QByteArray>& cameraPhotos)
        : photos_(stampedPhotoFile(cameraPhotos, QStringLiteral("C1030"))) {
        home_.writeCases(kCases);
        platform().settings->setString(QString(chkerIdPreferenceKey), QStringLiteral("A123456789"));
        platform().settings->setString(QString(chkerNamePreferenceKey), QStringLiteral("王大明"));
        PublicVars::sharedInstance().setNetworkState(false);
        nav.resize(320, 568);
        platform().indicator = &indicator_;
        nav.pushViewController(makeMainScreen(), false);
        nav.show();
        if (!QTest::qWaitForWindowExposed(&nav)) std::fprintf(stderr, "the window never showed\n");
        main = nav.topViewController();
    }
    ~TouchedApp() {
        platform().indicator = nullptr;
        PublicVars::resetSharedInstanceForTesting();
    }

    ViewController* top() const { return nav.topViewController(); }

    // A finger from one point of a widget to another, moved in steps; a tap
    // when both are the same and steps is 0. It lands on the widget's window
    // (the app's, or an alert's), as the window system hands touches over.
    static void drag(QWidget* on, QPoint from, QPoint to, int steps) {
        static QPointingDevice* screen =
            QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        QWidget* window = on->window();
        const QPoint start = on->mapTo(window, from);
        const QPoint end = on->mapTo(window, to);
        QTest::touchEvent(window, screen).press(0, start, window);
        for (int step = 1; step <= steps; ++step)
            QTest::touchEvent(window, screen).move(0, start + (end - start) * step / steps, window);
        QTest::touchEvent(window, screen).release(0, end, window);
    }
    static void tap(QWidget* widget) { tapAt(widget, widget->rect().center()); }
    static void tapAt(QWidget* on, QPoint point) { drag(on, point, point, 0); }

    // Runs the event loop until done() holds; false after the wait limit.
    static bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer limit;
        limit.start();
        while (!done() && limit.elapsed() < kWaitLimitMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return done();
    }

    // Taps the widget and waits until another screen is on top; that screen,
    // or none when the tap opened nothing.
    template <typename Screen> Screen* open(QWidget* widget) {
        ViewController* before = top();
        tap(widget);
        if (!waitFor([&] { return top() != before; })) return nullptr;
        QCoreApplication::processEvents();
        return qobject_cast<Screen*>(top());
    }

    // Back to the main screen, every screen and menu above it gone.
    void toMain() {
        while (top() != main)
            nav.popViewControllerAnimated(false);
        for (Popover* menu : nav.findChildren<Popover*>())
            menu->dismiss();
        QCoreApplication::processEvents();
    }

    // Gives the first cases of the records screen their 14 photos, once.
    void givePhotos(const CaseList& shown) {
        for (int row = 0; row < kCasesWithPhotos && row < shown.size(); ++row) {
            const QString id = shown[row]->photoId.value_or(QString());
            if (id.isEmpty() || photoIds_.contains(id)) continue;
            PublicVars::sharedInstance().storePhotoWithPhotoDict(id, photos_);
            photoIds_ << id;
        }
    }

    NavigationController nav;
    ViewController* main = nullptr;

  private:
    WindowIndicator indicator_{&nav};
};

// The camera JPEGs of the demo (2048 x 1536), or none when they cannot be read.
inline std::vector<QByteArray> demoCameraPhotos() {
    std::vector<QByteArray> photos;
    for (const char* name : {"inspector.jpg", "site.jpg", "order.jpg"}) {
        QFile file(QStringLiteral(INSPECTOR_SOURCE_DIR "/scripts/demo/") + name);
        if (!file.open(QIODevice::ReadOnly)) return {};
        photos.push_back(file.readAll());
    }
    return photos;
}
