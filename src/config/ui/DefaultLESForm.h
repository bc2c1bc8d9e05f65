#pragma once
#include <QStringList>
#include <array>
#include <functional>

#include "foundation/ui/CaptionedWindow.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace tidepost {

struct ConfigUiContext;

// "Default LES Selection": one choice per ocean among the stations available there. Modeless;
// OK stores the four choices, Cancel and the close box store nothing.
class DefaultLESForm : public CaptionedWindow {
    Q_OBJECT
public:
    DefaultLESForm(ConfigUiContext& ctx, std::function<void()> unload);

    // Clears `LesList(ocean)`'s list and adds the items in order.
    void SetLesList(int ocean, const QStringList& items);
    // The text the choice shows, also one that is not in its list.
    void SetLesListText(int ocean, const QString& text);
    void ShowForm();

    void OKButton_Click();
    void CancelButton_Click();

    std::array<QLabel*, 4> Label{};
    std::array<QComboBox*, 4> LesList{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Lets this window's one instance go (the holder's unload).
    std::function<void()> m_unload;
};

}  // namespace tidepost
