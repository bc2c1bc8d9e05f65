#include "foundation/StartProcedure.h"

#include "foundation/DataFiles.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/IFoundationDialogs.h"
#include "foundation/LanguageSettings.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/StartUp.h"
#include "foundation/UsefullCodePages.h"
#include "platform/IInstanceLock.h"
#include "platform/IInstanceWake.h"
#include "platform/IMessageBoxes.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {

// Why this copy ends, in a box it waits at until OK.
void SayWhyItEnds(Foundation& f, const QString& text) {
    if (!f.Os.Boxes) return;
    MessageBoxRequest box;
    box.text = text;
    box.title = MlText(f, 12, "Info");
    box.buttons = MsgButtons::Ok;
    f.Os.Boxes->Show(box);
}

// The data folder's own lock: a copy of another account (or another runtime folder) runs on it.
bool RefuseSharedDataFolder(Foundation& f) {
    if (f.Os.DataFolder == nullptr) return false;
    const QString dataFolder = GetDataPath(f);
    const InstanceClaim claim = f.Os.DataFolder->Claim(dataFolder);
    if (claim.outcome == InstanceClaim::Claimed) return false;
    if (claim.outcome == InstanceClaim::Failed) {
        // Whether a copy runs on it cannot be known: running anyway could let two copies rewrite
        // the same files.
        ShowFileErrorBox(f, QStringLiteral("Main"), claim.error, claim.path);
        return true;
    }
    SayWhyItEnds(f, FormatMlString(MlText(f, 4191,
                                          "Tidepost is already running on the data folder %0, for another user "
                                          "of this PC or in another session. Only one copy at a time may use a "
                                          "data folder."),
                                   {dataFolder}) +
                        QStringLiteral("\r\n") +
                        MlText(f, 4327,
                               "End that copy first (File, Exit, in the session where it runs, or ask its user to), "
                               "then start Tidepost again."));
    return true;
}

}  // namespace

bool RefuseSecondCopy(Foundation& f) {
    if (f.Os.Instance == nullptr) return RefuseSharedDataFolder(f);
    // Without a usable runtime folder the lock lives in the data folder, which is what two copies
    // would otherwise share.
    const InstanceClaim claim = f.Os.Instance->Claim([&f] { return GetDataPath(f); });
    // The requests of later copies are heard beside the lock, where they look for this one.
    const QString folder = claim.path.isEmpty() ? QString() : AbsoluteFolderOf(claim.path);
    if (claim.outcome == InstanceClaim::Claimed) {
        if (RefuseSharedDataFolder(f)) return true;
        if (f.Os.Wake) f.Os.Wake->Listen(folder, [&f] {
            if (f.Windows.Dialogs) f.Windows.Dialogs->BringProgramToFront();
        });
        return false;
    }
    if (claim.outcome == InstanceClaim::Failed) {
        // Whether another copy runs cannot be known: running anyway could let two copies rewrite
        // the same files.
        ShowFileErrorBox(f, QStringLiteral("Main"), claim.error, claim.path);
        return true;
    }
    // The running copy comes to the front; this one still says why it ends.
    if (f.Os.Wake) f.Os.Wake->AskToShow(folder);
    SayWhyItEnds(f, MlText(f, 2696, "Tidepost instance already running."));
    return true;
}

bool Main(Foundation& f, const std::function<void()>& showMainForm) {
    f.Strings.CurrentLanguageId = 1033;
    f.Strings.InitMlStrings();
    ApplyStoredLanguage(f);
    ChooseAnsiCodePage(f);
    // A second copy, of this user or of any account on the same data folder, says so in the user's
    // language and ends before it reads or writes anything of the data folder, so the running
    // copy's files stay as that copy keeps them: no recovery of its stores, no clean-up.
    if (RefuseSecondCopy(f)) return false;
    // The data folder is prepared before the dialog can wait for the user, so a first start
    // leaves a complete data folder even while the language is still being asked for; its
    // notices are already in the stored language.
    LoadFoundation(f);
    // Ended meanwhile (a signal answered the box that was open): nothing more waits for the operator.
    if (f.Windows.EndRequested) return true;
    if (f.Windows.Dialogs) f.Windows.Dialogs->ShowLanguageDialog(true);
    if (f.Windows.EndRequested) return true;
    ChooseAnsiCodePage(f);
    if (showMainForm) showMainForm();
    return true;
}

}  // namespace tidepost
