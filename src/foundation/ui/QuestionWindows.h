#pragma once

class QWidget;

namespace tidepost {

// A window that asks the operator something and waits for the answer without being modal (the
// first-start question about the PC clock). Queued notices wait while one is shown, as they wait
// for a modal box, so that none lands over the question.
void MarkAsQuestion(QWidget& window);
// A window marked as a question is shown.
bool QuestionOpen();

}  // namespace tidepost
