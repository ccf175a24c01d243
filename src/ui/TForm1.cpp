#include "ui/TForm1.h"

#include "lifecycle/Session.h"

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Quorvik"));
    resize(814, 545);
    CreateCore("TForm1::TForm1()");
    G->Window = this;
}

TForm1::~TForm1() { DestroyCore(); }
