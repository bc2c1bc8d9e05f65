#pragma once
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "reporting/ReportingFixture.h"
#include "reporting/ui/PUReportingForm.h"
#include "reporting/ui/ReportingUi.h"

namespace tidepost::test {

// "NSTD" for the New, Start, Stop and Delete buttons of program i shown, "-" for each hidden: a
// button shown and enabled gives its letter, one hidden and disabled "-", any other "!".
inline QString ProgramButtons(PUReportingForm& form, int i) {
    const auto state = [&form](const QPushButton* b, char letter) {
        const bool shown = b->isVisibleTo(&form);
        return shown == b->isEnabled() ? (shown ? letter : '-') : '!';
    };
    QString shown;
    shown += state(form.NewButton(i), 'N');
    shown += state(form.StartButton(i), 'S');
    shown += state(form.StopButton(i), 'T');
    shown += state(form.DeleteButton(i), 'D');
    return shown;
}

// The reporting area with its windows, made as the application makes them.
struct ReportingUiFixture : ReportingFixture {
    ~ReportingUiFixture() override {
        reportingUi.PUReportingForms.unload();
        reportingUi.ProgramStatusForms.unload();
        reportingUi.DNIDForms.unload();
        reportingUi.DNIDPUProgramForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    PUReportingForm& Form() { return reportingUi.PUReportingForms.get(); }
    bool FormShown() const { return reportingUi.PUReportingForms.isLoaded() && reportingUi.PUReportingForms.loaded()->isVisible(); }
    QString Buttons(int i) { return ProgramButtons(Form(), i); }
    // The four ocean rows of program i, each "LES DNID member" or "" when empty.
    QStringList Rows(int i) {
        QStringList rows;
        for (int o = 0; o < 4; ++o) {
            const QString les = Form().LesLabel(i, o)->text();
            const QString dnid = Form().DnidLabel(i, o)->text();
            const QString mem = Form().MemLabel(i, o)->text();
            rows << (les.isEmpty() && dnid.isEmpty() && mem.isEmpty() ? QString() : les + ' ' + dnid + ' ' + mem);
        }
        return rows;
    }
    QString Text(const char* name) {
        const QLabel* label = Form().findChild<QLabel*>(name);
        return label ? label->text() : QString("(no %1)").arg(name);
    }

    ReportingUi reportingUi{r};
};

}  // namespace tidepost::test
