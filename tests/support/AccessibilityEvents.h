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

// Qt's accessibility switched on for the lifetime of the object, as when a screen reader listens
// (on the offscreen platform it is off, and Qt then tells no one of any change), with the text
// changes it tells of recorded. One at a time.
class AccessibilityEvents {
public:
    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    std::vector<TextChange> textChanges;

private:
    static void Record(QAccessibleEvent* event);

    QAccessible::UpdateHandler m_previous = nullptr;
    bool m_wasActive = false;
};

}  // namespace tidepost::test
