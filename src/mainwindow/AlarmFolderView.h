#pragma once
#include <QObject>
#include <QPointer>
#include <optional>

#include "distress/ui/IAlarmViews.h"

class QWidget;

namespace tidepost {

enum class FolderGridKind;
class FolderViews;

// The folder a confirmed alarm was about, shown in the main window or, while a modal dialog blocks
// the window or a dialog over it holds the keyboard the alarms gave back, kept waiting until that
// has closed.
class AlarmFolderView : public QObject, public IAlarmViews {
public:
    // `ended`: the program has ended, and nothing more is shown. `views`: the window's folder views
    // (null without the message area: the window only comes back).
    AlarmFolderView(QWidget& window, const bool& ended, FolderViews* views);

    // The operator confirmed an alarm: the window comes back (out of the taskbar when minimised,
    // then raised and active unless another alarm holds the keyboard), laid out, and shows the
    // folder the alarm was about. While a modal dialog blocks the window the folder waits until
    // it has closed, so the dialog keeps the keyboard and its work the view it began with; so it
    // does while `keyboardTo`, the window the alarms give the keyboard back to, is a dialog over
    // this window (the address book the operator was in) or a box over such a dialog, until that
    // dialog has closed.
    void Show(FolderGridKind kind, QWidget* keyboardTo);
    void ShowInboxAfterAlarm(QWidget* keyboardTo) override;
    void ShowEgcAfterAlarm(QWidget* keyboardTo) override;
    // Qt tells the window that a modal dialog blocks it, or no longer does.
    void SetBlocked(bool blocked);
    // What kept the folder waiting may have closed: it is shown once the closing is done.
    void ShowWaiting();

private:
    bool MustWait() const;
    void WaitForDialog(QWidget* keyboardTo);

    QWidget& m_window;
    const bool& m_ended;
    FolderViews* m_views;
    bool m_blockedByModal = false;
    std::optional<FolderGridKind> m_waiting;
    // The dialog over the window that the alarms gave the keyboard back to.
    QPointer<QWidget> m_dialog;
};

}  // namespace tidepost
