// SPDX-License-Identifier: GPL-3.0-or-later
// The translation context of the editor's texts.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

// Quorvik::tr("...") translates a text of the editor; texts kept in tables are marked with
// QT_TRANSLATE_NOOP("Quorvik", "...") and translated where they are shown (Quorvik::tr(text)).
class Quorvik {
    Q_DECLARE_TR_FUNCTIONS(Quorvik)
};
