#include "AppRun.h"

#include "fixtures/QrImages.h"
#include "support/PhotoTestImages.h"
#include "support/VirtualCamera.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

constexpr QSize kFrame(1920, 1080);
const QString kRegistration = QStringLiteral("A100,C2024001");
const QString kPermit = QStringLiteral("https://permit.test/query.do?type=1&ipno=A100");

// The scene's four quarters: none is the stamp's yellow or blue ink.
const QColor kQuarters[] = {QColor(220, 40, 40), QColor(40, 170, 70), QColor(30, 150, 170),
                            QColor(190, 60, 190)};

QImage scene() {
    QImage picture(kFrame, QImage::Format_RGB32);
    QPainter painter(&picture);
    const int w = kFrame.width() / 2, h = kFrame.height() / 2;
    for (int i = 0; i < 4; ++i)
        painter.fillRect((i % 2) * w, (i / 2) * h, w, h, kQuarters[i]);
    return picture;
}

// A camera-sized white picture with the code in its middle.
QImage codeInFrame(const QString& text) {
    QImage picture(kFrame, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage code = qrCode(text, 8);
    QPainter(&picture).drawImage((kFrame.width() - code.width()) / 2,
                                 (kFrame.height() - code.height()) / 2, code);
    return picture;
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

// One whole case through the live camera of the real app (--camera live):
// the virtual camera shows the registration code, the permit, then a scene
// that the picker photographs three times.
class LiveCameraWalk : public AppRunFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(cam.running())
            << "the virtual camera cannot start: " << cam.error().toStdString();
        ASSERT_TRUE(codeInFrame(kRegistration).save(dir.filePath("registration.png")));
        ASSERT_TRUE(codeInFrame(kPermit).save(dir.filePath("permit.png")));
        ASSERT_TRUE(scene().save(dir.filePath("scene.png")));
        // The same codes as picture files for the reader, in the order scanned.
        ASSERT_TRUE(QDir(dir.path()).mkdir("codes"));
        ASSERT_TRUE(qrCode(kRegistration, 8).save(dir.filePath("codes/1-registration.png")));
        ASSERT_TRUE(qrCode(kPermit, 8).save(dir.filePath("codes/2-permit.png")));
    }
    // The stored photo is the scene, shrunk to 1000 px wide, with the check
    // number's stamp (and the inspector's name where named).
    static void expectScenePhoto(const QByteArray& jpeg, bool named) {
        const QImage photo = QImage::fromData(jpeg, "JPEG");
        ASSERT_EQ(photo.width(), 1000);
        EXPECT_NEAR(photo.height(), 1000 * kFrame.height() / kFrame.width(), 1);
        const int w = photo.width(), h = photo.height();
        const QPoint middles[] = {
            {w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(near(photo.pixelColor(middles[i]), kQuarters[i]))
                << "quarter " << i << ": " << photo.pixelColor(middles[i]).name().toStdString();
        EXPECT_GT(pixelsWhere(photo, QRect(w - 150, 0, 150, 40), isYellow).count, 30)
            << "the check number";
        const int nameInk = pixelsWhere(photo, QRect(0, h - 60, w, 60), isBlue).count;
        if (named)
            EXPECT_GT(nameInk, 30) << "the inspector's name";
        else
            EXPECT_EQ(nameInk, 0);
    }

    // Walks the case, the codes shown to the live camera or read from files,
    // and checks the stored photos.
    void walk(bool liveCodes);

    VirtualCamera& cam = VirtualCamera::shared(kFrame);
};

// The walk; %1 is the app's options, %2 and %3 the steps that show the
// registration code and the permit to the camera.
const char kWalk[] = R"(# app: %1
expect alert 身份驗證
type A123456789
press 好
press 知道了
press 暫不更新
expect screen 主畫面
tap menu1Button
expect screen 檢查設備確認
%2
tap topButton
expect screen 登記碼掃描
expect text 設備編號：A100
tap 確定
expect screen 檢查設備確認
%3
tap bottomButton
expect text 確認正確
expect screen 安檢照片拍攝
camera scene.png
tap cameraUpperButton
expect enabled shutterButton
wait 1
screenshot picker-preview
tap shutterButton
expect enabled usePhotoButton
screenshot picker-still
tap usePhotoButton
expect no text 使用照片
tap cameraLowerButton
expect enabled shutterButton
tap cancelButton
expect no text 拍照
expect rows tbl 0
tap cameraLowerButton
expect enabled shutterButton
key Space
expect enabled retakeButton
tap retakeButton
expect enabled shutterButton
key Space
expect enabled usePhotoButton
key Return
expect rows tbl 1
tap cameraRightButton
expect enabled shutterButton
tap shutterButton
tap usePhotoButton
expect rows tbl1 1
screenshot photos-taken
tap 完成
expect alert 照片儲存成功 | 檢查照片已成功儲存
press 知道了
expect screen 檢查設備確認
)";

void LiveCameraWalk::walk(bool liveCodes) {
    const QString steps =
        liveCodes ? QString::fromUtf8(kWalk).arg("--camera live", "camera registration.png",
                                                 "camera permit.png")
                  : QString::fromUtf8(kWalk).arg("--qr-images " + dir.filePath("codes"), "", "");
    const AppRun run = this->run(writeScenario(steps));
    ASSERT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();

    const StoredCase stored = storedCase();
    ASSERT_TRUE(stored.record) << stored.error.toStdString();
    ASSERT_TRUE(stored.photos.file) << stored.photos.error.toStdString();
    EXPECT_EQ(stored.record->pk, kRegistration);
    const PhotoFile& photos = *stored.photos.file;
    ASSERT_TRUE(photos.topPhoto);
    ASSERT_EQ(photos.photos.size(), 1);
    ASSERT_EQ(photos.photos_1.size(), 1);
    expectScenePhoto(photos.topPhoto->photo, true);
    expectScenePhoto(photos.photos.at(0).photo, false);
    expectScenePhoto(photos.photos_1.at(0).photo, false);
    EXPECT_EQ(QDir(shots()).entryList(QDir::Files).size(), 3);
}

// The picker in the app on the live camera: preview, shutter, cancel,
// retake and use, by taps and keys. The reader takes the codes from files.
TEST_F(LiveCameraWalk, ThreePhotosComeFromTheLiveCamera) {
    walk(false);
}

// Also the codes, read from live frames.
TEST_F(LiveCameraWalk, BothCodesAndThreePhotosComeFromTheLiveCamera) {
    walk(true);
}

} // namespace
