#include <QAccessible>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "EveryWindowFixture.h"
#include "mainwindow/MainWindowPlacement.h"
#include "support/ScreenFit.h"
#include "support/ScreenSize.h"

namespace tidepost::test {
namespace {

// The buttons that answer or close the window: its OK, Cancel, Close (as each window names them)
// and its default button.
QList<const QWidget*> AnsweringButtons(const QWidget& window) {
    static const QSet<QString> names{"OKButton", "CancelButton", "CloseButton", "cmdOK",
                                     "Command1", "AcceptButton", "CommandYes", "CommandNo"};
    QList<const QWidget*> buttons;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->window() != &window || !button->isVisibleTo(&window)) continue;
        if (names.contains(button->objectName()) || button->isDefault()) buttons << button;
    }
    return buttons;
}

// The controls of the window's parts that scroll, as the keyboard and a screen reader meet them:
// each is reached by Tab (it is in the window's Tab order) and is heard by a name. "" when all are.
QString ScrolledControlAmiss(QWidget& window) {
    QSet<QWidget*> chain;
    for (QWidget* w = window.nextInFocusChain(); w != &window && !chain.contains(w); w = w->nextInFocusChain())
        chain.insert(w);
    for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
        auto* scroll = qobject_cast<QScrollArea*>(area);
        if (scroll == nullptr || scroll->widget() == nullptr || area->window() != &window) continue;
        for (QWidget* control : scroll->widget()->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(&window) || !(control->focusPolicy() & Qt::TabFocus) ||
                control->focusProxy() != nullptr)
                continue;
            if (!chain.contains(control)) return control->objectName() + " is not in the Tab order";
            QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(control);
            if (heard == nullptr || heard->text(QAccessible::Name).trimmed().isEmpty())
                return control->objectName() + " has no name";
        }
    }
    return {};
}

// Windows, and states of them, the table above does not open.
const WindowCase kWindowStates[] = {
    {"distress alarm",
     [](EveryWindow& a) -> QWidget* {
         a.distressUi.DistressMessageForm.Raise(3);
         return a.distressUi.DistressMessageForm.Form();
     }},
    {"send dialogue, waiting for the disk",
     [](EveryWindow& a) -> QWidget* {
         SendingForm& form = a.messagesUi.SendingForms.SendingForm.get();
         form.show();
         // The words of a waiting send come up once the send has waited a moment.
         QMetaObject::invokeMethod(form.WritingTimer, "timeout");
         EXPECT_TRUE(form.WritingLabel->isVisibleTo(&form));
         return &form;
     }},
};

// Every window of the program, in English and in Russian, on a netbook's screen and at double
// scale on the commonest monitors: its frame lies within the screen's available part, and its
// OK and Cancel (or its only button) are always in sight.
TEST_F(EveryWindow, FitsEverySmallScreenWithItsButtonsInSight) {
    for (const SmallScreen& screen : kSmallScreens) {
        const ScreenSize size(screen.size, screen.scale);
        for (const ScreenLanguage& language : kScreenLanguages) {
            f.Strings.SetMlLanguage(language.id, language.name);
            form.ml_RuntimeSupport_LanguageChanged(language.id, language.name);
            std::vector<const WindowCase*> cases;
            for (const WindowCase& c : kWindows) cases.push_back(&c);
            for (const WindowCase& c : kWindowStates) cases.push_back(&c);
            for (const WindowCase* each : cases) {
                const WindowCase& c = *each;
                SCOPED_TRACE(std::string(c.name) + ", " + screen.name + ", " + language.name);
                QWidget* window = c.open(*this);
                ASSERT_NE(window, nullptr);
                // The main window placed as the start places it.
                if (window == &form) {
                    RestoreMainWindowPlacement(f, "Tidepost", form);
                    HookMainWindow(form);
                }
                window->show();
                const QList<const QWidget*> buttons = AnsweringButtons(*window);
                ExpectFitsTheScreen(*window, {});
                for (const QWidget* button : buttons)
                    EXPECT_TRUE(AlwaysInSight(*button)) << button->objectName().toStdString() << " out of sight";
                EXPECT_EQ(ScrolledControlAmiss(*window), QString());
                window->hide();
                Drop(window);
            }
        }
    }
}

}  // namespace
}  // namespace tidepost::test
