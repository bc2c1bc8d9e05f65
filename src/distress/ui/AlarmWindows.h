#pragma once
#include "distress/ui/AlarmForm.h"
#include "distress/ui/AlarmKeyboard.h"
#include "foundation/ui/FormHolder.h"
#include "messages/IDistressMessageForm.h"
#include "messages/IEgcAlarm.h"

namespace tidepost {

struct DistressUi;

// The alarm of a received message of urgency or distress priority (`DistressMessageForm`): one
// window at a time, created by the first alarm after the last confirmation. Its headline names
// the highest priority raised while it is up; OK or closing it opens the inbox view.
class DistressMessageAlarm : public IDistressMessageForm {
public:
    explicit DistressMessageAlarm(DistressUi& ui);
    void Raise(qint16 priority) override;
    // The window while one is up.
    AlarmForm* Form() const { return m_form.loaded(); }
    // The operator has confirmed the window.
    void Confirmed();

private:
    DistressUi& m_ui;
    qint16 m_highest = 0;
    FormHolder<AlarmForm> m_form;
};

// The alarm of a stored urgent or distress EGC (`EGC_DistressMsgForm`); OK or closing it opens
// the EGC view.
class EgcDistressAlarm : public IEgcAlarm {
public:
    explicit EgcDistressAlarm(DistressUi& ui);
    void RaiseEgcAlarm() override;
    AlarmForm* Form() const { return m_form.loaded(); }
    void Confirmed();

private:
    DistressUi& m_ui;
    FormHolder<AlarmForm> m_form;
};

// An alarm window has been confirmed: the alarm it belongs to lets it go and opens its view.
void AlarmConfirmed(DistressUi& ui, const AlarmForm& form);

}  // namespace tidepost
