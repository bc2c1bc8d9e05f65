#pragma once
#include "editor/IFunctionKeysHost.h"

namespace tidepost {

class MainForm;
struct DefaultMessageKeys;

// The main window as the function keys see it: F1 to F8 load their stored messages into the
// editor, and the items "mnuF(0)" … "mnuF(7)" show the stored names, written at once and again
// whenever the set-up dialog or the language changes them. Without the message area the keys load
// nothing and the captions stay.
class MainFormFunctionKeys : public IFunctionKeysHost {
public:
    MainFormFunctionKeys(MainForm& form, DefaultMessageKeys& keys);

    QString FieldText(const QString& fieldName) const override;
    void UpdateFMenu() override;
    QWidget* MainWindow() override;
    void LoadDefaultMessage(int n) override;
    void HotListAdd(int id, int parentId) override;

private:
    MainForm& m_form;
    DefaultMessageKeys& m_keys;
};

}  // namespace tidepost
