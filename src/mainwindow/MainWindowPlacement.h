#pragma once
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace tidepost {

struct Foundation;

// Normal state, 821 x 655 pixels, centred on the window's screen, never left of or above it; on a
// screen too small for that, as large as the screen's available part holds with the frame.
void ResetWindowToDefaultSize(QWidget& window);

// What the main window stores of itself, in pixels: the top-left corner of its frame, where the
// window system puts the frame back, and the size of its client area, around which the window
// system draws the frame again. Stored and restored the same way, the window comes back as it was,
// whatever the thickness of the frame (which is not known before the window is shown).
QRect MainWindowPlacement(const QRect& clientArea, const QMargins& frame);
// Where the client area of a window given `placement` lands once the window system has put its
// frame around it.
QRect PlacedClientArea(const QRect& placement, const QMargins& frame);

// Stores the window's placement (section = its objectName, twips): MainWindowPlacement, then the
// state (0 normal, 1 minimised, 2 maximised).
void SaveMainWindowPlacement(Foundation& f, const QString& appName, const QWidget& window);
// Applies what SaveMainWindowPlacement stored: position and size in one step, then the stored
// state; a frame that would lie partly off the screen's available part (stored on a larger
// screen) is moved onto it. Nothing stored, or a value that is not a number, gives the default
// size instead. A window closed while minimised comes back normal: minimised it would start out
// of sight, with the start-up's notices alone on the desktop. It starts minimised only when
// `minimised` says that the operator asked for it at this start.
void RestoreMainWindowPlacement(Foundation& f, const QString& appName, QWidget& window, bool minimised = false);

// Whether the command line asks for the main window to start minimised: an argument
// "-minimized" after the program's own name.
bool StartMinimisedAsked(const QStringList& arguments);

// The window's size limits while the program runs: at least 640 x 480 pixels, at most what the
// screen's available part holds with the window's frame (where that is less than 640 x 480, that
// is the least too). Run again once the window system has told the frame.
void HookMainWindow(QWidget& window);
// Lifts the limits again.
void UnhookWindow(QWidget& window);

}  // namespace tidepost
