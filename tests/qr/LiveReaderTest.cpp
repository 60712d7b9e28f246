#include "ReaderFixture.h"
#include "live/CameraQrCapture.h"
#include "live/QtLiveDevices.h"
#include "qr/QtQrCaptureFactory.h"
#include "support/CameraFrameCount.h"
#include "support/VirtualCamera.h"

#include <QCameraDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMediaDevices>
#include <iostream>

namespace {

// The reader on the virtual camera's live frames, through the factory the
// app uses.
class LiveReaderTest : public ReaderTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(cam.running())
            << "the virtual camera cannot start: " << cam.error().toStdString();
        fake.services.qrCapture = &live;
    }
    void TearDown() override {
        // What the reader logged of the camera tells why it showed nothing.
        if (HasFailure()) std::cerr << fake.log.lines.join('\n').toStdString() << '\n';
    }
    // Lets the app run until pred holds, at most ms milliseconds.
    static bool waitFor(const std::function<bool()>& pred, int ms = 5000) {
        const QDeadlineTimer deadline(ms);
        while (!pred() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return pred();
    }
    static bool cameraListed() { return !QMediaDevices::videoInputs().isEmpty(); }
    void showCamera(const QImage& picture) {
        ASSERT_TRUE(cam.show(picture)) << cam.error().toStdString();
    }
    QRReaderViewController* openLive(bool hasFoot = false) {
        EXPECT_TRUE(waitFor(cameraListed)) << "no camera listed";
        QRReaderViewController* reader = open(&delegate, hasFoot);
        EXPECT_TRUE(waitFor([&] { return !reader->scanImage().isNull(); })) << "no live frame";
        return reader;
    }
    bool beeps(int count) {
        return waitFor([&] { return fake.sound.played.size() == count; });
    }

    VirtualCamera& cam = VirtualCamera::shared();
    QtLiveDevices devices;
    QtQrCaptureFactory live{devices};
    TextDelegate delegate;
};

TEST_F(LiveReaderTest, ReadsALiveCodeOnlyOnceItIsInsideTheSquareAndBeeps) {
    QImage beside = whiteFrame();
    paintCentred(beside, qrCode(QStringLiteral("A1,B2"), 3), QPoint(75, 240));
    showCamera(beside);
    QRReaderViewController* reader = openLive();
    EXPECT_EQ(reader->scanImage().size(), QSize(480, 640));
    EXPECT_FALSE(waitFor([&] { return reader->hasScan(); }, 2000)) << "read outside the square";

    showCamera(frameWithCode(qrCode(QStringLiteral("A1,B2"))));
    ASSERT_TRUE(beeps(1)) << "no code read";
    EXPECT_EQ(fake.sound.played, QStringList{"Beep.wav"});
    fake.sound.finish();
    EXPECT_EQ(delegate.texts, QStringList{"A1,B2"});
    EXPECT_EQ(navigation.topViewController(), opener);
}

TEST_F(LiveReaderTest, TheFootBarFollowsACodeReplacedBeforeConfirmingWithoutATorchButton) {
    showCamera(frameWithCode(qrCode(QStringLiteral("A123,B456"))));
    QRReaderViewController* reader = openLive(true);
    EXPECT_FALSE(reader->hasFlash()) << "the virtual camera has no torch";
    EXPECT_EQ(reader->rightBarButton(), nullptr);
    ASSERT_TRUE(beeps(1)) << "no code read";
    fake.sound.finish();
    EXPECT_EQ(reader->footLabel()->text(), "設備編號：A123");

    showCamera(frameWithCode(qrCode(QStringLiteral("A789,B000"))));
    ASSERT_TRUE(beeps(2)) << "the new code was not read";
    fake.sound.finish();
    EXPECT_EQ(reader->footLabel()->text(), "設備編號：A789");
    press(reader);
    EXPECT_EQ(delegate.texts, QStringList{"A789,B000"});
}

// Each opening of the reader starts the camera again on the same stream,
// whose first frames are those of the opening before.
TEST_F(LiveReaderTest, EveryOpeningOfTheCameraShowsLiveFrames) {
    showCamera(frameWithCode(qrCode(QStringLiteral("A1,B2"))));
    for (int opening = 0; opening < 4; ++opening) {
        QRReaderViewController* reader = openLive();
        ASSERT_FALSE(reader->scanImage().isNull()) << "opening " << opening;
        navigation.popViewControllerAnimated(false);
        fake.clock.advance(1);
    }
}

// Closed, the reader leaves the camera at rest, and the next opening finds it
// live again.
TEST_F(LiveReaderTest, TheCameraRestsWhileNoReaderShows) {
    showCamera(frameWithCode(qrCode(QStringLiteral("A3,B4"))));
    openLive();
    navigation.popViewControllerAnimated(false);
    EXPECT_EQ(framesWhileResting(), 0) << "frames in a second after the reader closed";
    QRReaderViewController* reader = openLive();
    EXPECT_FALSE(reader->scanImage().isNull());
}

// QtMultimedia 6.4 may go on listing a camera that was unplugged, so no
// opening after this one is sure of a camera.
TEST_F(LiveReaderTest, AnUnplugWhileTheReaderShowsLeavesItUsable) {
    showCamera(frameWithCode(qrCode(QStringLiteral("A7,B8"))));
    QRReaderViewController* reader = openLive(true);
    ASSERT_TRUE(cam.unplug()) << cam.error().toStdString();
    // The camera falls silent; the screen stays, and closes as usual.
    waitFor([] { return false; }, 2 * CameraQrCapture::kStallMs);
    EXPECT_EQ(navigation.topViewController(), reader);
    navigation.popViewControllerAnimated(false);
    EXPECT_EQ(navigation.topViewController(), opener);
}

// Plugged in again, the camera is a new entry, listed beside the one
// unplugged: the next opening reads its codes.
TEST_F(LiveReaderTest, TheCameraPluggedInAgainIsFoundAtTheNextOpening) {
    showCamera(whiteFrame());
    openLive();
    const QList<QCameraDevice> before = QMediaDevices::videoInputs();
    ASSERT_TRUE(cam.unplug()) << cam.error().toStdString();
    navigation.popViewControllerAnimated(false);
    ASSERT_TRUE(cam.plug()) << cam.error().toStdString();
    ASSERT_TRUE(waitFor([&] { return cameraListedBeyond(before); }))
        << "the camera plugged in again is not listed";
    showCamera(frameWithCode(qrCode(QStringLiteral("A5,B6"))));
    openLive();
    ASSERT_TRUE(beeps(1)) << "no code read";
    fake.sound.finish();
    EXPECT_EQ(delegate.texts, QStringList{"A5,B6"});
}

TEST_F(LiveReaderTest, AnUnpluggedCameraGivesTheLogLineAndAnEmptyScreen) {
    ASSERT_TRUE(cam.unplug()) << cam.error().toStdString();
    ASSERT_TRUE(waitFor([] { return !cameraListed(); }));
    QRReaderViewController* reader = open(&delegate, true);
    EXPECT_EQ(fake.log.lines, QStringList{"設備無攝影鏡頭 no camera found"});
    EXPECT_EQ(reader->findChildren<QWidget*>(), QList<QWidget*>{});
    EXPECT_EQ(reader->rightBarButton(), nullptr);
}

} // namespace
