/*
 * Tests alert prompts at two levels. AlertView runs against FakePlatform's fake presenter for
 * button numbering, the text field and an owner that has been deleted. QtAlertPresenter runs with
 * real widgets for queuing one dialog at a time, waiting for the window, keyboard navigation,
 * staying clear of an on-screen keyboard, button sizing, taking clicks, window closing and drawing
 * text as plain text. The fixture AlertInWindow shows an AppWindow, waits until it is active and
 * makes the presenter the platform's alert service; its show() helper records each answer in
 * pressed.
 */
#include "ui/AlertView.h"
#include "platform/qt/QtAlertPresenter.h"
#include "support/FakePlatform.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/ViewController.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Records every answer, so a test can count those that reached it and check tag, index and text.
class Owner : public ViewController {
  public:
    void alertViewClickedButtonAtIndex(const AlertAnswer& answer) override {
        answers.push_back(answer);
    }
    std::vector<AlertAnswer> answers;
};

// One case: the cancel title if there is one, the other titles, the title to press and the index
// the owner should receive.
struct Numbering {
    std::optional<QString> cancel;
    QStringList others;
    QString pressed;
    int expectedIndex;
};

class AlertNumbering : public testing::TestWithParam<Numbering> {};

TEST_P(AlertNumbering, CancelIsZeroAndOthersFollowInOrder) {
    FakePlatform fake;
    Owner owner;
    const Numbering& n = GetParam();
    AlertView alert("t", "m", &owner, n.cancel, n.others);
    alert.tag = 777;
    alert.show();
    // Pressing by title stands for a user's tap; exactly one answer must arrive, carrying the tag
    // set above.
    fake.alerts.press(n.pressed);
    ASSERT_EQ(owner.answers.size(), 1u);
    EXPECT_EQ(owner.answers[0].tag, 777);
    EXPECT_EQ(owner.answers[0].buttonIndex, n.expectedIndex);
}

// With a cancel button, cancel is 0 and the others start at 1, so c of a, b, c with cancel x is 3;
// without one the others start at 0, so c is 2.
INSTANTIATE_TEST_SUITE_P(Buttons, AlertNumbering,
                         testing::Values(Numbering{QString("取消"), {"好"}, "取消", 0},
                                         Numbering{QString("取消"), {"好"}, "好", 1},
                                         Numbering{QString("更新"), {"離開程式"}, "離開程式", 1},
                                         Numbering{std::nullopt, {"知道了"}, "知道了", 0},
                                         Numbering{std::nullopt, {"a", "b", "c"}, "c", 2},
                                         Numbering{QString("x"), {"a", "b", "c"}, "c", 3}));

TEST(AlertView, TextFieldStyleHandsTheTypedTextToTheOwner) {
    FakePlatform fake;
    Owner owner;
    AlertView alert("身份驗證", "請輸入身份證字號", &owner, QString("取消"), {"好"});
    alert.tag = 21;
    alert.alertViewStyle = AlertViewStyle::PlainTextInput;
    alert.placeholder = "身份證字號";
    alert.show();
    EXPECT_TRUE(fake.alerts.current().hasTextField);
    EXPECT_EQ(fake.alerts.current().placeholder, "身份證字號");
    // Answers with index 1, the first button after cancel, and the text typed into the field.
    fake.alerts.press(1, "a123456789");
    ASSERT_EQ(owner.answers.size(), 1u);
    EXPECT_EQ(owner.answers[0].text, "a123456789");
}

TEST(AlertView, AnAlertWhoseOwnerHasGoneIsAnsweredByNobody) {
    FakePlatform fake;
    auto* owner = new Owner;
    AlertView("t", "m", owner, std::nullopt, {"知道了"}).show();
    // The owner is deleted while its alert still shows; the press must neither reach it nor leave
    // the alert up.
    delete owner;
    fake.alerts.press(0); // must not reach the deleted owner
    EXPECT_FALSE(fake.alerts.showing());
}

// The Qt presenter: dialogs one at a time, buttons left to right by index.
TEST(QtAlertPresenter, ShowsOneDialogAtATimeAndNumbersButtonsLeftToRight) {
    FakePlatform fake;
    QtAlertPresenter presenter;
    fake.services.alerts = &presenter;
    QWidget window;
    window.resize(320, 568);
    window.show();
    // The window is supplied as a function and is set after construction.
    presenter.setWindow([&] { return &window; });

    std::vector<std::pair<int, QString>> pressed;
    Alert first{"A",
                "first",
                QString("取消"),
                {"好"},
                21,
                true,
                "身份證字號",
                [&](int i, const QString& text) { pressed.emplace_back(i, text); }};
    // first has a text field, as the line edit found below shows; second has no cancel and no
    // field.
    Alert second{"B",          "second",
                 std::nullopt, {"知道了"},
                 22,           false,
                 {},           [&](int i, const QString& text) { pressed.emplace_back(i, text); }};
    presenter.present(first);
    // Both are presented at once; only the first gets a dialog and the second waits.
    presenter.present(second);

    QDialog* dialog = presenter.currentDialog();
    ASSERT_NE(dialog, nullptr);
    const auto buttons = dialog->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // a < b + 1 means the cancel button starts no further right than the other one.
    EXPECT_LT(buttons[0]->x(), buttons[1]->x() + 1); // laid out in order
    EXPECT_EQ(buttons[0]->text(), "取消");
    // The typed text comes back with the index of the pressed button.
    dialog->findChild<QLineEdit*>()->setText("A1");
    buttons[1]->click();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], std::make_pair(1, QString("A1")));

    // Answering the first brings up the queued second at once.
    dialog = presenter.currentDialog();
    ASSERT_NE(dialog, nullptr);
    const auto next = dialog->findChildren<QPushButton*>();
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0]->text(), "知道了");
    next[0]->click();
    // An alert without a field answers with an empty string.
    EXPECT_EQ(pressed.back(), std::make_pair(0, QString()));
    EXPECT_EQ(presenter.currentDialog(), nullptr);
}

TEST(QtAlertPresenter, AlertsShownByAnAnswerStillComeOneAtATime) {
    FakePlatform fake;
    QtAlertPresenter presenter;
    QStringList answered;
    auto note = [&](const QString& title) {
        return Alert{title,
                     {},
                     std::nullopt,
                     {"知道了"},
                     0,
                     false,
                     {},
                     [&answered, title](int, const QString&) { answered << title; }};
    };
    Alert first = note("登入");
    // The first answer presents two more alerts from inside its own callback; they must queue
    // behind it, not replace the dialog being closed.
    first.onButton = [&](int, const QString&) {
        answered << "登入";
        presenter.present(note("通知訊息"));
        presenter.present(note("版本更新"));
    };
    presenter.present(first);
    // Dialogs come in order of presentation: the answered alert, then the two it presented, in the
    // order presented.
    for (const char* expected : {"登入", "通知訊息", "版本更新"}) {
        QDialog* dialog = presenter.currentDialog();
        ASSERT_NE(dialog, nullptr) << expected;
        EXPECT_EQ(dialog->findChild<QLabel*>()->text(), expected);
        dialog->findChild<QPushButton*>()->click();
    }
    EXPECT_EQ(answered, QStringList({"登入", "通知訊息", "版本更新"}));
    EXPECT_EQ(presenter.currentDialog(), nullptr);
}

// A login prompt asked for at launch, before the window shows, comes with
// the window: on the loop's next turn, not after a wait of its own.
TEST(QtAlertPresenter, AlertsBeforeTheWindowShowComeWithIt) {
    FakePlatform fake;
    QtAlertPresenter presenter;
    QWidget window;
    window.resize(320, 568);
    presenter.setWindow([&] { return &window; });
    for (const char* title : {"身份驗證", "通知訊息"})
        presenter.present(Alert{title, {}, std::nullopt, {"好"}, 0, false, {}, {}});
    // Before the window shows, a turn of the event loop puts nothing on screen.
    QCoreApplication::processEvents();
    EXPECT_EQ(presenter.currentDialog(), nullptr);

    window.show();
    // One further turn after show() is enough for the first queued alert to appear.
    QCoreApplication::processEvents();
    QDialog* dialog = presenter.currentDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), "身份驗證");
    dialog->findChild<QPushButton*>()->click();
    // Answering the first brings up the second straight away.
    ASSERT_NE(presenter.currentDialog(), nullptr);
    EXPECT_EQ(presenter.currentDialog()->findChild<QLabel*>()->text(), "通知訊息");
}

// The Qt presenter with the app's window on screen, as the app runs it.
class AlertInWindow : public testing::Test {
  protected:
    AlertInWindow() {
        fake.services.alerts = &presenter;
        window.resize(320, 568);
        window.show();
        window.activateWindow();
        // Waits for the window to be active so key presses reach the dialog; the presenter gets
        // the window only afterwards.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        presenter.setWindow([this] { return &window; });
    }

    // Shows an alert whose answers land in pressed.
    QDialog* show(std::optional<QString> cancel, QStringList others, bool field = false,
                  bool destructive = false) {
        // Unset fields keep Alert's defaults; the helper returns the dialog on screen right after
        // presenting, or null.
        Alert alert;
        alert.title = "身份驗證";
        alert.cancelTitle = std::move(cancel);
        alert.otherTitles = std::move(others);
        alert.hasTextField = field;
        alert.destructive = destructive;
        alert.onButton = [this](int index, const QString& text) {
            pressed.emplace_back(index, text);
        };
        presenter.present(std::move(alert));
        return presenter.currentDialog();
    }

    FakePlatform fake;
    QtAlertPresenter presenter;
    AppWindow window;
    std::vector<std::pair<int, QString>> pressed;
};

TEST_F(AlertInWindow, TheTextFieldAsksTheOnScreenKeyboardForItsHints) {
    Alert alert;
    alert.hasTextField = true;
    // The hints set on the alert must reach the field named alertField unchanged.
    alert.textFieldHints = Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText;
    presenter.present(std::move(alert));
    auto* field = presenter.currentDialog()->findChild<QLineEdit*>("alertField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->inputMethodHints(), Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
}

// An on-screen keyboard over the lower part of the window moves the alert up
// into what is left above it, title, field and buttons whole; when the
// keyboard goes, the alert stands in the middle again.
TEST_F(AlertInWindow, StandsClearOfAnOnScreenKeyboard) {
    QDialog* dialog = show("取消", {"好"}, true);
    ASSERT_NE(dialog, nullptr);
    const QRect centred = dialog->geometry();
    struct Cover {
        QRect keyboard;
        int expectedTop;
    };
    const int h = centred.height();
    // The top centres the alert in the room above the keyboard: a keyboard from y 300 gives (300 -
    // h) / 2; one from y 400, wider than the window, gives (400 - h) / 2; one from h / 2 leaves
    // less than h above it, so the top is 0.
    for (const Cover& c : {Cover{QRect(0, 300, 320, 268), (300 - h) / 2},
                           Cover{QRect(-50, 400, 600, 500), (400 - h) / 2},
                           // Less room than the alert needs: its top stays in the window.
                           Cover{QRect(0, h / 2, 320, 568), 0}}) {
        QtAlertPresenter::keepAlertClearOf(&window, c.keyboard);
        // Only the vertical position may change; size and left edge stay as when centred.
        EXPECT_EQ(dialog->geometry(), centred.translated(0, c.expectedTop - centred.top()))
            << c.keyboard.top();
    }
    QtAlertPresenter::keepAlertClearOf(&window, QRect(0, 300, 320, 268));
    // Every visible part must end at or above the keyboard's top, y 300 in window coordinates.
    for (QWidget* part : dialog->findChildren<QWidget*>()) {
        if (part->isVisible())
            EXPECT_LE(part->mapTo(&window, part->rect().bottomLeft()).y(), 300)
                << part->metaObject()->className();
    }
    // A keyboard off the window's lower edge covers nothing.
    QtAlertPresenter::keepAlertClearOf(&window, QRect(0, 600, 320, 200));
    EXPECT_EQ(dialog->geometry(), centred);
    QtAlertPresenter::keepAlertClearOf(&window, QRect(0, 300, 320, 268));
    // An empty rectangle stands for the keyboard going away.
    QtAlertPresenter::keepAlertClearOf(&window, QRect());
    EXPECT_EQ(dialog->geometry(), centred);
    // The window changing size keeps it clear as well.
    QtAlertPresenter::keepAlertClearOf(&window, QRect(0, 300, 320, 268));
    // With the height now 480 and the keyboard still from y 300, the top stays (300 - h) / 2; the
    // width is unchanged, so the left edge stays centred.
    window.resize(320, 480);
    EXPECT_EQ(dialog->geometry().top(), (300 - h) / 2);
    EXPECT_EQ(dialog->geometry().left(), centred.left());
}

struct KeyCase {
    const char* name;
    std::optional<QString> cancel;
    QStringList others;
    bool field;
    std::vector<Qt::Key> keys; // pressed one after another where the focus is
    // An empty expected means no answer must come and the dialog must stay.
    std::optional<int> expected;
    bool destructive = false; // the alert deletes or drops work
};

class AlertKeys : public AlertInWindow, public testing::WithParamInterface<KeyCase> {};

TEST_P(AlertKeys, PressTheButtonADesktopUserExpects) {
    const KeyCase& c = GetParam();
    QDialog* dialog = show(c.cancel, c.others, c.field, c.destructive);
    ASSERT_NE(dialog, nullptr);
    // Typing A123 first puts the focus in the field when there is one, and an answer must carry
    // that text.
    if (auto* field = dialog->findChild<QLineEdit*>()) QTest::keyClicks(field, "A123");
    for (Qt::Key key : c.keys) {
        QWidget* focus = dialog->focusWidget();
        ASSERT_NE(focus, nullptr);
        // Backtab is sent with Shift, as a keyboard produces it.
        QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }
    if (c.expected) {
        ASSERT_EQ(pressed.size(), 1u);
        EXPECT_EQ(pressed[0].first, *c.expected);
        EXPECT_EQ(pressed[0].second, c.field ? "A123" : "");
        EXPECT_EQ(presenter.currentDialog(), nullptr);
    } else {
        EXPECT_TRUE(pressed.empty());
        EXPECT_EQ(presenter.currentDialog(), dialog);
    }
}

// The cases set these rules: Return or Enter presses the last button, but in a destructive alert
// it presses cancel; Escape presses cancel and does nothing without one; from the field Tab
// reaches cancel, and three Tabs come round to the field again; Backtab twice from the field
// reaches cancel. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Keys, AlertKeys,
    testing::Values(
        KeyCase{"enter_in_field_logs_in", "取消", {"好"}, true, {Qt::Key_Return}, 1},
        KeyCase{"keypad_enter_too", "取消", {"好"}, true, {Qt::Key_Enter}, 1},
        KeyCase{"escape_cancels", "取消", {"好"}, true, {Qt::Key_Escape}, 0},
        KeyCase{"tab_to_cancel_then_enter", "取消", {"好"}, true, {Qt::Key_Tab, Qt::Key_Return}, 0},
        KeyCase{"tab_round_to_the_field",
                "取消",
                {"好"},
                true,
                {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return},
                1},
        KeyCase{"backtab_from_the_field",
                "取消",
                {"好"},
                true,
                {Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Return},
                0},
        KeyCase{"enter_presses_the_last", "取消", {"更新", "稍後"}, false, {Qt::Key_Return}, 2},
        KeyCase{"space_presses_the_focused",
                "取消",
                {"更新", "稍後"},
                false,
                {Qt::Key_Tab, Qt::Key_Space},
                0},
        KeyCase{"no_cancel_escape_does_nothing",
                std::nullopt,
                {"知道了"},
                false,
                {Qt::Key_Escape},
                std::nullopt},
        KeyCase{"no_cancel_enter", std::nullopt, {"知道了"}, false, {Qt::Key_Return}, 0},
        KeyCase{"cancel_alone_escape", "知道了", {}, false, {Qt::Key_Escape}, 0},
        KeyCase{"deleting_enter_keeps", "否", {"是"}, false, {Qt::Key_Return}, 0, true},
        KeyCase{"deleting_escape_keeps", "否", {"是"}, false, {Qt::Key_Escape}, 0, true},
        KeyCase{"deleting_tab_then_enter_deletes",
                "否",
                {"是"},
                false,
                {Qt::Key_Tab, Qt::Key_Return},
                1,
                true},
        KeyCase{"dropping_enter_keeps",
                "停止刪除",
                {"略過待傳案件", "全部刪除"},
                false,
                {Qt::Key_Return},
                0,
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// Every title has room left and right inside its button: buttons too long to
// stand side by side stand one under the other, in their order.
TEST_F(AlertInWindow, EachButtonTitleHasRoomInsideItsButton) {
    struct Case {
        std::optional<QString> cancel;
        QStringList others;
        bool sideBySide;
    };
    // The short pair must fit side by side; the three longer titles must stand one under the
    // other.
    const Case cases[] = {{"否", {"是"}, true}, {"停止刪除", {"略過待傳案件", "全部刪除"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.others.join(' ').toStdString());
        QDialog* dialog = show(c.cancel, c.others);
        ASSERT_NE(dialog, nullptr);
        // Lets pending layout run before any geometry is read.
        QCoreApplication::processEvents();
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), c.others.size() + 1);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const QPushButton* button = buttons[i];
            SCOPED_TRACE(button->text().toStdString());
            // The button must be at least the title's width plus 12 pixels on each side.
            EXPECT_GE(button->width(),
                      button->fontMetrics().horizontalAdvance(button->text()) + 2 * 12);
            EXPECT_TRUE(dialog->rect().contains(button->geometry()));
            if (i > 0) {
                const QRect before = buttons[i - 1]->geometry();
                // Side by side means the same y, each starting right of the one before; stacked
                // means each starts below the one before, so the order holds either way.
                EXPECT_EQ(button->y() == before.y(), c.sideBySide);
                EXPECT_GT(c.sideBySide ? button->x() : button->y(),
                          c.sideBySide ? before.right() : before.bottom());
            }
        }
        // Answering clears this dialog before the next case shows its own.
        buttons.first()->click();
    }
}

TEST_F(AlertInWindow, StandsInsideTheWindowAndTakesItsClicks) {
    auto* button = new QPushButton("menu", &window);
    button->setGeometry(0, 0, 320, 60);
    // A button across the window's top, where the dialog does not reach.
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QDialog* dialog = show("取消", {"好"});
    ASSERT_NE(dialog, nullptr);
    // Part of the window: it moves with it and needs no window manager.
    EXPECT_FALSE(dialog->isWindow());
    EXPECT_EQ(dialog->window(), &window);
    EXPECT_EQ(dialog->mapTo(&window, dialog->rect().center()), window.rect().center());
    // While the alert shows, a click on the window outside the dialog must not reach the button
    // under it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(160, 30));
    EXPECT_EQ(clicks, 0);
    // An overlay or popover started while it shows stays below it.
    ProgressOverlay* overlay =
        ProgressOverlay::showOver(&window, "資料傳送中", ProgressOverlay::Box::Dimmed);
    // After the overlay starts, what lies at the window's centre is still the dialog or a part of
    // it, and the keyboard focus stays inside the dialog.
    EXPECT_TRUE(dialog->isAncestorOf(window.childAt(window.rect().center())) ||
                window.childAt(window.rect().center()) == dialog);
    EXPECT_TRUE(dialog->isAncestorOf(dialog->focusWidget()));
    overlay->hideOverlay();
}

TEST_F(AlertInWindow, ClosingTheWindowEndsItWhileAnAlertShows) {
    ASSERT_NE(show("取消", {"好"}, true), nullptr);
    // As a window manager's close box does: through the window system.
    window.windowHandle()->close();
    EXPECT_FALSE(window.isVisible());
    // Closing the window sends no answer to the alert.
    EXPECT_TRUE(pressed.empty());
}

// A screen with work not yet stored asks its own question instead.
class Unstored : public ViewController {
  public:
    // Refuses the close and shows its own question, counting how often it was asked.
    bool windowShouldClose() override {
        ++asked;
        AlertView("安檢照片尚未儲存", "", this, QString("取消"), {"離開"}).show();
        return false;
    }
    int asked = 0;
};

TEST_F(AlertInWindow, AScreenWithUnstoredWorkKeepsTheWindowOpen) {
    // The navigation controller is a child of the window, which owns it and the screens pushed
    // onto it.
    auto* navigation = new NavigationController(&window);
    navigation->resize(window.size());
    auto* bottom = new ViewController;
    auto* photos = new Unstored;
    navigation->pushViewController(bottom, false);
    navigation->pushViewController(photos, false);
    navigation->show();
    // The close request reaches the top screen, which refuses it.
    window.windowHandle()->close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(photos->asked, 1);
    ASSERT_NE(presenter.currentDialog(), nullptr);
    EXPECT_EQ(presenter.currentDialog()->findChild<QLabel*>()->text(), "安檢照片尚未儲存");

    // Once the screen has gone, the window closes.
    presenter.currentDialog()->findChildren<QPushButton*>()[0]->click();
    // With the Unstored screen popped, nothing refuses the next close.
    navigation->popViewControllerAnimated(false);
    window.windowHandle()->close();
    EXPECT_FALSE(window.isVisible());
}

} // namespace

namespace {

// What label draws on white.
QImage drawn(QLabel* label) {
    // Renders onto white at the label's own size, so two renders compare pixel by pixel.
    QImage image(label->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// What a label with the look of shown, holding text in format, draws.
QImage drawnLike(const QLabel* shown, const QString& text, Qt::TextFormat format) {
    // Copies font, wrapping, alignment and size, so only the text format can differ from the shown
    // label.
    QLabel label;
    label.setTextFormat(format);
    label.setText(text);
    label.setFont(shown->font());
    label.setWordWrap(shown->wordWrap());
    label.setAlignment(shown->alignment());
    label.resize(shown->size());
    return drawn(&label);
}

TEST(QtAlertPresenter, DrawsServerTextAsPlainText) {
    FakePlatform fake;
    QtAlertPresenter presenter;
    fake.services.alerts = &presenter;
    // Both texts hold markup that would change the drawing if it were read as rich text.
    const QStringList texts = {"<b>粗</b>&王", "<img src=\":/box.png\">陳"};
    presenter.present(Alert{texts[0], texts[1], QString("知道了"), {}, 0, false, {}, {}});
    QDialog* dialog = presenter.currentDialog();
    ASSERT_NE(dialog, nullptr);
    const auto labels = dialog->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QImage shown = drawn(labels[i]);
        // Equal to the plain-text render and unequal to the rich-text one, so the markup was not
        // interpreted.
        EXPECT_EQ(shown, drawnLike(labels[i], texts[i], Qt::PlainText));
        EXPECT_NE(shown, drawnLike(labels[i], texts[i], Qt::RichText));
    }
    // Answers the alert so no dialog is left showing.
    dialog->findChild<QPushButton*>()->click();
}

} // namespace
