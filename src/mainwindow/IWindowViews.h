#pragma once

namespace tidepost {

// The work area's views as the window's parts switch them: which view is shown (0 editor, 1 inbox,
// 2 sent items, 3 EGC, 4 info log, 5 form) and the window laid out for it. The main window
// implements it (MainFormLayout.cpp).
class IWindowViews {
public:
    virtual ~IWindowViews() = default;

    // The view shown, and a new one set; the layout follows only with MainFormSetUp.
    virtual int ViewShown() const = 0;
    virtual void SetMessageLogShown(int view) = 0;
    // Lays the window out for the view shown, then sizes what follows the window's size.
    virtual void MainFormSetUp() = 0;
    virtual void Form_Resize() = 0;
    // The default provider's rule for the editor's Cc and Bcc rows.
    virtual void ApplyIspCcBccAvailability() = 0;
    // Whether the editor view shows the address row of `list` (0 To, 1 Cc, 2 Bcc).
    virtual bool EditorAddressRowShown(int list) const = 0;
};

}  // namespace tidepost
