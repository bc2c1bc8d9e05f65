#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QHash>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include "foundation/AccessKeys.h"
#include "foundation/Foundation.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenuTree.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

const char* LanguageName(int language) { return language == 1049 ? "Russian" : "English"; }

bool OfScript(QChar c, QChar::Script script) { return c.isLetter() && c.script() == script; }

bool HasLetterOf(const QString& text, QChar::Script script) {
    return std::any_of(text.begin(), text.end(), [script](QChar c) { return OfScript(c, script); });
}

// Menus whose items are made at run time (form names, function-key texts) or which never show.
bool MadeAtRunTime(const MainMenuEntry& e) {
    return e.name.startsWith(QLatin1String("mnuF(")) || e.name.startsWith(QLatin1String("mnuForm("));
}

// The string table's texts of every menu, in both languages: within one menu (the bar counting as
// one), no two items the operator can see share a key, and every key can be typed with the
// language's own keyboard layout.
TEST(MenuAccessKeys, TheTablesTextsGiveEachMenuItemItsOwnKeyInBothLanguages) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    // Entries hidden for good, and what is under them, are never seen.
    QSet<QString> hidden{PopupParent};
    for (const MainMenuEntry& e : MainMenuTree())
        if (!e.visible || hidden.contains(e.parent) || e.name == QLatin1String("mnuDebug") ||
            e.name == QLatin1String("mnuTest"))
            hidden.insert(e.name);
    for (int language : {1033, 1049}) {
        const QChar::Script script = AccessKeyScript(language);
        QHash<QString, QMap<QChar, QString>> keysOfMenu;
        for (const MainMenuEntry& e : MainMenuTree()) {
            if (e.kind == MainMenuEntry::Separator || hidden.contains(e.name) || hidden.contains(e.parent) ||
                MadeAtRunTime(e))
                continue;
            QString text = e.stringId != 0 ? f.Strings.GetString(e.stringId, language) : QString();
            if (text.isEmpty()) text = e.text;
            const QChar key = AccessKeyOf(text);
            if (key.isNull()) continue;
            EXPECT_TRUE(OfScript(key, script)) << LanguageName(language) << ": " << text.toStdString();
            QMap<QChar, QString>& keys = keysOfMenu[e.parent];
            EXPECT_FALSE(keys.contains(key)) << LanguageName(language) << ": " << text.toStdString() << " and "
                                             << keys.value(key).toStdString() << " share a key";
            keys.insert(key, text);
        }
    }
}

struct MenuKeys : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    Messages m{f, link};
    MessagesUi messagesUi{m};

    MenuKeys() { f.gConfiguration.DataPath = platform.DataFolder(); }
    ~MenuKeys() override { f.Strings.CurrentLanguageId = 1033; }
};

// As the operator opens them: every item of every menu (function keys and popups included) that
// shows has a key no other shown item of its menu has, of the language's own letters, whenever
// one of its letters is free at all.
TEST_F(MenuKeys, EveryShownItemHasItsOwnKeyWhenItsMenuOpens) {
    for (int language : {1033, 1049}) {
        f.Strings.CurrentLanguageId = language;
        const QChar::Script script = AccessKeyScript(language);
        MainForm form(f, linkUi, &m);
        form.ml_RuntimeSupport_LanguageChanged(language, LanguageName(language));
        // A transceiver with distress alerting is connected: every item of its menus shows.
        f.gSession.SetSolasType(3);
        form.UpdateMenu(true);
        for (QMenu* menu : form.findChildren<QMenu*>()) {
            emit menu->aboutToShow();
            QMap<QChar, QString> keys;
            QList<const QAction*> keyless;
            for (const QAction* item : menu->actions()) {
                if (item->isSeparator() || !item->isVisible() || item->text().isEmpty()) continue;
                const QChar key = AccessKeyOf(item->text());
                if (key.isNull()) {
                    keyless.append(item);
                    continue;
                }
                // A name with no letter of the language ("F1") has one of its own.
                EXPECT_TRUE(OfScript(key, script) || !HasLetterOf(item->text(), script))
                    << LanguageName(language) << ": " << item->text().toStdString();
                EXPECT_FALSE(keys.contains(key)) << LanguageName(language) << ": " << item->text().toStdString()
                                                 << " and " << keys.value(key).toStdString() << " share a key";
                keys.insert(key, item->text());
            }
            for (const QAction* item : keyless)
                for (QChar c : item->text())
                    EXPECT_FALSE(c.isLetter() && !keys.contains(c.toUpper()))
                        << LanguageName(language) << ": " << item->text().toStdString() << " has no key, though "
                        << QString(c).toStdString() << " is free";
        }
        // The items this was about have keys in both languages.
        for (const char* name : {"ENIDMenu", "mnuLanguage", "CommSettings", "mnuSettings", "mnuNewMessage",
                                 "mnuContacts", "mnuTestSound", "mnuAbortTransmission", "mnuCut", "mnuCopy", "mnuPaste",
                                 "ConfigEGCMenu"})
            EXPECT_FALSE(AccessKeyOf(form.findChild<QAction*>(name)->text()).isNull()) << language << " " << name;
    }
}

// The View menu as two runs give it, one starting with the distress editor's item shown and one
// without, each then showing or hiding it: every item keeps one key for the whole run and the same
// in both runs, so Alt+V and a letter always run the same command.
TEST_F(MenuKeys, TheViewMenusKeysStayWithTheirItemsWhateverIsHidden) {
    for (int language : {1033, 1049}) {
        f.Strings.CurrentLanguageId = language;
        QMap<QString, QChar> first;
        for (const int startSolas : {0, 3}) {
            MainForm form(f, linkUi, &m);
            form.ml_RuntimeSupport_LanguageChanged(language, LanguageName(language));
            auto* view = form.findChild<QMenu*>("mnuView");
            ASSERT_NE(view, nullptr);
            for (const int solas : {startSolas, 3 - startSolas, startSolas}) {
                f.gSession.SetSolasType(solas);
                form.UpdateMenu(true);
                form.GUITimer_Timer();
                ASSERT_EQ(form.findChild<QAction*>("mnuViewDistressEditor")->isVisible(), solas == 3);
                emit view->aboutToShow();
                QMap<QString, QChar> keys;
                QSet<QChar> taken;
                for (const QAction* item : view->actions()) {
                    if (item->isSeparator() || item->text().isEmpty()) continue;
                    const QChar key = AccessKeyOf(item->text());
                    EXPECT_FALSE(key.isNull()) << LanguageName(language) << ": " << item->text().toStdString();
                    EXPECT_FALSE(taken.contains(key)) << LanguageName(language) << ": " << item->text().toStdString();
                    taken.insert(key);
                    keys.insert(item->objectName(), key);
                }
                if (first.isEmpty()) first = keys;
                EXPECT_EQ(keys, first) << LanguageName(language) << ", run starting with solas " << startSolas
                                       << ", now " << solas;
            }
        }
    }
}

}  // namespace
