#pragma once
#include "editor/FunctionKeyForm.h"
#include "editor/IFunctionKeysHost.h"
#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct Foundation;

// The function keys F1 to F8 of the main window and the dialog that sets them up.
struct DefaultMessageKeys {
    explicit DefaultMessageKeys(Foundation& f) : m_f(f) {}

    // The main window, set before the keys are used; null: the keys load nothing and count no use.
    IFunctionKeysHost* Host = nullptr;
    FormHolder<FunctionKeyForm> Form{[this] { return new FunctionKeyForm(m_f, Host, [this] { Form.unload(); }); }};

    // The main window's key map: F1 to F8 without Shift, Ctrl or Alt load a default message.
    void HandleFunctionKey(int& keyCode, int shift);
    // "Set up function keys...": the dialog, modeless, and one use of "Default messages".
    void mnuFunctionKeySetup_Click();

private:
    Foundation& m_f;
};

}  // namespace tidepost
