/*
 * Records Qt's accessibility events while one AccessibilityEvents lives. The constructor switches
 * the platform's accessibility on and installs the static Record as the update handler. Record
 * appends every event to that object's events and splits text insert, remove and update events
 * into textChanges. The destructor puts back the previous handler and the former active state.
 */
#include "support/AccessibilityEvents.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace tidepost::test {

namespace {

// Record is static and gets no object, so it reaches the live instance through this pointer. The
// assert allows one instance at a time.
AccessibilityEvents* g_listening = nullptr;

QPlatformAccessibility* Platform() {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration != nullptr ? integration->accessibility() : nullptr;
}

}  // namespace

AccessibilityEvents::AccessibilityEvents() {
    Q_ASSERT(g_listening == nullptr);
    g_listening = this;
    // Saved so the destructor can give back the state it found.
    m_wasActive = QAccessible::isActive();
    if (QPlatformAccessibility* platform = Platform()) platform->setActive(true);
    // While installed, events go to Record alone; the handler it replaces is kept only to be put
    // back.
    m_previous = QAccessible::installUpdateHandler(&AccessibilityEvents::Record);
}

AccessibilityEvents::~AccessibilityEvents() {
    QAccessible::installUpdateHandler(m_previous);
    if (QPlatformAccessibility* platform = Platform()) platform->setActive(m_wasActive);
    g_listening = nullptr;
}

std::vector<QAccessible::Event> AccessibilityEvents::EventsOf(const QObject* object) const {
    std::vector<QAccessible::Event> types;
    for (const HeardEvent& e : events)
        if (e.object == object) types.push_back(e.type);
    return types;
}

void AccessibilityEvents::Record(QAccessibleEvent* event) {
    // Events told after the destructor cleared the pointer are dropped.
    if (g_listening == nullptr) return;
    g_listening->events.push_back({event->object(), event->type(), event->child()});
    std::vector<TextChange>& changes = g_listening->textChanges;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        // The casts rest on the event's type matching its subclass, as Qt pairs them.
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        changes.push_back({e->object(), e->textInserted(), {}, e->changePosition()});
        break;
    }
    case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        changes.push_back({e->object(), {}, e->textRemoved(), e->changePosition()});
        break;
    }
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        changes.push_back({e->object(), e->textInserted(), e->textRemoved(), e->changePosition()});
        break;
    }
    default: break;
    }
}

}  // namespace tidepost::test
