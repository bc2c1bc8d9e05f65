#pragma once
#include <QList>
#include <QString>

namespace tidepost {

// The queued texts on the screen: each box the message-box queue has shown that the operator has
// not closed yet, in a box of its own or aside. One holds back the next text, so that notices come
// one at a time, until an alarm has come up over it: then the operator's attention has gone to the
// alarm, and what is queued meanwhile (why the text that sounded is in no view) must not wait for
// a box the operator may never come back to.
class OpenNotices {
public:
    // The text has come up; the number to close it by.
    int Open(const QString& text);
    void Close(int id);
    bool Any() const { return !m_open.isEmpty(); }
    bool IsOpen(const QString& text) const;
    // An alarm is up: it has come up over every notice open now.
    void PassOver();
    // No notice holds back the next text: none is open, or an alarm has come up over each.
    bool NoneHoldsBack() const;

private:
    struct Notice {
        int Id = 0;
        QString Text;
        bool PassedOver = false;
    };
    QList<Notice> m_open;
    int m_lastId = 0;
};

}  // namespace tidepost
