/*
 * Tests where QtCamera gets its photos: files queued with returnNext come first and in order, then
 * JPEG files from a folder, and with neither a camera nor a folder an alert offers a picture
 * chooser. The fixture helpers call takePhoto, then pump the Qt event loop or drive the fake alert
 * and the file dialog until the callback answers. FakePlatform records the alerts, the log lines
 * and the chooser service that each case checks. The temporary directory holds every file written
 * and is removed with the fixture.
 */
#include "platform/qt/QtCamera.h"
#include "platform/qt/QtPictureChooser.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The bytes of a photo that came from a file: never a picture.
std::optional<QByteArray> fileBytes(const std::optional<TakenPhoto>& photo) {
    // No photo gives none; a picture in place of bytes fails the test and also gives none.
    if (!photo) return std::nullopt;
    const auto* bytes = std::get_if<QByteArray>(&*photo);
    EXPECT_NE(bytes, nullptr) << "a file's photo came as a picture";
    return bytes ? std::optional(*bytes) : std::nullopt;
}

struct QtCameraTest : testing::Test {
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Takes a photo and waits for the picker's answer.
    std::optional<QByteArray> take(QtCamera& camera) {
        // The outer optional records whether the callback ran at all, so "answered with nothing"
        // stays distinct from "never answered".
        std::optional<std::optional<QByteArray>> answer;
        camera.takePhoto([&answer](std::optional<TakenPhoto> photo) { answer = fileBytes(photo); });
        // The answer must come later through the event loop, not synchronously from inside
        // takePhoto.
        EXPECT_FALSE(answer) << "answered from inside the call";
        // Waiting is capped at 5 seconds so a camera that never answers fails the test instead of
        // hanging it; value_or then gives none.
        const QDeadlineTimer cap(5000);
        while (!answer && !cap.hasExpired())
            QCoreApplication::processEvents();
        return answer.value_or(std::nullopt);
    }

    // The photo chooser once it is on screen, or none.
    static QFileDialog* chooser() {
        // Pending events are processed first, so a chooser whose showing was queued can be found.
        QCoreApplication::processEvents();
        // The chooser is found by its object name and must be visible; qobject_cast gives null if
        // that window is not a QFileDialog.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "pictureChooser" && window->isVisible())
                return qobject_cast<QFileDialog*>(window);
        return nullptr;
    }
    // Takes a photo without a camera: the alert offers the chooser, which
    // picks path, or is cancelled without one.
    std::optional<QByteArray> choose(QtCamera& camera, const QString& path) {
        std::optional<std::optional<QByteArray>> answer;
        camera.takePhoto([&answer](std::optional<TakenPhoto> photo) { answer = fileBytes(photo); });
        // The alert must be up as soon as takePhoto returns; without it the helper gives up with
        // none after the failure.
        EXPECT_TRUE(fake.alerts.showing());
        if (!fake.alerts.showing()) return std::nullopt;
        EXPECT_EQ(fake.alerts.current().title, "相機無法使用");
        EXPECT_EQ(fake.alerts.current().message, "此裝置沒有可用的相機, 可改選擇照片檔");
        EXPECT_EQ(fake.alerts.current().buttonTitles(), QStringList({"取消", "選擇照片檔"}));
        // Pressing the second button is what opens the chooser.
        fake.alerts.press("選擇照片檔");
        QFileDialog* dialog = chooser();
        EXPECT_NE(dialog, nullptr) << "no photo chooser";
        if (!dialog) return std::nullopt;
        // An empty path stands for the person cancelling.
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            // Typed into the dialog's own name field, as a person would.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            EXPECT_NE(name, nullptr);
            if (name) name->setText(path);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, through its base
        }
        // Accepting or rejecting must answer at once, because no events are pumped after it.
        EXPECT_TRUE(answer) << "the chooser gave no answer";
        return answer.value_or(std::nullopt);
    }

    // Records alerts, log lines and services; the tests install their picture chooser through it.
    FakePlatform fake;
    NoLiveDevices none;
    // Removed with the fixture; dir points into it.
    QTemporaryDir temp;
    QDir dir{temp.path()};
};

TEST_F(QtCameraTest, PhotosGivenOneByOneComeBeforeTheFolderOnes) {
    write("a.jpg", "folder photo");
    QtCamera camera(none, dir.path());
    // Queued files are answered first in, first out, and the folder is used only after the queue
    // is empty.
    camera.returnNext(write("first.photo", "first"));
    camera.returnNext(write("second.photo", "second"));
    EXPECT_EQ(take(camera), QByteArray("first"));
    EXPECT_EQ(take(camera), QByteArray("second"));
    EXPECT_EQ(take(camera), QByteArray("folder photo"));
}

TEST_F(QtCameraTest, AGivenCameraWithNothingGivenAnswersNone) {
    QtCamera camera(none, QString{});
    camera.setPresent(true);
    EXPECT_TRUE(camera.hasCamera());
    EXPECT_EQ(camera.authorizationStatus(), AuthorizationStatus::Authorized);
    // A present, authorized camera with nothing queued and no folder still answers none.
    EXPECT_EQ(take(camera), std::nullopt);
}

TEST_F(QtCameraTest, WithoutCameraOrFolderThePersonChoosesAJpegFile) {
    QtPictureChooser files;
    fake.services.pictureChooser = &files;
    QtCamera camera(none, QString{});
    const QString photo = write("chosen.jpg", "chosen photo");
    EXPECT_EQ(choose(camera, photo), QByteArray("chosen photo"));
    EXPECT_EQ(choose(camera, QString()), std::nullopt) << "cancelled";
    // After the cancel no visible chooser is left behind.
    EXPECT_EQ(chooser(), nullptr) << "the chooser has closed";
}

// Declined, or with nothing to choose from, no photo comes.
TEST_F(QtCameraTest, WithoutCameraOrChooserNoPhotoComes) {
    QtCamera camera(none, QString{});
    // True installs the fake chooser and gets two buttons; false leaves no chooser and gets a
    // single acknowledging button.
    for (const bool chooser : {true, false}) {
        SCOPED_TRACE(chooser);
        fake.services.pictureChooser = chooser ? &fake.pictures : nullptr;
        std::optional<std::optional<QByteArray>> answer;
        camera.takePhoto([&answer](std::optional<TakenPhoto> photo) { answer = fileBytes(photo); });
        ASSERT_TRUE(fake.alerts.showing());
        EXPECT_EQ(fake.alerts.current().buttonTitles(),
                  chooser ? QStringList({"取消", "選擇照片檔"}) : QStringList{"知道了"});
        // Button 0 is the cancel or the only button; either way the answer is none and the chooser
        // is never asked.
        fake.alerts.press(0);
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, std::nullopt);
        EXPECT_TRUE(fake.pictures.asked.empty());
    }
}

TEST_F(QtCameraTest, AFolderWithoutPhotosAnswersNoneAndSaysWhy) {
    QtCamera camera(none, dir.path());
    EXPECT_EQ(take(camera), std::nullopt);
    // Exactly one line is logged, giving the reason.
    ASSERT_EQ(fake.log.lines.size(), 1);
    EXPECT_TRUE(fake.log.lines[0].startsWith("no JPEG files in the photo folder"));
}

} // namespace
