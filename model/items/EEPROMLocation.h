#pragma once

#include <cstdint>
#include <span>

// Where one parameter's value sits in a reader's configuration image and how
// it is encoded. Every access is checked against the image handed in: a
// location that reaches past it throws CExtractionOutOfBounds.
class CEEPROMLocation {
public:
    using Image = std::span<const std::uint8_t>;

    virtual ~CEEPROMLocation() = default;

    // base + offset.
    int GetAddress(int base) const { return base + m_offset; }
    // Bytes from the offset up to, not including, the first 255 (or the end of
    // the image when it holds none); 0 for an offset outside the image.
    int GetLength(Image image) const;
    // The byte at offset + index; index may equal GetLength (the terminating
    // 255). Throws CExtractionOutOfBounds beyond that or past the image.
    std::uint8_t getAt(Image image, int index) const;
    // The decoded value. Throws CExtractionOutOfBounds when the location does
    // not lie inside the image.
    virtual int GetValue(Image image) const = 0;

    int GetOffset() const { return m_offset; }
    int GetByteCount() const { return m_byteCount; }
    std::uint8_t GetFirstBit() const { return m_firstBit; }
    std::uint8_t GetLastBit() const { return m_lastBit; }

protected:
    CEEPROMLocation() = default;
    // Throws unless bytes offset .. offset + count - 1 lie inside the image.
    void CheckRange(Image image, int count) const;

    int m_offset = -1;
    int m_byteCount = -1;
    std::uint8_t m_firstBit = 255;
    std::uint8_t m_lastBit = 255;
};

// Little-endian unsigned number of 1 to 4 bytes (4 bytes wrap to a signed int).
class CMULTIBYTELocation : public CEEPROMLocation {
public:
    // Throws CInvalidParameter unless byteCount is 1 to 4.
    CMULTIBYTELocation(int offset, int byteCount);
    int GetValue(Image image) const override;
};

// Decimal digits of 1 to 4 bytes, least significant first.
class CDecimalLocation : public CEEPROMLocation {
public:
    // Throws CInvalidParameter unless byteCount is 1 to 4.
    CDecimalLocation(int offset, int byteCount);
    int GetValue(Image image) const override;
};

// Bits firstBit to lastBit (inclusive, 0 = least significant) of one byte,
// shifted down to bit 0. firstBit above lastBit gives 0.
class CBitFieldLocation : public CEEPROMLocation {
public:
    CBitFieldLocation(int offset, std::uint8_t firstBit, std::uint8_t lastBit);
    int GetValue(Image image) const override;
};

// One byte, 0 to 255.
class CByteLocation : public CEEPROMLocation {
public:
    explicit CByteLocation(int offset);
    int GetValue(Image image) const override;
};
