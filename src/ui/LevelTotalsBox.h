// SPDX-License-Identifier: GPL-3.0-or-later
// Beside the map's statistics: the totals the game counts for the current level, one column per
// difficulty, and the toggle that tints the cells the player can reach.
#pragma once

#include <QGroupBox>
#include <QImage>
#include <array>

class QCheckBox;
class QLabel;

class TLevelTotalsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TLevelTotalsBox(QWidget* parent);
    // The current level's totals; dashes while no game is connected or the slot is absent.
    void Refresh();
    // The route tint of the current level while the toggle is on, else a null image.
    QImage Tint();

    // Rows kills, secrets, treasure, statics, doors, actors; columns easy, normal, hard.
    std::array<std::array<QLabel*, 3>, 6> Values{};
    QCheckBox* ShowReach;

signals:
    void TintToggled(bool on);

private:
    QImage tint_;
};
