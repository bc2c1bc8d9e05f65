#pragma once

class QAction;
class QString;
class QWidget;

namespace tidepost {

// What the menus' command classes need of the main window, and no more.
class IMenuWindow {
public:
    virtual ~IMenuWindow() = default;
    // The window the commands' dialogs and boxes belong to.
    virtual QWidget* Form() = 0;
    // The item of that name in the menus; null when there is none.
    virtual QAction* MenuItem(const QString& name) const = 0;
    // The busy window while a query runs.
    virtual void ShowWaitForm() = 0;
    // Asks for the distress buttons test window; its timer opens it.
    virtual void ShowDistressButtonsTestWindow() = 0;
    // The switch "Log PC communication to file".
    virtual bool IsLogPCCommChecked() const = 0;
    virtual void SetLogPCCommChecked(bool checked) = 0;
    // The debug display was switched on: its tickers start beating.
    virtual void StartDebugDisplay() = 0;
};

}  // namespace tidepost
