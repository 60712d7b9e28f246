#include "live/CameraPickerView.h"

#include "platform/Platform.h"
#include "live/SharedCamera.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The preview is redrawn at most this often, whatever the camera's rate.
constexpr int kPreviewMs = 66;
// The picker's own size where it has no app window to cover.
constexpr QSize kPhoneSize(320, 568);
constexpr int kButtonBarHeight = 96;

QPushButton* pickerButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // The picker keeps the keyboard: Space on a focused "取消" must not cancel.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    return button;
}

// Larger than any camera's frame: the camera's format nearest to it is its
// largest.
constexpr QSize kLargestFormat(1 << 15, 1 << 15);

} // namespace

CameraPickerView::CameraPickerView(const QCameraDevice& device, QWidget* window, Done done)
    : QWidget(window), done_(std::move(done)), device_(device), preview_(new QLabel(this)),
      shutter_(pickerButton(QStringLiteral("shutterButton"), QStringLiteral("拍照"), this)),
      cancel_(pickerButton(QStringLiteral("cancelButton"), QStringLiteral("取消"), this)),
      retake_(pickerButton(QStringLiteral("retakeButton"), QStringLiteral("重拍"), this)),
      use_(pickerButton(QStringLiteral("usePhotoButton"), QStringLiteral("使用照片"), this)) {
    setObjectName(QStringLiteral("cameraPicker"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral(
        "#cameraPicker { background: black; }"
        "QPushButton { color: white; font-size: 17px; padding: 8px 12px; border: none; }"
        "#shutterButton { color: black; background: white; border: 4px solid #9a9a9a;"
        "  border-radius: 34px; min-width: 60px; max-width: 60px; min-height: 60px;"
        "  max-height: 60px; padding: 0; font-size: 15px; }"
        "#shutterButton:disabled { color: #9a9a9a; }"));
    preview_->setObjectName(QStringLiteral("cameraPreview"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(1, 1);
    preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    buildButtons();
    showStill(QImage());
    shutter_->setEnabled(false);

    connectCamera();

    if (window) {
        window->installEventFilter(this);
        setGeometry(window->rect());
    } else {
        resize(kPhoneSize);
    }
    focusBefore_ = window ? window->focusWidget() : nullptr;
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    startCamera();
}

void CameraPickerView::startCamera() {
    silence_.start(kFirstFrameMs);
    SharedCamera::instance().use(device_, kLargestFormat).start();
}

void CameraPickerView::connectCamera() {
    // The sink may report from the camera's thread: the context object brings
    // each frame over to the main thread.
    SharedCamera& camera = SharedCamera::instance();
    connect(&camera.sink(), &QVideoSink::videoFrameChanged, this, &CameraPickerView::takeFrame);
    connect(&camera.camera(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString& text) {
                cameraLost(QStringLiteral("camera error: %1").arg(text));
            });
    // The still needs no camera: a camera gone meanwhile is found at a retake.
    connect(&devices_, &QMediaDevices::videoInputsChanged, this, [this] {
        if (still_.isNull()) lostUnlessListed();
    });
    silence_.setSingleShot(true);
    connect(&silence_, &QTimer::timeout, this, [this] {
        cameraLost(QStringLiteral("camera %1 showed no picture for %2 s")
                       .arg(device_.description())
                       .arg(silence_.interval() / 1000));
    });
    connect(shutter_, &QPushButton::clicked, this, &CameraPickerView::shoot);
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
    connect(retake_, &QPushButton::clicked, this, [this] {
        showStill(QImage());
        if (lostUnlessListed()) startCamera();
    });
    connect(use_, &QPushButton::clicked, this,
            [this] { finish(TakenPhoto(std::exchange(still_, {}))); });
}

void CameraPickerView::buildButtons() {
    // Three columns of equal sides, so that the shutter stands in the middle;
    // as high for the still as for the preview, so that the picture stays put.
    auto* buttons = new QWidget(this);
    buttons->setFixedHeight(kButtonBarHeight);
    auto* bar = new QGridLayout(buttons);
    bar->setContentsMargins(12, 10, 12, 14);
    bar->setColumnStretch(0, 1);
    bar->setColumnStretch(2, 1);
    bar->addWidget(cancel_, 0, 0, Qt::AlignLeft);
    bar->addWidget(retake_, 0, 0, Qt::AlignLeft);
    bar->addWidget(shutter_, 0, 1, Qt::AlignCenter);
    bar->addWidget(use_, 0, 2, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(preview_, 1);
    layout->addWidget(buttons);
}

void CameraPickerView::showStill(const QImage& still) {
    still_ = still;
    const bool shot = !still.isNull();
    cancel_->setVisible(!shot);
    shutter_->setVisible(!shot);
    retake_->setVisible(shot);
    use_->setVisible(shot);
    // The preview already shows the still: the frame it showed at the shutter.
}

void CameraPickerView::showPicture(const QImage& picture) {
    preview_->setPixmap(QPixmap::fromImage(
        picture.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
}

void CameraPickerView::takeFrame(const QVideoFrame& frame) {
    if (!done_) return;
    latest_ = frame;
    if (framePending_ || !still_.isNull()) return;
    framePending_ = true;
    QTimer::singleShot(kPreviewMs, this, &CameraPickerView::showLatestFrame);
}

void CameraPickerView::showLatestFrame() {
    framePending_ = false;
    if (!still_.isNull() || !latest_.isValid()) return;
    QImage picture = latest_.toImage();
    latest_ = QVideoFrame();
    if (picture.isNull()) return;
    silence_.start(kNextFrameMs);
    shown_ = std::move(picture);
    shutter_->setEnabled(true);
    showPicture(shown_);
}

void CameraPickerView::shoot() {
    if (!shutter_->isVisible() || shown_.isNull()) return;
    // The camera is stopped while the still shows, as a phone's is, and the
    // picker takes none of its frames meanwhile (on QtMultimedia 6.4 the
    // stream itself runs on underneath: see SharedCamera).
    SharedCamera::instance().camera().stop();
    silence_.stop();
    latest_ = QVideoFrame();
    showStill(shown_);
}

void CameraPickerView::keyPressEvent(QKeyEvent* event) {
    const bool still = !still_.isNull();
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (still)
            use_->click();
        else
            shutter_->click();
        return;
    case Qt::Key_Escape:
        if (still)
            retake_->click();
        else
            cancel_->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool CameraPickerView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void CameraPickerView::cameraLost(const QString& why) {
    if (!done_) return;
    logLine(why);
    Alert alert;
    alert.title = QStringLiteral("相機無法使用");
    alert.message = QStringLiteral("相機已中斷連線, 未拍下照片");
    alert.cancelTitle = QStringLiteral("知道了");
    finish(std::nullopt);
    platform().alerts->present(std::move(alert));
}

bool CameraPickerView::lostUnlessListed() {
    if (QMediaDevices::videoInputs().contains(device_)) return true;
    cameraLost(QStringLiteral("camera %1 went away").arg(device_.description()));
    return false;
}

void CameraPickerView::finish(std::optional<TakenPhoto> photo) {
    if (!done_) return;
    Done done = std::move(done_);
    done_ = nullptr;
    silence_.stop();
    // The camera is the process's: the reader uses it next.
    SharedCamera& camera = SharedCamera::instance();
    disconnect(&camera.sink(), nullptr, this, nullptr);
    disconnect(&camera.camera(), nullptr, this, nullptr);
    camera.camera().stop();
    // The pictures go now, not when the picker is deleted later.
    latest_ = QVideoFrame();
    shown_ = still_ = QImage();
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    close();
    if (focusBefore_) focusBefore_->setFocus(Qt::OtherFocusReason);
    done(std::move(photo));
}
