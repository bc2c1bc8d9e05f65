/*
 * Tests SetControlShown, SetControlAllowed and ControlActs. Hiding a control through
 * SetControlShown also disables it. Showing it again restores the enabled state that
 * SetControlAllowed, or an earlier plain setEnabled, left for it. ControlActs is true only when
 * the control and the widgets holding it are shown and enabled.
 */
#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

#include "foundation/ui/ShownControls.h"

using namespace tidepost;

namespace {

// A window with a button in a frame.
struct Window {
    QDialog dialog;
    QFrame* frame = new QFrame(&dialog);
    QPushButton* button = new QPushButton("Go", frame);

    // "S" shown and enabled, "-" hidden and disabled, "d" shown but disabled, "!" hidden but enabled.
    QString State() const {
        // isVisibleTo(&dialog) judges visibility against the dialog, which is never shown, so the
        // result follows the show and hide flags rather than what is on screen.
        const bool shown = button->isVisibleTo(&dialog);
        const bool enabled = button->isEnabled();
        // Example: after hide and then allow, the button is not visible and not enabled, so this
        // gives "-".
        return shown ? (enabled ? "S" : "d") : (enabled ? "!" : "-");
    }
};

TEST(ShownControls, AHiddenControlIsDisabledAndShownAgainAsItIsAllowed) {
    using Step = std::function<void(Window&)>;
    // Each step is one call on a fresh Window. A case runs its steps in order, so the order of the
    // calls is what each case tests.
    const Step hide = [](Window& w) { SetControlShown(w.button, false); };
    const Step show = [](Window& w) { SetControlShown(w.button, true); };
    const Step allow = [](Window& w) { SetControlAllowed(w.button, true); };
    const Step forbid = [](Window& w) { SetControlAllowed(w.button, false); };
    // Plain hide() and setEnabled(false) go around the helpers. The cases show that a later
    // SetControlShown(true) undoes a plain hide but keeps a plain disable, giving "S" and "d".
    const Step plainHide = [](Window& w) { w.button->hide(); };
    const Step plainDisable = [](Window& w) { w.button->setEnabled(false); };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        QString state;
    } cases[] = {
        {"hidden", {hide}, "-"},
        {"hidden and shown again", {hide, show}, "S"},
        {"shown twice", {show, show}, "S"},
        {"allowed while hidden stays disabled", {hide, allow}, "-"},
        {"allowed while hidden, then shown", {hide, allow, show}, "S"},
        {"forbidden while hidden, then shown", {hide, forbid, show}, "d"},
        {"forbidden, hidden and shown", {forbid, hide, show}, "d"},
        {"disabled by other means, hidden and shown", {plainDisable, hide, show}, "d"},
        {"hidden by other means, then hidden and shown", {plainHide, hide, show}, "S"},
        {"forbidden then allowed while shown", {forbid, allow}, "S"},
    };
    // A new Window for each case keeps the steps of one case from carrying into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        for (const Step& step : c.steps) step(w);
        EXPECT_EQ(w.State(), c.state);
    }
}

// Hiding the frame disables it and what it holds. Showing it again brings back only what was
// allowed, so the button returns enabled while "other", forbidden beforehand, stays disabled.
TEST(ShownControls, AHiddenFrameDisablesWhatItHolds) {
    Window w;
    QPushButton* other = new QPushButton("Other", w.frame);
    SetControlAllowed(other, false);
    SetControlShown(w.frame, false);
    EXPECT_FALSE(w.button->isEnabled());
    EXPECT_FALSE(w.frame->isEnabled());
    EXPECT_FALSE(ControlActs(w.button));
    SetControlShown(w.frame, true);
    EXPECT_TRUE(w.button->isEnabled());
    EXPECT_FALSE(other->isEnabled());
    EXPECT_TRUE(ControlActs(w.button));
}

TEST(ShownControls, OnlyAShownEnabledControlActs) {
    Window w;
    EXPECT_TRUE(ControlActs(w.button));
    w.button->hide();
    EXPECT_FALSE(ControlActs(w.button));
    w.button->show();
    w.button->setEnabled(false);
    EXPECT_FALSE(ControlActs(w.button));
    w.button->setEnabled(true);
    // A hidden frame is enough to stop the button acting, even though the button itself is shown
    // and enabled.
    w.frame->hide();
    EXPECT_FALSE(ControlActs(w.button));
    EXPECT_FALSE(ControlActs(nullptr));
    // Null controls are left alone.
    SetControlShown(nullptr, false);
    SetControlAllowed(nullptr, true);
}

// The windows leave menu items to Qt: a hidden QAction is disabled and keeps its own state for
// when it is shown again.
TEST(ShownControls, QtDisablesAHiddenMenuItem) {
    // Plain QAction behaviour is checked here: while hidden, the action reads as disabled even
    // after setEnabled(true). When shown again it takes back whatever enabled state was last set,
    // so a disable made while hidden survives the hide and show that follow it.
    QMenu menu;
    QAction* item = menu.addAction("Go");
    item->setVisible(false);
    EXPECT_FALSE(item->isEnabled());
    item->setEnabled(true);
    EXPECT_FALSE(item->isEnabled());
    item->setVisible(true);
    EXPECT_TRUE(item->isEnabled());
    item->setEnabled(false);
    item->setVisible(false);
    item->setVisible(true);
    EXPECT_FALSE(item->isEnabled());
}

}  // namespace
