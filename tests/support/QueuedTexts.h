#pragma once
#include <QStringList>

#include "foundation/Foundation.h"

namespace tidepost::test {

// Takes every text waiting in the message-box queue, oldest first, and leaves the queue empty.
inline QStringList DrainErrorQueue(Foundation& f) {
    QStringList texts;
    while (f.gErrorQueue && f.gErrorQueue->Count() > 0) texts << f.gErrorQueue->Dequeue().toString();
    return texts;
}

// The texts of the message-box queue a test has taken so far, kept across its looks.
class ToldTexts {
public:
    explicit ToldTexts(Foundation& f) : m_f(f) {}
    // Every text told so far, oldest first; the queue is left empty.
    QStringList All() {
        m_texts << DrainErrorQueue(m_f);
        return m_texts;
    }
    // How many of them contain `words`.
    int Containing(const QString& words) {
        int count = 0;
        for (const QString& text : All())
            if (text.contains(words)) ++count;
        return count;
    }
    // Forgets them, and what the queue holds now.
    void Clear() {
        DrainErrorQueue(m_f);
        m_texts.clear();
    }

private:
    Foundation& m_f;
    QStringList m_texts;
};

}  // namespace tidepost::test
