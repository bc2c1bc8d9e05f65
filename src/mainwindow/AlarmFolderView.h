#pragma once
#include <QObject>
#include <QPointer>
#include <optional>

class QWidget;

namespace tidepost {

enum class FolderGridKind;
class MainForm;

// The folder a confirmed alarm was about, shown in the main window (see
// MainForm::ShowFolderAfterAlarm) or, while a modal dialog blocks the window or a dialog over it
// holds the keyboard the alarms gave back, kept waiting until that has closed.
class AlarmFolderView : public QObject {
public:
    explicit AlarmFolderView(MainForm& form);

    void Show(FolderGridKind kind, QWidget* keyboardTo);
    // Qt tells the window that a modal dialog blocks it, or no longer does.
    void SetBlocked(bool blocked);
    // What kept the folder waiting may have closed: it is shown once the closing is done.
    void ShowWaiting();

private:
    bool MustWait() const;
    void WaitForDialog(QWidget* keyboardTo);

    MainForm& m_form;
    bool m_blockedByModal = false;
    std::optional<FolderGridKind> m_waiting;
    // The dialog over the window that the alarms gave the keyboard back to.
    QPointer<QWidget> m_dialog;
};

}  // namespace tidepost
