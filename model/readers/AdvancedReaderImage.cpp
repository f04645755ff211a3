// Configuration image of the advanced reader: the layout choice and the appliers of the areas
// it adds. Image bytes come from the reader: every value is loaded only when its item can hold
// it, so a letter or position that names no code leaves the item as it was.
#include "model/readers/AdvancedReader.h"

#include "model/image/ConfigImageChoice.h"
#include "model/image/ConfigImageDecoder.h"
#include "model/readers/AdvancedReaderCatalogue.h"
#include "symbology/identifiers/CodeIdTable.h"

#include <array>
#include <cstddef>

namespace {

// Only an entry whose first byte is not this value loads as used, and the trigger lock loads as on
// when either trigger character differs from it.
constexpr int kNoEntry = 255;       // an unused replacement entry, an unset trigger character
// Each advanced format record is 46 bytes, so format n starts at records + 46 * n: byte 0 code
// letter, bytes 1 to 6 match code, byte 7 field count, fields from byte 8, fixed fields at 33 and
// 39, order byte at 45.
constexpr std::size_t kRecordBytes = 46;
// Each fixed field holds six character bytes, 33 to 38 and 39 to 44, so the second ends just
// before the order byte.
constexpr int kFixedFieldOffsets[2] = {33, 39};
// Bits 0-2 hold the first fixed field's order code, bits 3-5 the second's, and bit 7 the standard
// formatting flag.
constexpr int kOrderByte = 45;

// Number of leading non-zero bytes among count bytes.
int LeadingNonZero(const std::uint8_t* b, int count)
{
    // Counting stops at the first zero even if later bytes are set: {'A', 'B', 0, 'C'} with count
    // 4 gives 2.
    int n = 0;
    while (n < count && b[n] != 0)
        ++n;
    return n;
}

} // namespace

// The shared layout applier picks, for the Advanced line, which slice of the hex image each area
// applier below receives; its result is returned unchanged.
int CAdvancedReader::ApplyConfigurationImage(const std::string& hex)
{
    return ApplyImageLayout(*this, ImageModelLine::Advanced, hex);
}

void CAdvancedReader::ApplyDecodingImage(Bytes b)
{
    // The root loads its own bits of the area first; Kolvix then comes from bit 6 of byte 0.
    CReaderModel::ApplyDecodingImage(b);
    LoadImageValue(kolvix, ImageBit(b[0], 6));
}

void CAdvancedReader::ApplyCodeIdentifierImage(Bytes b)
{
    // Bits 5-6 of byte 0 give a decoding safety of 0 to 3, bit 4 the code length transmission.
    CStandardReader::ApplyCodeIdentifierImage(b);
    LoadImageValue(decodingSafety, (b[0] >> 5) & 3);
    LoadImageValue(codeLengthTx, ImageBit(b[0], 4));
}

// Each field uses two bytes, its code letter at 2f and its size byte at 2f + 1; the third
// parameter is not used.
void CAdvancedReader::ApplyFieldIdentifiersImage(Bytes b, int adjustmentCharacter, int)
{
    const CCodeIdTable* table = GetCodeIdTable();
    for (int f = 0; f < kFieldCount; ++f) {
        const std::uint8_t letter = b[2 * f];
        const std::uint8_t size = b[2 * f + 1];
        // A zero letter disables the field and leaves its type and length as they were.
        if (letter == 0) {
            LoadImageValue(fieldCodeIdentifier[f], 0);
            continue;
        }
        // A letter no row has falls on "Disabled".
        LoadImageValue(fieldCodeIdentifier[f], table ? table->FindRowByLetter(letter) + 1 : 0);
        // The size byte packs the character count in its low six bits (0 to 63) and the adjustment
        // type in its top two: 0x85 gives 5 characters and type 2.
        LoadImageValue(fieldNumberOfChars[f], size & 0x3F);
        LoadImageValue(fieldAdjustmentType[f], (size >> 6) & 3);
        // The shared adjustment character is reloaded once per enabled field with the same value;
        // with no enabled field it is not loaded.
        LoadImageValue(fieldAdjustmentCharacter, adjustmentCharacter);
    }
}

void CAdvancedReader::ApplyReplacementImage(Bytes b)
{
    const CCodeIdTable* table = GetCodeIdTable();
    for (int e = 0; e < kReplacementCount; ++e) {
        // Three bytes per entry: code position, character to be replaced, replacement character.
        const std::uint8_t* entry = b + 3 * e;
        const bool used = entry[0] != kNoEntry;
        LoadImageValue(characterReplacementState[e], used ? 1 : 0);
        if (!used)
            LoadImageValue(replaceCode[e], 0);
        else if (table)
            LoadImageValue(replaceCode[e], table->FindRowByPosition(entry[0]));
        LoadImageValue(charToBeReplace[e], entry[1]);
        LoadImageValue(charToReplace[e], entry[2]);
    }
}

// Concatenation is on when bit 3 of byte 5 is set; only then are its other values loaded, so an
// image with it off leaves them as they were.
void CAdvancedReader::ApplyCodeSelectionImage2(Bytes b)
{
    CReaderModel::ApplyCodeSelectionImage2(b);
    LoadImageValue(concatenationStatus, ImageBit(b[5], 3));
    if (ImageBit(b[5], 3) != 1)
        return;
    if (const CCodeIdTable* table = GetCodeIdTable()) {
        // The row index is loaded as it stands, with no offset for a disabled choice as the field
        // identifiers have.
        LoadImageValue(concatCodeIdentifier[0], table->FindRowByLetter(b[0]));
        LoadImageValue(concatCodeIdentifier[1], table->FindRowByLetter(b[1]));
    }
    // Bytes 2 and 3 are the two code lengths, byte 4 the timeout; in byte 5, bit 2 is the result
    // code id and bits 0-1 the transmission after timeout.
    LoadImageValue(concatCodeLength[0], b[2]);
    LoadImageValue(concatCodeLength[1], b[3]);
    LoadImageValue(concatenationResultCodeId, ImageBit(b[5], 2));
    LoadImageValue(concatenationTimeOut, b[4]);
    LoadImageValue(transmissionAfterTimeOut, b[5] & 3);
}

// Byte 8 holds the enable character and byte 9 the disable character; b[8] = 255 with b[9] = 0x13
// loads the lock as 1.
void CAdvancedReader::ApplySerialImage2(Bytes b)
{
    CReaderModel::ApplySerialImage(b);
    LoadImageValue(serialTriggerDisableCharacter, b[9]);
    LoadImageValue(serialTriggerEnableCharacter, b[8]);
    LoadImageValue(serialTriggerLock, b[8] != kNoEntry || b[9] != kNoEntry ? 1 : 0);
    LoadImageValue(ackNackProtocol, b[7]);
}

// Bit n of the status byte enables format n, and bit 4 holds the no-match result.
void CAdvancedReader::ApplyAdvancedFormatsImage(Bytes records, Bytes statusByte)
{
    const CCodeIdTable* table = GetCodeIdTable();
    for (int n = 0; n < kFormatCount; ++n) {
        const std::uint8_t* r = records + kRecordBytes * static_cast<std::size_t>(n);
        CAdvFormat& format = formats[n];

        // The setters check every value; a record they refuse leaves that part as it was.
        const int codeType = r[0] == 0 ? 0 : (table ? table->FindRowByLetter(r[0]) + 1 : 0);
        // The code type maps letters as the field identifiers do (0 disabled, otherwise row + 1);
        // the match length is the count of leading non-zero bytes among 2 to 5.
        format.SetMatchCode(codeType, r[1], LeadingNonZero(r + 2, 4), r[2], r[3], r[4], r[5], r[6]);
        // Byte 7 counts fields from one while the setter takes the count minus one: 3 gives 2, and
        // 0 gives -1 for the setter to check.
        format.SetFieldCount(r[7] - 1);

        // Indexes 0 to kFields - 1 are the regular fields and 5 and 6 the fixed fields.
        std::array<int, CAdvFormat::kOrderElements> used{};
        std::array<int, CAdvFormat::kOrderElements> codes{};
        for (int j = 0; j < CAdvFormat::kFields; ++j) {
            // Field j takes five bytes from 8 + 5j: byte 0 packs bits 0-1, a flag in bit 2 and the
            // order code in bits 3-5; the length is the count of leading non-zero bytes among 3
            // and 4.
            const std::uint8_t* field = r + 8 + 5 * j;
            format.SetField(j, field[0] & 3, ImageBit(field[0], 2), field[1], field[2], LeadingNonZero(field + 3, 2),
                            field[3], field[4]);
            used[static_cast<std::size_t>(j)] = j < r[7] ? 1 : 0;
            codes[static_cast<std::size_t>(j)] = (field[0] >> 3) & 7;
        }

        // Elements start at the field count and gain one for each non-empty fixed field: three
        // fields with only fixed field 1 set give 4.
        int elements = r[7];
        for (int k = 0; k < 2; ++k) {
            const std::uint8_t* chars = r + kFixedFieldOffsets[k];
            const int length = LeadingNonZero(chars, 6);
            format.SetFixedField(k, length, chars[0], chars[1], chars[2], chars[3], chars[4], chars[5]);
            used[static_cast<std::size_t>(5 + k)] = length != 0 ? 1 : 0;
            elements += length != 0 ? 1 : 0;
        }
        codes[5] = r[kOrderByte] & 7;
        codes[6] = (r[kOrderByte] >> 3) & 7;

        // Flag 0: the codes are each element's position; flag 1: a list of element numbers in
        // which an element may repeat, up to the first zero.
        int count = 0;
        // With codes {1, 2, 0, 3, 0, 0, 0} the list form counts 2, stopping at the first zero,
        // while the position form counts every non-zero code, 3.
        if (extendedAdvancedFormatting) {
            while (count < CAdvFormat::kOrderElements && codes[static_cast<std::size_t>(count)] != 0)
                ++count;
        } else {
            for (int c : codes)
                count += c != 0 ? 1 : 0;
        }
        // The item holds the count minus one, so no codes and one code both load 0.
        LoadImageValue(format.FieldsToTransmit(), count > 0 ? count - 1 : 0);
        if (extendedAdvancedFormatting)
            format.SetOrderFromList(elements, count, codes, used);
        else
            format.SetOrderFromPositions(elements, codes, used);
        LoadImageValue(format.StandardFormatting(), ImageBit(r[kOrderByte], 7));
        LoadImageValue(status[n], ImageBit(statusByte[0], n));
    }
    // Loaded once, after every record.
    LoadImageValue(noMatchResult, ImageBit(statusByte[0], 4));
}
