#include "mainwindow/WindowHotList.h"

#include <QTimer>

#include "foundation/AccessKeys.h"
#include "foundation/Foundation.h"
#include "foundation/HotList.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/cMainForm.h"

namespace tidepost {

WindowHotList::WindowHotList(Foundation& f, MainForm& window)
    : m_f(f), m_window(window), m_timer(new QTimer(&window)) {
    m_timer->setObjectName("HotListTimer");
    m_timer->setInterval(100);
    m_timer->setSingleShot(true);
    QObject::connect(m_timer, &QTimer::timeout, &window, [this] { Timer_Timer(); });
    window.HotListCommands.Set(2064, [&window] { window.mnuAbout_Click(); });
    window.HotListCommands.Set(2046, [&window] { window.CommSettings_Click(); });
}

WindowHotList::~WindowHotList() = default;

void WindowHotList::Create(QMenu& formsMenu) {
    m_formsLookup = std::make_unique<cMainForm>(formsMenu);
    m_list = std::make_unique<cHotList>(m_f);
    m_list->FilePath(HotListFilePath(m_f));
    m_list->MenuInterface(&m_window);
    m_window.HotList.Add = [this](int id, int parentId) {
        if (m_list) m_list->add(id, parentId);
    };
    // Letting the list go writes it.
    m_window.HotList.Release = [this] { m_list.reset(); };
}

void WindowHotList::Load() {
    if (m_list) m_list->Load();
}

void WindowHotList::Release() {
    if (m_released) return;
    m_released = true;
    if (m_window.HotList.Release) m_window.HotList.Release();
}

void WindowHotList::Discard() {
    if (m_list) m_list->FilePath(QString());
    m_list.reset();
}

bool WindowHotList::Reset() { return m_list ? m_list->Reset() : false; }

void WindowHotList::Timer_Timer() {
    // Off before the popup shows: a tick while it is open must not open a second one.
    m_timer->stop();
    if (!m_list || m_window.ProgramEnded()) return;
    RunHotListPopup(m_list->GetItems(), m_window.HotListCommands,
                    [this](int index) { m_window.ElectronicForms().mnuForm_Click(index); },
                    AccessKeyScript(m_f.Strings.CurrentLanguageId));
}

}  // namespace tidepost
