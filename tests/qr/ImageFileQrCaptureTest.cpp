/*
 * Tests the QR capture that the factory builds from a picture file or a folder when it is given a
 * path. Each create() opens the next picture: queued ones from showNext first, then the file
 * itself, or the folder's pictures in natural name order, wrapping round. A started capture hands
 * out a 640 by 480 landscape frame every half second of the fake clock, a quarter turn from the
 * upright picture, together with the codes read in it. A region of interest places the picture
 * inside the scan square. A path that gives no picture makes create() return null with an error
 * that names the path.
 */
#include "fixtures/QrImages.h"
#include "fixtures/QtPrinters.h"
#include "qr/QtQrCaptureFactory.h"
#include "qr/VideoFrame.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// What a capture hands out.
struct Seen {
    // The handlers hold this, so a Seen must stay where it is and outlive any frame the capture
    // can still deliver.
    explicit Seen(QrCapture& capture) {
        capture.onFrame = [this](const QImage& frame) { frames << frame; };
        capture.onCodes = [this](const QStringList& found) { codes << found; };
    }
    QList<QImage> frames;
    QList<QStringList> codes;
};

class ImageFileCaptureTest : public testing::Test {
  protected:
    QString save(const QString& name, const QImage& image) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The code on an upright picture, as a phone would show it.
    static QImage picture(const QString& text) {
        // Portrait 480 by 640, white, with the code centred, like a phone photo.
        QImage upright(480, 640, QImage::Format_RGB32);
        upright.fill(Qt::white);
        paintCentred(upright, qrCode(text), upright.rect().center());
        return upright;
    }
    std::unique_ptr<QrCapture> open(QtQrCaptureFactory& factory) {
        QString error;
        // On failure create returns null and fills error, which becomes the failure message.
        std::unique_ptr<QrCapture> capture = factory.create(error);
        EXPECT_TRUE(capture) << error.toStdString();
        return capture;
    }
    // Opens the next capture and returns the codes it reads in its first frame.
    QStringList scanNext(QtQrCaptureFactory& factory) {
        std::unique_ptr<QrCapture> capture = open(factory);
        if (!capture) return {};
        Seen seen(*capture);
        capture->start();
        // The first frame comes at exactly half a second, so this gives one frame.
        fake.clock.advance(0.5);
        // value(0) gives an empty list if the first frame had no codes.
        return seen.codes.value(0);
    }

    FakePlatform fake;
    NoLiveDevices none;
    QTemporaryDir temp;
    QDir dir{temp.path()};
};

TEST_F(ImageFileCaptureTest, ShowsAFileAsAStillCameraTwiceASecondWhileRunning) {
    QtQrCaptureFactory factory(none, save("code.png", picture("A12345,B67890")));
    std::unique_ptr<QrCapture> capture = open(factory);
    ASSERT_TRUE(capture);
    EXPECT_FALSE(capture->hasTorch());
    // setTorch(true) still returns a filled optional although hasTorch is false.
    EXPECT_TRUE(capture->setTorch(true).has_value());
    Seen seen(*capture);

    capture->start();
    // At 0.49 s no frame has come; the next 0.01 s brings the first one at 0.5 s.
    fake.clock.advance(0.49);
    EXPECT_TRUE(seen.frames.isEmpty());
    fake.clock.advance(0.01);
    ASSERT_EQ(seen.frames.size(), 1);
    // The frame is landscape although the file is 480 by 640.
    EXPECT_EQ(seen.frames[0].size(), QSize(640, 480));
    EXPECT_EQ(seen.codes, QList<QStringList>{{"A12345,B67890"}});
    // One more second adds frames at 1.0 s and 1.5 s, three in all.
    fake.clock.advance(1.0);
    EXPECT_EQ(seen.frames.size(), 3);

    capture->stop();
    // After stop the clock runs on with no frames and no timer left pending.
    fake.clock.advance(5);
    EXPECT_EQ(seen.frames.size(), 3);
    EXPECT_EQ(fake.clock.pendingTimers(), 0u);
}

TEST_F(ImageFileCaptureTest, FramesLieAQuarterTurnFromTheUprightPicture) {
    QImage upright(480, 640, QImage::Format_RGB32);
    upright.fill(Qt::blue);
    // Red fills the top 320 rows of 640.
    QPainter(&upright).fillRect(0, 0, 480, 320, Qt::red); // the top half as the user sees it
    QtQrCaptureFactory factory(none, save("halves.png", upright));
    std::unique_ptr<QrCapture> capture = open(factory);
    Seen seen(*capture);
    capture->start();
    fake.clock.advance(0.5);
    ASSERT_EQ(seen.frames.size(), 1);
    // The red top half lands on the left of the landscape frame (x 200 < 320) and blue on the
    // right; imageFromSampleBuffer turns it back upright, red at y 200 and blue at y 440.
    EXPECT_EQ(seen.frames[0].pixel(200, 240), qRgb(255, 0, 0)) << "the left of the landscape frame";
    EXPECT_EQ(seen.frames[0].pixel(440, 240), qRgb(0, 0, 255));
    const QImage still = imageFromSampleBuffer(seen.frames[0]);
    EXPECT_EQ(still.size(), QSize(480, 640));
    EXPECT_EQ(still.pixel(240, 200), qRgb(255, 0, 0));
    EXPECT_EQ(still.pixel(240, 440), qRgb(0, 0, 255));
}

TEST_F(ImageFileCaptureTest, HoldsThePictureUpInsideTheScanSquare) {
    // A code filling its whole file, larger than the square on screen.
    QtQrCaptureFactory factory(none, save("big.png", qrCode("A1,B2", 12)));
    std::unique_ptr<QrCapture> capture = open(factory);
    Seen seen(*capture);
    // The square in fractions of a 568 by 320 view: x from 140/568 ≈ 0.246 over a width of ≈
    // 0.394, y from 0.15 over a height of 0.7.
    const QRectF square(140.0 / 568, 48.0 / 320, 224.0 / 568, 224.0 / 320);
    capture->setRegionOfInterest(square);
    capture->start();
    fake.clock.advance(0.5);
    ASSERT_EQ(seen.frames.size(), 1);
    EXPECT_EQ(seen.codes, QList<QStringList>{{"A1,B2"}});
    // The corner lies outside the square, so it shows white around the picture.
    EXPECT_EQ(seen.frames[0].pixel(20, 20), qRgb(255, 255, 255)) << "outside the square";
}

// A camera-sized photo with a code in its middle: shrunk whole into the
// square, the code would be too small to read; it is read in the picture.
TEST_F(ImageFileCaptureTest, ReadsACodeInTheMiddleOfALargePicture) {
    QImage photo(1920, 1080, QImage::Format_RGB32);
    photo.fill(QColor(90, 110, 130));
    paintCentred(photo, qrCode("DEMO200,F1150002", 8), photo.rect().center());
    QtQrCaptureFactory factory(none, save("photo.jpg", photo));
    std::unique_ptr<QrCapture> capture = open(factory);
    Seen seen(*capture);
    capture->setRegionOfInterest(QRectF(140.0 / 568, 48.0 / 320, 224.0 / 568, 224.0 / 320));
    capture->start();
    fake.clock.advance(0.5);
    ASSERT_EQ(seen.frames.size(), 1);
    EXPECT_EQ(seen.codes, QList<QStringList>{{"DEMO200,F1150002"}});
}

// Each opening takes the next picture, in the order a person reads the names:
// numbers as numbers, capitals aside.
TEST_F(ImageFileCaptureTest, AFolderShowsOneFilePerCaptureInNameOrder) {
    // The expected order is 1-registration.jpg, 2-Registration.PNG, 10-permit.png: 2 comes before
    // 10 and case is ignored. The .txt file would sort first but is skipped, and the fourth
    // opening wraps back to the first picture.
    save("10-permit.png", picture("C1,C2"));
    save("2-Registration.PNG", picture("B1,B2"));
    save("1-registration.jpg", picture("A1,A2"));
    QFile notes(dir.filePath("0-notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    QtQrCaptureFactory factory(none, dir.path());
    QStringList read;
    for (int i = 0; i < 4; ++i)
        read << scanNext(factory);
    EXPECT_EQ(read, (QStringList{"A1,A2", "B1,B2", "C1,C2", "A1,A2"}));
}

TEST_F(ImageFileCaptureTest, PicturesGivenOneByOneGoToTheNextCapturesFirst) {
    save("a.png", picture("A1,A2"));
    // The factory points at one file; the two queued pictures are shown by the next two captures,
    // and after them a.png.
    QtQrCaptureFactory factory(none, dir.filePath("a.png"));
    factory.showNext(save("x.jpg", picture("X1,X2")));
    factory.showNext(save("y.png", picture("Y1,Y2")));
    QStringList read;
    for (int i = 0; i < 3; ++i)
        read << scanNext(factory);
    EXPECT_EQ(read, (QStringList{"X1,X2", "Y1,Y2", "A1,A2"}));
}

TEST_F(ImageFileCaptureTest, FailsToOpenWithAReasonWhenThereIsNothingToShow) {
    QFile notImage(dir.filePath("broken.png"));
    ASSERT_TRUE(notImage.open(QIODevice::WriteOnly));
    notImage.write("not a picture");
    notImage.close();
    QDir(dir.path()).mkdir("empty");
    // A missing file, a file that does not decode, and a folder with no pictures: each must fail,
    // with the path in the error.
    const QString paths[] = {dir.filePath("missing.png"), dir.filePath("broken.png"),
                             dir.filePath("empty")};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QtQrCaptureFactory factory(none, path);
        QString error;
        EXPECT_EQ(factory.create(error), nullptr);
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
}

} // namespace
