// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PlaytestEnginesDialog.h"
#include "platform/Texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

#include "platform/MessageBox.h"
#include "platform/widgets/FileDialog.h"
#include "playtest/Placeholders.h"

namespace {

// Edits a private copy of the engine list, which the caller reads through Engines() and Current()
// after OK and drops after Cancel. Row i of EngineList stands for engines_[i], and each change to
// one must be matched in the other. Selecting a row makes ShowEngine load that engine into the
// fields, and a user's edit makes StoreFields write all fields back at once, so there is no
// separate apply step. shown_ names the engine in the fields, or is -1, and filling_ keeps loading
// from being taken for editing. OK passes through Problem, which can hold the dialog open.
QString Q(const std::string& text) { return QString::fromStdString(text); }

QLineEdit* Field(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default, so Enter in a field could press one of these instead
    // of OK.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TPlaytestEnginesDialog::TPlaytestEnginesDialog(QWidget* parent, std::vector<PlaytestEngine> engines,
                                               const std::string& current, std::string executable)
    : QDialog(parent), engines_(std::move(engines)), executable_(std::move(executable)) {
    setObjectName(QStringLiteral("PlaytestEnginesDialog"));
    setWindowTitle(Quorvik::tr("Play-test engines"));
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    top->addLayout(row, 1);

    auto* left = new QVBoxLayout;
    EngineList = new QListWidget(this);
    EngineList->setObjectName(QStringLiteral("EngineList"));
    EngineList->setMinimumWidth(170);
    left->addWidget(EngineList, 1);
    QPushButton* addPort = Button(Quorvik::tr("Add source &port"), "AddPortButton", this);
    QPushButton* addDosbox = Button(Quorvik::tr("Add &DOSBox"), "AddDosboxButton", this);
    RemoveButton = Button(Quorvik::tr("&Remove"), "RemoveEngineButton", this);
    addPort->setToolTip(Quorvik::tr("A port that takes --tedlevel N and --easy, --normal or --hard"));
    addDosbox->setToolTip(Quorvik::tr("The original game's executable in DOSBox"));
    for (QPushButton* b : {addPort, addDosbox, RemoveButton})
        left->addWidget(b);
    row->addLayout(left);

    auto* form = new QFormLayout;
    NameEdit = Field("NameEdit", this);
    ProgramEdit = Field("ProgramEdit", this);
    ProgramEdit->setPlaceholderText(Quorvik::tr("a path, or a program name in PATH"));
    QPushButton* browse = Button(Quorvik::tr("Browse..."), "BrowseProgramButton", this);
    auto* programRow = new QHBoxLayout;
    programRow->addWidget(ProgramEdit, 1);
    programRow->addWidget(browse);
    ArgumentsEdit = Field("ArgumentsEdit", this);
    ArgumentsEdit->setMinimumWidth(560);
    WorkingFolderEdit = Field("WorkingFolderEdit", this);
    CopyPatternsEdit = Field("CopyPatternsEdit", this);
    CopyPatternsEdit->setPlaceholderText(Quorvik::tr("e.g. WOLF3D.EXE;CONFIG.*"));
    LowerCaseBox = new QCheckBox(Quorvik::tr("Lower-case file names"), this);
    LowerCaseBox->setObjectName(QStringLiteral("LowerCaseBox"));
    form->addRow(Quorvik::tr("Name:"), NameEdit);
    form->addRow(Quorvik::tr("Program:"), programRow);
    form->addRow(Quorvik::tr("Arguments:"), ArgumentsEdit);
    form->addRow(Quorvik::tr("Working folder:"), WorkingFolderEdit);
    form->addRow(Quorvik::tr("Also copy:"), CopyPatternsEdit);
    form->addRow(QString(), LowerCaseBox);
    auto* help = new QLabel(
        Quorvik::tr("Placeholders: {dir} the scratch folder with the game files, {level} the level (0 for the "
                    "first), {episode} and {floor} (1-based, ten levels an episode), {difficulty} baby, easy, "
                    "normal or hard, {ext} the game's extension. Arguments are split into words as a shell "
                    "splits them; quote a word with blanks. \"Also copy\" lists other files of the game folder "
                    "the engine needs (patterns separated by \";\").\n\nF9 uses the engine selected here."),
        this);
    help->setObjectName(QStringLiteral("PlaceholderHelp"));
    help->setWordWrap(true);
    form->addRow(help);
    row->addLayout(form, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("PlaytestButtons"));
    top->addWidget(buttons);

    // accept is virtual, so this connection reaches the override below with its check, although it
    // names the base class.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(addPort, &QPushButton::clicked, this, &TPlaytestEnginesDialog::AddPort);
    connect(addDosbox, &QPushButton::clicked, this, &TPlaytestEnginesDialog::AddDosbox);
    connect(RemoveButton, &QPushButton::clicked, this, &TPlaytestEnginesDialog::RemoveSelected);
    connect(browse, &QPushButton::clicked, this, &TPlaytestEnginesDialog::BrowseProgram);
    connect(EngineList, &QListWidget::currentRowChanged, this, &TPlaytestEnginesDialog::ShowEngine);
    // textEdited reports only the user's typing, not setText, so loading an engine does not
    // trigger it. The check box has just toggled, which setChecked emits as well; that is what
    // filling_ is for.
    for (QLineEdit* edit : {NameEdit, ProgramEdit, ArgumentsEdit, WorkingFolderEdit, CopyPatternsEdit})
        connect(edit, &QLineEdit::textEdited, this, &TPlaytestEnginesDialog::StoreFields);
    connect(LowerCaseBox, &QCheckBox::toggled, this, &TPlaytestEnginesDialog::StoreFields);

    for (const PlaytestEngine& engine : engines_)
        EngineList->addItem(Q(engine.name));
    const PlaytestEngine* selected = FindEngine(engines_, current);
    // FindEngine's result points into engines_, so the distance from the start of the vector is
    // the row: the third engine gives 2.
    const int row0 = selected ? static_cast<int>(selected - engines_.data()) : -1;
    if (row0 >= 0)
        EngineList->setCurrentRow(row0);
    else
        ShowEngine(-1);
}

// Gives an empty name when no row is selected; TPlaytest::Run then falls back to the first engine
// if that name matches none.
std::string TPlaytestEnginesDialog::Current() const {
    const int row = EngineList->currentRow();
    return row >= 0 && row < static_cast<int>(engines_.size()) ? engines_[static_cast<std::size_t>(row)].name
                                                               : std::string();
}

// Counts up from 2 until the name is free: with "Port" and "Port 2" in the list, another "Port"
// becomes "Port 3". Only the names in this dialog are compared, and case matters.
std::string TPlaytestEnginesDialog::UniqueName(const std::string& name) const {
    std::set<std::string> names;
    for (const PlaytestEngine& e : engines_)
        names.insert(e.name);
    std::string unique = name;
    for (int n = 2; names.count(unique); ++n)
        unique = name + " " + std::to_string(n);
    return unique;
}

void TPlaytestEnginesDialog::Add(PlaytestEngine engine) {
    engine.name = UniqueName(engine.name);
    // The engine must be in the vector before its row is selected, because the selection calls
    // ShowEngine at once, which indexes engines_. With two engines present the new one gets index
    // and row 2.
    engines_.push_back(std::move(engine));
    EngineList->addItem(Q(engines_.back().name));
    EngineList->setCurrentRow(static_cast<int>(engines_.size()) - 1);
}

void TPlaytestEnginesDialog::AddPort() {
    Add(PortTemplate(""));
    // This has to follow Add: in an empty list the field is disabled until ShowEngine enables it.
    ProgramEdit->setFocus();
}

void TPlaytestEnginesDialog::AddDosbox() {
    bool ok = false;
    const QString exe = QInputDialog::getText(this, Quorvik::tr("DOSBox"),
                                              Quorvik::tr("The game's executable in the game folder:"),
                                              QLineEdit::Normal, Q(executable_), &ok)
                            .trimmed();
    // Cancelling, or entering only blanks, adds no engine.
    if (!ok || exe.isEmpty())
        return;
    Add(DosboxTemplate(exe.toStdString()));
}

void TPlaytestEnginesDialog::RemoveSelected() {
    const int row = EngineList->currentRow();
    if (row < 0)
        return;
    // Until the fields are loaded again they still hold the removed engine's texts; with shown_ at
    // -1 StoreFields cannot write them into the engine that moved up to its index.
    shown_ = -1;
    engines_.erase(engines_.begin() + row);
    delete EngineList->takeItem(row);
    // Taking the item out can change the selection while the list still counts the old row, so the
    // fields are loaded once more from the row that is current afterwards. After the last engine
    // this is -1, which blanks them.
    ShowEngine(EngineList->currentRow());
}

void TPlaytestEnginesDialog::ShowEngine(int row) {
    // A row outside the vector counts as no engine: the fields then show a default-made engine and
    // are disabled together with Remove.
    shown_ = row >= 0 && row < static_cast<int>(engines_.size()) ? row : -1;
    const PlaytestEngine empty;
    const PlaytestEngine& e = shown_ >= 0 ? engines_[static_cast<std::size_t>(shown_)] : empty;
    filling_ = true;
    NameEdit->setText(Q(e.name));
    ProgramEdit->setText(Q(e.program));
    ArgumentsEdit->setText(Q(e.arguments));
    // Blanked explicitly when no engine is shown, rather than taken from the default-made engine.
    WorkingFolderEdit->setText(Q(shown_ >= 0 ? e.workingFolder : std::string()));
    CopyPatternsEdit->setText(Q(e.copyPatterns));
    // setChecked emits toggled when the state changes, and StoreFields would then write to the
    // engine in the middle of loading it.
    LowerCaseBox->setChecked(e.lowerCase);
    filling_ = false;
    for (QWidget* w : std::initializer_list<QWidget*>{NameEdit, ProgramEdit, ArgumentsEdit, WorkingFolderEdit,
                                                      CopyPatternsEdit, LowerCaseBox, RemoveButton})
        w->setEnabled(shown_ >= 0);
}

void TPlaytestEnginesDialog::StoreFields() {
    if (filling_ || shown_ < 0)
        return;
    PlaytestEngine& e = engines_[static_cast<std::size_t>(shown_)];
    e.name = NameEdit->text().trimmed().toStdString();
    e.program = ProgramEdit->text().trimmed().toStdString();
    // Unlike the other texts the arguments are stored as typed, with blanks at either end.
    e.arguments = ArgumentsEdit->text().toStdString();
    e.workingFolder = WorkingFolderEdit->text().trimmed().toStdString();
    e.copyPatterns = CopyPatternsEdit->text().trimmed().toStdString();
    e.lowerCase = LowerCaseBox->isChecked();
    EngineList->item(shown_)->setText(Q(e.name));
}

void TPlaytestEnginesDialog::BrowseProgram() {
    if (shown_ < 0)
        return;
    if (const auto file = platform::AskOpenFile("Play-test engine", "Programs|*|All files (*.*)|*.*")) {
        ProgramEdit->setText(Q(*file));
        // setText emits no textEdited, so the chosen path has to be stored by hand. A cancelled
        // file dialog leaves the engine as it was.
        StoreFields();
    }
}

// Goes through the engines in list order and stops at the first fault, so the user is told one
// thing at a time. Names must differ because the engine in use is saved and found by name; "A" and
// "a" count as different. An empty list has no problem.
std::string TPlaytestEnginesDialog::Problem() const {
    std::set<std::string> names;
    const PlaytestValues sample{"/tmp", 0, GameDifficulty::Hard, "WL6"};
    for (const PlaytestEngine& e : engines_) {
        if (e.name.empty())
            return "Every engine needs a name.";
        if (!names.insert(e.name).second)
            return "Two engines are named \"" + e.name + "\".";
        if (e.program.empty())
            return "The engine \"" + e.name + "\" needs a program.";
        std::string error;
        if (!ExpandWord(e.program, sample, error) || !ExpandArguments(e.arguments, sample, error) ||
            !ExpandWord(e.workingFolder, sample, error))
            return "The engine \"" + e.name + "\": " + error;
    }
    return {};
}

void TPlaytestEnginesDialog::accept() {
    if (const std::string problem = Problem(); !problem.empty()) {
        platform::ShowMessage(problem, "Play-test engines", platform::MsgIcon::Exclamation);
        return;
    }
    QDialog::accept();
}
