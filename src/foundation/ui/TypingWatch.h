#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

namespace tidepost {

// Knows whether the operator is typing: keys that write went into a text the operator can edit,
// and that text still has the keyboard. A routine notice must not take the keyboard then, or a
// typed Space would press its OK unseen and the keys typed while it is up would be lost.
class TypingWatch : public QObject {
public:
    explicit TypingWatch(QObject* parent);

    bool Typing() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_typedInto;
};

// `widget` takes typed text: an editable line, text, spin box or combo box.
bool IsTextEntry(const QWidget* widget);

}  // namespace tidepost
