#include "live/QtLiveDevices.h"
#include "live/SharedCamera.h"
#include "platform/qt/QtCamera.h"
#include "support/CameraFrameCount.h"
#include "support/FakePlatform.h"
#include "support/VirtualCamera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCameraDevice>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMediaDevices>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr QSize kSceneSize(1920, 1080);

// A camera-sized scene of four coloured quarters, which a wrong crop, a
// turn or a channel swap would move or change.
QImage fourQuarters() {
    QImage scene(kSceneSize, QImage::Format_RGB32);
    QPainter painter(&scene);
    const int w = kSceneSize.width() / 2, h = kSceneSize.height() / 2;
    painter.fillRect(0, 0, w, h, QColor(220, 30, 30));
    painter.fillRect(w, 0, w, h, QColor(30, 60, 220));
    painter.fillRect(0, h, w, h, QColor(30, 180, 40));
    painter.fillRect(w, h, w, h, QColor(240, 220, 40));
    return scene;
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

// The camera picker on the virtual camera's live frames, in a phone-sized
// window, through the QtCamera the app uses.
class CameraPickerTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(cam.running())
            << "the virtual camera cannot start: " << cam.error().toStdString();
        ASSERT_TRUE(cam.show(fourQuarters())) << cam.error().toStdString();
        ASSERT_TRUE(waitFor([] { return !QMediaDevices::videoInputs().isEmpty(); }))
            << "no camera listed";
        window.resize(320, 568);
        window.show();
        camera.setWindow([this] { return &window; });
    }
    static bool waitFor(const std::function<bool()>& pred, int ms = 10000) {
        const QDeadlineTimer deadline(ms);
        while (!pred() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return pred();
    }
    // The picker showing over the window, or none.
    QWidget* picker() const {
        // One that has closed may still wait for its deletion.
        for (auto* p : window.findChildren<QWidget*>("cameraPicker", Qt::FindDirectChildrenOnly))
            if (p->isVisible()) return p;
        return nullptr;
    }
    QAbstractButton* button(const char* name) const {
        QWidget* p = picker();
        auto* b = p ? p->findChild<QAbstractButton*>(name) : nullptr;
        return b && b->isVisible() ? b : nullptr;
    }
    // Opens the picker and waits until it shows the camera and can shoot.
    void open() {
        camera.takePhoto([this](std::optional<TakenPhoto> photo) { answer = std::move(photo); });
        ASSERT_FALSE(answer) << "answered from inside the call";
        ASSERT_NE(picker(), nullptr);
        EXPECT_EQ(picker()->geometry(), window.rect()) << "covers the whole window";
        auto* preview = picker()->findChild<QLabel*>("cameraPreview");
        ASSERT_TRUE(waitFor([&] {
            return button("shutterButton") && button("shutterButton")->isEnabled() &&
                   !preview->pixmap().isNull();
        })) << "no live preview and shutter";
        EXPECT_NE(button("cancelButton"), nullptr);
        EXPECT_EQ(button("retakeButton"), nullptr);
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    bool stillShows() const { return button("usePhotoButton") && button("retakeButton"); }
    void unplugClosesThePicker();
    // Opens the picker, shoots with Space and uses the still with Enter.
    void shootAndUse() {
        answer.reset();
        ASSERT_NO_FATAL_FAILURE(open());
        key(Qt::Key_Space);
        ASSERT_TRUE(waitFor([&] { return stillShows(); }));
        key(Qt::Key_Return);
        ASSERT_TRUE(answered());
        ASSERT_TRUE(*answer);
    }
    bool answered() const { return answer.has_value(); }

    VirtualCamera& cam = VirtualCamera::shared(kSceneSize);
    FakePlatform fake;
    QWidget window;
    QtLiveDevices live;
    QtCamera camera{live, QString()};
    std::optional<std::optional<TakenPhoto>> answer;
    // The picture handed back, or a null one.
    QImage picture() const {
        const auto* shot = answer && *answer ? std::get_if<QImage>(&**answer) : nullptr;
        return shot ? *shot : QImage();
    }
};

// The shot is the frame's picture, whole, for the photo pipeline to encode
// once; the camera rests while the still shows.
TEST_F(CameraPickerTest, TheShotIsTheScenesWholePicture) {
    ASSERT_NO_FATAL_FAILURE(open());
    QTest::mouseClick(button("shutterButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return stillShows(); }))
        << "no still after the shot: " << fake.log.lines.join('\n').toStdString();
    EXPECT_EQ(button("shutterButton"), nullptr);
    EXPECT_EQ(button("cancelButton"), nullptr);
    EXPECT_FALSE(SharedCamera::instance().camera().isActive()) << "the camera rests";
    QTest::mouseClick(button("usePhotoButton"), Qt::LeftButton);
    ASSERT_TRUE(answered());
    const QImage photo = picture();
    ASSERT_EQ(photo.size(), kSceneSize);
    const int w = kSceneSize.width(), h = kSceneSize.height();
    EXPECT_TRUE(near(photo.pixelColor(w / 4, h / 4), QColor(220, 30, 30)));
    EXPECT_TRUE(near(photo.pixelColor(3 * w / 4, h / 4), QColor(30, 60, 220)));
    EXPECT_TRUE(near(photo.pixelColor(w / 4, 3 * h / 4), QColor(30, 180, 40)));
    EXPECT_TRUE(near(photo.pixelColor(3 * w / 4, 3 * h / 4), QColor(240, 220, 40)));
    EXPECT_TRUE(waitFor([&] { return picker() == nullptr; })) << "the picker is gone";
    EXPECT_FALSE(fake.alerts.showing());
}

// Space or Enter shoots and then uses the still; Escape on the still takes
// it back to the preview, and on the preview cancels.
TEST_F(CameraPickerTest, TheKeyboardShootsRetakesUsesAndCancels) {
    QWidget before(&window);
    before.setFocusPolicy(Qt::StrongFocus);
    before.show();
    before.setFocus();
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(QApplication::focusWidget(), picker()) << "the picker takes the keyboard";
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), picker()) << "Tab stays in the picker";
    key(Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return stillShows(); })) << "Space did not shoot";
    key(Qt::Key_Escape);
    EXPECT_FALSE(answered());
    ASSERT_TRUE(waitFor([&] {
        return button("shutterButton") && button("shutterButton")->isEnabled();
    })) << "Escape on the still did not go back to the preview";
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return stillShows(); })) << "Enter did not shoot";
    key(Qt::Key_Return);
    ASSERT_TRUE(answered());
    EXPECT_EQ(picture().size(), kSceneSize);
    EXPECT_EQ(QApplication::focusWidget(), &before) << "the keyboard goes back";

    answer.reset();
    ASSERT_NO_FATAL_FAILURE(open());
    key(Qt::Key_Escape);
    ASSERT_TRUE(answered());
    EXPECT_EQ(*answer, std::nullopt) << "cancelled";
    EXPECT_FALSE(fake.alerts.showing());
}

// An unplug while the preview shows closes the picker with the alert, also on
// a camera woken from its rest, whose stream ends with no error.
void CameraPickerTest::unplugClosesThePicker() {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(cam.unplug()) << cam.error().toStdString();
    EXPECT_TRUE(waitFor([&] { return answered(); })) << "the picker stayed open";
    ASSERT_TRUE(answered());
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_TRUE(waitFor([&] { return picker() == nullptr; }));
    ASSERT_TRUE(fake.alerts.showing());
    EXPECT_EQ(fake.alerts.current().title, "相機無法使用");
    EXPECT_EQ(fake.alerts.current().message, "相機已中斷連線, 未拍下照片");
    EXPECT_EQ(fake.alerts.current().buttonTitles(), QStringList{"知道了"});
    EXPECT_EQ(fake.log.lines.size(), 1);
    ASSERT_TRUE(cam.plug()) << cam.error().toStdString();
}

TEST_F(CameraPickerTest, AnUnpluggedCameraClosesThePickerWithAnAlert) {
    unplugClosesThePicker();
}

TEST_F(CameraPickerTest, AnUnplugAfterTheCameraRestedClosesThePickerToo) {
    ASSERT_NO_FATAL_FAILURE(open());
    key(Qt::Key_Escape);
    QTest::qWait(SharedCamera::kRestAfterMs + 300);
    answer.reset();
    unplugClosesThePicker();
}

// A camera plugged in again after an unplug is a new one, which the next
// opening finds (QtMultimedia 6.4 lists it after the entry of the one gone).
TEST_F(CameraPickerTest, TheCameraPluggedInAgainIsFoundAtTheNextOpening) {
    ASSERT_NO_FATAL_FAILURE(open());
    const QList<QCameraDevice> before = QMediaDevices::videoInputs();
    ASSERT_TRUE(cam.unplug()) << cam.error().toStdString();
    ASSERT_TRUE(waitFor([&] { return answered(); })) << "the picker stayed open";
    ASSERT_TRUE(cam.plug()) << cam.error().toStdString();
    ASSERT_TRUE(waitFor([&] { return cameraListedBeyond(before); }))
        << "the camera plugged in again is not listed";
    ASSERT_NO_FATAL_FAILURE(shootAndUse());
    EXPECT_EQ(picture().size(), kSceneSize);
}

// The still needs no camera: it stays, and can be used, after an unplug.
TEST_F(CameraPickerTest, AStillOutlivesItsCamera) {
    ASSERT_NO_FATAL_FAILURE(open());
    key(Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return stillShows(); }));
    ASSERT_TRUE(cam.unplug()) << cam.error().toStdString();
    waitFor([] { return false; }, 1000);
    ASSERT_TRUE(stillShows()) << "the still stays";
    QTest::mouseClick(button("usePhotoButton"), Qt::LeftButton);
    ASSERT_TRUE(answered());
    EXPECT_EQ(picture().size(), kSceneSize);
    EXPECT_FALSE(fake.alerts.showing());
    ASSERT_TRUE(cam.plug()) << cam.error().toStdString();
}

// Stopped for a moment, the camera's stream closes, as a phone's camera goes
// off: while the still shows, and once the picker has closed. A retake and
// the next opening find the camera live again.
TEST_F(CameraPickerTest, TheCameraRestsWhileNothingShowsIt) {
    ASSERT_NO_FATAL_FAILURE(open());
    key(Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return stillShows(); }));
    EXPECT_EQ(framesWhileResting(), 0) << "frames in a second while the still showed";
    {
        const CameraFrameCount count;
        key(Qt::Key_Escape);
        EXPECT_TRUE(waitFor([&] { return count.frames > 0; })) << "no frame after the retake";
    }
    key(Qt::Key_Escape);
    ASSERT_TRUE(answered());
    EXPECT_EQ(framesWhileResting(), 0) << "frames in a second after the picker closed";
    answer.reset();
    ASSERT_NO_FATAL_FAILURE(open());
}

// Opening the picker again and again: QtMultimedia 6.4 on GStreamer and
// PipeWire deadlocked when a picker's capture session let go of its camera,
// and crashed on frames of an earlier opening.
TEST_F(CameraPickerTest, OpensAgainAndAgain) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(shootAndUse());
    }
}

} // namespace
