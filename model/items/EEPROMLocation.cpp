/*
 * Decodes parameter values from a byte image of a reader's configuration. Each location keeps an
 * offset and, by subclass, a byte count or bit range; GetValue first checks the bytes it reads
 * with CheckRange and then decodes them. GetLength and getAt treat the bytes from the offset as a
 * text run ended by a 255 byte.
 */
#include "model/items/EEPROMLocation.h"

#include "model/items/QuendryxException.h"

#include <cstddef>

namespace {

// Byte that ends a text run for GetLength and getAt.
constexpr std::uint8_t kEndMark = 255;

int ValidByteCount(int count)
{
    // Outside 1 to 4 the constructors throw CInvalidParameter before storing anything.
    if (count < 1 || count > 4)
        throw CInvalidParameter(kInvalidByteCountMessage);
    return count;
}

} // namespace

int CEEPROMLocation::GetLength(Image image) const
{
    if (m_offset < 0 || static_cast<std::size_t>(m_offset) >= image.size())
        return 0;
    int length = 0;
    for (std::size_t i = static_cast<std::size_t>(m_offset); i < image.size() && image[i] != kEndMark; ++i)
        ++length;
    return length;
}

std::uint8_t CEEPROMLocation::getAt(Image image, int index) const
{
    if (index < 0 || index > GetLength(image))
        throw CExtractionOutOfBounds(kExtractionOutOfBoundsMessage);
    // An index equal to the length may still lie past an image without end mark.
    CheckRange(image, index + 1);
    return image[static_cast<std::size_t>(m_offset + index)];
}

void CEEPROMLocation::CheckRange(Image image, int count) const
{
    if (m_offset < 0 || count < 0
        || static_cast<std::size_t>(m_offset) + static_cast<std::size_t>(count) > image.size())
        throw CExtractionOutOfBounds(kExtractionOutOfBoundsMessage);
}

CMULTIBYTELocation::CMULTIBYTELocation(int offset, int byteCount)
{
    m_byteCount = ValidByteCount(byteCount);
    m_offset = offset;
}

int CMULTIBYTELocation::GetValue(Image image) const
{
    CheckRange(image, m_byteCount);
    std::uint32_t sum = 0;
    std::uint32_t factor = 1;
    for (int i = 0; i < m_byteCount; ++i) {
        // Little-endian: bytes {0x34, 0x12} give 0x34 + 0x12 * 256 = 4660; the unsigned sum lets
        // four bytes wrap instead of overflowing.
        sum += image[static_cast<std::size_t>(m_offset + i)] * factor;
        factor *= 256;
    }
    return static_cast<int>(sum);
}

CDecimalLocation::CDecimalLocation(int offset, int byteCount)
{
    m_byteCount = ValidByteCount(byteCount);
    m_offset = offset;
}

int CDecimalLocation::GetValue(Image image) const
{
    CheckRange(image, m_byteCount);
    int sum = 0;
    int factor = 1;
    for (int i = 0; i < m_byteCount; ++i) {
        // Bytes are decimal digits, least significant first: {3, 2, 1} give 3 + 20 + 100 = 123.
        sum += image[static_cast<std::size_t>(m_offset + i)] * factor;
        factor *= 10;
    }
    return sum;
}

CBitFieldLocation::CBitFieldLocation(int offset, std::uint8_t firstBit, std::uint8_t lastBit)
{
    m_offset = offset;
    m_firstBit = firstBit;
    m_lastBit = lastBit;
}

int CBitFieldLocation::GetValue(Image image) const
{
    CheckRange(image, 1);
    // The constructor does not check the bit range, so the loop and the return guard against bits
    // 8 and up.
    const unsigned byte = image[static_cast<std::size_t>(m_offset)];
    unsigned sum = 0;
    // Bits above 7 are not in the byte: they add nothing.
    for (unsigned bit = m_firstBit; bit <= m_lastBit && bit < 8; ++bit)
        sum += byte & (1u << bit);
    // For byte 0xB4 with bits 2 to 4, the masked bits sum to 4 + 16 = 20, and shifting right by 2
    // gives 5.
    return m_firstBit < 8 ? static_cast<int>((sum & 0xFFu) >> m_firstBit) : 0;
}

CByteLocation::CByteLocation(int offset)
{
    m_offset = offset;
}

int CByteLocation::GetValue(Image image) const
{
    CheckRange(image, 1);
    return image[static_cast<std::size_t>(m_offset)];
}
