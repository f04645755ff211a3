/*
 * Builds a firmware image in memory from either one Intel HEX file or one to three binary part
 * files, and hands it out for upload. InitializeFile empties the image, sorts each name into a
 * part slot or HEX and checks the set before loading. Parts are packed one after another into the
 * segment store, and FinishParts takes the product from the first part's PID. The device class
 * then chooses the walk: runs of used pages from the store the PID selects, or one frame per part.
 * GetNextFrame and the progress counts share iterator_, so RewindFrames must come before a new
 * walk.
 */
#include "loader/engine/PageClass.h"

#include "loader/engine/ProductTable.h"
#include "platform/AtomicFile.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

namespace {

// A part file name, the slot it fills, the PID of its family, the frame name sent for it and the
// family number ClassifyFileName returns.
struct PartName {
    const char* name;
    int slot;
    std::uint16_t pid;
    const char* tag;
    int family;
};

// Tested in this order: "ovlfc.bin" before "ovlf.bin", "zrfc_c.bin" after "zrfc.bin"
// (which it does not contain), and so on.
constexpr PartName kPartNames[] = {
    {"ovlfc.bin", PageClass::kSlotFC, 0x4D01, "OVLFC", 1},   {"ovlf.bin", PageClass::kSlotF, 0x4D01, "OVLF", 1},
    {"ovlpic.bin", PageClass::kSlotPIC, 0x4D01, "OVLPIC", 1}, {"ovlpus.bin", PageClass::kSlotPIC, 0x4D01, "OVLPIC", 1},
    {"zrfc.bin", PageClass::kSlotFC, 0x4F01, "ZRFC", 2},     {"zrf.bin", PageClass::kSlotF, 0x4F01, "ZRF", 2},
    {"zrpic.bin", PageClass::kSlotPIC, 0x4F01, "ZRPIC", 2},   {"zrpus.bin", PageClass::kSlotPIC, 0x4F01, "ZRPIC", 2},
    {"zrfc_c.bin", PageClass::kSlotFC, 0x4301, "ZRFC_C", 3},  {"zrf_c.bin", PageClass::kSlotF, 0x4301, "ZRF_C", 3},
};

// A file larger than any image text is not read.
constexpr std::size_t kMaxFileBytes = 64 << 20;

// "64 MB", "70.5 MB", "131072 bytes".
std::string SizeText(std::uint64_t bytes)
{
    // Below 1 MiB the text is a byte count and an exact MiB multiple is a whole number; otherwise
    // it has one decimal, so 73,924,608 bytes gives 70.5 MB.
    constexpr std::uint64_t kMb = 1 << 20;
    char text[48];
    if (bytes < kMb)
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    else if (bytes % kMb == 0)
        std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>(bytes / kMb));
    else
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / static_cast<double>(kMb));
    return text;
}

// Why a file the image reads could not be read (error: errno of the read); the file error code
// stays what it is, this tells the user the reason.
std::string ReadProblemText(const std::string& path, int error, std::size_t bound, const char* kind)
{
    const std::string head = "The file\r\n" + path + "\r\n";
    // EFBIG is reported as too large, with the file's own size when it can be stat'ed, and the
    // bound passed in.
    if (error == EFBIG) {
        const auto stamp = platform::StatRegularFile(path);
        return head + "is too large" + (stamp ? ": " + SizeText(static_cast<std::uint64_t>(stamp->size)) : "") +
               ", and " + kind + " holds at most " + SizeText(bound) + ".";
    }
    return head + "cannot be read (" + platform::ErrorDescription(error) + ").";
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// The stores are 1 MiB linear and 512 KiB segmented, with one used flag per 256-byte page: 4096
// and 2048 flags.
PageClass::PageClass()
    : linear_(kLinearSize), segment_(kSegmentSize), linearUsed_(kLinearPages), segmentUsed_(kSegmentPages)
{
    Reset();
}

void PageClass::SetRules(const Rules& rules)
{
    rules_ = rules;
    Reset();
}

void PageClass::Reset()
{
    // Bytes that no record or part writes read 0xFF.
    std::fill(linear_.begin(), linear_.end(), 0xFF);
    std::fill(segment_.begin(), segment_.end(), 0xFF);
    std::fill(linearUsed_.begin(), linearUsed_.end(), false);
    std::fill(segmentUsed_.begin(), segmentUsed_.end(), false);
    // Everything a file leaves behind goes, the addressing mode too: a segmented file
    // opened after a linear one must not be placed as linear.
    linearFlag_ = false;
    segmentBase_ = 0;
    linearBase_ = 0;
    parts_ = {};
    pid_ = 0;
    productName_ = "Unknown";
    deviceClass_ = products::kClassNone;
    fileText_.clear();
    readProblem_.clear();
    imageName_.clear();
    versionMajor_ = versionMinor_ = 0;
    bootKb_ = 0;
    usedPages_ = 0;
    iterator_ = 0;
}

// The whole lower-cased path is searched, so its folders count too. Every table name found claims
// its slot if that slot is free. A name whose slot is taken adds nothing, so picking ovlf.bin then
// zrf.bin returns 0 for the second. A '.hex' anywhere returns 4, even after a slot was claimed.
int PageClass::ClassifyFileName(const std::string& path)
{
    const std::string lower = Lower(path);
    int family = 0;
    for (const PartName& part : kPartNames) {
        if (lower.find(part.name) == std::string::npos)
            continue;
        Part& slot = parts_[part.slot];
        if (slot.claimed)
            continue;
        slot.claimed = true;
        slot.pid = part.pid;
        slot.tag = part.tag;
        slot.path = path;
        family = part.family;
    }
    if (lower.find(".hex") != std::string::npos)
        return 4;
    return family;
}

int PageClass::InitializeFile(const std::vector<std::string>& paths)
{
    Reset();
    int kind = products::kClassNone;
    for (const std::string& path : paths) {
        const int found = ClassifyFileName(path);
        if (found == 0)
            return kFileName;
        // A HEX path in a pick of more than one file gives kFileMixed, unless an earlier name
        // already failed.
        if (found == 4) {
            if (paths.size() != 1 || kind != products::kClassNone)
                return kFileMixed;
            kind = products::kClassBootLoader;
        } else if (kind == products::kClassNone) {
            kind = products::kClassRadioParts;
        }
    }
    // The allowed sets are PIC alone, FC and F, or FC, F and PIC, all of one PID. For example,
    // ovlfc.bin with zrf.bin gives kFileGroup, because their PIDs are 4D01h and 4F01h. Four or
    // more paths are never allowed.
    if (kind == products::kClassRadioParts) {
        const Part& fc = parts_[kSlotFC];
        const Part& f = parts_[kSlotF];
        const Part& pic = parts_[kSlotPIC];
        bool allowed = false;
        if (paths.size() == 1)
            allowed = pic.claimed;
        else if (paths.size() <= 3)
            allowed = fc.claimed && f.claimed && f.pid == fc.pid
                      && (paths.size() == 2 || (pic.claimed && pic.pid == fc.pid));
        if (!allowed)
            return kFileGroup;
        return LoadBinFiles() ? kFileOk : kFileFormat;
    }
    if (kind == products::kClassBootLoader)
        return LoadHexFile(paths.front()) ? kFileOk : kFileFormat;
    return kFileName; // no path at all
}

bool PageClass::LoadBinFiles()
{
    // Slots are read in order so that StorePart can place each part after the one before.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!parts_[slot].claimed)
            continue;
        const auto bytes = platform::ReadFileBytes(parts_[slot].path, nullptr, kMaxPartSize);
        if (!bytes) {
            // The code stays kFileFormat; this text, built from the errno of the failed read,
            // gives the user the reason.
            readProblem_ = ReadProblemText(parts_[slot].path, errno, kMaxPartSize, "a part file");
            return false;
        }
        if (!StorePart(slot, *bytes))
            return false;
    }
    FinishParts();
    return true;
}

bool PageClass::StorePart(int slot, std::string_view bytes)
{
    // An empty part file holds no firmware.
    if (slot < 0 || slot >= kSlotCount || bytes.empty() || bytes.size() > static_cast<std::size_t>(kMaxPartSize))
        return false;
    // The part goes where the highest claimed lower slot ends. Example: an FC of 100,000 bytes at
    // 0 and an F of 60,000 put a PIC at 160,000. Under Window rules (262,142 bytes), two
    // 131,071-byte parts fill the store exactly and a PIC after them is refused.
    int offset = 0;
    for (int s = 0; s < slot; ++s)
        if (parts_[s].claimed)
            offset = parts_[s].offset + parts_[s].size;
    // The parts lie one after another in one store.
    if (offset + static_cast<std::int64_t>(bytes.size()) > rules_.partStore)
        return false;
    Part& part = parts_[slot];
    part.claimed = true;
    part.offset = offset;
    part.size = static_cast<int>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), segment_.begin() + offset);
    return true;
}

void PageClass::FinishParts()
{
    // For part images usedPages_ counts the claimed parts, not pages, which ClearBootArea checks
    // before anything else.
    usedPages_ = 0;
    fileText_.clear();
    std::uint16_t pid = 0;
    for (const Part& part : parts_) {
        if (!part.claimed)
            continue;
        // The first claimed part (FC when present) gives the full path and the PID; later parts
        // add only their base names after " - ".
        if (usedPages_ == 0) {
            fileText_ = part.path;
            pid = part.pid;
        } else {
            fileText_ += " - " + BaseName(part.path);
        }
        ++usedPages_;
    }
    SetPid(pid);
}

bool PageClass::LoadHexFile(const std::string& path)
{
    const auto text = platform::ReadFileBytes(path, nullptr, kMaxFileBytes);
    if (!text) {
        readProblem_ = ReadProblemText(path, errno, kMaxFileBytes, "a HEX file");
        return false;
    }
    return LoadHexText(*text, path);
}

void PageClass::SetPid(std::uint16_t pid)
{
    const products::Product* product = products::FindProduct(pid, rules_.productTable);
    // A PID missing from the table still gives a page image: PID 0, "Unknown", class boot loader.
    if (!product) {
        pid_ = 0;
        productName_ = "Unknown";
        deviceClass_ = products::kClassBootLoader;
        return;
    }
    pid_ = pid;
    productName_ = product->name;
    deviceClass_ = product->deviceClass;
}

bool PageClass::IsPageImage() const
{
    return deviceClass_ == products::kClassBootLoader || deviceClass_ == products::kClassRadioHex;
}

bool PageClass::UsesLinearImage() const
{
    return products::IsLinearImagePid(pid_);
}

int PageClass::CountUsed(bool linear) const
{
    const std::vector<bool>& used = linear ? linearUsed_ : segmentUsed_;
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

bool PageClass::HasNoPage() const
{
    if (deviceClass_ == products::kClassRadioParts)
        return std::none_of(parts_.begin(), parts_.end(), [](const Part& p) { return p.claimed; });
    // What the upload walks: the image the PID selects. Records placed in the other one
    // (a PID that disagrees with the file's addressing) give nothing to send.
    return CountUsed(UsesLinearImage()) == 0;
}

bool PageClass::ClearBootArea(const std::tm* today)
{
    if (usedPages_ == 0)
        return false;
    if (!IsPageImage())
        return true;
    const bool linear = UsesLinearImage();
    std::vector<bool>& used = linear ? linearUsed_ : segmentUsed_;
    // Segmented images lose their last bootKb_ KB, at four pages per KB, capped at the whole
    // store: 16 KB clears pages 1984 to 2047, addresses FC000h to FFFFFh. Linear images lose their
    // first 64 KB, pages 0 to 255.
    const int first = linear ? 0 : kSegmentPages - std::min(bootKb_ * 4, kSegmentPages);
    const int last = linear ? kLinearBootKb * 4 : kSegmentPages;
    for (int page = first; page < last; ++page) {
        if (used[page]) {
            used[page] = false;
            // Each cleared page is taken off usedPages_, so it stays the number of pages left to
            // upload.
            --usedPages_;
        }
    }
    // Byte 250 of page 1983 lies at segment offset 7BFFAh, address FBFFAh, just below a 16 KB boot
    // area. A boot area of 32 KB or more clears that page, and the date is then left alone.
    constexpr int kDatePage = 1983;
    std::uint8_t* date = &segment_[kDatePage * kPageSize + 250];
    if (deviceClass_ == products::kClassRadioHex && segmentUsed_[kDatePage] && date[0] == 'd' && date[1] == 'm'
        && date[2] == 'y') {
        std::tm now {};
        if (today) {
            now = *today;
        } else {
            const std::time_t t = std::time(nullptr);
            localtime_r(&t, &now);
        }
        // The day, the month (1 to 12) and the last two digits of the year replace the 'dmy'
        // placeholder.
        date[0] = static_cast<std::uint8_t>(now.tm_mday);
        date[1] = static_cast<std::uint8_t>(now.tm_mon + 1);
        date[2] = static_cast<std::uint8_t>(now.tm_year % 100);
    }
    return true;
}

bool PageClass::GetNextFrame(int maxPages, Frame& frame)
{
    if (IsPageImage()) {
        const bool linear = UsesLinearImage();
        const std::vector<bool>& used = linear ? linearUsed_ : segmentUsed_;
        const int pages = static_cast<int>(used.size());
        // Unused pages are skipped, then used pages are taken in a row up to maxPages, and a gap
        // ends the frame. Example: segment pages 1984 to 1987 with maxPages 2 give FC000h with 512
        // bytes, then FC200h.
        while (iterator_ < pages && !used[iterator_])
            ++iterator_;
        if (iterator_ >= pages)
            return false;
        int run = 0;
        while (iterator_ + run < pages && used[iterator_ + run] && (maxPages <= 0 || run < maxPages))
            ++run;
        frame.length = run * kPageSize;
        frame.address = static_cast<std::uint32_t>(iterator_ * kPageSize) + (linear ? 0 : kSegmentBase);
        frame.data = (linear ? linear_.data() : segment_.data()) + iterator_ * kPageSize;
        char name[8];
        // Five hex digits of the address's low 20 bits, such as FC000; the 8-byte buffer holds
        // them with the NUL.
        std::snprintf(name, sizeof name, "%05X", static_cast<unsigned>(frame.address & 0xFFFFF));
        frame.name = name;
        iterator_ += run;
        return true;
    }
    // For parts iterator_ counts slots: each claimed part is one frame of its whole size, at
    // address 0, named by its tag.
    if (deviceClass_ == products::kClassRadioParts) {
        while (iterator_ < kSlotCount && !parts_[iterator_].claimed)
            ++iterator_;
        if (iterator_ >= kSlotCount)
            return false;
        const Part& part = parts_[iterator_];
        frame.length = part.size;
        frame.address = 0;
        frame.data = segment_.data() + part.offset;
        frame.name = part.tag;
        ++iterator_;
        return true;
    }
    return false;
}

int PageClass::GetTotalPages() const
{
    if (IsPageImage())
        return usedPages_;
    if (deviceClass_ == products::kClassRadioParts) {
        int bytes = 0;
        for (const Part& part : parts_)
            if (part.claimed)
                bytes += part.size;
        // Only whole pages count: parts of 100,000 and 60,000 bytes give 625.
        return bytes / kPageSize;
    }
    return 0;
}

int PageClass::GetPagesDone(int bytesLeft) const
{
    // iterator_ is already past the unit being sent, so the count includes it; only a radio HEX
    // image then takes off the pages still left in it.
    if (IsPageImage()) {
        const std::vector<bool>& used = UsesLinearImage() ? linearUsed_ : segmentUsed_;
        const int upTo = std::min(iterator_, static_cast<int>(used.size()));
        int done = static_cast<int>(std::count(used.begin(), used.begin() + upTo, true));
        if (deviceClass_ == products::kClassRadioHex)
            done -= bytesLeft / kPageSize;
        return done;
    }
    if (deviceClass_ == products::kClassRadioParts) {
        int bytes = 0;
        for (int s = 0; s < std::min(iterator_, static_cast<int>(kSlotCount)); ++s)
            if (parts_[s].claimed)
                bytes += parts_[s].size;
        // Example: FC of 100,000 bytes done and F of 60,000 with 20,000 left give (160,000 -
        // 20,000) / 256 = 546.
        return (bytes - bytesLeft) / kPageSize;
    }
    return 0;
}

int PageClass::GetBootSectionAddress() const
{
    if (!IsPageImage())
        return -1;
    if (UsesLinearImage())
        return 0;
    // Counted down from 1 MiB: 16 KB gives 0x100000 - 0x4000 = FC000h, the first page
    // ClearBootArea drops.
    return static_cast<int>(kLinearSize) - bootKb_ * 1024;
}

std::string PageClass::GetBootSectionText() const
{
    return imageName_ + " " + std::to_string(versionMajor_) + "/" + std::to_string(versionMinor_) + " ("
           + std::to_string(bootKb_) + "KB)";
}
