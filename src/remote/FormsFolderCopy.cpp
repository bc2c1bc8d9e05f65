#include "remote/FormsFolderCopy.h"

#include <QObject>

#include "platform/FolderChangeWatch.h"

namespace tidepost {

FormsFolderCopy::FormsFolderCopy(Foundation& f, int most) : m_f(f), m_most(most), m_alive(std::make_unique<QObject>()) {}

FormsFolderCopy::~FormsFolderCopy() = default;

const FormsFolderRead* FormsFolderCopy::Of(const QString& folder) const {
    return m_read && m_read->Folder == folder ? &*m_read : nullptr;
}

void FormsFolderCopy::Refresh(const QString& folder) {
    // A read of the folder on its way brings what it holds, unless the watch saw a change after
    // that read may have listed it. The watch answers from what it was told, never from the disk.
    const bool onItsWay = m_reading && m_wanted == folder;
    const bool behind = m_read && m_read->Folder == folder ? (m_read->Watch ? m_read->Watch->Changed() : !onItsWay)
                                                           : !onItsWay;
    if (behind) ReadAgain(folder);
}

void FormsFolderCopy::ReadAgain(const QString& folder) {
    m_wanted = folder;
    if (m_reading) {
        m_again = true;
        return;
    }
    Hand();
}

const FormsFolderPage* FormsFolderCopy::HeldPage(const QString& folder, const QString& name, const QString& codePage) {
    // What a read under way brings may differ from what is held.
    if (m_reading) return nullptr;
    if (!m_read || m_read->Folder != folder || m_read->CodePage != codePage) {
        ReadAgain(folder);
        return nullptr;
    }
    if (!m_read->Watch) return nullptr;
    // The watch answers from what the system told it, never from the disk.
    if (m_read->Watch->Changed()) {
        ReadAgain(folder);
        return nullptr;
    }
    const auto it = m_read->Pages.constFind(name);
    return it == m_read->Pages.constEnd() ? nullptr : &*it;
}

void FormsFolderCopy::Hand() {
    m_reading = true;
    ++m_handed;
    HtmlPageFiles(m_f).ReadForms(m_wanted, m_most, m_alive.get(), [this](const FormsFolderRead& read) { Took(read); });
}

void FormsFolderCopy::Took(const FormsFolderRead& read) {
    m_reading = false;
    // A read of a folder no longer wanted is dropped; the one wanted follows.
    const bool wanted = read.Folder == m_wanted;
    if (wanted) m_read = read;
    if (m_again) {
        m_again = false;
        Hand();
    }
    if (wanted && Came) Came();
}

}  // namespace tidepost
