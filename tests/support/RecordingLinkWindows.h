#pragma once
#include <QString>
#include <QStringList>

#include "link/ILinkStatusWindows.h"
#include "link/IPositionWindow.h"
#include "link/ISystemInfoWindow.h"
#include "link/Link.h"

namespace tidepost::test {

// The link's status windows, the system information and the position dialog as the link reaches
// them, recording what it gives them. The shows and updates are also written, in order, to the
// list Calls points at ("TransceiverStatusForm.Show", "PositionForm.UpdatePosition", ...), which
// may be a fake main window's, so a test sees them among the busy window's calls; with
// LogCaptions the captions go there too. Registers itself for its lifetime.
struct RecordingLinkWindows : ILinkStatusWindows, ISystemInfoWindow, IPositionWindow {
    explicit RecordingLinkWindows(Link& link, QStringList* calls = nullptr)
        : Calls(calls ? calls : &OwnCalls), m_link(link) {
        link.Windows.StatusWindows = this;
        link.Windows.SystemInfo = this;
        link.Windows.Position = this;
    }
    ~RecordingLinkWindows() override {
        m_link.Windows.StatusWindows = nullptr;
        m_link.Windows.SystemInfo = nullptr;
        m_link.Windows.Position = nullptr;
    }
    RecordingLinkWindows(const RecordingLinkWindows&) = delete;
    RecordingLinkWindows& operator=(const RecordingLinkWindows&) = delete;

    bool IsTransceiverStatusVisible() const override { return StatusVisible; }
    QString TransceiverStatusOutput() const override { return StatusOutput; }
    void SetTransceiverStatusOutput(const QString& text) override { StatusOutput = text; }
    void SetTransceiverStatusCaption(const QString& caption) override {
        StatusCaption = caption;
        Log("TransceiverStatusForm.Caption " + caption, LogCaptions);
    }
    void ShowTransceiverStatus() override {
        ++StatusShows;
        Log("TransceiverStatusForm.Show");
    }

    bool IsGpsStatusVisible() const override { return GpsVisible; }
    void SetGpsStatusOutput(const QString& text) override { GpsOutput = text; }
    void SetGpsStatusCaption(const QString& caption) override {
        GpsCaption = caption;
        Log("GPSStatusForm.Caption " + caption, LogCaptions);
    }
    void ShowGpsStatus() override {
        ++GpsShows;
        Log("GPSStatusForm.Show");
    }

    void SetLinkTestResult(const QString& text) override { LinkTestResult = text; }
    void ShowLinkTest() override {
        ++LinkTestShows;
        Log("LinkTestForm.Show");
    }

    void UpdateSystemInfo() override {
        ++SystemInfoUpdates;
        Log("SystemInfoForm.Update");
    }

    bool IsPositionVisible() const override { return PositionVisible; }
    void ShowPosition() override { Log("PositionForm.Show"); }
    void UpdatePosition() override { Log("PositionForm.UpdatePosition"); }

    bool StatusVisible = false;
    bool GpsVisible = false;
    bool PositionVisible = false;
    bool LogCaptions = false;
    QString StatusOutput;
    QString StatusCaption;
    int StatusShows = 0;
    QString GpsOutput;
    QString GpsCaption;
    int GpsShows = 0;
    QString LinkTestResult;
    int LinkTestShows = 0;
    int SystemInfoUpdates = 0;
    QStringList OwnCalls;
    QStringList* Calls;

private:
    void Log(const QString& entry, bool wanted = true) {
        if (wanted) Calls->append(entry);
    }
    Link& m_link;
};

}  // namespace tidepost::test
