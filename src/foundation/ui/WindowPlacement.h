#pragma once
#include <QMargins>
#include <QRect>
#include <QString>
#include <Qt>

class QBoxLayout;
class QWidget;

namespace tidepost {

// Centres `window` over the main window, or on the screen while the main window is minimised
// (or absent). Sizes are the windows' frames, as the operator sees them. The frame stays within
// the screen's available part (KeepOnScreen).
void CentreOverMainWindow(QWidget& window, const QWidget* mainWindow);

// The frame the window system draws around `window`: its own once it is on the screen; before,
// the frame of another window of the program on the screen; before any, a title bar and a border
// as the style draws them (the window system tells the frame only once a window is shown).
QMargins WindowFrame(const QWidget& window);
// The window's frame as it is on the screen, or as it will be once shown (where the window system
// puts the frame's corner at the window's position).
QRect FrameGeometry(const QWidget& window);
// The part of the screen `window` is on (or opens on) that windows may take: the screen less its
// panels and task bars.
QRect AvailableScreenArea(const QWidget& window);
// The largest client area `window` may have with its frame within AvailableScreenArea.
QSize RoomForClientArea(const QWidget& window);
// Moves `window` so that its frame lies within AvailableScreenArea, as little as it takes; a
// window larger than that area keeps its title bar and its left edge in it.
void KeepOnScreen(QWidget& window);
// Keeps `window` within the screen's available part, frame included, now and each time it is
// shown: it is made smaller where the screen holds less than its size, and moved onto it
// (KeepOnScreen). `stretchy`, the part that scrolls by itself (a text, a list), then gives up of
// its least size what the screen lacks, down to a few lines.
void KeepWithinScreen(QWidget& window, QWidget* stretchy = nullptr);
// Shows a modeless window: sized to its contents and centred over the main window when it was not
// on the screen yet, and brought to the front either way unless a question is open over it.
void ShowOverMainWindow(QWidget& window, const QWidget* mainWindow);

// How wide a window must be for its title bar to show `title` whole.
int TitleBarWidth(const QString& title);
// Keeps the window at least as wide as its title needs, now and whenever its title changes. A
// window whose size its top layout fixes passes that layout, which then keeps the room.
void KeepTitleVisible(QWidget& window, QBoxLayout* layout = nullptr);

// A dialog of fixed size: a title and a close box, nothing to minimise or maximise.
inline constexpr Qt::WindowFlags kFixedDialog = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// A window the operator sizes, minimises and maximises, kept in front of its owner like a dialog
// (a plain top-level window would be tied to none).
inline constexpr Qt::WindowFlags kSizableWindow = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                                  Qt::WindowCloseButtonHint;

// 15 twips make one pixel at the usual 96 dots per inch.
constexpr int Twips(int twips) { return (twips + 7) / 15; }

}  // namespace tidepost
