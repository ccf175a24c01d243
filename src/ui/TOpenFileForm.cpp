// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TOpenFileForm.h"
#include "platform/Texts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "lifecycle/EManager.h"
#include "lifecycle/GameValues.h"
#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"
#include "platform/widgets/FileDialog.h"
#include "ui/InputFields.h"
#include "ui/THelpViewer.h"

// Lets the user choose the game folder and whether the game is detected or described by a level
// count and an extension. The folder appears in the tree, the drive list and FolderEdit; the field
// is the one that counts, as Folder() and the check on OK read it. A selection in the tree writes
// the field and a typed path moves the tree, with typing_ stopping the echo between them. OK
// writes the mode and the values to G but not the folder, which is available from Folder().
TOpenFileForm* OpenFileForm = nullptr;

namespace {

// A typed path as an absolute, clean path; a leading "~" is the home folder.
QString TypedPath(const QString& text) {
    QString path = text.trimmed();
    // mid(1) drops only the tilde, so "~/wolf" becomes the home path plus "/wolf". A name such as
    // "~wolf" is left alone and counts as a relative path.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    // A relative path is resolved against the current directory. Empty input has to stay empty,
    // because QDir takes an empty path for the current directory and a blank field would then pass
    // as a folder.
    return path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}

QStringList Drives() {
    QStringList roots{QDir::rootPath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Loop devices are image files mounted as volumes, not drives a user would look for games
        // on.
        if (!volume.isValid() || !volume.isReady() || volume.device().startsWith("/dev/loop"))
            continue;
        if (!volume.device().startsWith('/'))
            continue;  // proc, sysfs, tmpfs and the like
        if (!roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    // The home folder is offered as a root of its own even when it is not a mount point.
    if (!roots.contains(QDir::homePath()))
        roots << QDir::homePath();
    return roots;
}

}  // namespace

TOpenFileForm::TOpenFileForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OpenFileForm"));
    setWindowTitle(Quorvik::tr("Connect"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* heading = new QLabel(Quorvik::tr("Please select the wolfenstein/spear folder:"), this);
    model_ = new QFileSystemModel(this);
    model_->setOption(QFileSystemModel::DontWatchForChanges);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // The root path (and with it the folders' details and icons) is set when the dialog is
    // first shown, not while the editor starts.
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);
    DirectoryListBox1->header()->hide();
    DirectoryListBox1->setMinimumSize(280, 260);
    FolderEdit = new QLineEdit(this);
    FolderEdit->setObjectName(QStringLiteral("FolderEdit"));
    BrowseButton = new QPushButton(Quorvik::tr("&Browse…"), this);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    BrowseButton->setToolTip(Quorvik::tr("Choose the folder with the desktop's folder dialog"));

    auto* driveLabel = new QLabel(Quorvik::tr("Drive:"), this);
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->addItems(Drives());

    RadioGroup1 = new QGroupBox(Quorvik::tr("Search for files"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    AutoDetect = new QRadioButton(Quorvik::tr("Auto-Detect"), RadioGroup1);
    AutoDetect->setObjectName(QStringLiteral("AutoDetect"));
    UserDefined = new QRadioButton(Quorvik::tr("User-defined"), RadioGroup1);
    UserDefined->setObjectName(QStringLiteral("UserDefined"));
    auto* radios = new QVBoxLayout(RadioGroup1);
    radios->addWidget(AutoDetect);
    radios->addWidget(UserDefined);

    auto* values = new QGroupBox(Quorvik::tr("User-defined values"), this);
    values->setObjectName(QStringLiteral("GroupBox1"));
    Label2 = new QLabel(Quorvik::tr("Number of levels:"), values);
    Label3 = new QLabel(Quorvik::tr("File extension:"), values);
    Edit1 = new QLineEdit(values);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    MakeLevelCountField(Edit1);
    Edit2 = new QLineEdit(Quorvik::tr("USR"), values);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    MakeExtensionField(Edit2);
    auto* grid = new QGridLayout(values);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Edit2, 1, 1);

    BitBtn1 = new QPushButton(Quorvik::tr("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(Quorvik::tr("&Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(Quorvik::tr("&Help"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    // The two buttons exclude each other inside the group box, so a change of either one toggles
    // AutoDetect and one connection is enough.
    connect(AutoDetect, &QRadioButton::toggled, this, &TOpenFileForm::RadioChanged);
    connect(BitBtn1, &QPushButton::clicked, this, &TOpenFileForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [] { ShowHelpPage(QStringLiteral("connect.html")); });
    connect(BrowseButton, &QPushButton::clicked, this, &TOpenFileForm::BrowseClick);
    // activated fires only for a choice made by the user, so setCurrentIndex in SelectInTree does
    // not run DriveChanged.
    connect(DriveComboBox1, &QComboBox::activated, this, &TOpenFileForm::DriveChanged);
    // The selection model belongs to the model set above. Calling setModel again would give the
    // tree a new one and leave this connection on the old.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!typing_)
                    FolderEdit->setText(model_->filePath(current));
            });
    // Return in the field presses the default button, which checks the typed path.
    connect(FolderEdit, &QLineEdit::textEdited, this, &TOpenFileForm::FolderTyped);

    auto* left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(DirectoryListBox1, 1);
    auto* path = new QHBoxLayout;
    path->addWidget(FolderEdit, 1);
    path->addWidget(BrowseButton);
    left->addLayout(path);
    auto* drive = new QHBoxLayout;
    drive->addWidget(driveLabel);
    drive->addWidget(DriveComboBox1, 1);
    left->addLayout(drive);
    auto* right = new QVBoxLayout;
    right->addWidget(RadioGroup1);
    right->addWidget(values);
    right->addStretch();
    right->addWidget(BitBtn1);
    right->addWidget(BitBtn2);
    right->addWidget(BitBtn3);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // Needs the model, the drive list and the field in place, so it comes after they are built.
    SetFolder(QDir::currentPath());
    setFixedSize(sizeHint().expandedTo(QSize(520, 380)));
}

QString TOpenFileForm::Folder() const { return TypedPath(FolderEdit->text()); }

bool TOpenFileForm::SetFolder(const QString& folder) {
    const QString path = QDir(folder).absolutePath();
    // Refuses before anything is touched: on false, the tree, the drive and the field keep their
    // state.
    if (!QFileInfo(path).isDir() || !model_->index(path).isValid())
        return false;
    SelectInTree(path);
    // Written here as well because the tree reports only a change of the current index; if the
    // folder was already current, the field would keep its old text.
    FolderEdit->setText(path);
    return true;
}

void TOpenFileForm::SelectInTree(const QString& path) {
    const QModelIndex index = model_->index(path);
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index);
    // The longest root that begins the path wins. With "/", "/home" and "/mnt/data", the path
    // "/home/wolf" first matches "/" and then the longer "/home", while "/mnt/data" does not
    // match. Without any match the first entry stays.
    int best = 0;
    for (int i = 0; i < DriveComboBox1->count(); ++i) {
        const QString root = DriveComboBox1->itemText(i);
        if (path.startsWith(root) && root.size() > DriveComboBox1->itemText(best).size())
            best = i;
    }
    DriveComboBox1->setCurrentIndex(best);
}

void TOpenFileForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // True on the first showing only; after that the root path is set and the model keeps the
    // folders it has read.
    if (model_->rootPath() != QDir::rootPath())
        model_->setRootPath(QDir::rootPath());
    model_->setOption(QFileSystemModel::DontWatchForChanges, false);
    ShowForm();
}

void TOpenFileForm::hideEvent(QHideEvent* event) {
    model_->setOption(QFileSystemModel::DontWatchForChanges);
    QDialog::hideEvent(event);
}

// Has to be called before the dialog is shown, since showEvent uses up the proposal through
// ShowForm.
void TOpenFileForm::ProposeUserDefined(int levels, const QString& extension) {
    if (levels > 0)
        Edit1->setText(QString::number(levels));
    Edit2->setText(extension.toUpper());
    proposed_ = true;
}

void TOpenFileForm::ShowForm() {
    (proposed_ ? UserDefined : AutoDetect)->setChecked(true);
    proposed_ = false;
    // Called directly because toggled is not sent when the button already had the wanted state,
    // and the fields would then keep their old enabling.
    RadioChanged();
}

void TOpenFileForm::RadioChanged() {
    const bool on = UserDefined->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Edit1),
                       static_cast<QWidget*>(Edit2)})
        w->setEnabled(on);
}

void TOpenFileForm::DriveChanged(int index) {
    const QString root = DriveComboBox1->itemText(index);
    const QModelIndex at = model_->index(root);
    DirectoryListBox1->setCurrentIndex(at);
    DirectoryListBox1->expand(at);
    FolderEdit->setText(root);
}

void TOpenFileForm::FolderTyped(const QString& text) {
    const QString path = TypedPath(text);
    // While a path is half typed it usually names no folder; the tree then simply stays where it
    // was.
    if (!QFileInfo(path).isDir() || !model_->index(path).isValid())
        return;
    // Without the flag the tree would write the cleaned path back into the field: typing "/home/"
    // selects "/home", and the slash just typed would vanish.
    typing_ = true;
    SelectInTree(path);
    typing_ = false;
}

bool TOpenFileForm::CheckFolder() {
    // An empty field fails here too, since Folder() is then empty.
    if (QFileInfo(Folder()).isDir())
        return true;
    platform::ShowMessage("There is no folder '" + FolderEdit->text().toStdString() + "'.", "Connect",
                          platform::MsgIcon::Exclamation);
    FolderEdit->setFocus();
    return false;
}

void TOpenFileForm::BrowseClick() {
    const auto chosen = platform::AskFolder("Select the game folder", Folder().toStdString());
    if (!chosen)
        return;
    const QString folder = QString::fromStdString(*chosen);
    if (!SetFolder(folder))
        FolderEdit->setText(folder);  // OK still checks it
}

// The folder is checked first in both modes. G is written only after the checks for the chosen
// mode have passed, so refused input leaves it as it was.
void TOpenFileForm::BitBtn1Click() {
    if (!CheckFolder())
        return;
    if (AutoDetect->isChecked()) {
        // LevelCount and Extension keep their values here; only the user-defined branch sets them.
        G->AutoDetectGame = true;
        accept();
        return;
    }
    const QString extension = Edit2->text();
    // The returned text is the refusal itself, and an empty one means the extension may be used.
    // This refusal closes the dialog, while the two below keep it open with the focus on the field
    // concerned.
    if (const std::string refused = ReservedExtensionText(extension.toStdString()); !refused.empty()) {
        platform::ShowMessage(refused, "Sorry", platform::MsgIcon::Error);
        reject();
        return;
    }
    // toInt yields 0 for empty or non-numeric text, so the test below 1 covers those cases as
    // well.
    const int levels = Edit1->text().toInt();
    if (levels < 1) {
        platform::ShowMessage(kLevelCountRefusedText, "Number of levels", platform::MsgIcon::Exclamation);
        Edit1->setFocus();
        return;
    }
    if (extension.isEmpty() || extension == QLatin1String(".") || extension == QLatin1String("..")) {
        platform::ShowMessage(QT_TRANSLATE_NOOP("Quorvik", "Please enter a file extension that a file name can hold."),
                              QT_TRANSLATE_NOOP("Quorvik", "File extension"), platform::MsgIcon::Exclamation);
        Edit2->setFocus();
        return;
    }
    G->AutoDetectGame = false;
    G->LevelCount = levels;
    G->Extension = extension.toStdString();
    accept();
}
