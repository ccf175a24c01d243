// The farewell window shown after shut-down, unless the user chose not to see it again.
#pragma once

#include <QDialog>

class QCheckBox;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent);
    // False once the user has ticked "Do not show again" (remembered in the settings).
    static bool ShowsAtExit();

    QCheckBox* DontShowAgain;

protected:
    void done(int result) override;
};

extern TForm3* Form3;
