#pragma once

class QWidget;

namespace tidepost {

// A notice shown aside (IMessageBoxes::ShowNoticeAside), as the rest of the program knows it: it
// owns no window (it goes when the operator closes it), and it stays in front of the windows of
// the program opened after it, so none hides it (foundation/ui/WindowOwner.h).
void MarkAsideNotice(QWidget& notice);
bool IsAsideNotice(const QWidget& window);

}  // namespace tidepost
