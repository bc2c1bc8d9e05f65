#include "platform/ui/SessionBusWarmUp.h"

#include <QDBusConnection>

namespace tidepost {

SessionBusWarmUp::SessionBusWarmUp() {
    // Only asked for: the connection is Qt's shared one, which later users find made.
    m_thread.reset(QThread::create([] { QDBusConnection::sessionBus(); }));
    m_thread->setObjectName(QStringLiteral("SessionBusWarmUp"));
    m_thread->start();
}

SessionBusWarmUp::~SessionBusWarmUp() { m_thread->wait(); }

bool SessionBusWarmUp::Finished() const { return m_thread->isFinished(); }

}  // namespace tidepost
