#pragma once
#include <QAccessible>
#include <QObject>
#include <QString>
#include <vector>

namespace tidepost::test {

// A change of text as a screen reader's bridge is told of it: what came in, what went out, where.
struct TextChange {
    QObject* object = nullptr;
    QString inserted;
    QString removed;
    int position = -1;
};

// One event as a screen reader's bridge is told of it.
struct HeardEvent {
    QObject* object = nullptr;
    QAccessible::Event type = QAccessible::InvalidEvent;
    int child = -1;  // the object's child it is about (an item of a list), -1 for the object itself
};

// Qt's accessibility switched on for the lifetime of the object, as when a screen reader listens
// (on the offscreen platform it is off, and Qt then tells no one of any change), with the text
// changes it tells of recorded, and every event in the order told. One at a time.
class AccessibilityEvents {
public:
    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    std::vector<TextChange> textChanges;
    std::vector<HeardEvent> events;
    // The types of the events told of `object`, in order.
    std::vector<QAccessible::Event> EventsOf(const QObject* object) const;

private:
    static void Record(QAccessibleEvent* event);

    QAccessible::UpdateHandler m_previous = nullptr;
    bool m_wasActive = false;
};

}  // namespace tidepost::test
