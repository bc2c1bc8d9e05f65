#pragma once
#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace tidepost {

// The OK and Cancel buttons of a small dialog, in a row at its lower right: a click
// runs their handler, Esc is Cancel, and Return is OK wherever no other button or a multi-line
// text has the focus (InstallDialogKeys). With `okIsDefault` false Return presses only a focused
// button.
struct OkCancelButtons {
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QBoxLayout* Row = nullptr;  // the row, for the dialog's layout
};
OkCancelButtons AddOkCancelButtons(QWidget& window, const std::function<void()>& ok,
                                   const std::function<void()>& cancel, bool okIsDefault = true);

}  // namespace tidepost
