// Configuration image appliers, device query, availability and serial settings of a reader model.
#include "model/image/ConfigImageDecoder.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderModelCatalogue.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace {

// The serial bytes of the image: each item's value is the index of the byte in its table, one
// past the last entry for a byte the table lacks.
constexpr std::uint8_t kBaudBytes[] = {0xC2, 0x82, 0xC1, 0x81, 0x41, 0x20, 0x40, 0x80, 0xC0};
// ApplySerialImage looks bytes up through TableIndex, so a byte's position in its table is the
// value stored; reordering an entry changes what the image loads.
constexpr std::uint8_t kStopBitBytes[] = {0x00, 0x10};
constexpr std::uint8_t kDataBitBytes[] = {0x04, 0x05, 0x06};
constexpr std::uint8_t kParityBytes[] = {0x00, 0x60, 0x40};
constexpr std::uint8_t kHandshakeBytes[] = {0x02, 0x00, 0x01};

// Port baud rate by BaudRate label; any other value gives the last.
constexpr int kPortBauds[] = {150, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600};

// BeeperIntensity by its image byte; other bytes leave the item as it is.
struct IntensityByte {
    std::uint8_t byte;
    int value;
};
// ApplyBeeperImage takes the first entry whose byte equals the image byte exactly.
constexpr IntensityByte kIntensityBytes[] = {{0xFF, 0}, {12, 1}, {32, 2}, {127, 3}};

constexpr std::size_t kListBytes = 8;
constexpr std::uint8_t kListEnd = 0xFF;
// Each code-selection slot's record in ApplyCodeSelectionImage is this many bytes long, and the
// records follow one another.
constexpr std::size_t kSlotRecordBytes = 5;
constexpr int kPenInterfaceByte = 3;
constexpr int kKeepInterfaceByte = 2;

// Returns the position of byte in table, or N when nothing matches, so the result always lies in 0
// to N; with kStopBitBytes, 0x10 gives 1 and 0x20 gives 2.
template <std::size_t N>
int TableIndex(const std::uint8_t (&table)[N], std::uint8_t byte)
{
    for (std::size_t i = 0; i < N; ++i)
        if (table[i] == byte)
            return static_cast<int>(i);
    return static_cast<int>(N);
}

// The characters of one 8-byte list up to its end mark.
std::vector<int> ImageList(const std::uint8_t* b)
{
    std::vector<int> list;
    // At most kListBytes bytes are read, so b needs eight readable bytes unless an end mark comes
    // earlier; a first byte of 0xFF gives an empty list, and a list without a mark gives all eight
    // bytes.
    for (std::size_t i = 0; i < kListBytes && b[i] != kListEnd; ++i)
        list.push_back(b[i]);
    return list;
}

} // namespace

int CReaderModel::ApplyConfigurationImage(const std::string&)
{
    return 1;
}

int CReaderModel::ApplyGunConfigurationImage(const std::string&)
{
    return 1;
}

void CReaderModel::ApplyExtraOptionsImage(Bytes) {}

void CReaderModel::ApplyDecodingImage(Bytes b)
{
    LoadImageValue(inkSpread, ImageBit(b[0], 3));
    // Stores one minus what ImageBit gives, so the item reads opposite to bit 4 of byte 0.
    LoadImageValue(overflowControl, 1 - ImageBit(b[0], 4));
    LoadImageValue(interdigitControl, ImageBit(b[0], 5));
}

void CReaderModel::ApplyPenImage(Bytes b)
{
    LoadImageValue(conversionToCode39, ImageBit(b[0], 7));
    LoadImageValue(outputLevel, ImageBit(b[0], 6));
    LoadImageValue(idleLevel, ImageBit(b[0], 5));
    // Bits 2 to 4 give 0 to 7 and bits 0 to 1 give 0 to 3; byte 0x2D loads outputPulse 3 and
    // overflow 1.
    LoadImageValue(outputPulse, (b[0] >> 2) & 0x07);
    LoadImageValue(overflow, b[0] & 0x03);
}

void CReaderModel::ApplyWedgeImage(Bytes b)
{
    LoadImageValue(keyboardType, ImageBit(b[0], 6));
    // The low four bits, so 0 to 15; bits 4 to 6 feed the other wedge items.
    LoadImageValue(keyboardNationality, b[0] & 0x0F);
    LoadImageValue(capsLock, ImageBit(b[0], 4));
    LoadImageValue(numLock, ImageBit(b[0], 5));
    // This is the whole second byte, so the record must hold at least two bytes.
    LoadImageValue(codeDelay, b[1]);
}

void CReaderModel::ApplyDataFormatFlagsImage(Bytes) {}

void CReaderModel::ApplySerialExtrasImage(Bytes) {}

void CReaderModel::ApplyDataFormatFlagsImage2(Bytes) {}

void CReaderModel::ApplyCodeIdentifierImage(Bytes b)
{
    LoadImageValue(codeIdentifier, b[0] & 0x03);
}

void CReaderModel::ApplyCodeSelectionImage2(Bytes b)
{
    // Only byte 5 is read, and every slot receives the same value.
    for (CCodeSelectionSlot& slot : codeSlots)
        slot.LoadImageExtraB(b[5]);
}

void CReaderModel::ApplyCustomCodeIdImage(Bytes) {}

void CReaderModel::ApplyReplacementImage(Bytes) {}

void CReaderModel::ApplyHeadersTerminatorsImage(Bytes b)
{
    // Headers come from bytes 0 to 7 and terminators from bytes 8 to 15; bytes 0x0D 0x0A 0xFF at
    // the start give headers {13, 10}.
    LoadImageList(headers, ImageList(b));
    LoadImageList(terminators, ImageList(b + kListBytes));
}

void CReaderModel::ApplySerialExtrasImage2(Bytes) {}

void CReaderModel::ApplySerialImage2(Bytes) {}

void CReaderModel::ApplyPackedSerialImage(Bytes) {}

void CReaderModel::ApplySerialImage(Bytes b)
{
    // Each byte becomes its table index and an unknown byte becomes the table size, so a baud byte
    // missing from the nine-entry kBaudBytes loads 9.
    LoadImageValue(baudRate, TableIndex(kBaudBytes, b[0]));
    LoadImageValue(stopBits, TableIndex(kStopBitBytes, b[1]));
    LoadImageValue(parity, TableIndex(kParityBytes, b[3]));
    LoadImageValue(handShaking, TableIndex(kHandshakeBytes, b[4]));
    LoadImageValue(dataBits, TableIndex(kDataBitBytes, b[2]));
    // Bytes 5 and 6 are raw values, so the record needs at least seven bytes.
    LoadImageValue(rxTimeout, b[5]);
    LoadImageValue(characterDelay, b[6]);
}

void CReaderModel::ApplyPackedSerialImage2(Bytes) {}

void CReaderModel::ApplyReadingImage2(Bytes) {}

void CReaderModel::ApplyReadingImage(Bytes b)
{
    // Two flags come from bits 5 and 4 of byte 0, then raw bytes 1 and 4; bytes 2 and 3 are not
    // read.
    LoadImageValue(readPerCycle, ImageBit(b[0], 5));
    LoadImageValue(triggerSignal, ImageBit(b[0], 4));
    LoadImageValue(triggerTimeOut, b[1]);
    LoadImageValue(safetyTime, b[4]);
}

void CReaderModel::ApplyBeeperImage(Bytes b)
{
    LoadImageValue(beeperTone, b[0]);
    // beeperTone is always overwritten, but beeperIntensity changes only on a match: byte 32 loads
    // 2, and a byte absent from kIntensityBytes leaves it as it was.
    for (const IntensityByte& entry : kIntensityBytes) {
        if (entry.byte == b[1]) {
            LoadImageValue(beeperIntensity, entry.value);
            break;
        }
    }
}

void CReaderModel::ApplyBeeperImage2(Bytes) {}

// The three interface-kind appliers share one rule: 3 is the pen, 2 keeps the value, any other
// byte the serial interface.
void CReaderModel::ApplyInterfaceKindImage3(Bytes b)
{
    // Byte 5, for example, loads 0, and byte 3 loads 1.
    if (b[0] != kKeepInterfaceByte)
        LoadImageValue(kindOfInterface, b[0] == kPenInterfaceByte ? 1 : 0);
}

void CReaderModel::ApplyInterfaceKindImage2(Bytes b)
{
    CReaderModel::ApplyInterfaceKindImage3(b);
}

void CReaderModel::ApplyInterfaceKindImage(Bytes b)
{
    CReaderModel::ApplyInterfaceKindImage3(b);
}

void CReaderModel::ApplyInterfaceKindImage4(Bytes) {}

void CReaderModel::ApplyWordImage(Bytes) {}

void CReaderModel::ApplyWordFieldsImage(Bytes) {}

void CReaderModel::ApplyCodeSelectionImage(Bytes b)
{
    // Slot n reads five bytes from offset n times kSlotRecordBytes, so the third slot takes bytes
    // 10 to 14 and b must hold kSlotCount records.
    for (std::size_t n = 0; n < static_cast<std::size_t>(kSlotCount); ++n)
        codeSlots[n].LoadFromImage(std::span<const std::uint8_t>(b + n * kSlotRecordBytes, kSlotRecordBytes));
}

void CReaderModel::ApplyAimingImage(Bytes) {}

void CReaderModel::ApplyCodeSelectionFamiliesImage(Bytes b)
{
    for (CCodeSelectionSlot& slot : codeSlots)
        slot.LoadImageExtraA(b[0]);
}

void CReaderModel::ApplyWedgeSelectionImage2(Bytes, Bytes) {}

void CReaderModel::ApplyWedgeSelectionImage(Bytes, Bytes) {}

void CReaderModel::ApplyAdvancedFormatsImage(Bytes, Bytes) {}

void CReaderModel::ApplyReadingImage3(Bytes, Bytes) {}

void CReaderModel::ApplyNationalityImage(Bytes, Bytes nationality)
{
    // Only the first byte of the second span is read; whichever of this and ApplyWedgeImage runs
    // last decides keyboardNationality.
    LoadImageValue(keyboardNationality, nationality[0]);
}

void CReaderModel::ApplyFieldIdentifiersImage(Bytes, int, int) {}

int CReaderModel::NeedsDeviceQuery(int)
{
    // Always 0, so no query is requested for any argument.
    return 0;
}

void CReaderModel::QueryDevice(int, int) {}

void CReaderModel::UpdateAvailability()
{
    // OnConfigurationLoaded reruns this, so the enable state follows the interface kind that a
    // load has set.
    keyboardType.SetEnabled(HasKeyboardTypeWedge() ? 1 : 0);
}

bool CReaderModel::HasKeyboardTypeWedge() const
{
    const int value = kindOfInterface.GetCurrent();
    const auto& codes = kindOfInterface.GetCodes();
    // A current value outside the code list, negative included, counts as no wedge instead of
    // indexing past the list.
    if (value < 0 || static_cast<std::size_t>(value) >= codes.size())
        return false;
    // True only when the current choice's code equals an entry of readercat::kKeyboardTypeWedges.
    for (const char* code : readercat::kKeyboardTypeWedges)
        if (codes[static_cast<std::size_t>(value)] == code)
            return true;
    return false;
}

void CReaderModel::OnConfigurationLoaded()
{
    UpdateAvailability();
}

int CReaderModel::GetSerialBaud()
{
    const int value = baudRate.GetCurrent();
    const int last = static_cast<int>(std::size(kPortBauds)) - 1;
    // Values 0 to 8 index the table, e.g. 6 gives 9600; 9 and any out-of-range value give 57600,
    // so a baud byte missing from kBaudBytes also ends at 57600.
    return value >= 0 && value < last ? kPortBauds[value] : kPortBauds[last];
}

int CReaderModel::GetSerialParity()
{
    // Labels "Even" and "Odd" to the port's codes 2 and 1.
    switch (parity.GetCurrent()) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

int CReaderModel::GetSerialStopBits()
{
    // Any nonzero label index gives 2, and index 0 gives 0.
    return stopBits.GetCurrent() != 0 ? 2 : 0;
}

int CReaderModel::GetSerialDataBits()
{
    // Any nonzero label index gives 8, and index 0 gives 7.
    return dataBits.GetCurrent() != 0 ? 8 : 7;
}
