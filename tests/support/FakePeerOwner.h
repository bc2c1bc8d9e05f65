#pragma once
#include <QList>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/IPeerOwner.h"

namespace tidepost::test {

// Answers who holds the far end of a connection as the test says: this user (the default),
// another one, or nobody can tell. It notes how many bytes were waiting unread on each
// connection when it was asked.
class FakePeerOwner : public IPeerOwner {
public:
    enum class Answer { Own, Other, Unknown };
    std::optional<uid_t> PeerUid(int fd) override {
        char buffer[65536];
        const ssize_t waiting = ::recv(fd, buffer, sizeof buffer, MSG_PEEK | MSG_DONTWAIT);
        WaitingWhenAsked.append(waiting > 0 ? static_cast<int>(waiting) : 0);
        const Answer says = InTurn.isEmpty() ? Says : InTurn.takeFirst();
        switch (says) {
            case Answer::Own: return OwnUid();
            case Answer::Other: return OwnUid() + 1;
            case Answer::Unknown: break;
        }
        return std::nullopt;
    }
    uid_t OwnUid() const override { return ::geteuid(); }

    Answer Says = Answer::Own;
    // Answers given in turn, one a question, before `Says` answers the rest.
    QList<Answer> InTurn;
    QList<int> WaitingWhenAsked;
};

}  // namespace tidepost::test
