#pragma once
#include <QString>

namespace tidepost {

// The link's own windows as its reply handlers and commands reach them: the transceiver status,
// the GPS status and the link test. The desktop side provides them and registers itself in
// Link::Windows.StatusWindows; while the pointer is null the replies are read and nothing is shown.
// A status window is created when first touched and keeps its text, shown or hidden, until its OK
// or Cancel lets it go; the next touch creates a fresh, empty one.
class ILinkStatusWindows {
public:
    virtual ~ILinkStatusWindows() = default;

    // "Transceiver Status": the replies to "st -w", one block each.
    virtual bool IsTransceiverStatusVisible() const = 0;
    // The text of its box `statusoutput`, line ends and all; empty when the window is not loaded.
    virtual QString TransceiverStatusOutput() const = 0;
    // Replaces the text and puts the caret at its end.
    virtual void SetTransceiverStatusOutput(const QString& text) = 0;
    virtual void SetTransceiverStatusCaption(const QString& caption) = 0;
    virtual void ShowTransceiverStatus() = 0;  // not modal

    // "GPS Status": the summary of the last GPS test.
    virtual bool IsGpsStatusVisible() const = 0;
    virtual void SetGpsStatusOutput(const QString& text) = 0;  // caret at its end
    virtual void SetGpsStatusCaption(const QString& caption) = 0;
    virtual void ShowGpsStatus() = 0;  // not modal

    // "Linktest": the caption of its label `LinkTestResult`.
    virtual void SetLinkTestResult(const QString& text) = 0;
    virtual void ShowLinkTest() = 0;  // not modal
};

}  // namespace tidepost
