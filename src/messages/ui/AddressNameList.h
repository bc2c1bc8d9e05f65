#pragma once
#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QStringList>
#include <vector>

namespace tidepost {

// The names of the address book's entries, each with the index of its entry in the table, as one
// list model: a book of 30,000 entries is one list of names, not an item object per name.
class AddressNamesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Every name at once (names[i] is the entry at indices[i]).
    void SetNames(QStringList names, std::vector<int> indices);
    void Append(const QString& name, int index);
    void Remove(int row);
    void SetName(int row, const QString& name);
    QString Name(int row) const { return row >= 0 && row < m_names.size() ? m_names.at(row) : QString(); }
    // The entry index a row was given; -1 for a row that is not there.
    int EntryIndex(int row) const;
    // The entries after `index` moved up one place in the table: their rows follow.
    void EntryRemoved(int index);

private:
    QStringList m_names;
    std::vector<int> m_indices;
};

// The address book's list of entry names: a list view over its own names model, with the few
// list-box calls the dialog and its callers make.
class AddressNameList : public QListView {
    Q_OBJECT
public:
    explicit AddressNameList(QWidget* parent = nullptr);
    AddressNamesModel& Names() { return m_names; }
    const AddressNamesModel& Names() const { return m_names; }
    int count() const { return m_names.rowCount(); }
    int currentRow() const;
    // As a list box does it: the row becomes current and, the list taking one name at a time, the selected one.
    void setCurrentRow(int row, QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect);

protected:
    // The name the list stands on is told to a screen reader as the list takes the focus (as the
    // dialog opens, or Tab comes back to it), not only when the arrows move to another.
    void focusInEvent(QFocusEvent* event) override;

private:
    AddressNamesModel m_names;
};

}  // namespace tidepost
