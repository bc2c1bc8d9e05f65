#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ui/QtMessageBoxes.h"
#include "support/ScreenSize.h"

using namespace tidepost;

namespace {

// Runs `act` on the box once it is open, then returns what the box answered.
MsgAnswer ShowAndAct(MsgButtons buttons, const std::function<void(QMessageBox&)>& act) {
    QtMessageBoxes boxes;
    bool acted = false;
    // Polled rather than posted once: the box's own event loop must be running first.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || acted) return;
        acted = true;
        act(*box);
    });
    poll.start();
    MessageBoxRequest request;
    request.text = "Question?";
    request.buttons = buttons;
    const MsgAnswer answer = boxes.Show(request);
    EXPECT_TRUE(acted);
    return answer;
}

// Runs `look` on the box or dialog once it is open, then closes it with its button.
void WhenOpen(std::function<void(QWidget* modal)> look) {
    QTimer::singleShot(0, [look] {
        QWidget* modal = QApplication::activeModalWidget();
        look(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal)) box->button(QMessageBox::Ok)->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->accept();
    });
}

// A window without an owner (an alarm window) must stay answerable while a box of the main
// window is open, so the boxes block only their own window.
TEST(QtMessageBoxes, BoxesAndDialogsBlockOnlyTheirOwnWindow) {
    QWidget owner;
    owner.show();
    QtMessageBoxes boxes;
    Qt::WindowModality modality = Qt::NonModal;
    WhenOpen([&](QWidget* modal) { modality = modal ? modal->windowModality() : Qt::NonModal; });
    MessageBoxRequest request;
    request.text = "text";
    request.title = "title";
    EXPECT_EQ(boxes.Show(request, &owner), MsgAnswer::Ok);
    EXPECT_EQ(modality, Qt::WindowModal);

    QDialog dialog(&owner);
    modality = Qt::NonModal;
    WhenOpen([&](QWidget* modal) { modality = modal ? modal->windowModality() : Qt::NonModal; });
    EXPECT_EQ(boxes.ShowDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(modality, Qt::WindowModal);
}

// A line longer than the box may grow wraps where the box's text really ends, on small and wide
// screens and in either script: the text lies inside the box, no word is wider than it, every
// line it wraps into is shown, and the box with its frame is no wider than the screen.
TEST(QtMessageBoxes, EveryWordOfALongLineIsInsideTheBox) {
    const QString texts[] = {
        "The character '\u00e9' (U+00E9) cannot be stored in the code page windows-1251. Nothing has been "
        "saved: remove or replace it, then save again.",
        QString::fromUtf8("Пароль содержит символ, которого нет в кодовой странице windows-1252. Пароль не "
                          "сохранён: уберите или замените этот символ и введите пароль ещё раз."),
        "Short first line.\r\n" + QString(40, u'x') + " " + QString(30, u'y') + " and then a long tail of words "
            "that goes on past any width a box may take on this screen, to its very last word END",
    };
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
        const test::ScreenSize screen(size);
        QWidget owner;
        owner.show();
        for (const QString& text : texts) {
            SCOPED_TRACE(testing::Message() << size.width() << " wide: " << text.left(20).toStdString());
            QtMessageBoxes boxes;
            bool looked = false;
            WhenOpen([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                box->layout()->activate();
                looked = true;
                EXPECT_LE(box->width(), size.width());
                EXPECT_LE(box->width() + owner.frameGeometry().width() - owner.width(), size.width())
                    << "with its frame";
                EXPECT_TRUE(box->rect().contains(label->geometry()))
                    << "text " << label->geometry().left() << ".." << label->geometry().right() << ", box "
                    << box->width();
                for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(word), label->width()) << word.toStdString();
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "no wrapped line is cut off";
            });
            MessageBoxRequest request;
            request.text = text;
            request.title = "Tidepost";
            request.icon = MsgIcon::Warning;
            EXPECT_EQ(boxes.Show(request, &owner), MsgAnswer::Ok);
            EXPECT_TRUE(looked);
        }
    }
}

}  // namespace

// A box the program ends itself (a signal, the application quitting) has no clicked button: it
// must not read as the operator's OK or Yes.
TEST(QtMessageBoxes, BoxEndedWithoutAButtonAnswersCancelOrNo) {
    const struct {
        MsgButtons buttons;
        MsgAnswer closed;
    } cases[] = {
        {MsgButtons::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, MsgAnswer::Cancel},
        {MsgButtons::YesNo, MsgAnswer::No},
        {MsgButtons::YesNoCancel, MsgAnswer::Cancel},
        {MsgButtons::RetryCancel, MsgAnswer::Cancel},
        {MsgButtons::AbortRetryIgnore, MsgAnswer::Abort},
        {MsgButtons::YesYesToAllNoToAll, MsgAnswer::NoToAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        EXPECT_EQ(ShowAndAct(c.buttons, [](QMessageBox& box) { box.reject(); }), c.closed);
        EXPECT_EQ(ShowAndAct(c.buttons, [](QMessageBox& box) { box.done(0); }), c.closed);
    }
}

TEST(QtMessageBoxes, ClickedButtonIsTheAnswer) {
    const struct {
        MsgButtons buttons;
        QMessageBox::StandardButton click;
        MsgAnswer answer;
    } cases[] = {
        {MsgButtons::OkCancel, QMessageBox::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, QMessageBox::Cancel, MsgAnswer::Cancel},
        {MsgButtons::YesNo, QMessageBox::Yes, MsgAnswer::Yes},
        {MsgButtons::YesNoCancel, QMessageBox::No, MsgAnswer::No},
        {MsgButtons::YesYesToAllNoToAll, QMessageBox::YesToAll, MsgAnswer::YesToAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.click));
        EXPECT_EQ(ShowAndAct(c.buttons, [&](QMessageBox& box) { box.button(c.click)->click(); }), c.answer);
    }
}

// Once the program is ending, a box neither opens nor waits: it answers as closed at once.
TEST(QtMessageBoxes, AfterEndWaitingNothingWaits) {
    QtMessageBoxes boxes;
    boxes.EndWaiting();
    bool opened = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* open = QApplication::activeModalWidget()) {
            opened = true;
            if (auto* box = qobject_cast<QMessageBox*>(open)) box->reject();
        }
    });
    poll.start();
    MessageBoxRequest request;
    request.buttons = MsgButtons::OkCancel;
    EXPECT_EQ(boxes.Show(request), MsgAnswer::Cancel);
    request.buttons = MsgButtons::YesNo;
    EXPECT_EQ(boxes.Show(request), MsgAnswer::No);
    QDialog dialog;
    EXPECT_EQ(boxes.ShowDialog(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(opened);
}

namespace {

QMessageBox* ShownNotice() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

}  // namespace

// A notice aside comes up over its owner without taking the keyboard or blocking any window,
// with its OK button only; its closing is told once, whichever way it closes, and also when the
// program ends.
TEST(QtMessageBoxes, ANoticeAsideTakesNoKeyboardAndTellsItsClosingOnce) {
    QWidget owner;
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    const struct {
        const char* what;
        std::function<void(QMessageBox&, QtMessageBoxes&)> close;
    } ways[] = {
        {"OK", [](QMessageBox& box, QtMessageBoxes&) { box.button(QMessageBox::Ok)->click(); }},
        {"close box", [](QMessageBox& box, QtMessageBoxes&) { box.close(); }},
        {"program ending", [](QMessageBox&, QtMessageBoxes& boxes) { boxes.EndWaiting(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        QtMessageBoxes boxes;
        int closed = 0;
        MessageBoxRequest request;
        request.text = "New message received";
        request.title = "Tidepost Info";
        request.buttons = MsgButtons::YesNo;  // a notice has its OK alone
        boxes.ShowNoticeAside(request, &owner, [&](QWidget*) { ++closed; });
        QPointer<QMessageBox> notice = ShownNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->parentWidget(), &owner);
        EXPECT_EQ(notice->windowModality(), Qt::NonModal);
        EXPECT_EQ(notice->buttons().size(), 1);
        EXPECT_NE(notice->button(QMessageBox::Ok), nullptr);
        EXPECT_TRUE(notice->testAttribute(Qt::WA_ShowWithoutActivating));
        // Where the window system makes it active all the same, it gives the keyboard back.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, 2000));
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &owner) << "the keyboard stays where it was";
        EXPECT_EQ(closed, 0);
        way.close(*notice, boxes);
        EXPECT_EQ(closed, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(notice.isNull()) << "a notice goes when closed";
    }
    // Once the program is ending, none opens.
    QtMessageBoxes boxes;
    boxes.EndWaiting();
    int closed = 0;
    boxes.ShowNoticeAside({}, &owner, [&](QWidget*) { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ShownNotice(), nullptr);
}

// A notice aside tells, when it closes, the window the operator went to it from: the one the
// operator was in just before, which may have been opened after the notice came; none when the
// notice never had the keyboard or the keyboard came to it from another program.
TEST(QtMessageBoxes, ANoticeAsideTellsTheWindowTheOperatorWentToItFrom) {
    QWidget owner;
    owner.setObjectName("owner");
    QWidget later;
    later.setObjectName("later");
    const auto activate = [](QWidget* window) {
        if (window) window->activateWindow();
        else if (QWidget* active = QApplication::activeWindow()) active->hide();  // another program takes the keyboard
        EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000));
    };
    const struct {
        const char* what;
        QWidget* from;     // the window the operator is in when going to the notice
        bool reached;      // the operator goes to the notice before it closes
        QWidget* cameFrom;
    } cases[] = {
        {"from the window it came over", &owner, true, &owner},
        {"from a window opened after it", &later, true, &later},
        {"from another program", nullptr, true, nullptr},
        {"never reached", &later, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        owner.show();
        activate(&owner);
        QtMessageBoxes boxes;
        QWidget* told = &owner;
        int closed = 0;
        boxes.ShowNoticeAside({}, &owner, [&](QWidget* cameFrom) {
            ++closed;
            told = cameFrom;
        });
        QPointer<QMessageBox> notice = ShownNotice();
        ASSERT_NE(notice, nullptr);
        // The window system may make it active at once; it gives the keyboard straight back.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, 2000));
        QCoreApplication::processEvents();
        if (c.from == &later) later.show();
        activate(c.from);
        if (c.reached) activate(notice);
        notice->button(QMessageBox::Ok)->click();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(told, c.cameFrom) << (told ? told->objectName().toStdString() : "none");
        later.hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
