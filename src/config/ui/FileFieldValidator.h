#pragma once
#include <QValidator>

#include "config/FileFieldText.h"

namespace tidepost {

// Refuses typed and pasted text that IsFileFieldText refuses, so such text never reaches a file.
class FileFieldValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

}  // namespace tidepost
