#pragma once

class QAccessibleInterface;
class QLineEdit;

namespace tidepost {

// What a screen reader is told about a one-line text box: as with Qt's own, save two things.
// The text is one run of attributes from start to end: Qt gives each character a run of no width,
// and a reader that splits a line at its runs then leaves out the last character ("55" is heard
// as "5", "012" as "01"). And text a reader writes goes in as typed text does: a read-only or
// disabled box takes none, the box's validator still rules, and the window hears of it as an edit.
// A password box shows and tells only its masked text.
QAccessibleInterface* NewLineEditAccessible(QLineEdit* edit);

}  // namespace tidepost
