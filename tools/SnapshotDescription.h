#pragma once
#include <string>
#include <vector>

#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Application.h>

namespace Snapshot {

// Creates the form a description describes on the application. When the program has a
// registered form of the description's class, that form is created with the text in place
// of the description linked in, so its handlers bind as in the program; a description of a
// single control gives a plain TForm holding it where it is placed, the client area ending
// where the control does; otherwise a plain TForm reads it, creating the classes it names
// from the registry, and handler names that cannot bind are added to notes. Throws EReadError for a bad description, and whatever the
// form's creation throws.
Nuv::TCustomForm* CreateFormFromDescription(const std::string& text,
                                           std::vector<Nuv::TDescriptionMessage>& notes);

// "FILE:LINE:COLUMN: TEXT", the form compilers use, with "note: " before a note's text.
std::string Located(const std::string& file, const Nuv::TDescriptionMessage& m, bool note = false);

}  // namespace Snapshot
