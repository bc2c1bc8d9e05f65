#pragma once
#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

#include "platform/IPrinter.h"

namespace tidepost::test {

// A print system that prints nothing. It answers at once, or, while Silent, not at all until the
// test calls Answer(), which answers what waits, in order, as the print system then would.
// A job is taken, or refused with Failure when that is set. The printer choice finds Names (none:
// no printer) or fails with ListFailure; the dialog answers with DialogChoice (DialogAccepts false:
// cancelled) and records what it was pre-set to.
class FakePrinter : public IPrinter {
public:
    void Print(const PrintSetup& setup, const QStringList& lines, Printed printed) override {
        ++Handed;
        Later([this, setup, lines, printed] {
            if (Failure) {
                printed(Failure);
                return;
            }
            Jobs.append(lines);
            JobSetups.append(setup);
            printed({});
        });
    }
    void ChoosePrinter(QWidget*, int flags, const PrintSetup& preset, Chosen chosen) override {
        Later([this, flags, preset, chosen] {
            PrinterChoice choice;
            if (ListFailure) {
                choice.outcome = PrinterChoice::Failed;
                choice.Error = ListFailure;
            } else if (Names.isEmpty()) {
                choice.outcome = PrinterChoice::NoPrinter;
            } else {
                ++DialogsShown;
                DialogFlags = flags;
                DialogPreset = preset;
                choice.outcome = DialogAccepts ? PrinterChoice::Chosen : PrinterChoice::Cancelled;
                if (DialogAccepts) choice.Setup = DialogChoice;
            }
            chosen(choice);
        });
    }
    // Answers what waits now, in order; what the answers start waits for the next call.
    void Answer() {
        const auto waiting = std::exchange(m_waiting, {});
        for (const auto& answer : waiting) answer();
    }
    // Requests the print system has not answered yet.
    qsizetype Waiting() const { return m_waiting.size(); }
    // The lines of the last job taken joined by LF; "" when nothing was printed.
    QString LastJob() const { return Jobs.isEmpty() ? QString() : Jobs.last().join(QLatin1Char('\n')); }

    // The jobs the print system took, and their settings.
    QList<QStringList> Jobs;
    QList<PrintSetup> JobSetups;
    // Every job handed over, taken or not.
    int Handed = 0;
    bool Silent = false;
    PrinterError Failure;
    PrinterError ListFailure;
    QStringList Names{QStringLiteral("Office")};
    bool DialogAccepts = true;
    PrintSetup DialogChoice{QStringLiteral("Office")};
    PrintSetup DialogPreset;
    int DialogFlags = -1;
    int DialogsShown = 0;

private:
    void Later(std::function<void()> answer) {
        if (Silent)
            m_waiting.append(std::move(answer));
        else
            answer();
    }
    QList<std::function<void()>> m_waiting;
};

}  // namespace tidepost::test
