#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace tidepost {

// One question at a time put off the window thread (to the data disk's writer, to a folder's
// look), its answer awaited no longer than a bound: what a window asks never waits on a disk that
// does not answer. A later Ask takes the place of the question waiting; an answer to one no longer
// waiting is dropped. Once the bound has passed, the question still waiting is given up from the
// event loop (never within the timer's tick: what follows may open a dialog). A question is handed
// back, to its answer or to the giving up, only while the receiver given with it lives (always
// where none was given). Lives on the window thread.
template <typename Question>
class BoundedAsk {
public:
    BoundedAsk(std::chrono::milliseconds bound, std::function<void(Question)> gaveUp) : m_gaveUp(std::move(gaveUp)) {
        m_bound.setSingleShot(true);
        m_bound.setInterval(bound);
        QObject::connect(&m_bound, &QTimer::timeout, &m_context, [this] {
            if (!m_waiting) return;
            QMetaObject::invokeMethod(
                &m_context,
                [this, generation = m_waiting->Generation] {
                    if (auto question = End(generation)) m_gaveUp(std::move(*question));
                },
                Qt::QueuedConnection);
        });
    }
    BoundedAsk(const BoundedAsk&) = delete;
    BoundedAsk& operator=(const BoundedAsk&) = delete;

    // Puts `question` in place of the one waiting and starts the bound. Its answers carry the
    // generation returned.
    quint64 Ask(Question question, QObject* receiver) {
        m_waiting = Waiting{++m_generation, receiver, receiver != nullptr, std::move(question)};
        m_bound.start();
        return m_generation;
    }
    // The question of `generation` while it waits (a part of its answer may be kept in it); null
    // once it has ended or a later one took its place.
    Question* Waits(quint64 generation) {
        return m_waiting && m_waiting->Generation == generation ? &m_waiting->Asked : nullptr;
    }
    // Ends the question of `generation`, answered: handed back while it waited and its receiver
    // lives.
    std::optional<Question> End(quint64 generation) {
        if (!Waits(generation)) return std::nullopt;
        m_bound.stop();
        Waiting waiting = std::move(*m_waiting);
        m_waiting.reset();
        if (waiting.HasReceiver && !waiting.Receiver) return std::nullopt;
        return std::move(waiting.Asked);
    }

    // The answers are delivered on it, and the giving up runs on it: they go with this.
    QObject* Context() { return &m_context; }
    // The bound's timer (a test drives it on its clock).
    QTimer& Bound() { return m_bound; }

private:
    struct Waiting {
        quint64 Generation = 0;
        QPointer<QObject> Receiver;
        bool HasReceiver = false;
        Question Asked;
    };

    std::function<void(Question)> m_gaveUp;
    quint64 m_generation = 0;
    std::optional<Waiting> m_waiting;
    QTimer m_bound;
    // Last: it goes first, so no answer nor giving up reaches the members above once they go.
    QObject m_context;
};

}  // namespace tidepost
