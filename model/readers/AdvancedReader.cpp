// The advanced reader: construction of its catalogue, defaults and change tests.
#include "model/readers/AdvancedReader.h"

#include "model/items/ConfigGroupSet.h"
#include "model/items/GroupCodes.h"
#include "model/items/ParamGroup.h"
#include "model/readers/AdvancedReaderCatalogue.h"
#include "symbology/identifiers/CodeIdTable.h"

#include <string>
#include <string_view>

namespace {

using advreadercat::ItemRow;

// The constructor stores this in readerType, which the catalogue's device rules then test, for
// example in HasFormats3And4.
constexpr int kAdvancedReaderType = 0;

// The catalogue and the class declare their counts separately, and the loops index catalogue
// arrays such as kReplacementStateRows and kStatusRows by the class's counts. These checks make
// the build fail if the two sides drift apart.
static_assert(advreadercat::kFieldCount == CAdvancedReader::kFieldCount);
static_assert(advreadercat::kReplacementCount == CAdvancedReader::kReplacementCount);
static_assert(advreadercat::kConcatCodeCount == CAdvancedReader::kConcatCodeCount);
static_assert(advreadercat::kFormatCount == CAdvancedReader::kFormatCount);

// The row's name with "%d" replaced by the number.
std::string NumberedName(const char* pattern, int number)
{
    const std::string_view text = pattern;
    // Only the first "%d" is replaced, and a pattern without it is returned unchanged. For
    // example, "Field %d Code Identifier" with 3 gives "Field 3 Code Identifier".
    const auto at = text.find("%d");
    if (at == std::string_view::npos)
        return std::string(text);
    std::string name(text.substr(0, at));
    name.append(std::to_string(number));
    name.append(text.substr(at + 2));
    return name;
}

// Defines an array member: numbered name, and the page of its member number.
void DefineNumbered(CParamItem& item, const ItemRow& row, int number)
{
    // Define must run first because it applies the row's name and page; the two setters then
    // override them. The page is the group's page plus the member number, so field 1 sits on
    // FieldAdjustment + 1.
    item.Define(row.def);
    item.SetName(NumberedName(row.def.name, number));
    item.SetPageId(row.def.page + number);
}

template <std::size_t N>
void AddChoices(CParamItem& item, const ParamChoice (&choices)[N])
{
    for (const ParamChoice& choice : choices)
        item.AddChoice(choice.label, choice.code);
}

// Stops at the first item that differs from its default, and an empty list gives false. Every
// pointer must be non-null.
bool AnyChanged(std::initializer_list<const CParamItem*> items)
{
    for (const CParamItem* item : items)
        if (!item->IsDefault())
            return true;
    return false;
}

template <std::size_t N>
bool AnyChanged(const std::array<CParamItem, N>& items)
{
    for (const CParamItem& item : items)
        if (!item.IsDefault())
            return true;
    return false;
}

} // namespace

CAdvancedReader::CAdvancedReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CStandardReader(pdf, softwareRelease, classType, std::move(setup))
{
    // These choices come after the base's choices, so their values continue the base's list; for
    // the interface that gives values 9 to 16.
    AddChoices(baudRate, advreadercat::kExtraBaudRates);
    AddChoices(kindOfInterface, advreadercat::kExtraInterfaces);
    AddChoices(headers, advreadercat::kExtraHeaderCounts);
    AddChoices(terminators, advreadercat::kExtraTerminatorCounts);

    // Items must be defined before AddCodeChoices appends to them, and SetDefaults runs last so
    // that InitValue finds every item with its choices in place.
    DefineAdvancedItems();
    SetUpFormats();

    // Raised to 8 to match the 5 to 8 character header and terminator choices added above.
    headerLimit = advreadercat::kCharacterLimit;
    terminatorLimit = advreadercat::kCharacterLimit;
    readerType = kAdvancedReaderType;

    AddCodeChoices();
    // Without a code-identifier table, the formats get no code types and AddCodeChoices adds
    // nothing. ReplaceCode and the concatenation codes then have no choices, and each field code
    // identifier has only "Disabled".
    if (const CCodeIdTable* table = GetCodeIdTable())
        for (CAdvFormat& format : formats)
            format.SetCodeTypes(*table);

    for (int group : {GroupCode::CharReplacement, GroupCode::FieldAdjustment, GroupCode::Concatenation,
                      GroupCode::AdvancedFormatting})
        GetGroupSet().Add(group, 0);
    RegisterAdvancedMembers();

    CAdvancedReader::SetDefaults();
}

CAdvancedReader::~CAdvancedReader() = default;

void CAdvancedReader::DefineAdvancedItems()
{
    for (int f = 0; f < kFieldCount; ++f) {
        // Array index f is field f + 1, so the names and pages run from field 1 to field 10.
        DefineNumbered(fieldCodeIdentifier[f], advreadercat::kFieldCodeIdentifier, f + 1);
        DefineNumbered(fieldAdjustmentType[f], advreadercat::kFieldAdjustmentType, f + 1);
        DefineNumbered(fieldNumberOfChars[f], advreadercat::kFieldNumberOfChars, f + 1);
    }
    fieldAdjustmentCharacter.Define(advreadercat::kFieldAdjustmentCharacter.def);
    codeLengthTx.Define(advreadercat::kCodeLengthTxRow.def);
    // The third choice, EE2, is added only when the catalogue's rule matches this class type and
    // release, so CodeLengthTX has two or three choices depending on the device.
    if (advreadercat::OffersFixedLengthTx(classType, softwareRelease))
        codeLengthTx.AddChoice(advreadercat::kCodeLengthTxFixed.label, advreadercat::kCodeLengthTxFixed.code);

    for (int e = 0; e < kReplacementCount; ++e) {
        DefineNumbered(characterReplacementState[e], advreadercat::kReplacementStateRows[e], e + 1);
        DefineNumbered(replaceCode[e], advreadercat::kReplaceCode, e + 1);
        DefineNumbered(charToBeReplace[e], advreadercat::kCharToBeReplace, e + 1);
        DefineNumbered(charToReplace[e], advreadercat::kCharToReplace, e + 1);
    }

    kolvix.Define(advreadercat::kKolvixRow.def);
    concatenationStatus.Define(advreadercat::kConcatenationStatusRow.def);
    for (int c = 0; c < kConcatCodeCount; ++c) {
        concatCodeIdentifier[c].Define(advreadercat::kConcatCodeIdentifiers[c].def);
        concatCodeLength[c].Define(advreadercat::kConcatCodeLengths[c].def);
    }
    concatenationResultCodeId.Define(advreadercat::kResultCodeIdRow.def);
    concatenationTimeOut.Define(advreadercat::kTimeOutRow.def);
    transmissionAfterTimeOut.Define(advreadercat::kAfterTimeOutRow.def);
    noMatchResult.Define(advreadercat::kNoMatchResultRow.def);
    for (int n = 0; n < kFormatCount; ++n)
        status[n].Define(advreadercat::kStatusRows[n].def);
}

void CAdvancedReader::SetUpFormats()
{
    // Worked out once and passed to every format's BuildParameters. SetPageIds(n + 1) makes index
    // 0 format 1.
    extendedAdvancedFormatting = advreadercat::ExtendedFormattingFlag(classType, softwareRelease);
    for (int n = 0; n < kFormatCount; ++n) {
        formats[n].SetPageIds(n + 1);
        formats[n].SetCodeTypeCount(codeCount);
        formats[n].BuildParameters(extendedAdvancedFormatting);
    }
}

void CAdvancedReader::AddCodeChoices()
{
    const CCodeIdTable* table = GetCodeIdTable();
    if (!table)
        return;
    // Each table row adds one choice, in row order, with the same label to every member. Field
    // code identifiers get "EF" plus the row's letter, replace codes get the bare letter, and the
    // two concatenation codes get "EK0" or "EK1" plus the letter; a letter "A" would give "EFA",
    // "A", "EK0A" and "EK1A".
    for (int row = 0; row < codeCount; ++row) {
        const std::string name = table->GetName(row);
        const std::string letter = table->GetLetter(row);
        const std::string fieldCode = std::string(advreadercat::kFieldCodePrefix).append(letter);
        for (CParamItem& item : fieldCodeIdentifier)
            item.AddChoice(name, fieldCode.c_str());
        for (CParamItem& item : replaceCode)
            item.AddChoice(name, letter.c_str());
        for (int c = 0; c < kConcatCodeCount; ++c) {
            const std::string code = std::string(advreadercat::kConcatCodePrefixes[c]).append(letter);
            concatCodeIdentifier[c].AddChoice(name, code.c_str());
        }
    }
}

void CAdvancedReader::RegisterAdvancedMembers()
{
    CParamGroup& members = GetMembers();
    for (int f = 0; f < kFieldCount; ++f) {
        members.Add(&fieldCodeIdentifier[f]);
        members.Add(&fieldAdjustmentType[f]);
        members.Add(&fieldNumberOfChars[f]);
    }
    members.Add(&fieldAdjustmentCharacter);
    members.Add(&codeLengthTx);
    for (int e = 0; e < kReplacementCount; ++e) {
        members.Add(&characterReplacementState[e]);
        members.Add(&replaceCode[e]);
        members.Add(&charToBeReplace[e]);
        members.Add(&charToReplace[e]);
    }
    // Uses the concatenation page's row order, which includes the time-out.
    for (CParamItem* item : ConcatenationItems())
        members.Add(item);
    // Class type 1 skips Decoding Safety here, leaving it to the Standard reader's own
    // registration.
    if (classType != advreadercat::kStandardClassType)
        members.Add(&decodingSafety);
    members.Add(&kolvix);
}

std::array<CParamItem*, 8> CAdvancedReader::ConcatenationItems()
{
    return {&concatenationStatus,      &concatCodeIdentifier[0], &concatCodeIdentifier[1], &concatCodeLength[0],
            &concatCodeLength[1],      &concatenationResultCodeId, &concatenationTimeOut,  &transmissionAfterTimeOut};
}

bool CAdvancedReader::HasFormats3And4() const
{
    // While readerType holds 0, as the constructor leaves it, neither exception row (type 15 at
    // 101, type 16 at 102) matches, so the answer is true for every release.
    return advreadercat::HasFormats3And4(readerType, softwareRelease);
}

// --- Defaults ---------------------------------------------------------------------------------

void CAdvancedReader::SetDefaults()
{
    // Base defaults come first, then the added items, each from its catalogue row's defaultValue;
    // for example, 255 for both replacement characters and 1 for each concatenation code length.
    CStandardReader::SetDefaults();
    for (int e = 0; e < kReplacementCount; ++e) {
        characterReplacementState[e].InitValue(advreadercat::kReplacementStateRows[e].defaultValue);
        replaceCode[e].InitValue(advreadercat::kReplaceCode.defaultValue);
        charToBeReplace[e].InitValue(advreadercat::kCharToBeReplace.defaultValue);
        charToReplace[e].InitValue(advreadercat::kCharToReplace.defaultValue);
    }
    fieldAdjustmentCharacter.InitValue(advreadercat::kFieldAdjustmentCharacter.defaultValue);
    codeLengthTx.InitValue(advreadercat::kCodeLengthTxRow.defaultValue);
    for (int f = 0; f < kFieldCount; ++f) {
        fieldCodeIdentifier[f].InitValue(advreadercat::kFieldCodeIdentifier.defaultValue);
        fieldNumberOfChars[f].InitValue(advreadercat::kFieldNumberOfChars.defaultValue);
        fieldAdjustmentType[f].InitValue(advreadercat::kFieldAdjustmentType.defaultValue);
    }
    // The two code identifiers and the time-out keep their values (catalogue rows marked keep).
    concatenationStatus.InitValue(advreadercat::kConcatenationStatusRow.defaultValue);
    for (int c = 0; c < kConcatCodeCount; ++c)
        concatCodeLength[c].InitValue(advreadercat::kConcatCodeLengths[c].defaultValue);
    concatenationResultCodeId.InitValue(advreadercat::kResultCodeIdRow.defaultValue);
    transmissionAfterTimeOut.InitValue(advreadercat::kAfterTimeOutRow.defaultValue);
    noMatchResult.InitValue(advreadercat::kNoMatchResultRow.defaultValue);
    for (int n = 0; n < kFormatCount; ++n) {
        // Each format is reset together with its enable status, so a disabled format also loses
        // its fields.
        formats[n].Reset();
        status[n].InitValue(advreadercat::kStatusRows[n].defaultValue);
    }
    kolvix.InitValue(advreadercat::kKolvixRow.defaultValue);
}

// --- Change tests -------------------------------------------------------------------------------

int CAdvancedReader::HasInterfaceChanges()
{
    // The conditional covers the whole || expression, so the result is 1 when the base reports a
    // change or numLock differs from its default.
    return CStandardReader::HasInterfaceChanges() || !numLock.IsDefault() ? 1 : 0;
}

int CAdvancedReader::HasReplacementChanges()
{
    // Any member of any of the four replacement arrays that is off its default gives 1; the
    // evaluation stops at the first one found.
    return AnyChanged(characterReplacementState) || AnyChanged(replaceCode) || AnyChanged(charToBeReplace)
                   || AnyChanged(charToReplace)
               ? 1
               : 0;
}

int CAdvancedReader::HasFieldAdjustmentChanges()
{
    // The common adjustment character and the code-length transmission count along with the
    // per-field arrays.
    return AnyChanged(fieldCodeIdentifier) || AnyChanged(fieldAdjustmentType) || AnyChanged(fieldNumberOfChars)
                   || AnyChanged({&fieldAdjustmentCharacter, &codeLengthTx})
               ? 1
               : 0;
}

// The two code identifiers count here even though SetDefaults leaves them alone, so they can still
// report a change after a Restore Default.
int CAdvancedReader::HasConcatenationChanges()
{
    // The time-out alone does not count: it is sent only with an enabled concatenation.
    return AnyChanged({&concatenationStatus, &concatCodeIdentifier[0], &concatCodeIdentifier[1],
                       &concatCodeLength[0], &concatCodeLength[1], &concatenationResultCodeId,
                       &transmissionAfterTimeOut})
               ? 1
               : 0;
}

int CAdvancedReader::HasAdvancedFormattingChanges()
{
    // No Match Result counts too: after the restore of the factory defaults that opens every
    // write, a value left out here would be lost.
    return AnyChanged(status) || !noMatchResult.IsDefault() ? 1 : 0;
}
