#include "foundation/ui/OptionGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

namespace tidepost {

namespace {

bool CanTakeFocus(const QAbstractButton* option) {
    return option->isEnabled() && option->isVisibleTo(option->window());
}

class OptionGroupKeys : public QObject {
public:
    explicit OptionGroupKeys(const QList<QAbstractButton*>& options) : QObject(options.first()) {
        for (QAbstractButton* option : options) {
            m_options.append(option);
            option->installEventFilter(this);
            connect(option, &QAbstractButton::toggled, this, &OptionGroupKeys::KeepTabStop);
        }
        KeepTabStop();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (auto* option = qobject_cast<QAbstractButton*>(watched))
                return Arrow(option, *static_cast<QKeyEvent*>(event));
            break;
        // Qt moves the Tab stop to whichever option gets the focus; once the focus has left the
        // group it is the chosen one's again.
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent: KeepTabStop(); break;
        default: break;
        }
        return false;
    }

private:
    // An option being destroyed still sends its focus and hide events while it is only a widget
    // any more: it is no option then, and is left out.
    QList<QAbstractButton*> Options() const {
        QList<QAbstractButton*> options;
        for (const QPointer<QObject>& option : m_options)
            if (auto* button = qobject_cast<QAbstractButton*>(option.data())) options.append(button);
        return options;
    }

    void KeepTabStop() {
        const QList<QAbstractButton*> options = Options();
        QAbstractButton* stop = nullptr;
        for (QAbstractButton* option : options)
            if (option->isChecked() && CanTakeFocus(option)) {
                stop = option;
                break;
            }
        for (QAbstractButton* option : options)
            if (stop == nullptr && CanTakeFocus(option)) stop = option;
        // None can take the focus now (the page they are on is not shown): the choice is the stop
        // for when they can.
        for (QAbstractButton* option : options)
            if (stop == nullptr && option->isChecked()) stop = option;
        if (stop == nullptr && !options.isEmpty()) stop = options.first();
        if (stop == nullptr) return;
        for (QAbstractButton* option : options) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            const Qt::FocusPolicy wanted =
                option == stop ? Qt::FocusPolicy(policy | Qt::TabFocus) : Qt::FocusPolicy(policy & ~Qt::TabFocus);
            if (wanted != policy) option->setFocusPolicy(wanted);
        }
    }

    bool Arrow(QAbstractButton* from, const QKeyEvent& key) {
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        int step = 0;
        switch (key.key()) {
        case Qt::Key_Down:
        case Qt::Key_Right: step = 1; break;
        case Qt::Key_Up:
        case Qt::Key_Left: step = -1; break;
        default: return false;
        }
        const QList<QAbstractButton*> options = Options();
        const int count = int(options.size());
        const int at = int(options.indexOf(from));
        if (at < 0) return false;
        // Round the group; the option the arrow started from comes last, so that a group with
        // one option left to take still gets it chosen.
        QAbstractButton* to = nullptr;
        for (int i = 1; i <= count && to == nullptr; ++i) {
            QAbstractButton* candidate = options.at(((at + step * i) % count + count) % count);
            if (CanTakeFocus(candidate)) to = candidate;
        }
        if (to == nullptr) return true;
        // Chosen as by a click, so the window's rules for the choice run; then the focus follows,
        // and a screen reader hears the option with its new state.
        if (to->isCheckable() && !to->isChecked()) to->click();
        if (to != from) to->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    QList<QPointer<QObject>> m_options;
};

}  // namespace

void MakeOptionGroup(const QList<QAbstractButton*>& options) {
    if (options.isEmpty()) return;
    new OptionGroupKeys(options);
}

void MakeOptionGroup(const QButtonGroup& group) { MakeOptionGroup(group.buttons()); }

}  // namespace tidepost
