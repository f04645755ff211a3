#pragma once

#include <string>

// Path of a data file of the program folder ("Remoting.cfg", "AddressBook.adb"): the
// document's folder while there is a document, else the data folder.
std::string DataFile(const std::string& name);

// The folder the document works in, set by the document while it lives ("" when there is none).
void SetDocumentFolder(const std::string& folder);
