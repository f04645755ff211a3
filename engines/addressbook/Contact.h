#pragma once

#include "engines/addressbook/MardockApi.h"

#include <cstddef>

// One entry of the address book: seven text fields of 255 bytes, each a
// NUL-terminated string of at most 254 characters. The seven fields follow each
// other with no gap; the block is stored unchanged in the file's records.
class MARDOCK_API Contact {
public:
    static constexpr std::size_t kFieldSize = 255;
    static constexpr std::size_t kMaxText = kFieldSize - 1;
    static constexpr int kFieldCount = 7;
    static constexpr std::size_t kBlockSize = kFieldSize * kFieldCount;

    // The fields in their order in the block.
    enum Field { Name, Company, Address, MachineAddress, Telephone, EMail, Internet };

    Contact();
    ~Contact();
    Contact(const Contact& other);
    Contact& operator=(const Contact& other);

    // Each getter points into the object, valid while it lives.
    const char* GetName() const { return fields_[Name]; }
    const char* GetCompany() const { return fields_[Company]; }
    const char* GetAddress() const { return fields_[Address]; }
    const char* GetMachineAddress() const { return fields_[MachineAddress]; }
    const char* GetTelephone() const { return fields_[Telephone]; }
    const char* GetEMail() const { return fields_[EMail]; }
    const char* GetInternet() const { return fields_[Internet]; }

    // Each setter clears the field and copies the text; a longer text keeps its
    // first 254 characters (a null pointer clears the field).
    void SetName(const char* text) { Set(Name, text); }
    void SetCompany(const char* text) { Set(Company, text); }
    void SetAddress(const char* text) { Set(Address, text); }
    void SetMachineAddress(const char* text) { Set(MachineAddress, text); }
    void SetTelephone(const char* text) { Set(Telephone, text); }
    void SetEMail(const char* text) { Set(EMail, text); }
    void SetInternet(const char* text) { Set(Internet, text); }

    const char* Get(Field field) const { return fields_[field]; }
    void Set(Field field, const char* text);

    // The 1785-byte block as the file stores it.
    const char* Block() const { return fields_[0]; }
    // Takes a block as the file holds it; a field without its NUL keeps its
    // first 254 characters.
    void SetBlock(const char* block);

private:
    char fields_[kFieldCount][kFieldSize];
};

static_assert(sizeof(Contact) == Contact::kBlockSize, "the block is the file's layout");
