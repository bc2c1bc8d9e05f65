#pragma once
#include <QDialog>

#include "distress/DistressTest.h"
#include "foundation/ui/FormHolder.h"

class QLabel;
class QPushButton;

namespace tidepost {

struct DistressUiContext;
struct Foundation;

// The window of the distress buttons test: the header, the state's text and Cancel. It shows
// what the machine says; Cancel and every close request go to the machine, so closing it does not
// hide a running test (see DistressTest::CloseRequested).
class DistressModeForm : public QDialog {
    Q_OBJECT
public:
    explicit DistressModeForm(DistressUiContext& context);

    void ShowTestModeStatus(qint32 state);
    // Hides the window for good (the return to Idle, the end of the program).
    void HideForGood();

    QLabel* DistressHeader = nullptr;
    QLabel* StatusLabel = nullptr;
    QPushButton* CancelButton = nullptr;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ApplyCaptions();
    // The close box or Esc: the machine decides whether the window may go.
    void CloseRequested();

    DistressTest& m_test;
    Foundation& m_f;
    qint32 m_state = kTestIdle;
    bool m_hiding = false;
};

// The test window behind DistressTest: created when first shown.
class DistressModeFormHolder final : public IDistressTestWindow {
public:
    explicit DistressModeFormHolder(DistressUiContext& context);
    ~DistressModeFormHolder() override;
    DistressModeFormHolder(const DistressModeFormHolder&) = delete;
    DistressModeFormHolder& operator=(const DistressModeFormHolder&) = delete;

    bool IsVisible() const override;
    void ShowTestModeStatus(qint32 state) override;
    void HideForGood() override;
    void ShowModal(qint32 state, QWidget* owner) override;

    // The window, created when first asked for; not shown by this.
    DistressModeForm& Window() { return m_form.get(); }
    bool WindowLoaded() const { return m_form.isLoaded(); }

private:
    DistressTest& m_test;
    FormHolder<DistressModeForm> m_form;
};

}  // namespace tidepost
