// SPDX-License-Identifier: GPL-3.0-or-later
// Registering a new object type: the dialog flow with every message, behind dialogs the GUI
// implements.
#pragma once

#include <string>
#include <QtGlobal>

// The two dialogs of the flow.
class ITypeDialogs {
public:
    virtual ~ITypeDialogs() = default;
    // "Create new objecttype": true on OK, after copying the edit's text into G->NewTypeName.
    virtual bool ShowNewObjectType() = 0;
    // "Select object type basetype": true on OK with `item` 0 "WL1", 1 "WL6", 2 "SOD".
    virtual bool ShowObjBaseSelect(int& item) = 0;
};

// The installed dialogs (the main window's), or null: registration then ends as cancelled.
extern ITypeDialogs* TypeDialogs;

inline constexpr const char* kNoObjectTypeText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "There is no objecttype available for your request.\n\nDo you want to create a new objecttype?");
inline constexpr const char* kNoObjectTypeTitle = QT_TRANSLATE_NOOP("Quorvik", "Unknown user-defined type");

// The "Basetype:" text of the new type dialog for a level count.
std::string BaseTypeText(int levelCount);

// Characters (UTF-8 code points) in a name.
int NameLength(const std::string& name);

// The whole flow: name dialog, checks, template choice, RegisterType, copy of the template's
// rows. False, with its message shown and no table changed, when any step fails.
bool RegisterNewType(ITypeDialogs& dialogs);
// The same with the installed dialogs.
bool RegisterNewType();
