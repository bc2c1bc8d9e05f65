#pragma once

class QWidget;

namespace tidepost {

// Brings the program to the operator: the main window comes back from the task bar (as it was
// before, normal or maximised), to the front and takes the keyboard; a box or dialog waiting for an
// answer then comes in front of it. A main window hidden on purpose (behind the disclaimer at the
// first start) stays hidden; the window waiting for the operator comes forward alone.
void BringProgramToFront(QWidget* mainWindow);

}  // namespace tidepost
