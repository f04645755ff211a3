#pragma once

#include "loader/engine/ProductTable.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The firmware image: one Intel HEX file or a set of binary part files, held as pages of
// 256 bytes, with the product it is for and the units it is uploaded in.
class PageClass {
public:
    static constexpr int kPageSize = 256;
    static constexpr std::uint32_t kLinearSize = 0x100000;
    static constexpr int kLinearPages = kLinearSize / kPageSize;
    static constexpr std::uint32_t kSegmentBase = 0x80000;
    static constexpr std::uint32_t kSegmentSize = 0x80000;
    static constexpr int kSegmentPages = kSegmentSize / kPageSize;
    static constexpr int kMaxPartSize = 131071;
    static constexpr int kLinearBootKb = 64;
    static constexpr int kOlderBootKb = 16;

    // Part slots, in upload order.
    enum Slot { kSlotFC = 0, kSlotF = 1, kSlotPIC = 2, kSlotCount = 3 };

    // File error codes.
    enum FileError { kFileOk = 0, kFileFormat = 1, kFileMixed = 2, kFileName = 3, kFileGroup = 4 };

    // One upload unit.
    struct Frame {
        int length = 0;
        std::uint32_t address = 0;
        const std::uint8_t* data = nullptr;
        std::string name;
    };

    // How a program reads images: the records it takes, where an image may lie, where its
    // identity is, how much the part files may fill and the products it knows. The loader
    // reads by the defaults; the older programs read the window C0000h-FFFFFh (Window).
    struct Rules {
        std::uint32_t lowestAddress = kSegmentBase; // a HEX record starting below is a format error
        bool linearRecords = true;                  // record types 04 and 05
        // The identity is the PID at FC014h alone: no signature or information block, no
        // name, no version, a 16 KB boot area.
        bool pidOnly = false;
        int partStore = kSegmentSize; // all parts end before this byte
        // Names and classes by PID; a PID the table lacks becomes 0, "Unknown", class 1.
        std::span<const products::Product> productTable = products::kProducts;
    };

    // The window C0000h-FFFFFh of the older programs: HEX records 00 to 03 only, nothing
    // below C0000h, the PID at FC014h, a 16 KB boot area, parts ending before the last byte
    // of the window's 262,143-byte store, and the program's own product table.
    static constexpr std::uint32_t kWindowBase = 0xC0000;
    static constexpr int kWindowStore = 262143;
    static constexpr Rules Window(std::span<const products::Product> table)
    {
        return {.lowestAddress = kWindowBase,
                .linearRecords = false,
                .pidOnly = true,
                .partStore = kWindowStore - 1,
                .productTable = table};
    }

    PageClass();
    // Set before the first file is read; the image is emptied.
    void SetRules(const Rules& rules);

    void Reset();
    // Loads the picked files; a FileError code.
    int InitializeFile(const std::vector<std::string>& paths);
    // True when the image holds nothing to upload.
    bool HasNoPage() const;

    std::uint16_t GetPid() const { return pid_; }
    int GetDeviceClass() const { return deviceClass_; }
    const std::string& GetProductName() const { return productName_; }
    const std::string& GetFileName() const { return fileText_; }
    // Why the last InitializeFile could not read a file (too large, unreadable), for the error
    // box of its code; empty when every file was read (a malformed one has its code alone).
    const std::string& ReadProblem() const { return readProblem_; }
    const std::string& GetImageName() const { return imageName_; }
    int GetVersionMajor() const { return versionMajor_; }
    int GetVersionMinor() const { return versionMinor_; }
    int GetBootAreaKb() const { return bootKb_; }

    // Drops the boot area before a normal download; fills a radio cradle's date
    // placeholder with today (or the given day). False only when the image holds no page.
    bool ClearBootArea(const std::tm* today = nullptr);

    void RewindFrames() { iterator_ = 0; }
    // The next unit of at most maxPages pages (0 or less: no limit); false at the end.
    bool GetNextFrame(int maxPages, Frame& frame);
    int GetTotalPages() const;
    // Pages done before the current unit, less its bytes not yet sent.
    int GetPagesDone(int bytesLeft) const;
    int GetBootSectionAddress() const;
    std::string GetBootSectionText() const;

    // Name of the file picked and the slot it claims: 4 for ".hex", the part's family
    // (1, 2, 3) when it claimed a slot, 0 otherwise.
    int ClassifyFileName(const std::string& path);
    void SetPid(std::uint16_t pid);

    // The readers on bytes, for the file operations and the fuzzer. LoadHexText reads a
    // whole HEX file; StorePart stores a claimed part's bytes. Both false on a fault.
    bool LoadHexText(std::string_view text, const std::string& path);
    bool StorePart(int slot, std::string_view bytes);
    // After the parts are stored: PID, page count and file text.
    void FinishParts();

    // For tests and tools: used page flags and bytes of the images.
    bool IsSegmentPageUsed(int page) const { return segmentUsed_[page]; }
    bool IsLinearPageUsed(int page) const { return linearUsed_[page]; }
    const std::uint8_t* SegmentBytes() const { return segment_.data(); }
    const std::uint8_t* LinearBytes() const { return linear_.data(); }
    // Used pages of the image the PID selects, the one uploaded and cleared.
    int UsedPages() const { return usedPages_; }
    bool IsLinear() const { return linearFlag_; }

private:
    struct Part {
        bool claimed = false;
        int size = 0;
        std::uint16_t pid = 0;
        int offset = 0;
        std::string tag;
        std::string path;
    };

    bool LoadHexFile(const std::string& path);
    bool LoadBinFiles();
    bool PlaceData(std::uint32_t address, const std::uint8_t* data, int count);
    void ReadLinearBlock();
    void ReadSegmentBlock();
    bool UsesLinearImage() const;
    int CountUsed(bool linear) const;
    bool IsPageImage() const;

    Rules rules_;
    std::vector<std::uint8_t> linear_;
    std::vector<std::uint8_t> segment_;
    std::vector<bool> linearUsed_;
    std::vector<bool> segmentUsed_;
    bool linearFlag_ = false;
    std::uint32_t segmentBase_ = 0;
    std::uint32_t linearBase_ = 0;
    std::array<Part, kSlotCount> parts_;
    std::uint16_t pid_ = 0;
    std::string productName_;
    int deviceClass_ = 0;
    std::string fileText_;
    std::string readProblem_;
    std::string imageName_;
    int versionMajor_ = 0;
    int versionMinor_ = 0;
    int bootKb_ = 0;
    int usedPages_ = 0;
    int iterator_ = 0;
};
