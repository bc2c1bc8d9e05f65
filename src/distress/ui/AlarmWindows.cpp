#include "distress/ui/AlarmWindows.h"

#include "distress/ui/DistressUi.h"

namespace tidepost {

namespace {

const AlarmKind kDistressMessageKind{"DistressMessageForm", "OptionDummy", 2251,
                                     "Message with distress priority received", 5370, 5700};
const AlarmKind kEgcKind{"EGC_DistressMsgForm", "DummyOption", 2278, "EGC Distress/Urgent Message received!", 6150,
                         6360};

}  // namespace

DistressMessageAlarm::DistressMessageAlarm(DistressUi& ui)
    : m_ui(ui), m_form([this] {
          m_highest = 0;
          return new AlarmForm(m_ui, kDistressMessageKind);
      }) {}

void DistressMessageAlarm::Raise(qint16 priority) {
    if (priority != 2 && priority != 3) return;
    AlarmForm& form = m_form.get();
    // A message of lower priority must not play down a distress alarm that is still up.
    if (priority > m_highest) {
        m_highest = priority;
        if (priority == 3) form.SetHeadline(2254, "DISTRESS PRIORITY MESSAGE");
        else form.SetHeadline(2952, "URGENCY PRIORITY MESSAGE");
    }
    form.Raise();
}

void DistressMessageAlarm::Confirmed() {
    m_form.unload();
    if (m_ui.Views) m_ui.Views->ShowInboxAfterAlarm(m_ui.Alarms.ReturnTarget());
}

EgcDistressAlarm::EgcDistressAlarm(DistressUi& ui)
    : m_ui(ui), m_form([this] {
          auto* form = new AlarmForm(m_ui, kEgcKind);
          form->SetHeadline(2280, "DISTRESS / URGENT EGC MESSAGE");
          return form;
      }) {}

void EgcDistressAlarm::RaiseEgcAlarm() { m_form.get().Raise(); }

void EgcDistressAlarm::Confirmed() {
    m_form.unload();
    if (m_ui.Views) m_ui.Views->ShowEgcAfterAlarm(m_ui.Alarms.ReturnTarget());
}

void AlarmConfirmed(DistressUi& ui, const AlarmForm& form) {
    if (&form == ui.DistressMessageForm.Form()) ui.DistressMessageForm.Confirmed();
    else if (&form == ui.EGC_DistressMsgForm.Form()) ui.EGC_DistressMsgForm.Confirmed();
}

}  // namespace tidepost
