#pragma once
#include <functional>
#include <memory>

class QMenu;
class QTimer;
class QWidget;

namespace tidepost {

struct Foundation;
class HotListCommandTable;
struct HotListHooks;
class IMainForm;
class cHotList;
class cMainForm;

// The window's hot list from the start-up to the exit, the Forms menu's lookup by which its form
// entries are found, and its popup: F12 starts the timer, whose tick shows the popup once the key
// has been handled.
class WindowHotList {
public:
    // Makes the popup's timer on `window`. The list plugs into `hooks`, finds its form entries
    // through `menus`; the popup runs `commands` and opens a form entry with `openForm`. `ended`:
    // the program has ended, and no popup shows.
    WindowHotList(Foundation& f, QWidget& window, const IMainForm& menus, const bool& ended, HotListHooks& hooks,
                  const HotListCommandTable& commands, std::function<void(int index)> openForm);
    ~WindowHotList();

    // Start-up: the list and the Forms menu's lookup; the window's hooks reach the list.
    void Create(QMenu& formsMenu);
    // The list's file. Its form entries are found by their file name in the Forms menu, which
    // lists its forms once their folder has been read: they wait for FormsListed.
    void Load();
    // The Forms menu lists its forms: the list's form entries are found in it.
    void FormsListed();
    // Lets the list go (writing it) once per run.
    void Release();
    // A window that goes without an exit leaves the file as it was.
    void Discard();
    // Empties the list and writes it at once; false when it could not be written or there is no list.
    bool Reset();
    // The popup's timer tick: the popup, unless the program has ended or there is no list.
    void Timer_Timer();

    // The list while it lives, else null.
    cHotList* List() const { return m_list.get(); }
    // The Forms menu's lookup from the start-up on, else null.
    const cMainForm* FormsLookup() const { return m_formsLookup.get(); }
    QTimer* Timer() const { return m_timer; }

private:
    Foundation& m_f;
    const IMainForm* m_menus;
    const bool& m_ended;
    HotListHooks& m_hooks;
    const HotListCommandTable& m_commands;
    std::function<void(int index)> m_openForm;
    QTimer* m_timer;
    bool m_released = false;
    std::unique_ptr<cMainForm> m_formsLookup;
    std::unique_ptr<cHotList> m_list;
};

}  // namespace tidepost
