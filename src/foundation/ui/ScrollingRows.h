#pragma once

class QScrollArea;
class QWidget;

namespace tidepost {

// A dialog's part that may be more than the screen can hold (the rows of each ENID or DNID the
// unit keeps, a long form of settings): it lies in an area that scrolls, and brings the control
// that takes the keyboard (by Tab, a click, the program or a screen reader) into sight. The area
// itself takes no Tab stop. It scrolls up and down only, until FitBodyToScreen finds the screen
// narrower than the part.
QScrollArea* MakeScrollingRows(QWidget* rows, QWidget* parent, const char* name);

// The dialog's body (all but its OK and Cancel, spanning the dialog from margin to margin) in an
// area of MakeScrollingRows, for a screen too small for the whole dialog (a netbook, double
// scale): the area is as large as the body needs, up to what the screen leaves once the window's
// frame and the rest of the dialog (its buttons, margins and spacing) have their room; past that
// it scrolls, sideways too where the screen is narrower than the body. So the whole dialog, frame
// included, fits the screen's available part, and OK and Cancel stay in sight.
void FitBodyToScreen(QScrollArea& area, const QWidget& window);
// FitBodyToScreen now, again as the window is shown (it then stays within the screen), and
// whenever the body asks for a new size while the window is on the screen (a text in another
// language, a control shown or hidden).
void KeepBodyFitted(QScrollArea& area, QWidget& window);

}  // namespace tidepost
