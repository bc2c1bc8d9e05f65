#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <type_traits>

#include "ConfigContextFixture.h"
#include "config/LesFileText.h"
#include "config/PasswordsFixture.h"
#include "config/StoredPassword.h"
#include "config/ui/CommandForm.h"
#include "config/ui/DefaultISPForm.h"
#include "config/ui/DefaultLESForm.h"
#include "config/ui/DefineSignatureForm.h"
#include "config/ui/EMailServicesForm.h"
#include "config/ui/LESConfigForm.h"
#include "config/ui/LesEditForm.h"
#include "config/ui/LesServicesForm.h"
#include "config/ui/MobileNoChangeForm.h"
#include "config/ui/PasswordChangeForm.h"
#include "config/ui/PasswordVerifyForm.h"
#include "config/ui/RoutingForm.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SetTimeForm.h"
#include "config/ui/SettingsForm.h"
#include "config/ui/SystemInfoForm.h"
#include "config/ui/TestSoundForm.h"
#include "config/ui/VesselDataForm.h"
#include "messages/IAddressBookWindows.h"

namespace tidepost::test {
namespace {

// The address book as the transmit password check reaches it: whether the send dialogue was asked for.
struct FakeSendingBook : IAddressBookWindows {
    bool AddressListFormVisible() const override { return false; }
    QString ChooseAddress(int) override { return {}; }
    bool AddressCardVisible() const override { return false; }
    bool PrefillNewAddressCard(const QString&) override { return false; }
    void ShowAddressBookDialog(const QString&) override {}
    void ShowSendingForm() override { ++SendingForms; }
    void EnableAddressBookCopies(bool, bool) override {}
    int SendingForms = 0;
};

// The windows made from a context alone, over the stored passwords; no holder anywhere.
struct ContextWindows : WithConfigContext<StoredPasswords> {
    FakeSendingBook book;
    ContextWindows() { Book = &book; }
};

// One window of the area as the table below opens it: its design name, caption and first field.
struct WindowCase {
    const char* name;
    std::function<QWidget&(ContextWindows&)> open;
    std::function<int(ContextWindows&)> unloads;  // null: it does not let itself go
    const char* title;
    const char* field;
};

template <typename Form>
WindowCase Row(const char* name, const char* title, const char* field) {
    std::function<int(ContextWindows&)> unloads;
    if constexpr (std::is_constructible_v<Form, ConfigUiContext&, std::function<void()>>)
        unloads = [](ContextWindows& t) { return t.Made<Form>().Unloads; };
    return {name, [](ContextWindows& t) -> QWidget& { return t.Window<Form>(); }, unloads, title, field};
}

// Every window of the area comes up from the context alone, with its caption and its first
// field, and its own closing reaches only the unload it was given.
TEST_F(ContextWindows, EachWindowComesUpFromTheContextAlone) {
    const WindowCase cases[] = {
        Row<LESConfigForm>("LESConfigForm", "Land Earth Stations Configuration", "LesList(0)"),
        Row<LesEditForm>("LesEditForm", "Change LES Name", "LESName"),
        Row<LesServicesForm>("LesServicesForm", "LES Services", "ServicesText"),
        Row<DefaultLESForm>("DefaultLESForm", "Default LES Selection", "LesList(0)"),
        Row<DefaultISPForm>("DefaultISPForm", "Set Default ISP", "ISPComboBox"),
        Row<EMailServicesForm>("EMailServicesForm", "Inmarsat Service Providers", "ISPListBox"),
        Row<SettingsForm>("SettingsForm", "Tidepost settings", "TabStrip1"),
        Row<RoutingForm>("RoutingForm", "Routing", "InboxPath"),
        Row<SystemInfoForm>("SystemInfoForm", "System Information", "SwVersion"),
        Row<MobileNoChangeForm>("MobileNoChangeForm", "Mobile number", "Text1"),
        Row<TestSoundForm>("TestSoundForm", "Test sound", "StartButton"),
        Row<CommandForm>("CommandForm", "Send command", "CommandLine"),
        Row<ConfigPasswordForm>("ConfigPasswordForm", "Config Password", "OldConfigPassword"),
        Row<TransmitPasswordForm>("TransmitPasswordForm", "Transmit Password", "OldTransmitPassword"),
        Row<VerifyConfigPasswordForm>("VerifyConfigPasswordForm", "Password verification", "Password"),
        Row<VerifyTransmitPasswordForm>("VerifyTransmitPasswordForm", "Password verification", "Password"),
        Row<SetTimeForm>("SetTimeForm", "Adjust PC time ?", "CommandYes"),
        Row<SetLocalTimeForm>("SetLocalTimeForm", "Set PC time", "SetPcTimeNever"),
        Row<VesselDataForm>("VesselDataForm", "Vessel data", "VesselName"),
        Row<DefineSignatureForm>("DefineSignatureForm", "Define Signature", "SignatureText"),
    };
    for (const WindowCase& k : cases) {
        SCOPED_TRACE(k.name);
        QWidget& window = k.open(*this);
        window.show();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.objectName(), k.name);
        EXPECT_EQ(window.windowTitle(), k.title);
        EXPECT_NE(window.findChild<QWidget*>(k.field), nullptr);
        if (!k.unloads) continue;
        window.close();
        EXPECT_EQ(k.unloads(*this), 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(SiblingCalls.isEmpty());
    EXPECT_TRUE(main.Calls.isEmpty());
}

// The LES lists open the name dialog the context hands them, modal over themselves, and let it go
// once it is answered.
TEST_F(ContextWindows, TheLesListsRenameThroughTheNameDialogTheContextHands) {
    platform.WriteDataFile("les_aore.dat", kAore);
    LESConfigForm& lists = Window<LESConfigForm>();
    lists.SetLesList(1, {"101, Southbury", "102, Burum"});
    lists.LesList[1]->setCurrentRow(1);
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(LesEditDialog().isLoaded());
        LesEditForm& edit = *LesEditDialog().loaded();
        EXPECT_EQ(edit.LesNo->text(), "102");
        edit.LESName->setText("Eik");
        edit.OKButton->click();
    });
    lists.EditButton_Click(1);
    EXPECT_EQ(lists.LesList[1]->item(1)->text(), "102, Eik");
    EXPECT_FALSE(LesEditDialog().isLoaded());
}

// The name dialog asks the lists, through the context, to drop a station it finds invalid.
TEST_F(ContextWindows, TheNameDialogDropsAnInvalidStationThroughTheContext) {
    LesEditForm& edit = Window<LesEditForm>();
    edit.EditOcean = 2;
    edit.LoadLes("1x1", "Southbury");
    edit.InfoButton_Click();
    EXPECT_EQ(SiblingCalls, QStringList{"DeleteMarkedLes 2"});
    EXPECT_EQ(edit.ChosenName(), "Southbury");
}

// A right password leads where the context says: the guarded command through the main window,
// the send dialogue through the address book.
TEST_F(ContextWindows, ARightPasswordLeadsThroughTheContext) {
    Store(kConfigPasswordKey, "4L657931");
    Store(kTransmitPasswordKey, "676P");
    c.ConfigPasswordPurpose = 4;
    VerifyConfigPasswordForm& config = Window<VerifyConfigPasswordForm>();
    config.Password->setText("Key1");
    config.OKButton->click();
    EXPECT_EQ(main.Calls, QStringList{"action 4"});
    EXPECT_EQ(Made<VerifyConfigPasswordForm>().Unloads, 1);

    VerifyTransmitPasswordForm& transmit = Window<VerifyTransmitPasswordForm>();
    transmit.Password->setText("go");
    transmit.OKButton->click();
    EXPECT_EQ(book.SendingForms, 1);
    EXPECT_EQ(Made<VerifyTransmitPasswordForm>().Unloads, 1);
}

}  // namespace
}  // namespace tidepost::test
