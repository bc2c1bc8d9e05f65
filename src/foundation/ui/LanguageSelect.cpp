/*
 * Implements the language dialog on top of its holder. At start-up it applies and announces the
 * stored language, and it shows a modal list only while the stored ShowDialog flag is true. From
 * the menu it shows without modality, and OK stores the choice at once and then asks the main
 * window to exit. Every close goes through the holder's unload, whose deferred Form_Unload stores
 * the choice and drops the notifier connection.
 */
#include "foundation/ui/LanguageSelect.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/AppSettings.h"
#include "foundation/ui/Captions.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/LanguageSelectHolder.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/LanguageSettings.h"
#include "foundation/MlText.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/WindowPlacement.h"
#include "platform/IMessageBoxes.h"
#include "platform/ISettingsStore.h"

namespace tidepost {

namespace {

// "-1"/"0" as written, any other number by its value, "True"/"False" by name; anything else
// keeps the default.
bool ToBoolean(const QString& text, bool defaultValue) {
    // Trimmed first, so " 0 " gives false and "-1" gives true, while "yes", neither a number nor a
    // name, returns defaultValue.
    const QString t = text.trimmed();
    bool ok = false;
    const long long number = t.toLongLong(&ok);
    if (ok) return number != 0;
    if (t.compare("True", Qt::CaseInsensitive) == 0) return true;
    if (t.compare("False", Qt::CaseInsensitive) == 0) return false;
    return defaultValue;
}

}  // namespace

LanguageSelect::LanguageSelect(Foundation& f, LanguageSelectHolder& holder, bool IsStartup)
    : m_f(f), m_holder(holder), m_isStartup(IsStartup) {
    setObjectName("LanguageSelect");
    setWindowTitle("Select Language");
    LanguageList = new QListWidget(this);
    LanguageList->setObjectName("LanguageList");
    LanguageList->setSelectionMode(QAbstractItemView::SingleSelection);
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); },
        OkCancelLook{.CancelText = QStringLiteral("&Cancel"), .DialogKeys = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LanguageList);
    layout->addLayout(okCancel.Row);

    // A double-click confirms the selected language through the same path as OK.
    connect(LanguageList, &QListWidget::itemDoubleClicked, this, &LanguageSelect::OKButton_Click);

    ApplyCaptions();
    ApplyLanguageCharset(m_f.Strings, this);
    ConnectNotifier();
    resize(260, 180);
    CentreWindow();
}

void LanguageSelect::ConnectNotifier() {
    // Dropping the old connection first keeps only one, so the second call that ShowDialog makes
    // at start-up does not make each announcement run the handler twice.
    disconnect(ml_RuntimeSupport);
    ml_RuntimeSupport = connect(&m_f.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
                                &LanguageSelect::ml_RuntimeSupport_LanguageChanged);
}

void LanguageSelect::ApplyCaptions() {
    SetWindowCaption(m_f.Strings, this, 2124);
    SetCaption(m_f.Strings, CancelButton, 4);
    SetCaption(m_f.Strings, OKButton, 1906);
}

// Every announcement, including the dialog's own at start-up, first sets the strings to that
// language and then rebuilds the captions from them.
void LanguageSelect::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    m_f.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
    ApplyLanguageCharset(m_f.Strings, this);
}

void LanguageSelect::CentreWindow() {
    // At start-up the main window is not shown yet: the screen is what the operator sees.
    const QWidget* main = m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr;
    CentreOverMainWindow(*this, m_isStartup ? nullptr : main);
}

void LanguageSelect::FillLanguageList() {
    LanguageList->clear();
    for (const int id : GetSupportedLanguages()) {
        auto* item = new QListWidgetItem(GetNativeLanguageName(id), LanguageList);
        // OK reads the ID back from UserRole. When no item matches the current ID, nothing is
        // selected and OK then only unloads.
        item->setData(Qt::UserRole, id);
        if (id == m_f.Strings.CurrentLanguageId) {
            LanguageList->setCurrentItem(item);
            item->setSelected(true);
        }
    }
}

void LanguageSelect::ShowDialog(bool IsStartup) {
    m_isStartup = IsStartup;
    if (IsStartup) {
        const int id = ToLanguageId(ReadLanguageSetting(m_f, "LangId", "1033"));
        const QString name = ReadLanguageSetting(m_f, "LangName", "");
        m_f.Strings.SetMlLanguage(id, name);
        // Connected before the announcement so that the dialog's own handler hears it and
        // refreshes its captions in the stored language.
        ConnectNotifier();
        m_f.Strings.Notifier.AnnounceLanguage(id, name);
    }
    // Read on every call; a value that ToBoolean cannot read counts as true, so the dialog is
    // shown.
    m_showAtStart = ToBoolean(ReadLanguageSetting(m_f, "ShowDialog", "-1"), true);
    FillLanguageList();

    if (!IsStartup) {
        setModal(false);
        show();
        raise();
        activateWindow();
        return;
    }
    // A false flag leaves the dialog loaded and hidden until the holder unloads it, and that
    // unload stores the choice again.
    if (!m_showAtStart) return;
    setModal(true);
    // OK and Cancel unload the dialog while it is shown: nothing of it is used after this.
    if (m_holder.ShowModal)
        m_holder.ShowModal(*this);
    else
        exec();
}

void LanguageSelect::OKButton_Click() {
    const QList<QListWidgetItem*> selected = LanguageList->selectedItems();
    if (!selected.isEmpty()) {
        const int previousId = m_f.Strings.CurrentLanguageId;
        const bool previousShowAtStart = m_showAtStart;
        // Confirming turns off asking at the next start; StoreChoice and Form_Unload write this
        // value.
        m_showAtStart = false;
        const int id = selected.first()->data(Qt::UserRole).toInt();
        m_f.Strings.CurrentLanguageId = id;
        if (m_isStartup) {
            m_f.Strings.Notifier.AnnounceLanguage(id, GetLanguageName(id));
        } else {
            // The new language applies from the next start, so it must be kept before the program
            // closes: a choice the store cannot keep is told, and the program runs on as it was.
            if (!StoreChoice()) {
                // The store failed, so the previous ID and flag come back, and the early return
                // leaves the dialog open.
                m_f.Strings.CurrentLanguageId = previousId;
                m_showAtStart = previousShowAtStart;
                TellSettingNotStored(m_f, "LanguageSelect.OKButton_Click", LanguageSettings::Application(), this);
                return;
            }
            // The running program keeps its texts.
            MessageBoxRequest box;
            box.text = MlText(m_f, 2984, "Tidepost must be closed to change language. Please run it again manually.");
            box.title = MlText(m_f, 3011, "Restart Tidepost");
            box.buttons = MsgButtons::Ok;
            m_f.Os.Boxes->Show(box, this);
            m_f.Windows.ExitWithoutQuestion = true;
            // Without a main window no exit is started, and the dialog only hides and unloads.
            if (m_f.Windows.MainForm) m_f.Windows.MainForm->mnuExit_Click();
        }
        hide();
    }
    m_holder.unload();
}

// Cancel changes nothing in memory, yet the unload still stores the current ID and flag, so a
// start-up dialog that was shown is asked for again.
void LanguageSelect::CancelButton_Click() { m_holder.unload(); }

void LanguageSelect::reject() { CancelButton_Click(); }

bool LanguageSelect::StoreChoice() {
    ISettingsStore& store = *m_f.Os.Settings;
    const QString app = LanguageSettings::Application();
    const int id = m_f.Strings.CurrentLanguageId;
    // The && stops at the first failed save and leaves the later keys unwritten. The flag is
    // written as "-1" or "0", which ToBoolean reads back.
    return store.Save(app, LanguageSettings::Section, "LangId", QString::number(id)) &&
           store.Save(app, LanguageSettings::Section, "LangName", GetLanguageName(id)) &&
           store.Save(app, LanguageSettings::Section, "ShowDialog", m_showAtStart ? "-1" : "0");
}

void LanguageSelect::Form_Unload() {
    // Not kept, the choice is asked for again at the next start.
    if (!StoreChoice()) TellSettingNotStoredOnce(m_f, "LanguageSelect.Form_Unload", LanguageSettings::Application());
    // Dropped here, before the deferred delete, so an announcement made after unload no longer
    // reaches this dialog.
    disconnect(ml_RuntimeSupport);
}

}  // namespace tidepost
