#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "EveryWindowFixture.h"
#include "foundation/AccessKeys.h"
#include "foundation/QtTranslations.h"
#include "foundation/StandardButtons.h"
#include "platform/ui/QtMessageBoxes.h"

namespace tidepost::test {
namespace {

bool Shown(const QWidget* w, const QWidget* window) { return w->window() == window && w->isVisibleTo(window); }

// Two captions of the window, as it stands, that claim one key: its shown menu titles, buttons,
// labels that lead to a control, frames and tabs act on Alt and the key. "" when none do.
QString KeyClash(QWidget* window) {
    QMap<QChar, QString> owners;
    QString clash;
    const auto own = [&](const QString& caption) {
        const QChar key = AccessKeyOf(caption);
        if (key.isNull()) return;
        if (owners.contains(key) && clash.isEmpty()) clash = "'" + owners[key] + "' and '" + caption + "'";
        owners.insert(key, caption);
    };
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (Shown(bar, window))
            for (QAction* menu : bar->actions())
                if (menu->isVisible()) own(menu->text());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (Shown(button, window)) own(button->text());
    for (QLabel* label : window->findChildren<QLabel*>())
        if (Shown(label, window) && label->buddy()) own(label->text());
    for (QGroupBox* frame : window->findChildren<QGroupBox*>())
        if (Shown(frame, window)) own(frame->title());
    for (QTabBar* tabs : window->findChildren<QTabBar*>())
        if (Shown(tabs, window))
            for (int i = 0; i < tabs->count(); ++i) own(tabs->tabText(i));
    return clash;
}

// The clash of the window on each of its pages.
QString KeyClashOnAnyPage(QWidget* window) {
    QString clash = KeyClash(window);
    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        if (!Shown(pages, window)) continue;
        const int current = pages->currentIndex();
        for (int i = 0; i < pages->count() && clash.isEmpty(); ++i) {
            pages->setCurrentIndex(i);
            clash = KeyClash(window);
            if (!clash.isEmpty()) clash = pages->tabText(i) + ": " + clash;
        }
        pages->setCurrentIndex(current);
    }
    return clash;
}

// The clash of a message box with these buttons, as the program shows it in the language now in use.
QString MessageBoxKeyClash(const Foundation& f, MsgButtons buttons) {
    QtMessageBoxes boxes;
    boxes.ButtonCaption = [&f](MsgAnswer button) { return StandardButtonCaption(f, button); };
    QString clash = "the box did not open";
    QTimer::singleShot(0, [&clash] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            clash = KeyClash(box);
            box->reject();
        }
    });
    MessageBoxRequest request;
    request.text = "Text";
    request.title = "Title";
    request.buttons = buttons;
    boxes.Show(request);
    return clash;
}

// Alt and a key reaches one control of a window, in either language: whether the window opens in
// it or hears the language change while open.
TEST_F(EveryWindow, NoTwoCaptionsOfAWindowShareAnAccessKeyInEitherLanguage) {
    for (const WindowCase& c : kWindows) {
        for (const int language : {1033, 1049}) {
            const int other = language == 1033 ? 1049 : 1033;
            SCOPED_TRACE(std::string(c.name) + (language == 1033 ? " (English)" : " (Russian)"));
            f.Strings.SetMlLanguage(language, {});
            form.ml_RuntimeSupport_LanguageChanged(language, {});
            QWidget* window = c.open(*this);
            ASSERT_NE(window, nullptr);
            QString clash = KeyClashOnAnyPage(window);
            EXPECT_TRUE(clash.isEmpty()) << "opened: " << clash.toStdString();
            ChangeLanguage(other);
            clash = KeyClashOnAnyPage(window);
            EXPECT_TRUE(clash.isEmpty()) << "after the language changed: " << clash.toStdString();
            Drop(window);
        }
    }
    // The message boxes, with Qt's own texts in the language as the program has them.
    for (const int language : {1033, 1049}) {
        f.Strings.SetMlLanguage(language, {});
        QtTranslations qtTexts;
        qtTexts.Follow(language);
        for (const MsgButtons buttons :
             {MsgButtons::Ok, MsgButtons::OkCancel, MsgButtons::YesNo, MsgButtons::YesNoCancel, MsgButtons::RetryCancel,
              MsgButtons::AbortRetryIgnore, MsgButtons::YesYesToAllNoToAll}) {
            const QString clash = MessageBoxKeyClash(f, buttons);
            EXPECT_TRUE(clash.isEmpty()) << "message box " << static_cast<int>(buttons) << " in " << language << ": "
                                         << clash.toStdString();
        }
    }
}

}  // namespace
}  // namespace tidepost::test
