#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "editor/FlexGrid.h"
#include "editor/FolderGridFamily.h"
#include "foundation/AccessKeys.h"
#include "foundation/Foundation.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/FakeWorkArea.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/WorkAreaParts.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressNameList.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

struct MainFormKeys : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    Messages m{f, link};
    MessagesUi messagesUi{m};
    std::unique_ptr<MainForm> form;

    MainFormKeys() {
        f.gConfiguration.DataPath = platform.DataFolder();
        // The folder views open on folders that exist, empty.
        const std::pair<QString*, const char*> folders[] = {
            {&f.gInboxDir, "/inbox"}, {&f.gOutboxDir, "/outbox"}, {&f.gEgcDir, "/egc"}};
        for (const auto& [dir, name] : folders) {
            *dir = platform.DataFolder() + name;
            QDir().mkpath(*dir);
        }
        Open();
    }
    // A new window, shown and active; `workArea` in place of its own parts when given.
    void Open(IWorkAreaCommands* workArea = nullptr) {
        // The window it replaces goes first: a window lets go of what it had plugged in as it goes.
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form = std::make_unique<MainForm>(f, linkUi, &m, workArea);
        form->ml_RuntimeSupport_LanguageChanged(1033, "English");
        form->MainFormSetUp();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    template <class T>
    T* Find(const char* name) {
        return form->findChild<T*>(name);
    }
    // Five data rows in the grid of the view just shown, the first one current.
    static void FillFiveRows(FlexGrid& grid, FolderGridKind kind) {
        std::vector<FlexRow> rows;
        for (int n = 1; n <= 5; ++n) rows.emplace_back(QStringList(FamilyOf(kind).Columns, QString("r%1").arg(n)));
        grid.SetAllRows(std::move(rows));
        grid.SetRow(1);
        grid.SetRowSel(1);
    }
};

TEST_F(MainFormKeys, TabGoesFromToThroughSubjectAndSendIntoTheBodyAndOutToTheViews) {
    auto* to = Find<QLineEdit>("ToFieldText");
    auto* body = Find<QPlainTextEdit>("Editor");
    to->setFocus();
    QStringList path;
    for (int i = 0; i < 8 && !body->hasFocus(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        path.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(path, (QStringList{"SubjectFieldText", "SendButton", "Editor"}));
    QTest::keyClick(body, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "EditorButton") << "Tab leaves the body";
    EXPECT_EQ(body->toPlainText(), "");
    body->setFocus();
    QTest::keyClick(body, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(body->toPlainText(), "\t") << "Ctrl+Tab still types a tab";
}

// A key goes to the control that has the focus: the editor's keys belong to the editor view, so in
// a folder view Ctrl+A selects the grid's rows (not the hidden body) and Ctrl+Enter sends nothing.
TEST_F(MainFormKeys, EditorKeysActOnlyInTheEditorView) {
    // The window's own parts, with the send only recorded.
    test::FakeWorkArea parts;
    Open(&parts);
    const std::unique_ptr<WorkAreaParts> own = test::OwnWorkAreaParts(*form);
    parts.Real = own.get();
    auto* body = Find<QPlainTextEdit>("Editor");
    body->setPlainText("line 1\nline 2");
    const struct {
        const char* grid;
        FolderGridKind kind;
        std::function<void()> show;
    } views[] = {
        {"InboxMSGrid", FolderGridKind::Inbox, [&] { form->WorkArea().InboxButton_Click(); }},
        {"OutboxMSGrid", FolderGridKind::SentItems, [&] { form->WorkArea().OutboxButton_Click(); }},
        {"EGCMSGrid", FolderGridKind::Egc, [&] { form->WorkArea().EGCButton_Click(); }},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.grid);
        v.show();
        auto* grid = Find<FlexGrid>(v.grid);
        ASSERT_TRUE(grid->isVisible());
        FillFiveRows(*grid, v.kind);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(grid->SelTop(), 1);
        EXPECT_EQ(grid->SelBottom(), 5);
        EXPECT_EQ(grid->ColSel(), grid->Cols() - 1);
        EXPECT_TRUE(body->textCursor().selectedText().isEmpty()) << "the hidden body is left alone";
        QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(parts.Count("SendButton_Click"), 0) << "the Send button is not offered here";
    }

    form->WorkArea().EditorButton_Click();
    ASSERT_TRUE(body->isVisible());
    body->setFocus();
    QTest::keyClick(body, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(body->textCursor().selectedText(), QString("line 1") + QChar::ParagraphSeparator + "line 2");
    // In the header fields too Ctrl+A selects the body, and Ctrl+Enter sends.
    body->moveCursor(QTextCursor::End);
    auto* subject = Find<QLineEdit>("SubjectFieldText");
    subject->setText("subject");
    subject->setFocus();
    QTest::keyClick(subject, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(body->textCursor().selectedText(), QString("line 1") + QChar::ParagraphSeparator + "line 2");
    EXPECT_TRUE(subject->selectedText().isEmpty());
    QTest::keyClick(subject, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(parts.Count("SendButton_Click"), 1);
    // The window goes before the parts it was built with.
    form.reset();
}

// Each button of the "Views:" column opens its view from the keyboard: Return, Enter and Space alike.
TEST_F(MainFormKeys, ReturnOnAViewButtonOpensItsViewAsSpaceDoes) {
    test::FakeWorkArea parts;
    Open(&parts);
    const std::unique_ptr<WorkAreaParts> own = test::OwnWorkAreaParts(*form);
    parts.Real = own.get();
    const struct {
        const char* button;
        const char* command;
    } views[] = {
        {"EditorButton", "EditorButton_Click"},
        {"InboxButton", "InboxButton_Click"},
        {"OutboxButton", "OutboxButton_Click"},
        {"EGCButton", "EGCButton_Click"},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.button);
        int expected = 0;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            auto* button = Find<QPushButton>(v.button);
            button->setFocus();
            ASSERT_TRUE(button->hasFocus());
            QTest::keyClick(button, key);
            EXPECT_EQ(parts.Count(v.command), ++expected) << QKeySequence(key).toString().toStdString();
        }
    }
    // The window goes before the parts it was built with.
    form.reset();
}

TEST_F(MainFormKeys, SendAnswersItsAccessKey) {
    auto* send = Find<QPushButton>("SendButton");
    const QChar key = AccessKeyOf(send->text());
    ASSERT_FALSE(key.isNull()) << send->text().toStdString();
    EXPECT_EQ(send->shortcut(), QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.unicode()))));
}

TEST_F(MainFormKeys, TheAddressBookOpensWithNothingToOpenOrDeleteUntilANameIsSelected) {
    m.AddressBookEntries = {{"Agent", 1, 5, "123456", "12"}, {"Ops", 0, 7, "ops@ship.example", ""}};
    AddressBookForm book(messagesUi.Context, form.get());
    book.SetEntryNames({"Agent", "Ops"}, {0, 1});
    book.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
    book.List1->setFocus();
    EXPECT_TRUE(book.List1->hasFocus() || QApplication::focusWidget() != nullptr);
    EXPECT_FALSE(book.PropertiesButton->isEnabled());
    EXPECT_FALSE(book.DeleteButton->isEnabled());
    book.List1->setCurrentRow(1);
    EXPECT_TRUE(book.PropertiesButton->isEnabled());
    EXPECT_TRUE(book.DeleteButton->isEnabled());
}

}  // namespace
