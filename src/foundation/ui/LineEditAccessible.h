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

// From the call on, a one-line box that gets the keyboard tells a screen reader of its focus
// before what it does to its caret and selection as it takes the focus, not after (as Qt's does).
// Told of the caret first, a reader (Orca) moves to the box without a word and then takes the
// focus for old news, so landing on a box was silent. Nothing is told twice. It works through
// Qt's accessibility update handler: called again, it puts itself back on top of whatever
// handler is in place then (a test's recorder).
void TellLineEditFocusFirst();

}  // namespace tidepost
