#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "remote/RemoteFixture.h"
#include "remote/RemotePassword.h"
#include "remote/ui/IRemoteWindows.h"
#include "remote/ui/RemotePasswordForm.h"
#include "remote/ui/RemoteUiContext.h"

using namespace tidepost;

namespace {

// Lets the window go in place of its holder, counting how often.
struct FakeRemoteWindows : IRemoteWindows {
    void UnloadRemotePasswordForm() override { ++Unloads; }
    int Unloads = 0;
};

// The remote password dialog built from a context alone: no Remote and no RemoteUi are made.
struct RemoteUiContextTest : test::RemoteFixture {
    FakeRemoteWindows windows;
    RemoteUiContext context{f, windows};
};

TEST_F(RemoteUiContextTest, ThePasswordDialogComesUpStoresAndClosesThroughItsHolder) {
    RemotePasswordForm form(context);
    form.ShowForm();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.objectName(), "RemotePasswordForm");
    EXPECT_TRUE(form.OldRemotePassword->isEnabled());
    form.RemotePassword->setText("secret123");
    form.ConfirmRemotePassword->setText("secret123");
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_EQ(platform.Boxes.Shown.value(0).text, "New Remote Password Registered OK!");
    EXPECT_EQ(StoredRemotePassword(f), "secret123");
    EXPECT_EQ(windows.Unloads, 1);
}

}  // namespace
