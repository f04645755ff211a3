// Intel HEX reading and the identification blocks inside an image.
#include "loader/engine/PageClass.h"

#include "platform/HexDigits.h"

#include <algorithm>
#include <cstring>

namespace {

// The record type byte of Intel HEX. Types 3 and 5 are accepted, but their start addresses are
// ignored; any value not listed fails the load.
enum RecordType { kData = 0, kEndOfFile = 1, kSegmentAddress = 2, kStartSegment = 3, kLinearAddress = 4, kStartLinear = 5 };

// Only its eight characters are compared by ReadLinearBlock, not the terminating null.
constexpr char kSignature[] = "TESSELLO";
// The PID of an image without an information block, big-endian.
constexpr std::uint32_t kPidAddress = 0xFC014;

// The record bytes after ":" as binary; false on a pair that is not two hex digits.
bool ReadByteAt(std::string_view text, std::size_t at, std::uint8_t& byte)
{
    // Both characters of the pair must lie inside the text. For example, with a text of size 10, a
    // pair at 9 fails.
    if (at + 1 >= text.size())
        return false;
    const int high = platform::HexDigitValue(text[at]);
    const int low = platform::HexDigitValue(text[at + 1]);
    if (high < 0 || low < 0)
        return false;
    // For example, "A5" gives 10 * 16 + 5 = 165.
    byte = static_cast<std::uint8_t>(high * 16 + low);
    return true;
}

// Copies bytes up to the first zero. A field with no zero yields all size bytes.
std::string NameText(const std::uint8_t* bytes, int size)
{
    const auto* end = std::find(bytes, bytes + size, 0);
    return std::string(bytes, end);
}

} // namespace

// Parses records until the end-of-file record, placing data bytes into the linear or segment
// image. It then reads the identification from the image. A missing ':' before that record, a bad
// digit pair, a wrong checksum or a refused record ends it with false.
bool PageClass::LoadHexText(std::string_view text, const std::string& path)
{
    iterator_ = 0;
    usedPages_ = 0;
    // Unwritten bytes read as 0xFF, which is what ReadSegmentBlock tests the PID against to detect
    // an unwritten block.
    std::fill(segment_.begin(), segment_.end(), 0xFF);
    std::fill(segmentUsed_.begin(), segmentUsed_.end(), false);

    std::size_t pos = 0;
    bool ended = false;
    while (!ended) {
        // Anything before the next ':' is skipped, including line ends between records.
        pos = text.find(':', pos);
        if (pos == std::string_view::npos)
            return false; // no end-of-file record
        ++pos;
        std::uint8_t head[4];
        for (int i = 0; i < 4; ++i)
            if (!ReadByteAt(text, pos + 2 * static_cast<std::size_t>(i), head[i]))
                return false;
        // The header holds the byte count, the address high and low bytes, and the record type, in
        // that order.
        const int count = head[0];
        // For example, header bytes 12 and 34 give offset 0x1234.
        const std::uint32_t offset = static_cast<std::uint32_t>(head[1]) << 8 | head[2];
        const int type = head[3];
        // The count is one byte, so at most 255 data bytes are read here.
        std::uint8_t data[256];
        std::uint8_t checksum = 0;
        // The pair after the last data byte is the checksum, so count + 1 pairs are read.
        for (int i = 0; i <= count; ++i) {
            std::uint8_t& b = i < count ? data[i] : checksum;
            if (!ReadByteAt(text, pos + 8 + 2 * static_cast<std::size_t>(i), b))
                return false;
        }
        // Every byte of the record, checksum included, must sum to zero modulo 256. For example,
        // 02 00 00 04 00 01 with checksum F9 sums to 0x100.
        unsigned sum = head[0] + head[1] + head[2] + head[3] + checksum;
        for (int i = 0; i < count; ++i)
            sum += data[i];
        if ((sum & 0xFF) != 0)
            return false;
        // Moves past 8 header characters, 2 per data byte and 2 for the checksum. For example,
        // count 16 advances 42 characters.
        pos += 8 + 2 * static_cast<std::size_t>(count) + 2;

        switch (type) {
        case kData: {
            // Once a linear address record has been seen, the segment base no longer applies.
            const std::uint64_t base = linearFlag_ ? linearBase_ : segmentBase_;
            // The sum is clamped rather than wrapped, so an address beyond 32 bits fails
            // PlaceData's range checks.
            if (!PlaceData(static_cast<std::uint32_t>(std::min<std::uint64_t>(base + offset, 0xFFFFFFFFu)), data,
                           count))
                return false;
            break;
        }
        case kEndOfFile: ended = true; break;
        case kSegmentAddress:
            if (count != 2)
                return false;
            // The segment value is multiplied by 16. For example, 0x8000 gives 0x80000.
            segmentBase_ = (static_cast<std::uint32_t>(data[0]) << 8 | data[1]) * 16;
            break;
        case kLinearAddress:
            if (count != 2 || !rules_.linearRecords)
                return false;
            linearFlag_ = true;
            // The value becomes the upper 16 address bits. For example, 0x000F gives 0xF0000.
            linearBase_ = (static_cast<std::uint32_t>(data[0]) << 8 | data[1]) << 16;
            break;
        case kStartSegment: break;
        case kStartLinear:
            if (!rules_.linearRecords)
                return false;
            break;
        default: return false;
        }
    }

    if (linearFlag_) {
        ReadLinearBlock();
        bootKb_ = kLinearBootKb;
    } else if (rules_.pidOnly) {
        imageName_.clear();
        versionMajor_ = versionMinor_ = 0;
        bootKb_ = kOlderBootKb;
        const std::uint8_t* pid = &segment_[kPidAddress - kSegmentBase];
        SetPid(static_cast<std::uint16_t>(pid[0] << 8 | pid[1]));
    } else {
        ReadSegmentBlock();
        // A boot area larger than the image would clear pages outside it.
        if (bootKb_ * 1024 > static_cast<int>(kSegmentSize))
            return false;
    }
    // The records decide whether the file holds a page; the count is taken from the image
    // the PID selects, which the boot area is cleared from and the upload walks, so it
    // stays what is left to send (a PID that disagrees with the records leaves 0).
    const bool placed = CountUsed(linearFlag_) > 0;
    usedPages_ = CountUsed(UsesLinearImage());
    fileText_ = path;
    // The path is stored even when no page was placed and false is returned.
    return placed;
}

bool PageClass::PlaceData(std::uint32_t address, const std::uint8_t* data, int count)
{
    if (count == 0)
        return true; // an empty record places nothing
    // Computed in 64 bits so that address plus count cannot wrap.
    const std::uint64_t end = static_cast<std::uint64_t>(address) + static_cast<std::uint64_t>(count);
    if (linearFlag_) {
        if (end > kLinearSize)
            return false;
        std::memcpy(&linear_[address], data, static_cast<std::size_t>(count));
        // Only the pages holding the record's first and last byte are marked.
        linearUsed_[address / kPageSize] = true;
        linearUsed_[(end - 1) / kPageSize] = true;
        return true;
    }
    const std::uint32_t lowest = rules_.lowestAddress;
    // Segmented records must lie between lowestAddress and lowestAddress plus kLinearSize.
    if (address < lowest || end > lowest + kLinearSize)
        return false;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t a = static_cast<std::uint64_t>(address) + static_cast<std::uint64_t>(i);
        if (a < kLinearSize) // bytes past the image are dropped
            segment_[a - kSegmentBase] = data[i];
    }
    // A record wholly past the image marks no page.
    if (address < kLinearSize)
        segmentUsed_[(address - kSegmentBase) / kPageSize] = true;
    if (end - 1 < kLinearSize)
        segmentUsed_[(end - 1 - kSegmentBase) / kPageSize] = true;
    return true;
}

// The identification lies in page 255 of the linear image. It holds the signature in bytes 0 to 7,
// a big-endian PID in bytes 10 and 11, versions in bytes 13 and 15, and a name of up to 20 bytes
// from byte 16.
void PageClass::ReadLinearBlock()
{
    const std::uint8_t* block = &linear_[255 * kPageSize];
    if (std::memcmp(block, kSignature, 8) != 0) {
        SetPid(0);
        versionMajor_ = versionMinor_ = 0;
        imageName_ = "Invalid Signature";
        return;
    }
    SetPid(static_cast<std::uint16_t>(block[10] << 8 | block[11]));
    versionMajor_ = block[13];
    versionMinor_ = block[15];
    imageName_ = NameText(block + 16, 20);
}

// The block lies in the last page of the segment image, with a big-endian PID at bytes 218 and
// 219. A PID of 0xFFFF means those bytes were never written, because of the 0xFF fill, so the
// older layout at page 1984 is read instead.
void PageClass::ReadSegmentBlock()
{
    const std::uint8_t* block = &segment_[static_cast<std::size_t>(kSegmentPages - 1) * kPageSize];
    const std::uint16_t pid = static_cast<std::uint16_t>(block[218] << 8 | block[219]);
    if (pid != 0xFFFF) {
        imageName_ = NameText(block + 192, 20);
        versionMajor_ = block[212];
        versionMinor_ = block[213];
        // Little-endian, unlike the PID. For example, bytes 0x20 and 0x00 give 32.
        bootKb_ = block[216] | block[217] << 8;
        SetPid(pid);
        return;
    }
    // The older layout holds an 18-byte name, then two version bytes, then a big-endian PID at
    // bytes 20 and 21.
    const std::uint8_t* older = &segment_[static_cast<std::size_t>(1984) * kPageSize];
    imageName_ = NameText(older, 18);
    versionMajor_ = older[18];
    versionMinor_ = older[19];
    bootKb_ = kOlderBootKb;
    SetPid(static_cast<std::uint16_t>(older[20] << 8 | older[21]));
}
