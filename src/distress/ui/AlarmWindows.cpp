/*
 * Two alarm owners each create their AlarmForm only when it is first needed, through a FormHolder
 * with their own AlarmKind, and raise it. The message alarm keeps the highest priority raised
 * since its window was made and picks the headline from it. The EGC alarm sets a fixed headline
 * once. Confirming unloads the window, then shows the inbox or EGC view, when views are plugged
 * in, with the keyboard's return target.
 */
#include "distress/ui/AlarmWindows.h"

#include "distress/ui/DistressUiContext.h"
#include "distress/ui/IAlarmViews.h"

namespace tidepost {

namespace {

const AlarmKind kDistressMessageKind{"DistressMessageForm", "OptionDummy", 2251,
                                     "Message with distress priority received", 5370, 5700};
const AlarmKind kEgcKind{"EGC_DistressMsgForm", "DummyOption", 2278, "EGC Distress/Urgent Message received!", 6150,
                         6360};

}  // namespace

DistressMessageAlarm::DistressMessageAlarm(DistressUiContext& context)
    : m_context(context), m_form([this] {
          // Reset whenever a new window is made, so its first Raise always sets a headline.
          m_highest = 0;
          return new AlarmForm(m_context, kDistressMessageKind);
      }) {}

void DistressMessageAlarm::Raise(qint16 priority) {
    // Only 2 (urgency headline) and 3 (distress headline) raise. For example, 2 then 3 switches
    // the headline to distress, while 3 then 2 keeps it.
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
    // Unloaded first, so the next Raise builds a fresh window.
    m_form.unload();
    if (m_context.Views) m_context.Views->ShowInboxAfterAlarm(m_context.Alarms.ReturnTarget());
}

EgcDistressAlarm::EgcDistressAlarm(DistressUiContext& context)
    : m_context(context), m_form([this] {
          auto* form = new AlarmForm(m_context, kEgcKind);
          form->SetHeadline(2280, "DISTRESS / URGENT EGC MESSAGE");
          return form;
      }) {}

void EgcDistressAlarm::RaiseEgcAlarm() { m_form.get().Raise(); }

void EgcDistressAlarm::Confirmed() {
    m_form.unload();
    if (m_context.Views) m_context.Views->ShowEgcAfterAlarm(m_context.Alarms.ReturnTarget());
}

}  // namespace tidepost
