#include "platform/ui/QtMessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/AccessibleRole.h"
#include "platform/ui/AsideNotices.h"
#include "platform/ui/CurrentDesktop.h"
#include "platform/ui/FileDialogSetUp.h"
#include "platform/ui/NoticePlacement.h"
#include "platform/ui/NoticeWidth.h"
#include "platform/ui/OpenBoxes.h"

namespace tidepost {

namespace {
std::vector<QMessageBox::StandardButton> ButtonsOf(MsgButtons b) {
    switch (b) {
    case MsgButtons::Ok: return {QMessageBox::Ok};
    case MsgButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    case MsgButtons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MsgButtons::YesYesToAllNoToAll: return {QMessageBox::Yes, QMessageBox::YesToAll, QMessageBox::NoToAll};
    }
    return {QMessageBox::Ok};
}

QMessageBox::Icon IconOf(MsgIcon i) {
    switch (i) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Where the keyboard goes around a notice aside. A window manager may give a window shown
// without activation the keyboard all the same: such a notice hands it straight back to the window
// that had it, armed for a moment after the showing only, so a notice the operator goes to later
// keeps the keyboard. And it keeps the window of the program the operator was in just before going
// to the notice (none when the keyboard came from another program), where the keyboard goes back
// when it closes: the operator may have gone on to another window since the notice came.
class NoticeKeyboard : public QObject {
public:
    NoticeKeyboard(QWidget& notice, QWidget* active)
        : QObject(&notice), m_notice(notice), m_previous(active), m_lastActive(active) {
        notice.installEventFilter(this);
        QTimer::singleShot(kArmedMs, this, [this] { m_previous = nullptr; });
        // Told after the window activated has heard of it, so at the notice's activation this
        // still holds the window the keyboard came from.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
            if (QWidget* active = QApplication::activeWindow(); active != &m_notice) m_lastActive = active;
        });
    }

    // The window the operator went to the notice from, while it is still on the screen.
    QWidget* CameFrom() const { return m_cameFrom && m_cameFrom->isVisible() ? m_cameFrom.data() : nullptr; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress: m_previous = nullptr; break;
        case QEvent::WindowActivate:
            if (m_previous && m_previous->isVisible()) {
                const QPointer<QWidget> previous = std::exchange(m_previous, nullptr);
                previous->activateWindow();
            } else {
                m_cameFrom = m_lastActive;
            }
            break;
        default: break;
        }
        return false;
    }

private:
    static constexpr int kArmedMs = 1000;
    QWidget& m_notice;
    QPointer<QWidget> m_previous;
    QPointer<QWidget> m_lastActive;
    QPointer<QWidget> m_cameFrom;
};

// How much of the box's width is not its text's: the margins, the icon and the spaces between.
int RoomBesideText(QMessageBox& box, QLabel& label) {
    QLayout* layout = box.layout();
    if (layout == nullptr) return 0;
    // With the text far wider than anything else, the layout's width less the text's is the rest.
    constexpr int kProbe = 20000;
    const int before = label.minimumWidth();
    label.setMinimumWidth(kProbe);
    layout->invalidate();
    const int room = layout->totalMinimumSize().width() - kProbe;
    label.setMinimumWidth(before);
    layout->invalidate();
    return std::max(room, 0);
}

// A notice that comes up while the operator types: once it has its size, it stands beside the
// text being typed instead of over it.
class NoticeBox : public QMessageBox {
public:
    NoticeBox(Icon icon, const QString& title, const QString& text, QWidget* owner, QWidget* typing)
        : QMessageBox(icon, title, text, NoButton, owner), m_typing(typing) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sized and centred over its owner
        if (event->spontaneous() || !m_typing || !m_typing->isVisible() || m_typing->window() == this) return;
        const QScreen* screen = m_typing->screen();
        if (screen == nullptr) return;
        // Its frame will be as wide as that of the window being typed in.
        const QWidget* typedIn = m_typing->window();
        const QRect outer = typedIn->frameGeometry();
        const QRect inner = typedIn->geometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
        const QSize size = this->size().grownBy(frame);
        const TypingArea area = TypingAreaOf(*m_typing);
        if (!QRect(pos(), size).intersects(area.control)) return;
        move(NoticeBesideTyping(size, area, screen->availableGeometry(), pos()));
    }

private:
    QPointer<QWidget> m_typing;
};

MsgAnswer AnswerOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Abort: return MsgAnswer::Abort;
    case QMessageBox::Ignore: return MsgAnswer::Ignore;
    case QMessageBox::YesToAll: return MsgAnswer::YesToAll;
    case QMessageBox::NoToAll: return MsgAnswer::NoToAll;
    default: return MsgAnswer::Cancel;
    }
}
}  // namespace

void QtMessageBoxes::EndWaiting() {
    m_ending = true;
    if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
    const QList<QPointer<QMessageBox>> aside = std::exchange(m_asideNotices, {});
    for (const QPointer<QMessageBox>& notice : aside)
        if (notice) notice->reject();
}

void QtMessageBoxes::SetUp(QMessageBox& box, const MessageBoxRequest& request, const QWidget* over) const {
    const auto buttons = ButtonsOf(request.buttons);
    for (size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* b = box.addButton(buttons[i]);
        if (i < static_cast<size_t>(request.buttonCaptions.size()) && !request.buttonCaptions.at(i).isEmpty())
            b->setText(request.buttonCaptions.at(i));
        else if (const QString own = ButtonCaption ? ButtonCaption(AnswerOf(buttons[i])) : QString(); !own.isEmpty())
            b->setText(own);
        if (static_cast<int>(i) == request.defaultButton) box.setDefaultButton(b);
    }
    // Lines the text breaks itself stay whole, and the title is not cut; a line longer than the
    // box can grow wraps at the width its text really gets, so every word is seen.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
        // The frame the window system draws around the box (as around its owner) needs its room.
        const QWidget* owner = over ? over->window() : nullptr;
        const int frame = owner ? std::max(0, owner->frameGeometry().width() - owner->width()) : 0;
        const int boxLimit = MessageBoxWidthLimit(screen ? screen->availableGeometry().width() - frame : 800);
        label->setMinimumWidth(NoticeTextWidth(label->fontMetrics(), request.text,
                                               QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")),
                                               request.title, boxLimit - RoomBesideText(box, *label)));
    }
    // Closing the batch question stops the whole batch rather than guessing at a yes.
    if (request.buttons == MsgButtons::YesYesToAllNoToAll) box.setEscapeButton(box.button(QMessageBox::NoToAll));
}

MsgAnswer QtMessageBoxes::Show(const MessageBoxRequest& request, QWidget* owner) {
    if (m_ending) return ClosedWithoutButton(request.buttons);
    QWidget* const over = owner ? owner : m_owner;
    QMessageBox box(IconOf(request.icon), request.title, request.text, QMessageBox::NoButton, over);
    // Modal to its own window only: an alarm window (which has no owner) stays answerable.
    if (box.parentWidget()) box.setWindowModality(Qt::WindowModal);
    SetUp(box, request, over);
    // Where the operator is, also when its owner was left on another desktop.
    OpenOnCurrentDesktop(box);
    {
        const BoxOpenOn open(over, &box);
        box.exec();
    }
    // A box ended by the program (a signal, the application quitting) has no clicked button; its
    // result then says nothing about what the operator wanted.
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr) return ClosedWithoutButton(request.buttons);
    return AnswerOf(box.standardButton(clicked));
}

void QtMessageBoxes::ShowNoticeAside(const MessageBoxRequest& request, QWidget* owner, NoticeClosed closed) {
    if (m_ending) {
        if (closed) closed(nullptr);
        return;
    }
    QWidget* const over = owner ? owner : m_owner;
    // The control that keeps the keyboard: what is typed there stays in sight.
    QWidget* typing = QApplication::focusWidget();
    auto* box = new NoticeBox(IconOf(request.icon), request.title, request.text, over, typing);
    MessageBoxRequest notice = request;
    notice.buttons = MsgButtons::Ok;
    SetUp(*box, notice, over);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Blocks no window and is not made the active window: the keys go on where they went.
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    MarkAsideNotice(*box);
    // Told to a screen reader as it comes up, though the focus stays where it is (the box sends
    // its alert event itself when shown).
    SetAccessibleRole(*box, QAccessible::Notification);
    auto* keyboard = new NoticeKeyboard(*box, QApplication::activeWindow());
    QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed), keyboard] {
        if (closed) closed(keyboard->CameFrom());
    });
    m_asideNotices.removeAll(QPointer<QMessageBox>());
    m_asideNotices.append(box);
    OpenOnCurrentDesktop(*box);
    box->show();
}

int QtMessageBoxes::ShowDialog(QDialog& dialog) {
    if (m_ending) return QDialog::Rejected;
    // As the boxes: modal to its own window, so an alarm window stays answerable.
    if (dialog.parentWidget() && dialog.windowModality() == Qt::NonModal) dialog.setWindowModality(Qt::WindowModal);
    const BoxOpenOn open(dialog.parentWidget(), &dialog);
    return dialog.exec();
}

QString QtMessageBoxes::GetOpenFileName(const OpenFileRequest& request, QWidget* owner) {
    if (m_ending) return {};
    QFileDialog dialog(owner ? owner : m_owner, request.title, FileDialogFolder(request.folder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    if (!request.filters.isEmpty()) dialog.selectNameFilter(request.filters.first());
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Links are opened as the files they are, not followed to their targets.
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    ProposeFileName(dialog, request.folder, request.fileName);
    ShowFileDialogNote(dialog, request.note);
    int result = QDialog::Rejected;
    {
        const BoxOpenOn open(owner ? owner : m_owner, &dialog);
        result = dialog.exec();
    }
    if (result != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace tidepost
