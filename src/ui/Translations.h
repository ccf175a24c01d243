// SPDX-License-Identifier: GPL-3.0-or-later
// The program's translations: Qt's own and the editor's, for a locale.
#pragma once

#include <QLocale>

#include "platform/Texts.h"

// Installs Qt's translations and the editor's for `locale` (replacing any installed before);
// English, or a language without a translation, installs none. Returns whether the editor's
// own translation for the locale was found.
bool InstallTranslations(const QLocale& locale);
