#pragma once
#include <QDialog>

#include "messages/IDistressEditorDialogs.h"

class QLabel;
class QPushButton;

namespace tidepost {

struct DistressUiContext;

// The small red-text windows of the distress message editor: the question whether to go on
// (`DistressEditorInfo1`, Yes and No) and the notice about English (`DistressEditorInfo2`, OK).
// The caller sets the caption and the text; the buttons take their texts in the current language.
class DistressEditorInfo : public QDialog {
public:
    enum class Kind { Question, Notice };
    DistressEditorInfo(DistressUiContext& context, Kind kind, QWidget* owner);

    // 0 until a button is pressed, 1 after OK ("Yes"), 2 after Cancel ("No").
    quint8 ButtonClicked = 0;

    void SetInfo(const QString& caption, const QString& text);
    void OKButton_Click();
    void CancelButton_Click();

    QLabel* DistressEditorInfoText = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void ApplyCaptions();

    DistressUiContext& m_context;
    Kind m_kind;
};

// The question and the notice as the message editor asks for them, each a DistressEditorInfo shown
// through the box service. Registered in Messages::DistressEditorDialogs while it lives.
class DistressEditorDialogs final : public IDistressEditorDialogs {
public:
    explicit DistressEditorDialogs(DistressUiContext& context);
    ~DistressEditorDialogs() override;
    DistressEditorDialogs(const DistressEditorDialogs&) = delete;
    DistressEditorDialogs& operator=(const DistressEditorDialogs&) = delete;

    bool AskDistressEditorQuestion(QWidget* owner, const QString& caption, const QString& text) override;
    void ShowDistressEditorNotice(QWidget* owner, const QString& caption, const QString& text) override;

private:
    quint8 ShowInfo(DistressEditorInfo::Kind kind, QWidget* owner, const QString& caption, const QString& text);

    DistressUiContext& m_context;
};

}  // namespace tidepost
