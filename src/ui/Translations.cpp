// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Translations.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <functional>
#include <memory>

#include "lifecycle/Globals.h"

namespace {

// The compiled translations of the editor, beside its help pages.
QString TranslationsFolder() { return QString::fromStdString(ProgramFolder()) + QStringLiteral("translations/"); }

// The slot is a function-local static, so it is created on the first call and keeps its translator
// alive between calls. QCoreApplication does not own installed translators.
std::unique_ptr<QTranslator>& QtTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::unique_ptr<QTranslator>& EditorTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// Replaces `slot`'s translator by the one `load` fills, or by none when it fails.
bool Install(std::unique_ptr<QTranslator>& slot, const std::function<bool(QTranslator&)>& load) {
    // The old translator goes before the new one is loaded, so a failed load leaves the slot empty
    // instead of keeping the previous language.
    if (slot) {
        QCoreApplication::removeTranslator(slot.get());
        slot.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    if (!load(*translator))
        return false;
    // Moving the unique_ptr afterwards leaves the translator at the same address, so the pointer
    // registered here stays valid.
    QCoreApplication::installTranslator(translator.get());
    slot = std::move(translator);
    return true;
}

}  // namespace

bool InstallTranslations(const QLocale& locale) {
    const bool english = locale.language() == QLocale::English || locale.language() == QLocale::C;
    // The result is ignored because only the editor's own translation is reported. For English the
    // callback returns false, which still removes a language installed earlier.
    Install(QtTranslator(), [&](QTranslator& t) {
        return !english && t.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    });
    return Install(EditorTranslator(), [&](QTranslator& t) {
        return !english && t.load(locale, QStringLiteral("quorvik"), QStringLiteral("_"), TranslationsFolder());
    });
}
