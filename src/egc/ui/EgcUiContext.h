#pragma once

namespace tidepost {

struct Egc;
struct EgcSetup;
struct Foundation;
struct Link;
class cENID;
class IEgcWindows;

// What the EGC windows are built with, so that one can be made without the holder of them all.
struct EgcUiContext {
    // The foundation they show through and the link the ENID switches go out on.
    Foundation& F;
    Link& L;
    // The area, whose procedures send the setup; the receiver's setup as last read and the ENID
    // store, which the windows show.
    Egc& E;
    const EgcSetup& Setup;
    cENID& gENID;
    // Lets each window go when it closes.
    IEgcWindows& Windows;
};

}  // namespace tidepost
