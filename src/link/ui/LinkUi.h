#pragma once
#include "foundation/ui/FormHolder.h"
#include "link/ILinkStatusWindows.h"

namespace tidepost {

struct Foundation;
struct Link;
class TransceiverStatusForm;
class GPSStatusForm;
class LinkTestForm;

// The link's windows: the transceiver status, the GPS status and the link test, each created on
// first use and let go when it closes. The link's other windows (communication set-up, simulated
// info, terminal) are built with this struct too. Made where the link is made and after it; while
// it lives the link's replies reach its windows (Link::Windows.StatusWindows).
struct LinkUi final : ILinkStatusWindows {
    explicit LinkUi(Link& link);
    ~LinkUi() override;
    LinkUi(const LinkUi&) = delete;
    LinkUi& operator=(const LinkUi&) = delete;

    bool IsTransceiverStatusVisible() const override;
    QString TransceiverStatusOutput() const override;
    void SetTransceiverStatusOutput(const QString& text) override;
    void SetTransceiverStatusCaption(const QString& caption) override;
    void ShowTransceiverStatus() override;
    bool IsGpsStatusVisible() const override;
    void SetGpsStatusOutput(const QString& text) override;
    void SetGpsStatusCaption(const QString& caption) override;
    void ShowGpsStatus() override;
    void SetLinkTestResult(const QString& text) override;
    void ShowLinkTest() override;

    // Lets every one of them go (the application's end, a test's end).
    void UnloadAll();

    // The link, whose windows these are; the foundation, which they use.
    Link& L;
    Foundation& F;
    FormHolder<tidepost::TransceiverStatusForm> TransceiverStatusForm;
    FormHolder<tidepost::GPSStatusForm> GPSStatusForm;
    FormHolder<tidepost::LinkTestForm> LinkTestForm;
};

}  // namespace tidepost
