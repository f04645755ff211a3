#pragma once

#include "engines/addressbook/Contact.h"
#include "engines/addressbook/MardockApi.h"

#include <string>

// The address-book file "AddressBook.adb": load, count, add, read, rewrite and
// remove contacts by 1-based index. Every operation opens the file, does its work
// under a lock and closes it; the object keeps only the path, the loaded flag and
// the count last seen in the file. Results: 1 success, 0 failure; nothing is thrown.
//
// The file's own count is what counts: each operation reads it under the lock, so
// contacts another object or process added are neither lost nor overwritten, and
// each change is written to a temporary file and renamed over the book, so a crash
// leaves the old book or the new one, never half of one. A book whose length does
// not agree with its count, or whose fields lack their NUL, is refused and left as
// it is.
class MARDOCK_API AddressBook {
public:
    AddressBook();
    ~AddressBook();
    AddressBook(const AddressBook& other);
    AddressBook& operator=(const AddressBook& other);

    // Binds the object to the file, creating an empty book when it is missing, and
    // reads its count. 0 when the file can be neither opened for writing nor
    // created, or is not a well-formed book.
    int Load(const char* path);
    int IsLoaded() const { return loaded_; }
    // Does nothing: the object stays loaded.
    int UnLoad() { return 1; }
    unsigned GetContactNumber() const { return count_; }

    // Appends the contact; index receives its position (the new count).
    int AddContact(unsigned& index, const Contact* contact);
    int GetContact(unsigned index, Contact* contact);
    int SetContact(unsigned index, const Contact* contact);
    // Removes the contact, moving the later ones down (they keep their index field).
    int RemoveContact(unsigned index);

private:
    // Under the writer's lock, checks the whole book, asks edit for the change its count
    // calls for and replaces the book with the changed copy; false when any step fails or
    // edit refuses.
    template <class EditFor> bool Change(EditFor edit);

    std::string path_;
    int loaded_ = 0;
    unsigned count_ = 0;
};
