/*
 * Implements AddressBook on BookFile: each call opens the book under a lock and reads the count
 * from its header. Each change is described as a BookFile::Edit, a cut plus a put, which
 * ReplaceEdited applies to a copy of the book. Load has to succeed before anything else works.
 * SetContact and RemoveContact go through Change, which checks every field with WellFormedCount,
 * while AddContact and GetContact compare only the header's count with the file length. count_ is
 * refreshed from the file on every call that reaches the count.
 */
#include "engines/addressbook/AddressBook.h"

#include "engines/addressbook/BookFile.h"

#include <cstdint>
#include <cstring>

using mardock::BookFile;

namespace {

// Zero-filled first, so the zero words and the bytes after each field's text stay zero; the index
// goes in the first four bytes, little-endian.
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
    // Cleared first, so a failed Load leaves the object unloaded with a count of 0, even if it was
    // loaded before.
    path_.clear();
    loaded_ = 0;
    count_ = 0;
    if (!path || !*path)
        return 0;
    path_ = path;
    if (!mardock::CreateIfMissing(path_))
        return 0;
    // The header and the file's length first: a book of the wrong size is refused
    // before a record is read.
    const auto file = BookFile::Open(path_, BookFile::Lock::Shared);
    const auto count = file ? file->WellFormedCount() : std::nullopt;
    if (!count)
        return 0;
    count_ = *count;
    loaded_ = 1;
    return 1;
}

template <class EditFor> bool AddressBook::Change(EditFor edit)
{
    if (!loaded_)
        return false;
    const auto file = BookFile::Open(path_, BookFile::Lock::Exclusive);
    const auto count = file ? file->WellFormedCount() : std::nullopt;
    if (!count)
        return false;
    // Stored before edit runs, so count_ follows the file even when edit refuses or the
    // replacement fails.
    count_ = *count;
    const auto change = edit(*count);
    if (!change || !file->ReplaceEdited(path_, *change))
        return false;
    count_ = change->count;
    return true;
}

int AddressBook::AddContact(unsigned& index, const Contact* contact)
{
    if (!loaded_ || !contact)
        return 0;
    // The book grows by one record: copied as it is, not checked whole as a rewrite is, so
    // adding to a long book stays cheap. Its length must agree with its count.
    const auto file = BookFile::Open(path_, BookFile::Lock::Exclusive);
    const auto count = file ? file->CheckedCount() : std::nullopt;
    // Rejecting UINT32_MAX keeps count + 1 from wrapping to 0.
    if (!count || *count == UINT32_MAX)
        return 0;
    count_ = *count;
    const std::uint32_t added = *count + 1;
    const std::string record = Record(added, *contact);
    // The offset just past the last record, which is the current length. Example: count 2, added
    // 3, end = 12 + 2·1800 = 3612; an empty cut there and a put of the record make the file 5412
    // bytes long.
    const std::uint64_t end = mardock::RecordOffset(added);
    if (!file->ReplaceEdited(path_, {.count = added, .cutAt = end, .putAt = end, .put = record}))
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
    // The index check comes first, so nothing past the last record is read.
    if (index > *count || !file->ReadAt(mardock::RecordOffset(index) + mardock::kBlockOffset, block, sizeof block))
        return 0;
    // SetBlock caps each field's copy at kMaxText bytes. This path checks only the length, not the
    // fields' NULs.
    contact->SetBlock(block);
    return 1;
}

int AddressBook::SetContact(unsigned index, const Contact* contact)
{
    if (!contact || index == 0)
        return 0;
    const std::string record = Record(index, *contact);
    return Change([&](std::uint32_t count) -> std::optional<BookFile::Edit> {
        if (index > count)
            return std::nullopt;
        // An empty cut at the end, with the put at the record's own offset, overwrites that record
        // in place. Example: count 3, index 2: end 5412, putAt 1812.
        const std::uint64_t end = mardock::RecordOffset(std::uint64_t(count) + 1);
        return BookFile::Edit {.count = count, .cutAt = end, .putAt = mardock::RecordOffset(index), .put = record};
    }) ? 1 : 0;
}

int AddressBook::RemoveContact(unsigned index)
{
    if (index == 0)
        return 0;
    return Change([&](std::uint32_t count) -> std::optional<BookFile::Edit> {
        // This also refuses every index when count is 0, so count - 1 below never wraps.
        if (index > count)
            return std::nullopt;
        // Example: count 3, remove 2: cutting [1812, 3612) leaves 3612 bytes, which is 12 + 2·1800
        // and matches the new count of 2.
        return BookFile::Edit {
            .count = count - 1, .cutAt = mardock::RecordOffset(index), .cutSize = mardock::kRecordSize, .putAt = 0, .put = {}};
    }) ? 1 : 0;
}
