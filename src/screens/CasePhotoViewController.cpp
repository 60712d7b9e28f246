/*
 * Shows the screen for taking one case's inspection photos. There is one inspector photo in a
 * button at the top, site photos in tbl and maintenance-form photos in tbl1, each row a cell with
 * the picture and its time. A camera button checks the list's limit, asks for camera access,
 * records the current location and takes a photo; the photo is stamped and encoded, and its row is
 * added while encoding runs. Tapping a row opens a preview, and a deletion asked for there comes
 * back through a shared flag read in viewWillAppear. photosUnstored_ makes leaving or closing the
 * window ask first.
 */
#include "screens/CasePhotoViewController.h"

#include "platform/CameraAccessRequest.h"
#include "platform/Platform.h"
#include "screens/CasePhotoFacts.h"
#include "screens/CasePhotoLayout.h"
#include "screens/PhotoPictures.h"
#include "screens/PhotoPreviewViewController.h"
#include "screens/SecuritycheckTableViewCell.h"
#include "store/PublicVars.h"
#include "store/SettingsKeys.h"
#include "ui/AlertView.h"
#include "ui/KineticScroller.h"
#include "ui/NavigationController.h"
#include "util/PhotoPipeline.h"
#include "util/PublicFunction.h"
#include "util/SystemFont.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString kPreviewTitle = QStringLiteral("照片檢視");
const QString kUnderstood = QStringLiteral("知道了");

// With no delegate and no cancel button, a notice only shows one acknowledging button, and its
// answer reaches no handler.
void showNotice(const QString& title, const QString& message) {
    AlertView(title, message, nullptr, std::nullopt, {kUnderstood}).show();
}

} // namespace

CasePhotoViewController::CasePhotoViewController(const QString& layoutName, const QString& pakeno,
                                                 const QString& chkno, const QString& type)
    : ViewController(layoutName), _pakeno(pakeno), Chkno_(chkno), _type(type) {}

// This undoes what viewDidLoad switched on: the location observer goes and GPS use is turned off.
CasePhotoViewController::~CasePhotoViewController() {
    PublicVars::sharedInstance().removeNowLocationObserver(positionObserver_);
    PublicVars::sharedInstance().setIsOpenGps(false);
}

void CasePhotoViewController::viewDidLoad() {
    // -1 marks that no row is chosen for deletion, which handBackDeletion checks.
    _deleteIndex = -1;
    setTitle(QStringLiteral("安檢照片拍攝"));
    setBackBarButtonTitle(QStringLiteral("返回"));
    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("popView"));
    connect(back, &QPushButton::clicked, this, &CasePhotoViewController::popView);
    setLeftBarButton(back);
    auto* done = new QPushButton(QStringLiteral("完成"), this);
    done->setObjectName(QStringLiteral("checkSend"));
    connect(done, &QPushButton::clicked, this, &CasePhotoViewController::checkSend);
    setRightBarButton(done);
    // buildLayout must run first, because the labels filled below and noFixMark, which
    // showPositionState uses, are made there.
    buildLayout();
    // The observer keeps the no-fix mark current on every location change; its handle is kept so
    // the destructor can remove it.
    positionObserver_ =
        PublicVars::sharedInstance().addNowLocationObserver([this] { showPositionState(); });
    // This call sets the mark right away, before any location change arrives.
    showPositionState();
    PublicVars::sharedInstance().setIsOpenGps(true);
    type_lab->setText(_type);
    time_lab->setText(timeLabelText());
    pakeno_lab->setText(_pakeno);
    Chkno_lab->setText(Chkno_);
    showStoredPhotos();
}

// The stored photos' pictures are made together, on all cores: opening a case
// with its fourteen photos decodes them all.
void CasePhotoViewController::showStoredPhotos() {
    const CasePhotoLayout& look = casePhotoLayout();
    const QSize rowSize = look.rowPicture;
    // Requests go in a fixed order (all site photos, then all maintenance photos, then the
    // inspector photo if any), and the slicing below relies on it. With 4 site, 2 maintenance and
    // an inspector photo there are 7 pictures: first(4) go to tbl, sliced(4, 2) to tbl1, last() to
    // the person button.
    QList<PhotoPictureRequest> requests;
    for (const PhotoEntry& entry : tableDetailArray)
        requests.append({entry.photo, rowSize});
    for (const PhotoEntry& entry : tableDetailArray_1)
        requests.append({entry.photo, rowSize});
    if (_topDict) requests.append({_topDict->photo, look.personPicture});
    const QList<QPixmap> pictures = framedPhotoPicturesOfJpegs(requests);
    reloadData(tbl, pictures.first(tableDetailArray.size()));
    reloadData(tbl1, pictures.sliced(tableDetailArray.size(), tableDetailArray_1.size()));
    if (_topDict) showPersonPhoto(pictures.last());
}

void CasePhotoViewController::buildLayout() {
    const CasePhotoLayout& look = casePhotoLayout();
    // White texts on the app's dark blue; rows and lists are transparent on it.
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor::fromRgb(look.ground));
    ground.setColor(QPalette::WindowText, Qt::white);
    setPalette(ground);
    CasePhotoFacts facts;
    // The column creates the fact labels and hands them back in facts; they are kept as members so
    // viewDidLoad and showPositionState can reach them.
    QVBoxLayout* factsColumn = casePhotoFactsColumn(this, look, facts);
    type_lab = facts.type_lab;
    time_lab = facts.time_lab;
    pakeno_lab = facts.pakeno_lab;
    Chkno_lab = facts.Chkno_lab;
    noFixMark = facts.noFixMark;

    personImg = new QToolButton(this);
    personImg->setObjectName(QStringLiteral("personImg"));
    personImg->setAutoRaise(true);
    // The dashed border marks the picture area even while it holds no photo.
    personImg->setStyleSheet(QStringLiteral("QToolButton { border: 1px dashed #80ffffff; }"));
    personImg->setFixedSize(look.personPicture);
    personImg->setIconSize(look.personPicture);
    // A tap opens the inspector photo's preview, but only once one exists.
    connect(personImg, &QToolButton::clicked, this, &CasePhotoViewController::photoSelect);

    cameraUpperButton = new QPushButton(QStringLiteral("檢查員入鏡照片"), this);
    cameraUpperButton->setObjectName(QStringLiteral("cameraUpperButton"));
    cameraLowerButton = new QPushButton(QStringLiteral("現場照片"), this);
    cameraLowerButton->setObjectName(QStringLiteral("cameraLowerButton"));
    cameraRightButton = new QPushButton(QStringLiteral("維護保養單照片"), this);
    cameraRightButton->setObjectName(QStringLiteral("cameraRightButton"));
    for (QPushButton* button : {cameraUpperButton, cameraLowerButton, cameraRightButton})
        button->setFont(systemFont(look.textFontSize));
    connect(cameraUpperButton, &QPushButton::clicked, this,
            &CasePhotoViewController::cameraUpperButtonPressed);
    connect(cameraLowerButton, &QPushButton::clicked, this,
            &CasePhotoViewController::cameraLowerButtonPressed);
    connect(cameraRightButton, &QPushButton::clicked, this,
            &CasePhotoViewController::cameraRightButtonPressed);
    // Both lists come from makeTable, so they share the same look and tap handling.
    tbl = makeTable(QStringLiteral("tbl"));
    tbl1 = makeTable(QStringLiteral("tbl1"));

    auto* person = new QVBoxLayout;
    person->addWidget(personImg);
    person->addWidget(cameraUpperButton);
    auto* top = new QHBoxLayout;
    top->addLayout(person);
    // The stretch factor gives the facts column the spare width beside the person picture.
    top->addLayout(factsColumn, 1);
    auto* lists = new QGridLayout;
    lists->addWidget(cameraLowerButton, 0, 0);
    lists->addWidget(cameraRightButton, 0, 1);
    lists->addWidget(tbl, 1, 0);
    lists->addWidget(tbl1, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(look.margins);
    layout->addLayout(top);
    // The lists take all spare height below the top part.
    layout->addLayout(lists, 1);
}

QListWidget* CasePhotoViewController::makeTable(const QString& name) {
    auto* table = new QListWidget(this);
    table->setObjectName(name);
    // With no selection, a tap only raises itemClicked, which opens the preview.
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFrameShape(QFrame::NoFrame);
    table->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    table->viewport()->setAutoFillBackground(false);
    scrollByFinger(table);
    connect(table, &QListWidget::itemClicked, this, [this, table](QListWidgetItem* item) {
        // The row is looked up at click time, so rows removed earlier do not shift the index.
        tableViewDidSelectRowAtIndexPath(table, table->row(item));
    });
    return table;
}

PhotoList& CasePhotoViewController::arrayOf(const QListWidget* table) {
    // Any table other than tbl, null included, maps to tableDetailArray_1.
    return table == tbl ? tableDetailArray : tableDetailArray_1;
}

int CasePhotoViewController::tableViewNumberOfRowsInSection(const QListWidget* table) const {
    if (table == tbl) return int(tableDetailArray.size());
    if (table == tbl1) return int(tableDetailArray_1.size());
    // An unknown table has no rows.
    return 0;
}

SecuritycheckTableViewCell*
CasePhotoViewController::tableViewCellForRowAtIndexPath(QListWidget* table, int row,
                                                        const QPixmap& picture) {
    return photoCell(picture, arrayOf(table).at(row).imgTime);
}

SecuritycheckTableViewCell* CasePhotoViewController::photoCell(const QPixmap& picture,
                                                               const QDateTime& taken) {
    auto* cell = new SecuritycheckTableViewCell(casePhotoLayout());
    cell->take_img->setPixmap(picture);
    // The time uses rocDisplayTimePattern; when formatting gives none, the label stays empty.
    cell->time_lab->setText(
        PublicFunction::getFormatROCTimeFormatString(taken, rocDisplayTimePattern)
            .value_or(QString()));
    return cell;
}

void CasePhotoViewController::reloadData(QListWidget* table, const QList<QPixmap>& pictures) {
    table->clear();
    // pictures.value gives a null pixmap past the list's end, so a row with no picture still
    // appears, blank.
    for (int row = 0; row < tableViewNumberOfRowsInSection(table); ++row)
        addRow(table, tableViewCellForRowAtIndexPath(table, row, pictures.value(row)));
    // A list opens at its first photo.
    table->scrollToTop();
}

void CasePhotoViewController::appendRow(QListWidget* table, const PhotoEntry& entry,
                                        const QPixmap& picture) {
    // The entry goes into the array before its row, keeping row indexes equal to array indexes.
    // The entry has no JPEG yet; it gets one after encoding.
    arrayOf(table).append(entry);
    // A photo just taken is shown at once, wherever the list was scrolled.
    table->scrollToItem(addRow(table, photoCell(picture, entry.imgTime)));
}

void CasePhotoViewController::removeLastRow(QListWidget* table) {
    arrayOf(table).removeLast();
    // The last item is removed to match the entry just removed from the array.
    delete table->takeItem(table->count() - 1);
}

QListWidgetItem* CasePhotoViewController::addRow(QListWidget* table,
                                                 SecuritycheckTableViewCell* cell) {
    auto* item = new QListWidgetItem(table);
    // Width 0 lets the list fit the row to its own width; the cell sets the height.
    item->setSizeHint(QSize(0, cell->height()));
    table->setItemWidget(item, cell);
    return item;
}

void CasePhotoViewController::showPersonPhoto(const QPixmap& picture) {
    personImg->setIcon(QIcon(picture));
}

void CasePhotoViewController::tableViewDidSelectRowAtIndexPath(QListWidget* table, int row) {
    // Out-of-range rows are ignored.
    if (row < 0 || row >= tableViewNumberOfRowsInSection(table)) return;
    // The list and row are remembered so that a deletion asked for in the preview can remove this
    // row when the screen shows again.
    _deleteTbl = table;
    _deleteIndex = row;
    const QImage photo = QImage::fromData(arrayOf(table).at(row).photo);
    if (navigationController())
        navigationController()->pushViewController(
            PhotoPreviewViewController::initWithTitleWithImage(kPreviewTitle, photo), true);
}

void CasePhotoViewController::photoSelect() {
    // Without an inspector photo or a navigation controller nothing happens; unlike a row tap,
    // this leaves _deleteTbl and _deleteIndex as they were.
    if (!_topDict || !navigationController()) return;
    navigationController()->pushViewController(
        PhotoPreviewViewController::initWithTitleWithImageHasDeleteHidden(
            kPreviewTitle, QImage::fromData(_topDict->photo), true),
        true);
}

void CasePhotoViewController::viewWillAppear(bool animated) {
    Q_UNUSED(animated);
    if (navigationController()) navigationController()->setNavigationBarHidden(false, false);
    // The preview sets a shared flag when deletion is asked for, and it is checked each time this
    // screen reappears.
    if (PublicVars::sharedInstance().isNeedDelete()) handBackDeletion();
}

void CasePhotoViewController::handBackDeletion() {
    // A stale or out-of-range index removes nothing, but the flag is still cleared and the index
    // reset, so one request deletes at most once.
    if (_deleteTbl && _deleteIndex >= 0 &&
        _deleteIndex < tableViewNumberOfRowsInSection(_deleteTbl)) {
        arrayOf(_deleteTbl).removeAt(_deleteIndex);
        // A deletion counts as an unsaved change, so leaving now asks first.
        photosUnstored_ = true;
        // The other rows keep their pictures; only the deleted row goes.
        delete _deleteTbl->takeItem(_deleteIndex);
    }
    _deleteIndex = -1;
    PublicVars::sharedInstance().setIsNeedDelete(false);
}

void CasePhotoViewController::showPositionState() {
    // The mark shows while no location is known.
    noFixMark->setVisible(!PublicVars::sharedInstance().nowLocation().has_value());
}

void CasePhotoViewController::cameraUpperButtonPressed() {
    openCameraFor(InspectorPhoto);
}

void CasePhotoViewController::cameraLowerButtonPressed() {
    // The limit is checked before any camera work: at the limit only a notice shows and takeType
    // stays unchanged.
    if (tableDetailArray.size() >= kSitePhotoLimit)
        refuseCount(QStringLiteral("現場照片數量最多10張, 請刪除不要的照片後再拍照"));
    else
        openCameraFor(SitePhoto);
}

void CasePhotoViewController::cameraRightButtonPressed() {
    // The maintenance list has its own limit, checked the same way.
    if (tableDetailArray_1.size() >= kMaintenancePhotoLimit)
        refuseCount(QStringLiteral("維護保養單照片數量最多3張, 請刪除不要的照片後再拍照"));
    else
        openCameraFor(MaintenancePhoto);
}

void CasePhotoViewController::refuseCount(const QString& message) {
    showNotice(QStringLiteral("照片數量錯誤"), message);
}

void CasePhotoViewController::openCameraFor(int type) {
    // One camera at a time: a second press while one opens is ignored.
    if (cameraBusy_) return;
    // takeType lasts until the photo comes back and decides which list, or the top button, gets
    // it.
    takeType = type;
    cameraButtonPressed();
}

void CasePhotoViewController::cameraButtonPressed() {
    // Busy is set before the access question, so presses during the question are ignored too; it
    // is cleared on refusal here, or when the picker answers.
    cameraBusy_ = true;
    requestCameraAccess(this, [this](bool granted) {
        if (!granted) {
            cameraBusy_ = false;
            const Notice refused = cameraRefusedNotice();
            showNotice(refused.title, refused.message);
            return;
        }
        // The location is taken once access is granted, before the picker opens, and stored with
        // the photo later; it may be none.
        cameraLocation = PublicVars::sharedInstance().nowLocation();
        openCamera();
    });
}

void CasePhotoViewController::openCamera() {
    cameraBusy_ = true;
    // The screen may be gone by the time the photo comes back; the answer is then dropped.
    QPointer<CasePhotoViewController> self(this);
    platform().cameraPicker->takePhoto([self](std::optional<TakenPhoto> photo) {
        if (!self) return;
        // Busy is cleared before the answer is handled, so the next press works even after a
        // cancel.
        self->cameraBusy_ = false;
        if (photo)
            self->imagePickerControllerDidFinishPickingMediaWithInfo(*photo);
        else
            self->imagePickerControllerDidCancel();
    });
}

// A cancel leaves the lists and the inspector photo as they were.
void CasePhotoViewController::imagePickerControllerDidCancel() {}

void CasePhotoViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    const TakenPhoto& original) {
    // The stored time is when the photo came back from the picker.
    const QDateTime returned = platform().clock->now();
    std::optional<QString> name;
    // Only the inspector photo gets a name stamped on it, taken from settings and empty when
    // unset.
    if (takeType == InspectorPhoto)
        name = QStringLiteral("%1").arg(
            platform().settings->string(QString(chkerNamePreferenceKey)).value_or(QString()));
    const CasePhotoLayout& look = casePhotoLayout();
    // Routing: an inspector photo goes to no list (the top button), a maintenance photo to tbl1,
    // and any other type to tbl.
    QListWidget* table = takeType == InspectorPhoto    ? nullptr
                         : takeType == MaintenancePhoto ? tbl1
                                                        : tbl;
    PhotoEntry entry;
    entry.imgTime = returned;
    // Without a location, 0 is stored for both coordinates.
    entry.lat = cameraLocation ? float(cameraLocation->latitude) : 0.0f;
    entry.lon = cameraLocation ? float(cameraLocation->longitude) : 0.0f;
    QPixmap picture;
    bool rowAdded = false;
    // The photo's picture and row are made while the photo is encoded; the
    // row goes again, before anything is drawn, if the encoding fails.
    const std::optional<QByteArray> jpeg =
        stampTakenPhotoWhileShowing(original, Chkno_, name, [&](const QImage& stamped) {
            picture = QPixmap::fromImage(
                framedPhotoImage(stamped, table ? look.rowPicture : look.personPicture));
            // The inspector photo gets no row; its picture is shown only once encoding succeeds.
            if (!table) return;
            appendRow(table, entry, picture);
            rowAdded = true;
        });
    if (!jpeg) {
        // When encoding fails, the row and entry just added go again; an earlier inspector photo
        // is left in place.
        if (rowAdded) removeLastRow(table);
        showNotice(QStringLiteral("照片無法使用"),
                   QStringLiteral("相機傳回的照片無法讀取, 請重新拍照"));
        return;
    }
    photosUnstored_ = true;
    if (table) {
        // The entry appendRow added is the array's last, so it is the one that gets the JPEG.
        arrayOf(table).last().photo = *jpeg;
        return;
    }
    entry.photo = *jpeg;
    // Both _takeUserPhoto and _topDict must be set for checkFields to pass.
    _takeUserPhoto = true;
    showPersonPhoto(picture);
    // This replaces any earlier inspector photo.
    _topDict = std::move(entry);
}

bool CasePhotoViewController::windowShouldClose() {
    // With nothing unsaved, the window closes at once.
    if (!photosUnstored_) return true;
    // Closing the window is leaving: the same question, and "是" then closes it.
    closeWindowOnLeaving_ = true;
    // While the question is showing, further close attempts only set the flag and are refused.
    if (!leaveQuestionShown_) popView();
    return false;
}

void CasePhotoViewController::popView() {
    // This flag keeps windowShouldClose from showing a second question.
    leaveQuestionShown_ = true;
    AlertView alert(QStringLiteral("安檢照片尚未儲存"),
                    QStringLiteral("拍攝的安檢照片尚未儲存, 你確定不儲存直接離開?"), this,
                    QStringLiteral("否"), {QStringLiteral("是")});
    // The tag lets alertViewClickedButtonAtIndex tell this answer apart from the saved notice.
    alert.tag = LeaveQuestion;
    alert.destructive = true;
    alert.show();
}

void CasePhotoViewController::checkSend() {
    // Saving goes ahead only when the inspector photo is there.
    if (checkFields()) waitSend();
}

bool CasePhotoViewController::checkFields() {
    if (_takeUserPhoto && _topDict) return true;
    showNotice(QStringLiteral("資料檢核錯誤"), QStringLiteral("檢查員入鏡照片必須拍攝"));
    return false;
}

void CasePhotoViewController::waitSend() {
    if (!saveReport()) {
        // Nothing was stored: every photo stays, and "完成" can be pressed again.
        showNotice(QStringLiteral("照片儲存失敗"),
                   QStringLiteral("檢查照片無法寫入裝置, 請確認儲存空間後再按「完成」"));
        return;
    }
    // The flag is cleared before the alert, so leaving afterwards does not ask.
    photosUnstored_ = false;
    AlertView alert(QStringLiteral("照片儲存成功"), QStringLiteral("檢查照片已成功儲存"), this,
                    std::nullopt, {kUnderstood});
    // Dismissing this alert leads to leaveAfterSaving.
    alert.tag = Saved;
    alert.show();
}

void CasePhotoViewController::alertViewClickedButtonAtIndex(const AlertAnswer& answer) {
    if (answer.tag == Saved) {
        leaveAfterSaving();
    } else if (answer.tag == LeaveQuestion) {
        leaveQuestionShown_ = false;
        // The close request is used up by either answer, so a later Back press never closes the
        // window.
        const bool closeWindow = std::exchange(closeWindowOnLeaving_, false);
        // Only buttonIndex 1 leaves; any other answer keeps the screen.
        if (answer.buttonIndex != 1) return;
        // The window is looked up while the screen is still in it, before it is taken out of
        // navigation.
        QWidget* appWindow = window();
        if (navigationController()) navigationController()->removeViewController(this);
        if (closeWindow) appWindow->close();
    }
}
