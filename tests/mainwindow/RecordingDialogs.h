/*
 * Stands in for every area's dialog interface at once, so the main window's menus open nothing
 * real. Each override appends a fixed name to the shared Events list in call order; overrides that
 * take arguments also keep them, so a later call overwrites what an earlier one left. One override
 * only counts its calls.
 */
#pragma once
#include <QStringList>

#include "config/ui/IConfigDialogs.h"
#include "distress/ui/IDistressDialogs.h"
#include "egc/ui/IEgcDialogs.h"
#include "mainwindow/AreaDialogs.h"
#include "messages/ui/IMessagesDialogs.h"
#include "remote/ui/IRemoteDialogs.h"
#include "reporting/ui/IReportingDialogs.h"

namespace tidepost::test {

// The dialogs of every area as the main window's menus open them: each opening is recorded by the
// dialog's name in `events`, with what it was given.
struct RecordingDialogs : IConfigDialogs, IEgcDialogs, IReportingDialogs, IDistressDialogs, IRemoteDialogs,
                          IMessagesDialogs {
    // Events is held by reference: the caller's list must outlive this object, and every recording
    // lands there.
    explicit RecordingDialogs(QStringList& events) : Events(events) {}

    // All six areas, for the window's Dialogs.
    AreaDialogs All() { return AreaDialogs{this, this, this, this, this, this}; }

    void OpenRoutingSetup() override { Events << "OpenRoutingSetup"; }
    void OpenEMailServices() override { Events << "OpenEMailServices"; }
    // Unlike the other Show… overrides, this one records its full method name, prefix included;
    // tests must match the text exactly as written here.
    void ShowMobileNoChangeForm() override { Events << "ShowMobileNoChangeForm"; }
    // Purpose stays -1 until a call stores its argument, so a test reading -1 has seen no call (or
    // one that passed -1).
    void ShowVerifyConfigPasswordForm(qint32 purpose) override {
        Purpose = purpose;
        Events << "VerifyConfigPasswordForm";
    }
    void ShowVerifyTransmitPasswordForm() override { Events << "VerifyTransmitPasswordForm"; }
    void ShowConfigPasswordForm() override { Events << "ConfigPasswordForm"; }
    void ShowTransmitPasswordForm() override { Events << "TransmitPasswordForm"; }
    void ShowSettingsForm() override { Events << "SettingsForm"; }
    void ShowVesselDataForm() override { Events << "VesselDataForm"; }
    void ShowTestSoundForm() override { Events << "TestSoundForm"; }
    void ShowCommandForm() override { Events << "CommandForm"; }
    void ShowSystemInfoForm() override { Events << "SystemInfoForm"; }
    void ShowSetLocalTimeForm() override { Events << "SetLocalTimeForm"; }
    void ShowDefaultISPForm() override { Events << "DefaultISPForm"; }
    void ShowSetTimeForm() override { Events << "SetTimeForm"; }
    void ShowDefineSignatureForm(const QString& signature) override {
        Signature = signature;
        Events << "DefineSignatureForm";
    }
    void ShowLESConfigForm(const LesListsByOcean& lists) override {
        LesLists = lists;
        Events << "LESConfigForm";
    }
    // LesLists is written by ShowLESConfigForm too, so it holds what the later of the two was
    // given.
    void ShowDefaultLESForm(const LesListsByOcean& lists, const std::array<QString, kOceanCount>& shown) override {
        LesLists = lists;
        LesShown = shown;
        Events << "DefaultLESForm";
    }
    // Counts calls instead of recording a name, so these calls never appear in Events; tests read
    // CcBccRules.
    void ApplyIspCcBccAvailability() override { ++CcBccRules; }

    void OpenEGCSetup() override { Events << "OpenEGCSetup"; }
    void OpenEnidList() override { Events << "OpenEnidList"; }
    void OpenPUReporting() override { Events << "OpenPUReporting"; }
    void OpenDnidList() override { Events << "OpenDnidList"; }
    void PrepareNewProgram() override { Events << "PrepareNewProgram"; }
    void OpenDistressGenerator() override { Events << "OpenDistressGenerator"; }
    void OpenLmAlertSettings() override { Events << "OpenLmAlertSettings"; }
    void ShowRemotePasswordForm() override { Events << "RemotePasswordForm"; }
    void ShowRxErrorTest() override { Events << "RxErrorTest"; }

    QStringList& Events;
    // What the last opening of its dialog was given.
    qint32 Purpose = -1;
    QString Signature;
    LesListsByOcean LesLists;
    std::array<QString, kOceanCount> LesShown;
    int CcBccRules = 0;
};

}  // namespace tidepost::test
