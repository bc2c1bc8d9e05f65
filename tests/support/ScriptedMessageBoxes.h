#pragma once
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "platform/IMessageBoxes.h"

namespace tidepost::test {

// Records every box asked for and answers from a script; never blocks.
// Without a scripted answer a box gets the answer of its first button.
// In a program with widgets (ScriptedDialogs.h) a box keeps its owner while OnShow runs, and a
// modal dialog is shown, handed to OnDialog (the operator's part: click its buttons), and then,
// when it is still visible, closed by its close box; what the dialog returned is returned. A
// program without widgets has neither owners nor dialogs.
class ScriptedMessageBoxes : public IMessageBoxes {
public:
    MsgAnswer Show(const MessageBoxRequest& request, QWidget* owner = nullptr) override;
    // Recorded in Shown and in Aside; the notice stays open until CloseAside.
    void ShowNoticeAside(const MessageBoxRequest& request, QWidget* owner, NoticeClosed closed) override {
        (void)owner;
        Shown.append(request);
        Aside.append(request);
        m_asideOpen.append(std::move(closed));
    }
    // The operator closes the notices open aside, oldest first, each gone to from `cameFrom`
    // (none: the notices never had the keyboard).
    void CloseAside(QWidget* cameFrom = nullptr) {
        const auto open = std::exchange(m_asideOpen, {});
        for (const auto& closed : open)
            if (closed) closed(cameFrom);
    }
    int AsideOpen() const { return m_asideOpen.size(); }
    // The notices shown without taking the keyboard.
    QList<MessageBoxRequest> Aside;
    void SetDefaultOwner(QWidget* owner) override { DefaultOwner = owner; }
    int ShowDialog(QDialog& dialog) override;
    // Records the request and answers with the next scripted path; "" (cancel) when none is left.
    QString GetOpenFileName(const OpenFileRequest& request, QWidget* owner = nullptr) override {
        (void)owner;
        FileRequests.append(request);
        return m_files.isEmpty() ? QString() : m_files.takeFirst();
    }
    void AnswerFile(const QString& path) { m_files.append(path); }
    QList<OpenFileRequest> FileRequests;

    void Answer(MsgAnswer a) { m_answers.append(a); }
    // The next box is closed without any of its buttons (by the program, a signal).
    void AnswerNoButton() { m_answers.append(std::nullopt); }
    QList<MessageBoxRequest> Shown;
    QWidget* DefaultOwner = nullptr;
    // Runs while a box is up, before it is answered (what happens meanwhile).
    std::function<void(const MessageBoxRequest& request)> OnShow;
    // The objectName of every dialog shown modal, in order.
    QStringList DialogsShown;
    std::function<void(QDialog& dialog)> OnDialog;

    // What the widget side does for every instance (InstallScriptedDialogs): runs `whileShown` as a
    // box over `owner` would, and shows, hands over and closes a modal dialog.
    static inline std::function<void(QWidget* owner, const std::function<void()>& whileShown)> KeepOwner;
    static inline std::function<int(ScriptedMessageBoxes& boxes, QDialog& dialog)> RunDialog;

private:
    QList<std::optional<MsgAnswer>> m_answers;
    QList<NoticeClosed> m_asideOpen;
    QStringList m_files;
};

}  // namespace tidepost::test
