#pragma once

#include "engines/addressbook/AddressBook.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace booktest {

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline std::uint32_t HeaderCount(const std::string& bytes)
{
    std::uint32_t count = 0;
    for (int i = 3; i >= 0 && bytes.size() >= 4; --i)
        count = count << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return count;
}

// Any bytes as a book at path: a refused book stays byte for byte; a loaded one gives
// every contact, and takes an addition and a removal that keep the layout. Empty when
// all holds, else what did not. Shared by the fuzzer and the replay of its findings.
inline std::string ExerciseBook(const std::string& path, const std::string& bytes)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return "cannot write the input";
    }
    AddressBook book;
    if (book.Load(path.c_str()) != 1)
        return FileBytes(path) == bytes ? "" : "a refused book changed";
    const unsigned count = book.GetContactNumber();
    if (bytes.size() != 12 + std::uint64_t(count) * 1800)
        return "a book loaded whose length disagrees with its count";
    Contact contact;
    for (unsigned i = 1; i <= count; ++i) {
        if (book.GetContact(i, &contact) != 1)
            return "a contact of a loaded book cannot be read";
        for (const char* field : {contact.GetName(), contact.GetEMail(), contact.GetInternet()})
            if (std::string(field).size() > Contact::kMaxText)
                return "a field longer than it can be";
    }
    if (book.GetContact(count + 1, &contact) != 0)
        return "a contact past the end was read";
    unsigned index = 0;
    contact.SetName("Fuzz");
    if (book.AddContact(index, &contact) != 1 || index != count + 1)
        return "cannot add to a loaded book";
    std::string after = FileBytes(path);
    if (after.size() != bytes.size() + 1800 || HeaderCount(after) != count + 1 || after.compare(12, bytes.size() - 12, bytes, 12) != 0)
        return "an addition changed more than the count and the new record";
    if (book.RemoveContact(index) != 1)
        return "cannot remove the added contact";
    if (FileBytes(path) != bytes)
        return "adding and removing a contact did not give the book back";
    return "";
}

} // namespace booktest
