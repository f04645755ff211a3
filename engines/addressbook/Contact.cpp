/*
 * Contact keeps each field in a fixed slot of kFieldSize bytes, and every write zeroes the slot
 * before copying at most kMaxText bytes, so no text from a longer earlier value survives in it.
 */
#include "engines/addressbook/Contact.h"

#include <cstring>

Contact::Contact()
{
    std::memset(fields_, 0, sizeof fields_);
}

Contact::~Contact() = default;

Contact::Contact(const Contact& other)
{
    std::memcpy(fields_, other.fields_, sizeof fields_);
}

Contact& Contact::operator=(const Contact& other)
{
    if (this != &other)
        std::memcpy(fields_, other.fields_, sizeof fields_);
    return *this;
}

void Contact::Set(Field field, const char* text)
{
    std::memset(fields_[field], 0, kFieldSize);
    if (text)
        std::memcpy(fields_[field], text, strnlen(text, kMaxText));
}

// Reads the block as consecutive kFieldSize slots in field order, the same layout Record in
// AddressBook.cpp writes.
void Contact::SetBlock(const char* block)
{
    for (int field = 0; field < kFieldCount; ++field) {
        const char* source = block + field * kFieldSize;
        std::memset(fields_[field], 0, kFieldSize);
        std::memcpy(fields_[field], source, strnlen(source, kMaxText));
    }
}
