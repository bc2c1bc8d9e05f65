#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace tidepost {

// YesYesToAllNoToAll: the question asked once per item of a batch; its three captions come with
// the request (buttonCaptions), closing the box answers NoToAll.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore, YesYesToAllNoToAll };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore, YesToAll, NoToAll };

// The answer of a box closed without any of its buttons (the program ending, a signal, the window
// manager): never a yes. Cancel where the box has it, else No, else the button that stops.
MsgAnswer ClosedWithoutButton(MsgButtons buttons);

struct MessageBoxRequest {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0;  // index of the default button, from the left
    // Captions of buttons that have no standard text, from the left (YesYesToAllNoToAll).
    QStringList buttonCaptions;
};

// An open-file dialog: the filters as "Text Files (*.txt)", the first one selected; the proposed
// name, the extension added to a name typed without one, the folder it starts in, and why it
// starts there, shown in the dialog ("" for nothing to say).
struct OpenFileRequest {
    QString title;
    QStringList filters;
    QString fileName;
    QString defaultSuffix;
    QString folder;
    QString note;
};

// Message boxes shown at once (modal, owned by the main window unless an owner is given).
class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    virtual MsgAnswer Show(const MessageBoxRequest& request, QWidget* owner = nullptr) = 0;
    // Shows a notice (its OK button only) that does not take the keyboard: it comes up without
    // being made the active window and without blocking any window, so what the operator types
    // goes on where it went, and a screen reader is told of it. It stands beside the control that
    // keeps the keyboard, not over the text being typed there. The operator reaches it as any
    // other window and closes it by keyboard there. Returns at once; `closed` runs once the notice
    // has been closed (OK, Esc, its close box, the program ending), with the window of the program
    // the operator went to the notice from, where the keyboard goes back, or null when there is
    // none (the notice never had the keyboard, or it came from another program or a window gone).
    using NoticeClosed = std::function<void(QWidget* cameFrom)>;
    virtual void ShowNoticeAside(const MessageBoxRequest& request, QWidget* owner, NoticeClosed closed) {
        Show(request, owner);
        if (closed) closed(nullptr);
    }
    // The window that owns boxes shown without an explicit owner (the main window once it exists).
    virtual void SetDefaultOwner(QWidget* owner) = 0;
    // Shows one of the program's own dialogs modal and returns when it is hidden, with its result
    // (QDialog::Accepted or Rejected).
    virtual int ShowDialog(QDialog& dialog) = 0;
    // Asks for an existing file to open, modal over the owner; the chosen path, or "" when the
    // user cancels. Where no dialog can be shown the answer is a cancel.
    virtual QString GetOpenFileName(const OpenFileRequest& request, QWidget* owner = nullptr) {
        (void)request, (void)owner;
        return {};
    }
};

}  // namespace tidepost
