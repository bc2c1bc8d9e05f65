#pragma once
#include <QDialog>
#include <QMetaObject>
#include <QString>

#include "foundation/LanguageSettings.h"

class QListWidget;
class QPushButton;

namespace tidepost {

struct Foundation;
class LanguageSelectHolder;

// The language dialog: applies the stored language at start-up and asks for one until the user
// has confirmed one with OK; from the Language menu it stores a new choice for the next start and
// closes the program. Reached through its holder (FoundationUi), which loads and unloads it.
class LanguageSelect : public QDialog {
    Q_OBJECT
public:
    // The load procedure: captions, character set, language notifier and position (on the
    // screen at start-up; from the menu over the main window unless it is minimised).
    LanguageSelect(Foundation& f, LanguageSelectHolder& holder, bool IsStartup);

    // At start-up: applies and announces the stored language, then shows the dialog modal while
    // the stored "ShowDialog" asks for it (else it stays loaded and hidden). From the menu: shows
    // it, not modal. Either way the list is filled again with the current language selected.
    // The dialog may be unloaded when this returns.
    void ShowDialog(bool IsStartup);

    // The argument of the last ShowDialog.
    bool IsStartup() const { return m_isStartup; }
    // Whether the dialog is to be shown at the next start, as it will be stored.
    bool ShowAtStart() const { return m_showAtStart; }

    void OKButton_Click();
    void CancelButton_Click();
    // Stores the choice and releases the language notifier; the holder calls it on every unload. A
    // choice the store cannot keep is told once, queued.
    void Form_Unload();

protected:
    // Esc (in the dialog, the list or on a button) and the window's close box cancel.
    void reject() override;

private:
    void ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language);
    // Stores the current language and whether to ask at the next start; false when the store
    // could not keep them.
    bool StoreChoice();
    void ConnectNotifier();
    void ApplyCaptions();
    void FillLanguageList();
    void CentreWindow();

    Foundation& m_f;
    LanguageSelectHolder& m_holder;
    bool m_isStartup;
    bool m_showAtStart = true;
    QMetaObject::Connection ml_RuntimeSupport;
    QListWidget* LanguageList;
    QPushButton* OKButton;
    QPushButton* CancelButton;
};

}  // namespace tidepost
