#pragma once
#include "editor/IFunctionKeysHost.h"

namespace tidepost {

struct DefaultMessageKeys;
struct HotListHooks;
struct Messages;

// The main window as the function keys see it: F1 to F8 load their stored messages into the
// editor, and the items "mnuF(0)" … "mnuF(7)" show the stored names, written at once and again
// whenever the set-up dialog or the language changes them. Without the message area the keys load
// nothing and the captions stay.
class MainFormFunctionKeys : public IFunctionKeysHost {
public:
    // The window holds the editor's controls and the items; `hotList` counts the keys' uses.
    MainFormFunctionKeys(QWidget& window, Messages* messages, const HotListHooks& hotList, DefaultMessageKeys& keys);

    QString FieldText(const QString& fieldName) const override;
    void UpdateFMenu() override;
    QWidget* MainWindow() override;
    void LoadDefaultMessage(int n) override;
    void HotListAdd(int id, int parentId) override;

private:
    QWidget& m_window;
    Messages* m_messages;
    const HotListHooks& m_hotList;
    DefaultMessageKeys& m_keys;
};

}  // namespace tidepost
