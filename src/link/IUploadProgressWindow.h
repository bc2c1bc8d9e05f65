#pragma once

namespace tidepost {

// The upload window and its progress bar `ProgressBar1`; shown modeless while an upload streams
// and hidden after each streaming step. The main window registers it in
// Link::Windows.UploadProgress.
class IUploadProgressWindow {
public:
    virtual ~IUploadProgressWindow() = default;
    virtual void ShowUploadProgress() = 0;
    // Hides a loaded window; one not loaded stays so.
    virtual void HideUploadProgress() = 0;
    virtual void SetUploadProgressMinimum(int value) = 0;
    virtual void SetUploadProgressMaximum(int value) = 0;
    virtual void SetUploadProgressValue(int value) = 0;
};

}  // namespace tidepost
