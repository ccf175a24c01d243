// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/InputFields.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Limits what can be entered in two kinds of line edit, each through a validator that has the edit
// as its parent and goes with it.
class ExtensionValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // The parameter is a reference, so the field itself takes on the upper-case text.
        input = input.toUpper();
        for (QChar c : input)
            if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
                return Invalid;
        return Acceptable;
    }
};

}  // namespace

void MakeLevelCountField(QLineEdit* edit) {
    edit->setMaxLength(3);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edit));
}

void MakeExtensionField(QLineEdit* edit) { edit->setValidator(new ExtensionValidator(edit)); }
