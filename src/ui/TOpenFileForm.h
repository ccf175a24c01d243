// SPDX-License-Identifier: GPL-3.0-or-later
// The connect dialog: the game folder and automatic or user-defined recognition.
#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

inline constexpr const char* kLevelCountRefusedText =
    QT_TRANSLATE_NOOP("Quorvik", "Please enter the number of levels of your game (1 to 999).");

class TOpenFileForm : public QDialog {
    Q_OBJECT
public:
    explicit TOpenFileForm(QWidget* parent);

    // The folder the path field shows (it follows the tree; a typed path moves the tree).
    QString Folder() const;
    // Selects `folder` in the tree (and its drive); false when it does not exist.
    bool SetFolder(const QString& folder);
    // The next showing selects "User-defined" with `levels` (the field left as it is when 0)
    // and `extension`, once; every other showing starts with "Auto-Detect".
    void ProposeUserDefined(int levels, const QString& extension);

    QTreeView* DirectoryListBox1;
    QComboBox* DriveComboBox1;
    QLineEdit* FolderEdit;      // the chosen folder: the tree's selection or a typed path
    QPushButton* BrowseButton;  // the desktop's own folder dialog, beside the tree
    QGroupBox* RadioGroup1;
    QRadioButton* AutoDetect;
    QRadioButton* UserDefined;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

protected:
    // The folder list follows changes on disk only while the dialog is shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowForm();
    void RadioChanged();
    void BitBtn1Click();
    void DriveChanged(int index);
    void FolderTyped(const QString& text);
    void BrowseClick();
    // False (with a message) when the path field holds no folder.
    bool CheckFolder();
    void SelectInTree(const QString& path);

    QFileSystemModel* model_;
    bool typing_ = false;  // the tree follows the field: the field keeps what is typed
    bool proposed_ = false;
};

extern TOpenFileForm* OpenFileForm;
