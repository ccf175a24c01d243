// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/TypeRegistration.h"
#include <QtGlobal>

#include "lifecycle/GameValues.h"
#include "lifecycle/Globals.h"
#include "mapeditor/TypesManager.h"
#include "platform/MessageBox.h"

ITypeDialogs* TypeDialogs = nullptr;

namespace {

constexpr int kMaxNameLength = 30;

// Always returns false, so a failed check can show its message and leave the flow in one
// statement.
bool Warn(const std::string& text, const std::string& title) {
    platform::ShowMessage(text, title, platform::MsgIcon::Exclamation);
    return false;
}

}  // namespace

// A level count that matches no base game is described as user-defined.
std::string BaseTypeText(int levelCount) {
    const KnownGame* game = BaseGameOfLevels(levelCount);
    return game ? game->baseTypeText : "This is a user-defined type";
}

// Counts every byte except UTF-8 continuation bytes, which have the form 10xxxxxx. "Tür" is four
// bytes long but counts as 3.
int NameLength(const std::string& name) {
    int count = 0;
    for (unsigned char c : name)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

bool RegisterNewType(ITypeDialogs& dialogs) {
    // Checked before the dialog opens, so nobody types a name that could not be stored.
    if (!TypesManager || !TypesManager->TablesReady())
        return Warn("The object type tables are not available.", "Type registration error");
    if (!dialogs.ShowNewObjectType())
        return false;
    const int length = NameLength(G->NewTypeName);
    if (length == 0)
        return Warn("Name must be 1 character or more!", "Error");
    if (length > kMaxNameLength)
        return Warn("Names longer than 30 characters are not supported!", "Error");

    TypesManager->Default.Close();
    int choice = 0;
    const int count = G->LevelCount;
    // The base type is asked for only when the level count does not settle it; otherwise choice
    // stays 0 and TemplateFile ignores it.
    if (!BaseGameOfLevels(count) && !dialogs.ShowObjBaseSelect(choice))
        return Warn("You must NOT cancel this dialog box!", "Type registration error");
    // The template is opened before anything is written, so that a missing template leaves
    // the tables as they were.
    if (!TypesManager->OpenTemplate(count, choice))
        return Warn("Cannot use the template table " + TypesManager->TableError() + ".", "Type registration error");

    // RegisterType overwrites both values in G, so they are kept here for the way back if copying
    // the symbols fails.
    const int oldType = G->GameType;
    const std::string oldDescription = G->TypeDescription;
    if (!TypesManager->RegisterType()) {
        TypesManager->Default.Close();
        // RegisterType reports a duplicate name as false with an empty TableError; a text there
        // means the database refused the row.
        if (TypesManager->TableError().empty())
            return Warn("This name already exists!", "Typeregistration error");
        return Warn("The new type could not be written: " + TypesManager->TableError(), "Typeregistration error");
    }
    platform::ShowMessage(QT_TRANSLATE_NOOP("Quorvik", "New type registered successfully!"),
                          QT_TRANSLATE_NOOP("Quorvik", "Information"), platform::MsgIcon::Information);
    if (!TypesManager->CopyTemplateRows()) {
        // CopyTemplateRows has already tried to delete the rows it added; this takes out the
        // type's own row, and then G returns to the former type.
        TypesManager->RemoveType(TypesManager->NewTypeId);
        G->GameType = oldType;
        G->TypeDescription = oldDescription;
        return Warn("The symbols of the new type could not be written: " + TypesManager->TableError(),
                    "Typeregistration error");
    }
    return true;
}

bool RegisterNewType() {
    if (!TypeDialogs)
        return false;
    return RegisterNewType(*TypeDialogs);
}
