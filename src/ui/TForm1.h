// The main window.
#pragma once

#include <QMainWindow>

#include "lifecycle/Globals.h"

class TForm1 : public QMainWindow, public IMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void UpdateActionStates() override {}
    void ApplyPasteMode(bool) override {}
};
