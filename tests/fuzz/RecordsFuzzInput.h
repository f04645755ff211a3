#pragma once

// One fuzz input for the firmware image readers, written as a tool writes image files:
// Intel HEX records with their checksums right, or a set of part files under their names.
// Shared by the libFuzzer target and the tests that replay its findings. Each input is
// checked against what the records say: where the bytes go, which pages are marked, what
// loads and what fails.
//
// Byte 0: bit 0 the window of the library and the older loader (else the loader's rules),
// bit 1 part files (else HEX), bits 4-7 the page limit of the units.
// HEX, the rest: records, each led by one byte whose low three bits are its type (6 and 7
// are types no reader takes) and bit 5 lower-case digits. A data record takes a count, two
// offset bytes and its data; with bit 7 set, a run of count records of 16 bytes instead, one
// after another from the offset, filled from one byte. Address records take two bytes, start
// records four. The input ends with an end record (one is added when it has none).
// Parts: byte 1 the family, byte 2 the slots (bits 0-2: FC, F, PIC), then for each slot
// three bytes of size (0 to 131,072: past the limits too) and a fill byte.
#include "loader/engine/PageClass.h"
#include "tests/fuzz/ImageFuzzInput.h"
#include "tests/support/HexRecord.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzzing {

// The readers the input may pick: the loader's image, and the window of the library and
// the older loader (read with the loader's products: the rules are the window's).
struct RecordReaders {
    explicit RecordReaders(std::string partFolder) : folder(std::move(partFolder))
    {
        window.SetRules(PageClass::Window(products::kProducts));
    }
    PageClass loader;
    PageClass window;
    const std::string folder; // where part files are written
};

namespace records {

// Takes bytes from the front of the input; zeros once it is used up.
class Cursor {
public:
    Cursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    unsigned Word() { return static_cast<unsigned>(Byte()) << 8 | Byte(); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The image as the records describe it, built beside the reader's (one, emptied for each
// input: the images are large).
struct Expected {
    void Clear()
    {
        std::fill(linear.begin(), linear.end(), 0xFF);
        std::fill(segment.begin(), segment.end(), 0xFF);
        std::fill(linearUsed.begin(), linearUsed.end(), false);
        std::fill(segmentUsed.begin(), segmentUsed.end(), false);
        linearFlag = mustFail = false;
    }
    std::vector<std::uint8_t> linear = std::vector<std::uint8_t>(PageClass::kLinearSize, 0xFF);
    std::vector<std::uint8_t> segment = std::vector<std::uint8_t>(PageClass::kSegmentSize, 0xFF);
    std::vector<bool> linearUsed = std::vector<bool>(PageClass::kLinearPages);
    std::vector<bool> segmentUsed = std::vector<bool>(PageClass::kSegmentPages);
    bool linearFlag = false;
    bool mustFail = false; // a record no reader of these rules takes
};

// The bytes of a part: a repeatable pattern from its fill byte, cut from one long run.
inline std::string_view PartBytes(std::uint8_t fill, int size)
{
    static const std::string pattern = [] {
        std::string bytes(PageClass::kMaxPartSize + 4096, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7 + (i >> 8));
        return bytes;
    }();
    return std::string_view(pattern).substr(fill * 13u, static_cast<std::size_t>(size));
}

// Places one data record as the rules of the image formats say.
inline void Place(Expected& e, std::uint32_t address, std::span<const std::uint8_t> bytes, std::uint32_t lowest)
{
    if (bytes.empty())
        return;
    const std::uint64_t end = std::uint64_t(address) + bytes.size();
    if (e.linearFlag) {
        if (end > PageClass::kLinearSize) {
            e.mustFail = true;
            return;
        }
        std::copy(bytes.begin(), bytes.end(), e.linear.begin() + address);
        e.linearUsed[address / PageClass::kPageSize] = true;
        e.linearUsed[(end - 1) / PageClass::kPageSize] = true;
        return;
    }
    if (address < lowest || end > lowest + PageClass::kLinearSize) {
        e.mustFail = true;
        return;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (address + i < PageClass::kLinearSize)
            e.segment[address + i - PageClass::kSegmentBase] = bytes[i];
    for (const std::uint64_t a : {std::uint64_t(address), end - 1})
        if (a < PageClass::kLinearSize)
            e.segmentUsed[(a - PageClass::kSegmentBase) / PageClass::kPageSize] = true;
}

inline std::string Lower(std::string record)
{
    for (char& c : record)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return record;
}

// The HEX file of the input and, beside it, the image its records describe.
inline std::string WriteHex(Cursor& in, Expected& e, bool window)
{
    const std::uint32_t lowest = window ? PageClass::kWindowBase : PageClass::kSegmentBase;
    std::uint32_t segmentBase = 0, linearBase = 0;
    std::string text;
    int records = 0;
    bool ended = false;
    while (in.More() && !ended && records < 20000) {
        const std::uint8_t lead = in.Byte();
        const int type = lead & 7;
        std::string written;
        std::vector<std::uint8_t> data;
        switch (type) {
        case 0:
            if (lead & 0x80) {
                const int count = in.Byte();
                unsigned offset = in.Word();
                const std::uint8_t fill = in.Byte();
                for (int r = 0; r < count && offset + 16 <= 0x10000; ++r, offset += 16) {
                    std::uint8_t run[16];
                    for (int i = 0; i < 16; ++i)
                        run[i] = static_cast<std::uint8_t>(fill + r * 16 + i);
                    written += test::HexRecord(0, offset, run);
                    Place(e, (e.linearFlag ? linearBase : segmentBase) + offset, run, lowest);
                    ++records;
                }
            } else {
                const int count = in.Byte();
                const unsigned offset = in.Word();
                for (int i = 0; i < count; ++i)
                    data.push_back(in.Byte());
                written = test::HexRecord(0, offset, data);
                Place(e, (e.linearFlag ? linearBase : segmentBase) + offset, data, lowest);
            }
            break;
        case 1: written = test::HexEnd(); ended = true; break;
        case 2:
        case 4: {
            const unsigned value = in.Word();
            data = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
            written = test::HexRecord(type, 0, data);
            if (type == 2) {
                segmentBase = value * 16;
            } else {
                e.linearFlag = true;
                linearBase = value << 16;
                e.mustFail = e.mustFail || window;
            }
            break;
        }
        default: // 3, 5 start addresses; 6, 7 no type at all
            for (int i = 0; i < 4; ++i)
                data.push_back(in.Byte());
            written = test::HexRecord(type, 0, data);
            e.mustFail = e.mustFail || type >= 6 || (type == 5 && window);
            break;
        }
        text += (lead & 0x20) ? Lower(written) : written;
        ++records;
    }
    if (!ended)
        text += test::HexEnd();
    return text;
}

// The file of records: loads exactly when the records allow it, and then holds the bytes
// and marks the pages they describe, no more.
inline bool HexHolds(PageClass& image, bool window, Cursor& in, int maxPages)
{
    static Expected e;
    e.Clear();
    const std::string text = WriteHex(in, e, window);
    image.Reset();
    const bool loaded = image.LoadHexText(text, "fuzz.hex");
    // A file holds a page when the image its last addressing mode names has one.
    const std::vector<bool>& named = e.linearFlag ? e.linearUsed : e.segmentUsed;
    const bool placed = std::find(named.begin(), named.end(), true) != named.end();
    if (e.mustFail || !placed)
        return !loaded;
    if (!loaded) {
        // The one refusal the records alone do not show: a segment image whose information
        // block claims a boot area larger than the image.
        const std::uint8_t* block = e.segment.data() + PageClass::kSegmentSize - PageClass::kPageSize;
        const bool older = block[218] == 0xFF && block[219] == 0xFF;
        return !e.linearFlag && !window && !older && (block[216] | block[217] << 8) * 1024 > int(PageClass::kSegmentSize);
    }
    if (image.IsLinear() != e.linearFlag || std::memcmp(e.linear.data(), image.LinearBytes(), e.linear.size()) != 0
        || std::memcmp(e.segment.data(), image.SegmentBytes(), e.segment.size()) != 0)
        return false;
    for (int page = 0; page < PageClass::kLinearPages; ++page)
        if (image.IsLinearPageUsed(page) != e.linearUsed[page]
            || (page < PageClass::kSegmentPages && image.IsSegmentPageUsed(page) != e.segmentUsed[page]))
            return false;
    return BootAreaAndUnitsHold(image, maxPages, true);
}

// The part files of the input under their names: the loader's group and size rules decide
// what loads, and a loaded set gives its parts whole, in slot order.
inline bool PartsHold(PageClass& image, bool window, const std::string& folder, Cursor& in, int maxPages)
{
    static constexpr const char* kNames[4][3] = {
        {"ovlfc.bin", "ovlf.bin", "ovlpic.bin"},
        {"zrfc.bin", "zrf.bin", "zrpus.bin"},
        {"zrfc_c.bin", "zrf_c.bin", "zrpic.bin"}, // no PIC of its own: a 4F01h one
        {"zrfc.bin", "ovlf.bin", "zrpic.bin"},    // families mixed
    };
    static constexpr std::uint16_t kPids[4][3] = {
        {0x4D01, 0x4D01, 0x4D01}, {0x4F01, 0x4F01, 0x4F01}, {0x4301, 0x4301, 0x4F01}, {0x4F01, 0x4D01, 0x4F01}};
    const int family = in.Byte() % 4;
    const int slots = in.Byte() & 7;
    std::vector<std::string> paths;
    int sizes[3] = {};
    std::uint8_t fills[3] = {};
    for (int slot = 0; slot < 3; ++slot) {
        if (!(slots >> slot & 1))
            continue;
        sizes[slot] = static_cast<int>((in.Word() << 8 | in.Byte()) % (PageClass::kMaxPartSize + 2));
        fills[slot] = in.Byte();
        const std::string_view bytes = PartBytes(fills[slot], sizes[slot]);
        const std::string path = folder + "/" + kNames[family][slot];
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
        paths.push_back(path);
    }
    const bool fc = slots & 1, f = slots & 2, pic = slots & 4;
    const std::uint16_t pid = kPids[family][fc ? 0 : 2];
    const bool group = paths.size() == 1 ? pic
                                         : paths.size() > 1 && fc && f && kPids[family][1] == kPids[family][0]
                                               && (!pic || kPids[family][2] == kPids[family][0]);
    int total = 0;
    bool fits = true;
    for (int slot = 0; slot < 3; ++slot) {
        fits = fits && (!(slots >> slot & 1) || (sizes[slot] > 0 && sizes[slot] <= PageClass::kMaxPartSize));
        total += sizes[slot];
    }
    // All parts lie in one store, which only the window's can overflow.
    const bool overflows = window && total > PageClass::kWindowStore - 1;
    const int code = image.InitializeFile(paths);
    const int want = paths.empty() ? PageClass::kFileName
                     : !group      ? PageClass::kFileGroup
                     : !fits || overflows ? PageClass::kFileFormat
                                          : PageClass::kFileOk;
    if (code != want)
        return false;
    if (code != PageClass::kFileOk)
        return true;
    if (image.GetPid() != pid || image.GetDeviceClass() != 3
        || image.GetTotalPages() != total / PageClass::kPageSize)
        return false;
    PageClass::Frame frame;
    image.RewindFrames();
    for (int slot = 0; slot < 3; ++slot) {
        if (!(slots >> slot & 1))
            continue;
        const std::string_view bytes = PartBytes(fills[slot], sizes[slot]);
        if (!image.GetNextFrame(maxPages, frame) || frame.length != sizes[slot] || frame.address != 0
            || std::memcmp(frame.data, bytes.data(), bytes.size()) != 0)
            return false;
    }
    return !image.GetNextFrame(maxPages, frame) && BootAreaAndUnitsHold(image, maxPages, false);
}

} // namespace records

// False when an invariant broke (the fuzzer aborts on it, a test fails).
inline bool RecordsFuzzInput(RecordReaders& readers, const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return true;
    const bool window = data[0] & 1;
    PageClass& image = window ? readers.window : readers.loader;
    records::Cursor in(data + 1, size - 1);
    if (data[0] & 2)
        return records::PartsHold(image, window, readers.folder, in, data[0] >> 4);
    return records::HexHolds(image, window, in, data[0] >> 4);
}

} // namespace fuzzing
