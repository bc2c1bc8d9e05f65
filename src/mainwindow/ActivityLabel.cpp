/*
 * Limits how often the activity label repaints. Show stores the word in the label's "Activity"
 * property at once, and Paint renders the stored word and stamps the time of each visible change.
 * While the single-shot timer runs, later Show calls only overwrite the property, so the timed
 * Paint shows the latest word.
 */
#include "mainwindow/ActivityLabel.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "foundation/Foundation.h"
#include "platform/IClock.h"
#include "mainwindow/MainFormOwnTexts.h"

namespace tidepost {

ActivityLabel::ActivityLabel(Foundation& f, QLabel* label, QObject* parent)
    : QObject(parent), m_foundation(f), m_label(label), m_timer(new QTimer(parent)) {
    m_timer->setObjectName("ActivityTimer");
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ActivityLabel::Paint);
}

void ActivityLabel::Show(const QString& english) {
    m_label->setProperty("Activity", english);
    if (m_timer->isActive()) return;  // the waiting paint takes the latest word
    const IClock* clock = m_foundation.Os.Clock;
    // A label nobody sees costs nothing to change.
    if (!m_label->isVisible() || clock == nullptr || !m_everShown) {
        Paint();
        return;
    }
    // The paint waits out the rest of the quiet period: shown at 1000 ms and now 1250, due is 1000
    // + 400 - 1250 = 150, so the timer fires in 150 ms.
    const qint64 due = m_shownAtMs + kActivityShowMs - clock->MonotonicMs();
    if (due <= 0)
        Paint();
    else
        m_timer->start(int(std::min<qint64>(due, kActivityShowMs)));
}

void ActivityLabel::Paint() {
    m_timer->stop();
    const QString text = ActivityText(m_foundation, m_label->property("Activity").toString());
    if (m_label->text() == text) return;  // the same word again: nothing to paint, no wait
    m_label->setText(text);
    if (!m_label->isVisible()) return;
    if (const IClock* clock = m_foundation.Os.Clock) m_shownAtMs = clock->MonotonicMs();
    m_everShown = true;
}

}  // namespace tidepost
