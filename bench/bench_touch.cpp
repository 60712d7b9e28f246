// By finger, in the app's screens as a run wires them (1,000 stored cases,
// the first ones with 14 photos), in a shown window that paints as on a
// screen:
// - every push of a screen (or menu) over another: from the tap, or from the
//   reader's delivery of a code, to the first painted frame of what it opens
//   (goal: at most 100 ms by the clock for each). A push that follows a
//   result shown for a set time is timed from the moment that time is up.
//   The QR reader takes its frames from a picture file, as --qr-images does;
// - a flick that flings the records list: the frames longer than 32 ms while
//   it moves (goal: none). Printed as a count beside the frames painted.
#include "BenchRatio.h"
#include "TouchedApp.h"

#include "qr/QRReaderViewController.h"
#include "qr/QtQrCaptureFactory.h"
#include "screens/CasePhotoViewController.h"
#include "screens/SecurityCheckAddCaseViewController.h"
#include "screens/SecurityResendViewController.h"
#include "screens/SecuritycheckViewController.h"
#include "ui/ElidedLabel.h"
#include "ui/KineticScroller.h"
#include "util/SystemFont.h"
#include "widgets/ImageButton.h"

#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kLongFrameMs = 32;
const QString kCodePicture =
    QStringLiteral(INSPECTOR_SOURCE_DIR "/scripts/demo/registration-2.png");

TouchedApp* app = nullptr;
PushNotingLoop* loop = nullptr;

// The time the first widget of what a push opened was painted at.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(std::function<bool(QWidget*)> opened) : opened_(std::move(opened)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && at < 0 && watched->isWidgetType() &&
            opened_(static_cast<QWidget*>(watched)))
            at = benchNanoseconds();
        return false;
    }
    qint64 at = -1;

  private:
    std::function<bool(QWidget*)> opened_;
};

// Whether the widget is the screen on top, or inside it, when that is not shown.
std::function<bool(QWidget*)> newTopScreen(ViewController* shown) {
    return [shown](QWidget* widget) {
        ViewController* top = app->top();
        return top != shown && (widget == top || top->isAncestorOf(widget));
    };
}

bool insideAPopover(QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<Popover*>(widget)) return true;
    return false;
}

// One push: reach() brings the app from the main screen to the screen the push
// starts on and returns what the first painted widget must be to count;
// start(n) taps or delivers for the nth time. fromChoice: timed from the
// moment the app chose to push, not from start.
struct Push {
    std::function<std::function<bool(QWidget*)>()> reach;
    std::function<void(int n)> start;
    bool fromChoice = false;
};

std::map<std::string, std::vector<double>> pushMs; // by push, each time in ms

void timePush(benchmark::State& state, const std::string& name, const Push& push) {
    int n = 0;
    for (auto _ : state) {
        app->toMain();
        const std::function<bool(QWidget*)> opened = push.reach();
        if (!opened) return state.SkipWithError("the screen the push starts on did not open");
        FirstPaint painted(opened);
        loop->pushedAt = -1;
        const qint64 start = benchNanoseconds();
        push.start(n++);
        if (!TouchedApp::waitFor([&] { return painted.at >= 0; }))
            return state.SkipWithError("what the push opens never painted");
        const qint64 from = push.fromChoice ? loop->pushedAt : start;
        if (from < 0) return state.SkipWithError("no push was seen");
        const double seconds = double(painted.at - from) / 1e9;
        pushMs[name].push_back(seconds * 1000);
        state.SetIterationTime(seconds);
    }
    app->toMain();
}

template <typename Screen> Screen* openFromMain(const char* menuButton) {
    return app->open<Screen>(app->main->findChild<QWidget*>(menuButton));
}

SecuritycheckViewController* openCheckStart() {
    return openFromMain<SecuritycheckViewController>("menu1Button");
}

SecurityResendViewController* openRecords() {
    auto* records = openFromMain<SecurityResendViewController>("menu2Button");
    if (records) app->givePhotos(records->storeRecordArray());
    return records;
}

// The first painted widget of the screen on top after the main screen's.
std::function<bool(QWidget*)> aboveMain() {
    return newTopScreen(app->main);
}

void tapRow(QListView* list, int row) {
    list->scrollTo(list->model()->index(row, 0));
    QCoreApplication::processEvents();
    app->tapAt(list->viewport(), list->visualRect(list->model()->index(row, 0)).center());
}

CasePhotoViewController* caseScreen = nullptr;

std::function<bool(QWidget*)> openCase() {
    SecurityResendViewController* records = openRecords();
    caseScreen = records ? app->open<CasePhotoViewController>(records->tbl) : nullptr;
    if (caseScreen && caseScreen->tbl->count() != 10) return {}; // not the 14-photo case
    return caseScreen ? newTopScreen(caseScreen) : nullptr;
}

QPushButton* confirmButton = nullptr;

// The check start's reader open on the registration code of a case that
// needs no permit, the code read; what counts is the photo screen it leads to.
std::function<bool(QWidget*)> registrationCodeRead() {
    SecuritycheckViewController* check = openCheckStart();
    auto* reader = check ? app->open<QRReaderViewController>(check->topButton) : nullptr;
    const auto codeShown = [reader] {
        for (const ElidedLabel* label : reader->findChildren<ElidedLabel*>())
            if (label->text().contains(QStringLiteral("DEMO200"))) return true;
        return false;
    };
    if (!reader || !TouchedApp::waitFor(codeShown)) return nullptr;
    for (QPushButton* button : reader->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("確定")) confirmButton = button;
    return [](QWidget* widget) {
        auto* top = qobject_cast<CasePhotoViewController*>(app->top());
        return top && (widget == top || top->isAncestorOf(widget));
    };
}

QtCamera* camera = nullptr;

// The visible button with this object name or text, or none: in the app's
// window or an alert's.
QPushButton* shownButton(const QString& nameOrText) {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button && button->isVisible() &&
            (button->objectName() == nameOrText || button->text() == nameOrText))
            return button;
    return nullptr;
}

// A new case's photo screen with its inspector photo, stored by "完成"; the
// alert that says so shows. Its button leads to the next check start.
std::function<bool(QWidget*)> newCaseStored() {
    static int cases = 0;
    auto* photos = SecurityCheckAddCaseViewController::initWithPakenoWithChknoWithType(
        QStringLiteral("NEW%1").arg(cases++), QStringLiteral("F1150002"),
        QStringLiteral("竣工檢查"));
    photos->makeCheckStartScreen = [] {
        return new SecuritycheckViewController(QStringLiteral("SecuritycheckViewController"));
    };
    app->nav.pushViewController(photos, false);
    camera->returnNext(QStringLiteral(INSPECTOR_SOURCE_DIR "/scripts/demo/inspector.jpg"));
    app->tap(photos->cameraUpperButton);
    if (!TouchedApp::waitFor([photos] { return !photos->personImg->icon().isNull(); }))
        return nullptr;
    app->tap(shownButton(QStringLiteral("checkSend")));
    if (!TouchedApp::waitFor([] { return shownButton(QStringLiteral("知道了")) != nullptr; }))
        return nullptr;
    return [](QWidget* widget) {
        auto* top = qobject_cast<SecuritycheckViewController*>(app->top());
        return top && (widget == top || top->isAncestorOf(widget));
    };
}

const std::vector<std::pair<std::string, Push>>& pushes() {
    static SecurityResendViewController* records = nullptr;
    static SecuritycheckViewController* check = nullptr;
    const auto onRecords = [] {
        records = openRecords();
        return records ? newTopScreen(records) : nullptr;
    };
    const auto onCheckStart = [] {
        check = openCheckStart();
        return check ? newTopScreen(check) : nullptr;
    };
    static const std::vector<std::pair<std::string, Push>> all{
        {"main screen to the check start",
         {aboveMain, [](int) { app->tap(app->main->findChild<QWidget*>("menu1Button")); }}},
        {"main screen to the records of 1,000 cases",
         {aboveMain, [](int) { app->tap(app->main->findChild<QWidget*>("menu2Button")); }}},
        {"check start to the QR reader", {onCheckStart, [](int) { app->tap(check->topButton); }}},
        {"QR reader's registration code to the new case's photo screen",
         {registrationCodeRead, [](int) { app->tap(confirmButton); }, true}},
        {"records row to its case (14 photos)",
         {onRecords, [](int n) { tapRow(records->tbl, n % TouchedApp::kCasesWithPhotos); }}},
        {"records to the QR reader",
         {onRecords,
          [](int) { app->tap(records->findChild<QWidget*>(QStringLiteral("qrCodeButton"))); }}},
        {"QR reader's code to its case in the records",
         {onRecords,
          [](int n) {
              records->didFinishedReadingQR(
                  records->storeRecordArray()[n % TouchedApp::kCasesWithPhotos]->pk);
          }}},
        {"records sort button to its menu",
         {[] {
              records = openRecords();
              return records ? std::function<bool(QWidget*)>(insideAPopover) : nullptr;
          },
          [](int) { app->tap(records->sort_Button); }}},
        {"stored new case's alert to the next check start",
         {newCaseStored, [](int) { app->tap(shownButton(QStringLiteral("知道了"))); }}},
        {"case's photo row to its full-size preview",
         {openCase, [](int n) { tapRow(caseScreen->tbl, n % 10); }}},
        {"case's inspector photo to its full-size preview",
         {openCase, [](int) { app->tap(caseScreen->personImg); }}},
    };
    return all;
}

struct Fling {
    int frames = 0;
    int longFrames = 0;
    double longestMs = 0;
};
Fling flung;

// The times at which a widget was painted, and the list's scroll position then.
class PaintTimes : public QObject {
  public:
    PaintTimes(QWidget* widget, QScrollBar* bar) : bar_(bar) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            times.push_back(benchNanoseconds());
            states.push_back(bar_->value());
        }
        return false;
    }
    std::vector<qint64> times;
    std::vector<int> states;

  private:
    QScrollBar* bar_;
};

void flingThroughTheRecords(benchmark::State& state) {
    app->toMain();
    SecurityResendViewController* records = openRecords();
    if (!records) return state.SkipWithError("the records did not open");
    for (auto _ : state) {
        QScrollBar* bar = records->tbl->verticalScrollBar();
        bar->setValue(0);
        QCoreApplication::processEvents();
        PaintTimes painted(records->tbl->viewport(), bar);
        app->drag(records->tbl->viewport(), QPoint(160, 400), QPoint(160, 250), 4);
        const KineticScroller* scroller = KineticScroller::of(records->tbl);
        TouchedApp::waitFor([&] { return !scroller->isMoving(); });
        // A frame is long when the list moved on visibly (2 pixels or more)
        // and its picture came more than 32 ms after the one before; a
        // slow end of the fling paints less often because it has less to show.
        for (size_t i = 1; i < painted.times.size(); ++i) {
            const double ms = double(painted.times[i] - painted.times[i - 1]) / 1e6;
            if (std::abs(painted.states[i] - painted.states[i - 1]) < 2) continue;
            ++flung.frames;
            if (ms > kLongFrameMs) ++flung.longFrames;
            flung.longestMs = std::max(flung.longestMs, ms);
        }
    }
    state.counters["frames"] = flung.frames;
    state.counters["long"] = flung.longFrames;
    state.counters["longest_ms"] = flung.longestMs;
    app->toMain();
}

void printPushFigures() {
    for (const auto& [name, push] : pushes()) {
        std::vector<double>& ms = pushMs[name];
        if (ms.empty()) {
            std::printf("ratio: push: %s | not run | 100 ms | - | <= 100 ms\n", name.c_str());
            continue;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("ratio: push: %s, median of %d (wall) | %.1f ms (slowest %.1f ms) | 100 ms | "
                    "- | <= 100 ms\n",
                    name.c_str(), int(ms.size()), ms[ms.size() / 2], ms.back());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> runtime = providePrivateRuntimeFolder();
    QApplication qtApp(argc, argv);
    QApplication::setFont(systemFont(14));
    StoreHome servicesHome;
    Services services(servicesHome.path());
    QtQrCaptureFactory codePictures(kCodePicture);
    services.qt.platform.qrCapture = &codePictures;
    PushNotingLoop notingLoop(*services.qt.platform.loop, [] { return app->top(); });
    services.qt.platform.loop = &notingLoop;
    camera = &services.qt.camera;
    camera->setPresent(true); // fed the demo inspector photo
    loop = &notingLoop;
    const std::vector<QByteArray> cameraPhotos = demoCameraPhotos();
    if (cameraPhotos.empty()) {
        std::fprintf(stderr, "the demo's camera photos cannot be read\n");
        return 1;
    }
    TouchedApp touched(cameraPhotos);
    app = &touched;
    for (const auto& [name, push] : pushes())
        benchmark::RegisterBenchmark(
            ("push: " + name).c_str(),
            [name = name, push = push](benchmark::State& state) { timePush(state, name, push); })
            // Each push of the result's screen waits out the 3 s result first.
            ->Iterations(push.fromChoice ? 5 : 20)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("flingThroughTheRecords", flingThroughTheRecords)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    const int status = runBenchmarksWithRatios(argc, argv, {});
    printPushFigures();
    if (flung.frames > 0)
        std::printf("ratio: frames over %d ms flinging 1,000 records | %d of %d (longest %.1f ms) "
                    "| 0 | - | none\n",
                    kLongFrameMs, flung.longFrames, flung.frames, flung.longestMs);
    else
        std::printf("ratio: frames over %d ms flinging 1,000 records | not run | 0 | - | none\n",
                    kLongFrameMs);
    return status;
}
