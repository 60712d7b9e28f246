/*
 * Tests how LoadedLiveDevices picks its live-device module from a list of paths. Without a
 * loadable module every device call answers no, and the log gets a single line naming the reason.
 * With the built module, the camera listing matches what QtMultimedia reports and nothing is
 * logged.
 */
#include "app/LoadedLiveDevices.h"
#include "support/FakePlatform.h"

#include <QCameraDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// FakePlatform supplies the services and captures log lines; dir gives module paths that are
// absent or hold a non-library file.
struct LoadedLiveDevicesTest : testing::Test {
    // Asks for every live device, and checks that none answers.
    static void expectNone(LoadedLiveDevices& live) {
        EXPECT_FALSE(live.cameraListed());
        bool done = false;
        // A refused pick must return false without ever calling its callback.
        EXPECT_FALSE(live.pickPhoto(nullptr, [&done](auto) { done = true; }));
        EXPECT_FALSE(done);
        QString error;
        EXPECT_EQ(live.openQrCamera(error), nullptr);
        EXPECT_TRUE(error.startsWith("no live camera: ")) << error.toStdString();
        EXPECT_FALSE(live.play(QStringLiteral("beep.wav"), [] {}));
    }

    FakePlatform fake;
    QTemporaryDir dir;
};

TEST_F(LoadedLiveDevicesTest, WithoutTheModuleNoDeviceAnswersAndTheLogSaysWhyOnce) {
    const QString missing = QDir(dir.path()).filePath("inspector-live.so");
    LoadedLiveDevices live(fake.services, {missing});
    expectNone(live);
    // Exactly one line, although expectNone asked four devices.
    ASSERT_EQ(fake.log.lines.size(), 1);
    EXPECT_EQ(fake.log.lines[0],
              "no live camera and no sound: inspector-live.so not found in " + missing);
}

TEST_F(LoadedLiveDevicesTest, AFileThatIsNoModuleIsPassedOverWithItsReason) {
    const QString broken = QDir(dir.path()).filePath("inspector-live.so");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    // The broken file comes first in the list; the test expects one line only, and that line names
    // the broken file.
    LoadedLiveDevices live(fake.services, {broken, QDir(dir.path()).filePath("missing.so")});
    expectNone(live);
    ASSERT_EQ(fake.log.lines.size(), 1);
    EXPECT_TRUE(fake.log.lines[0].contains(broken)) << fake.log.lines[0].toStdString();
}

TEST_F(LoadedLiveDevicesTest, TheBuiltModuleServesTheCamerasQtMultimediaLists) {
    // The first path that holds the module is taken.
    LoadedLiveDevices live(fake.services, {QDir(dir.path()).filePath("missing.so"),
                                           QStringLiteral(INSPECTOR_LIVE_MODULE)});
    // The expectation follows the machine's own camera list, so the test holds with or without a
    // camera.
    const bool listed = !QMediaDevices::videoInputs().isEmpty();
    EXPECT_EQ(live.cameraListed(), listed);
    QString error;
    const bool opened = live.openQrCamera(error) != nullptr;
    // With a camera listed, opening may still fail, so only the no-camera answer is checked.
    if (!listed) {
        EXPECT_FALSE(opened);
        EXPECT_EQ(error, "no camera found");
    }
    // An unknown sound is refused without a log line.
    EXPECT_FALSE(live.play(QStringLiteral("no-such-sound.wav"), [] {}));
    EXPECT_TRUE(fake.log.lines.isEmpty()) << fake.log.lines.join('\n').toStdString();
}

TEST(LoadedLiveDevices, LooksBesideTheAppThenWhereThePackageInstallsIt) {
    const QString app = QCoreApplication::applicationDirPath();
    EXPECT_EQ(
        LoadedLiveDevices::modulePaths(),
        QStringList({app + "/inspector-live.so", app + "/../lib/inspector/inspector-live.so"}));
}

} // namespace
