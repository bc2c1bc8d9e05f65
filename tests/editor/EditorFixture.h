/*
 * Supplies the editor tests' fixture. A fake main window records, in order, the view, the calls
 * and the hot list pairs the editor hands it, and a fake status bar keeps its panel texts.
 * EditorTest builds real line edits, buttons, a label, a plain text editor and actions in a window
 * of its own, then gives each its object name. EditorControls is found from those names, and only
 * after that is the MessageEditor created and wired up. The editor is registered in the shared
 * state for the duration of each test, and the address book is filled with three entries. It also
 * offers helpers for reading the body and for answering the distress editor's dialogs.
 */
#pragma once
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "distress/Distress.h"
#include "distress/ui/DistressUi.h"
#include "editor/EditorControls.h"
#include "editor/EditorWiring.h"
#include "editor/IEditorHost.h"
#include "editor/MessageEditor.h"
#include "foundation/IMainForm.h"
#include "messages/AddressBookFile.h"
#include "messages/AddressBookFixture.h"
#include "messages/ui/MessagesUi.h"

namespace tidepost::test {

// The main window as the editor sees it: what was asked of it, in order.
struct FakeEditorHost : IEditorHost {
    // The view number stands for what is on screen, and the editor sets it to 0 when the editor
    // view is shown.
    int MessageLogShown() const override { return View; }
    void SetMessageLogShown(int view) override { View = view; }
    void MainFormSetUp() override { Calls << "MainFormSetUp"; }
    void Form_Resize() override { Calls << "Form_Resize"; }
    void ApplyIspCcBccAvailability() override { Calls << "ApplyIspCcBccAvailability"; }
    bool AddressRowShown(int list) const override { return RowShown[list]; }
    // Pairs are appended in the order they are added, so tests read the most recent one with
    // last().
    void HotListAdd(int id, int parentId) override { HotList << qMakePair(id, parentId); }
    void SendButton_Click() override { ++Sends; }
    void ApplyViewerTextSize(int size) override { ViewerSizes << size; }
    QWidget* Owner() override { return nullptr; }

    int View = 0;
    // All three address rows are shown unless a test hides one.
    bool RowShown[3] = {true, true, true};
    QStringList Calls;
    QList<QPair<int, int>> HotList;
    int Sends = 0;
    QList<int> ViewerSizes;
};

// The status bar's panels.
struct FakeStatusPanels : IMainForm {
    void SetStatusPanelText(int panel, const QString& text) override { Panels[panel] = text; }
    int DisplayColorBits() const override { return 24; }
    QWidget* Form() override { return nullptr; }
    void mnuExit_Click() override {}
    QMap<int, QString> Panels;
};

// The editor's controls as real widgets in a window of their own, with the address book
// "Alice" and "Bob" on file, wired as in the main window.
class EditorTest : public AddressBookTest {
protected:
    MessagesUi ui{m};
    // The distress area's windows ask the question and give the notice on the way into the
    // distress editor.
    Distress distress{f, link, m};
    // The distress windows use the distress area declared just above, so these members must stay
    // in this order.
    DistressUi distressUi{distress};

    EditorTest() {
        auto* layout = new QVBoxLayout(&window);
        // Each widget gets the object name that EditorControls::FindIn looks it up by.
        for (const char* name : {"ToFieldText", "CCFieldText", "BccFieldText", "SubjectFieldText"}) {
            auto* field = new QLineEdit(&window);
            field->setObjectName(name);
            layout->addWidget(field);
        }
        for (const char* name : {"ToButton", "CCButton", "BccButton", "AddrbookButton", "EditorButton"}) {
            auto* button = new QPushButton(name, &window);
            button->setObjectName(name);
            layout->addWidget(button);
        }
        auto* label = new QLabel("Subject:", &window);
        label->setObjectName("SubjectLabel");
        layout->addWidget(label);
        auto* body = new QPlainTextEdit(&window);
        body->setObjectName("Editor");
        layout->addWidget(body);
        for (const char* name : {"mnuMsgTextSizeInc", "mnuMsgTextSizeDec", "mnuDos866Cyrillic",
                                 "mnuWindows1251Cyrillic", "mnuDontSendMsg", "mnuCut", "mnuCopy", "mnuPaste"}) {
            auto* item = new QAction(name, &window);
            item->setObjectName(name);
            window.addAction(item);
        }
        // The controls are found before the editor is built, and the editor is built before the
        // wiring that connects the two.
        controls = EditorControls::FindIn(&window);
        editor = std::make_unique<MessageEditor>(m, controls, host);
        wiring = std::make_unique<EditorWiring>(*editor, controls);
        f.Windows.MainForm = &panels;
        // Registering the editor lets other windows, such as the address book, reach it while the
        // test runs.
        m.Editor = editor.get();

        // Entries use the form name:kind:number:address, and Carol is on file as well.
        WriteBook("Alice:Email:5:alice@example.org\r\nBob:Telex:5:4712345\r\nCarol:Fax:5:4455\r\n");
        ReadBook();
    }
    ~EditorTest() override {
        // The shared state lives in the base fixture and outlives these members, so it is cleared
        // of pointers to them before they are destroyed.
        m.Editor = nullptr;
        f.Windows.MainForm = nullptr;
    }

    QLineEdit* Field(MessageEditor::Field field) const {
        // Any field other than To or Cc maps to the BCC line edit.
        return field == MessageEditor::To ? controls.ToFieldText : field == MessageEditor::Cc ? controls.CCFieldText
                                                                                              : controls.BccFieldText;
    }
    QString Body() const { return BodyText(controls); }

    // The distress editor's question is answered Yes or No, its notice with OK; the texts shown
    // are kept in DistressInfoTexts.
    void AnswerDistressQuestion(bool yes) {
        // Dialogs that are not the distress editor's own are ignored and left open.
        platform.Boxes.OnDialog = [this, yes](QDialog& dialog) {
            auto* info = dynamic_cast<DistressEditorInfo*>(&dialog);
            if (!info) return;
            DistressInfoTexts << info->windowTitle() + "|" + info->DistressEditorInfoText->text();
            // A dialog without a Cancel button, which is the notice, always gets OK. The question
            // gets Cancel only when the answer is No.
            if (info->CancelButton && !yes) info->CancelButton->click();
            else info->OKButton->click();
        };
    }
    QStringList DistressInfoTexts;

    QWidget window;
    EditorControls controls;
    FakeEditorHost host;
    FakeStatusPanels panels;
    std::unique_ptr<MessageEditor> editor;
    std::unique_ptr<EditorWiring> wiring;
};

}  // namespace tidepost::test
