#pragma once
#include "distress/ui/AlarmForm.h"
#include "foundation/ui/FormHolder.h"
#include "messages/IDistressMessageForm.h"
#include "messages/IEgcAlarm.h"

namespace tidepost {

struct DistressUiContext;

// The alarm of a received message of urgency or distress priority (`DistressMessageForm`): one
// window at a time, created by the first alarm after the last confirmation. Its headline names
// the highest priority raised while it is up; OK or closing it opens the inbox view.
class DistressMessageAlarm : public IDistressMessageForm {
public:
    explicit DistressMessageAlarm(DistressUiContext& context);
    void Raise(qint16 priority) override;
    // The window while one is up.
    AlarmForm* Form() const { return m_form.loaded(); }
    // The operator has confirmed the window.
    void Confirmed();

private:
    DistressUiContext& m_context;
    qint16 m_highest = 0;
    FormHolder<AlarmForm> m_form;
};

// The alarm of a stored urgent or distress EGC (`EGC_DistressMsgForm`); OK or closing it opens
// the EGC view.
class EgcDistressAlarm : public IEgcAlarm {
public:
    explicit EgcDistressAlarm(DistressUiContext& context);
    void RaiseEgcAlarm() override;
    AlarmForm* Form() const { return m_form.loaded(); }
    void Confirmed();

private:
    DistressUiContext& m_context;
    FormHolder<AlarmForm> m_form;
};

}  // namespace tidepost
