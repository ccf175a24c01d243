// SPDX-License-Identifier: GPL-3.0-or-later
// Settings, "Play-test engines...": the list of engines, each engine's fields, the two templates.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "playtest/PlaytestEngine.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TPlaytestEnginesDialog : public QDialog {
    Q_OBJECT
public:
    // `executable`: the game's executable the DOSBox template suggests.
    TPlaytestEnginesDialog(QWidget* parent, std::vector<PlaytestEngine> engines, const std::string& current,
                           std::string executable);

    const std::vector<PlaytestEngine>& Engines() const { return engines_; }
    // The engine selected when the dialog was closed: the one F9 uses.
    std::string Current() const;

    // Adds an engine from a template and selects it.
    void AddPort();
    void AddDosbox();
    void RemoveSelected();

    QListWidget* EngineList;
    QLineEdit* NameEdit;
    QLineEdit* ProgramEdit;
    QLineEdit* ArgumentsEdit;
    QLineEdit* WorkingFolderEdit;
    QLineEdit* CopyPatternsEdit;
    QCheckBox* LowerCaseBox;
    QPushButton* RemoveButton;

    // Refuses, with a message, engines without a name or program, two of one name, or arguments
    // that do not expand; the dialog then stays open.
    void accept() override;

private:
    void Add(PlaytestEngine engine);
    void ShowEngine(int row);
    void StoreFields();
    void BrowseProgram();
    // The first engine's problem (no name, a name twice, no program, bad arguments), or empty.
    std::string Problem() const;
    std::string UniqueName(const std::string& name) const;

    std::vector<PlaytestEngine> engines_;
    std::string executable_;
    int shown_ = -1;
    bool filling_ = false;
};
