// SPDX-License-Identifier: GPL-3.0-or-later
// Validators of the dialogs' level count and file extension fields.
#pragma once

class QLineEdit;

// Makes `edit` a masked field of at most three digits.
void MakeLevelCountField(QLineEdit* edit);
// Makes `edit` turn letters to upper case and refuse characters no file name may hold.
void MakeExtensionField(QLineEdit* edit);
