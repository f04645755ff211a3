#include "engines/addressbook/AddressBook.h"

#include "engines/addressbook/BookFile.h"

#include <cstdint>
#include <cstring>

using mardock::BookFile;

namespace {

std::string Record(std::uint32_t index, const Contact& contact)
{
    std::string record(mardock::kRecordSize, '\0');
    mardock::WriteLe32(record.data(), index);
    for (int field = 0; field < Contact::kFieldCount; ++field) {
        const char* text = contact.Get(static_cast<Contact::Field>(field));
        std::memcpy(record.data() + mardock::kBlockOffset + field * Contact::kFieldSize, text,
                    strnlen(text, Contact::kMaxText));
    }
    return record;
}

} // namespace

AddressBook::AddressBook() = default;
AddressBook::~AddressBook() = default;
AddressBook::AddressBook(const AddressBook& other) = default;
AddressBook& AddressBook::operator=(const AddressBook& other) = default;

int AddressBook::Load(const char* path)
{
    path_.clear();
    loaded_ = 0;
    count_ = 0;
    if (!path || !*path)
        return 0;
    path_ = path;
    if (!mardock::CreateIfMissing(path_))
        return 0;
    const auto file = BookFile::Open(path_, BookFile::Lock::Shared);
    std::string bytes;
    std::uint32_t count = 0;
    if (!file || !file->ReadAll(bytes) || !mardock::IsWellFormed(bytes, count))
        return 0;
    count_ = count;
    loaded_ = 1;
    return 1;
}

template <class Change> bool AddressBook::Rewrite(Change change)
{
    if (!loaded_)
        return false;
    const auto file = BookFile::Open(path_, BookFile::Lock::Exclusive);
    std::string bytes;
    std::uint32_t count = 0;
    if (!file || !file->ReadAll(bytes) || !mardock::IsWellFormed(bytes, count))
        return false;
    count_ = count;
    if (!change(bytes, count) || !mardock::Replace(path_, bytes))
        return false;
    count_ = mardock::ReadLe32(bytes.data());
    return true;
}

int AddressBook::AddContact(unsigned& index, const Contact* contact)
{
    if (!loaded_ || !contact)
        return 0;
    // The book grows by one record: copied as it is, not read and checked whole as a
    // rewrite is, so adding to a long book stays cheap. Its length must agree with its count.
    const auto file = BookFile::Open(path_, BookFile::Lock::Exclusive);
    if (!file)
        return 0;
    const auto count = file->CheckedCount();
    if (!count || *count == UINT32_MAX)
        return 0;
    count_ = *count;
    const std::uint32_t added = *count + 1;
    if (!file->ReplaceAppending(path_, added, Record(added, *contact)))
        return 0;
    count_ = added;
    index = added;
    return 1;
}

int AddressBook::GetContact(unsigned index, Contact* contact)
{
    if (!loaded_ || !contact || index == 0)
        return 0;
    const auto file = BookFile::Open(path_, BookFile::Lock::Shared);
    if (!file)
        return 0;
    const auto count = file->CheckedCount();
    if (!count)
        return 0;
    count_ = *count;
    char block[Contact::kBlockSize];
    if (index > *count || !file->ReadAt(mardock::RecordOffset(index) + mardock::kBlockOffset, block, sizeof block))
        return 0;
    contact->SetBlock(block);
    return 1;
}

int AddressBook::SetContact(unsigned index, const Contact* contact)
{
    if (!contact || index == 0)
        return 0;
    return Rewrite([&](std::string& bytes, std::uint32_t count) {
        if (index > count)
            return false;
        bytes.replace(mardock::RecordOffset(index), mardock::kRecordSize, Record(index, *contact));
        return true;
    }) ? 1 : 0;
}

int AddressBook::RemoveContact(unsigned index)
{
    if (index == 0)
        return 0;
    return Rewrite([&](std::string& bytes, std::uint32_t count) {
        if (index > count)
            return false;
        bytes.erase(mardock::RecordOffset(index), mardock::kRecordSize);
        mardock::WriteLe32(bytes.data(), count - 1);
        return true;
    }) ? 1 : 0;
}
