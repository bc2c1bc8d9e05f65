#pragma once

// The replies target's start: its reply rows open windows, so it runs a QApplication on the
// offscreen platform, and the dialogs an input opens are shown and closed by the scripted boxes.
namespace tidepost::fuzz {

void StartQtWithWindows(int* argc, char*** argv);

}  // namespace tidepost::fuzz

#define TIDEPOST_FUZZ_START_QT_WITH_WINDOWS                                \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {         \
        tidepost::fuzz::StartQtWithWindows(argc, argv);                    \
        return 0;                                                          \
    }
