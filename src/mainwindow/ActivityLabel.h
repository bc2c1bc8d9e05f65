#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QTimer;

namespace tidepost {

struct Foundation;

// The engine's activity word on the main window. The engine names a new step for every command
// and reply, several times a second while a poll runs; painting each one would keep the window
// busy for words nobody can read. A shown label therefore changes at most once per
// kActivityShowMs: a word that comes sooner waits, and only the latest of the waiting ones is
// shown. The word itself is kept at once (property "Activity"), so a change of language shows
// the current one.
class ActivityLabel : public QObject {
public:
    static constexpr int kActivityShowMs = 400;

    ActivityLabel(Foundation& f, QLabel* label, QObject* parent);
    void Show(const QString& english);

private:
    void Paint();

    Foundation& m_foundation;
    QLabel* m_label;
    QTimer* m_timer;
    qint64 m_shownAtMs = 0;
    bool m_everShown = false;
};

}  // namespace tidepost
