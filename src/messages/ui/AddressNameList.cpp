/*
 * A flat list model of address-book names, each paired with the table index of its entry, and a
 * read-only list view that owns one such model. Names and indices live in two parallel containers
 * that every edit changes together. Begin/end notifications let the view update only what changed.
 * The view adds list-box style current-row calls and, when a screen reader is active, announces
 * the current name as it takes the focus.
 */
#include "messages/ui/AddressNameList.h"

#include <QAccessible>
#include <QMetaObject>

namespace tidepost {

// A valid parent has no children: the model is flat.
int AddressNamesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_names.size()); }

QVariant AddressNamesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_names.size()) return {};
    // The same text serves display, accessibility and edit roles, so a screen reader reads exactly
    // the name shown.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::EditRole) return m_names.at(index.row());
    return {};
}

void AddressNamesModel::SetNames(QStringList names, std::vector<int> indices) {
    beginResetModel();
    m_names = std::move(names);
    m_indices = std::move(indices);
    // Pads the indices with -1, or truncates them, to the number of names: e.g. 3 names with 2
    // indices give the third row -1.
    m_indices.resize(size_t(m_names.size()), -1);
    endResetModel();
}

void AddressNamesModel::Append(const QString& name, int index) {
    const int row = int(m_names.size());
    beginInsertRows({}, row, row);
    m_names.append(name);
    m_indices.push_back(index);
    endInsertRows();
}

void AddressNamesModel::Remove(int row) {
    if (row < 0 || row >= m_names.size()) return;
    beginRemoveRows({}, row, row);
    m_names.removeAt(row);
    m_indices.erase(m_indices.begin() + row);
    endRemoveRows();
}

void AddressNamesModel::SetName(int row, const QString& name) {
    // An unchanged name or a row outside the list sends no signal, so nothing repaints.
    if (row < 0 || row >= m_names.size() || m_names.at(row) == name) return;
    m_names[row] = name;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

int AddressNamesModel::EntryIndex(int row) const {
    // The size_t cast comes only after the row is known to be non-negative.
    return row >= 0 && size_t(row) < m_indices.size() ? m_indices[size_t(row)] : -1;
}

// Every index above `index` drops by one: removing entry 4 turns 5 and 9 into 4 and 8. A row still
// holding 4 keeps it.
void AddressNamesModel::EntryRemoved(int index) {
    for (int& at : m_indices)
        if (at > index) --at;
}

AddressNameList::AddressNameList(QWidget* parent) : QListView(parent) {
    // Every row is one line of text: 30,000 names are laid out without measuring each.
    setUniformItemSizes(true);
    // Names cannot be edited in place, even though the model answers EditRole.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(&m_names);
}

// -1 when there is no current row, as a list box reports it.
int AddressNameList::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void AddressNameList::setCurrentRow(int row, QItemSelectionModel::SelectionFlags flags) {
    selectionModel()->setCurrentIndex(m_names.index(row), flags);
}

void AddressNameList::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    // Nothing is queued when no assistive tool is listening.
    if (!QAccessible::isActive()) return;
    // After the list's own focus is told, which follows this event: the name then comes last.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked again when the queued call runs, because the focus may have moved or the
            // list emptied meanwhile.
            if (!hasFocus() || !currentIndex().isValid()) return;
            QAccessibleEvent told(this, QAccessible::Focus);
            // No row of the list is ever hidden: its row is its place among the list's items.
            told.setChild(currentIndex().row());
            QAccessible::updateAccessibility(&told);
        },
        Qt::QueuedConnection);
}

}  // namespace tidepost
