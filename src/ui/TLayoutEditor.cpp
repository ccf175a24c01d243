/*
 * A modal-style editor for layout text: a legend of the layout commands above a memo with line
 * numbers, and two buttons below. Nothing here loads, checks or stores the text; it stays in the
 * memo, and the dialog's result tells whether the user accepted or cancelled. The legend is built
 * from a constant table while the dialog is constructed.
 */
#include "ui/TLayoutEditor.h"
#include "platform/Texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/widgets/LineNumberMemo.h"
#include "ui/PageSupport.h"
#include "ui/Pictures.h"

TLayoutEditor* LayoutEditor = nullptr;

namespace {

struct LegendRow {
    const char* command;
    const char* legend;
};

// QT_TRANSLATE_NOOP only marks the texts for the translation files and leaves the literal as it
// is, so the table can be constexpr. Legend() does the actual lookup at run time.
constexpr LegendRow kLegend[] = {
    {"^C<hex digit>", QT_TRANSLATE_NOOP("Quorvik", "Change text color")},
    {"^E [ENTER]", QT_TRANSLATE_NOOP("Quorvik", "End of Layout (all pages)")},
    {"^G<y>,<x>,<pic> [ENTER]", QT_TRANSLATE_NOOP("Quorvik", "Draw a graphic and push margins")},
    {"^P [ENTER]", QT_TRANSLATE_NOOP("Quorvik", "Start new page, MUST be the first command in a layout")},
    {"^L<x><y>", QT_TRANSLATE_NOOP("Quorvik", "Locate to a specific spot, x in pixels, y in lines")},
};

QWidget* Legend(QWidget* parent) {
    auto* legend = Named(new QWidget(parent), "Legend");
    auto* grid = new QGridLayout(legend);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(1);
    QFont fixed(QStringLiteral("Courier New"));
    // The hint makes Qt choose another typewriter face where Courier New is not installed.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setBold(true);
    int row = 0;
    for (const LegendRow& r : kLegend) {
        auto* command = new QLabel(QString::fromLatin1(r.command), legend);
        command->setFont(fixed);
        // Without this, QLabel guesses the format and could take parts such as "<y>" for HTML tags
        // and drop them.
        command->setTextFormat(Qt::PlainText);
        grid->addWidget(command, row, 0);
        auto* text = new QLabel(Quorvik::tr(r.legend), legend);
        text->setTextFormat(Qt::PlainText);
        // The row advances only here, after both labels of a pair have used it.
        grid->addWidget(text, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    return legend;
}

}  // namespace

TLayoutEditor::TLayoutEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LayoutEditor"));
    setWindowTitle(Quorvik::tr("Layout-Editor"));
    resize(640, 400);
    DCMemo1 = Named(new platform::LineNumberMemo(this), "DCMemo1");
    OKButton = Named(new QPushButton(Quorvik::tr("&OK"), this), "OKButton");
    CancelButton = Named(new QPushButton(Quorvik::tr("&Cancel"), this), "CancelButton");
    OKButton->setAutoDefault(false);  // Enter types a line end in the memo
    CancelButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Legend(this));
    // The stretch factor gives extra height to the memo, not to the legend.
    layout->addWidget(DCMemo1, 1);
    layout->addLayout(buttons);
}

// Runs at each showing, so a dialog that is opened again is centred anew and the keyboard starts
// in the memo, not on a button.
void TLayoutEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(this);
    DCMemo1->setFocus();
}
