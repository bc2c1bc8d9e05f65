/*
 * Owns the hot list and the Forms menu lookup for the window's life. Create builds both and points
 * the window's hooks at the list. Load and FormsListed then fill it. Release or Discard ends it. A
 * single-shot timer on the window shows the popup.
 */
#include "mainwindow/WindowHotList.h"

#include <QTimer>
#include <QWidget>
#include <utility>

#include "foundation/AccessKeys.h"
#include "foundation/Foundation.h"
#include "foundation/HotList.h"
#include "mainwindow/HotListCommands.h"
#include "mainwindow/HotListHooks.h"
#include "mainwindow/cMainForm.h"

namespace tidepost {

WindowHotList::WindowHotList(Foundation& f, QWidget& window, const IMainForm& menus, const bool& ended,
                             HotListHooks& hooks, const HotListCommandTable& commands,
                             std::function<void(int index)> openForm)
    : m_f(f), m_menus(&menus), m_ended(ended), m_hooks(hooks), m_commands(commands), m_openForm(std::move(openForm)),
      m_timer(new QTimer(&window)) {
    m_timer->setObjectName("HotListTimer");
    // Single-shot and parented on the window, so the window owns it; the connection's context is
    // the window, so no tick reaches this object after the window is gone.
    m_timer->setInterval(100);
    m_timer->setSingleShot(true);
    QObject::connect(m_timer, &QTimer::timeout, &window, [this] { Timer_Timer(); });
}

WindowHotList::~WindowHotList() = default;

void WindowHotList::Create(QMenu& formsMenu) {
    m_formsLookup = std::make_unique<cMainForm>(formsMenu);
    m_list = std::make_unique<cHotList>(m_f);
    m_list->FilePath(HotListFilePath(m_f));
    m_list->MenuInterface(m_menus);
    m_list->AwaitForms();
    // The hook checks the list because Release or Discard may have reset it while the hook still
    // holds this object.
    m_hooks.Add = [this](int id, int parentId) {
        if (m_list) m_list->add(id, parentId);
    };
    // Letting the list go writes it.
    m_hooks.Release = [this] { m_list.reset(); };
}

void WindowHotList::Load() {
    if (m_list) m_list->Load();
}

void WindowHotList::FormsListed() {
    if (m_list) m_list->FormsListed();
}

void WindowHotList::Release() {
    // Only the first call acts; if Create never set the hook, nothing is written.
    if (m_released) return;
    m_released = true;
    if (m_hooks.Release) m_hooks.Release();
}

void WindowHotList::Discard() {
    // The path is emptied before the list goes, so the write that letting it go performs has no
    // file to change.
    if (m_list) m_list->FilePath(QString());
    m_list.reset();
}

bool WindowHotList::Reset() { return m_list ? m_list->Reset() : false; }

void WindowHotList::Timer_Timer() {
    // Off before the popup shows: a tick while it is open must not open a second one.
    m_timer->stop();
    // The list can be gone, or the program ended, between the key press and this tick.
    if (!m_list || m_ended) return;
    RunHotListPopup(m_list->GetItems(), m_commands, m_openForm, AccessKeyScript(m_f.Strings.CurrentLanguageId));
}

}  // namespace tidepost
