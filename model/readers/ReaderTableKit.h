#pragma once

#include "model/image/ConfigImageDecoder.h"
#include "model/items/ParamGroup.h"
#include "model/items/ParamItem.h"
#include "model/items/SettingsRows.h"
#include "model/readers/ReaderModel.h"
#include "ui/TreeNodes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace ui {
class IGroupRows;
}

// The table kit of the reader catalogue: what a reader model is made of, written as constexpr
// rows, and the few functions that apply the rows to a model. A model class keeps only the
// behaviour that differs from its base as small overrides; everything else is a table.
//
// How to define a new reader model with the kit
// ---------------------------------------------
// 1. readers/<Line>.h: the class, derived from the closest model (CAdvancedReader, CTalvorReader,
//    ...), with its own items as public CParamItem members (so the tables can name them), and
//    the overrides it needs. After the class, in a namespace of the line (talvorcat, ...), the
//    tables. A table row names an item by pointer to member, `&CMyReader::scanRate`; inherited
//    items are named the same way (`&CMyReader::baudRate`).
//      - ItemRow<M>:     the model's own items: the ParamItemDef (build it with Combo, Edit,
//                        Check, Radio, Character below) and the factory default.
//                        DefineItems at construction, InitDefaults in SetDefaults.
//      - DefaultRow<M>:  defaults the model gives inherited items (InitValues), or values of an
//                        alternative default set (LoadValues).
//      - ChoiceRow<M>:   relabels of inherited items: replace the choices, append them, append
//                        the missing ones, or rename the labels keeping the codes; each row may
//                        hold only for a release range or a condition (When<M>).
//      - ControlRow<M>:  new control ids of inherited items.
//      - RegistryGroup<M>: the member registry's order of a group ("READER MEMEBERS"); the group
//                        is emptied and refilled in the order given (RebuildRegistry). Rows may
//                        have conditions (the PDF-reader flag, ...). AddMembers only appends.
//      - GroupRow<M>:    configuration groups the model adds to its group set (AddGroups).
//      - RowSpec<M>:     settings rows (row number, item, condition) of a group the model lists
//                        by hand; FillRows and MarkRows walk the same table, so every mark lands
//                        on the row its item was given.
//      - IdentityRow:    the "DEVICE" rows (FillIdentity); the device type text is passed in.
//      - TreeRow:        a tree layout: nodes with their level, and the model's own node hooks
//                        (interface, data format, code selection) where they go (InsertTree).
//      - ImageField<M>:  the bit layout of an image applier: item, byte, lowest bit, width,
//                        a value added (ApplyImageFields). Every value goes through
//                        LoadImageValue, so no image byte indexes past a label list.
//    Pass a whole table as readerkit::Table(kItems); the model type comes from the table, so a
//    derived model may use its base's tables.
// 2. readers/<Line>.cpp: the constructor runs the base constructor, then DefineItems,
//    ApplyChoices, ApplyControls, RebuildRegistry / AddGroups, sets its type code, and ends by
//    calling its own SetDefaults directly (`CMyReader::SetDefaults()`), which calls the base's
//    and then InitDefaults / InitValues. Overrides call their base explicitly, then handle
//    their own items (usually one kit call with a table).
// 3. Conditions: When<M>{Releases{min, max}, test}; a release bound of -1 is open, a null test
//    always holds. A test is a constexpr function of the line's namespace,
//    `constexpr bool HasPdf(const CMyReader& m) { return m.pdfFlag == 1; }`.
// 4. Image areas: static_assert(readerkit::FieldsFit(kReadingFields, 8)) checks a field table
//    against its area's bytes (talvorcat::kAreas holds the Talvor line's area sizes).
// 5. tests/readers/ReaderTablesTest.cpp checks every model over the tables: each labelled
//    item's default names a label, codes and labels agree in number, the layouts hold every
//    area their appliers read. Add the new model to its list of models.
namespace readerkit {

// --- Conditions ---------------------------------------------------------------------------------

// Software releases from min to max, both included; -1 leaves that side open.
struct Releases {
    int min = -1;
    int max = -1;
    constexpr bool Hold(int release) const
    {
        return (min < 0 || release >= min) && (max < 0 || release <= max);
    }
};

template <class M>
using Test = bool (*)(const M&);

// A whole table as the kit's functions take it: readerkit::Table(kItems).
template <class T, std::size_t N>
constexpr std::span<const T> Table(const T (&rows)[N])
{
    return std::span<const T>(rows, N);
}

// A release range and a test of the model; both must hold.
template <class M>
struct When {
    Releases releases{};
    Test<M> test = nullptr;
    constexpr bool Holds(const M& model) const
    {
        return releases.Hold(model.softwareRelease) && (test == nullptr || test(model));
    }
};

// --- Item definitions -----------------------------------------------------------------------------

constexpr ParamItemDef Combo(const char* key, const char* name, int page, int id, std::span<const ParamChoice> choices)
{
    return {key, name, page, ControlKind::Combo, id, ValueKind::DecimalByte, 0, 0, nullptr, nullptr, choices};
}

constexpr ParamItemDef Check(const char* key, const char* name, int page, int id, std::span<const ParamChoice> choices)
{
    return {key, name, page, ControlKind::Check, id, ValueKind::DecimalByte, 0, 0, nullptr, nullptr, choices};
}

// Consecutive radio buttons from id, one per choice.
constexpr ParamItemDef Radio(const char* key, const char* name, int page, int id, std::span<const ParamChoice> choices)
{
    return {key, name, page, ControlKind::Radio, id, ValueKind::DecimalByte, 0, 0, nullptr, nullptr, choices};
}

// A number: the prefix, then the value in the value kind. No range (0, 0) leaves the bound to
// what the value kind carries.
constexpr ParamItemDef Edit(const char* key, const char* name, int page, int id, const char* prefix,
                            int valueKind = ValueKind::DecimalByte, int minimum = 0, int maximum = 0,
                            const char* unit = nullptr)
{
    return {key, name, page, ControlKind::Edit, id, valueKind, minimum, maximum, unit, prefix, {}};
}

// A character without labels or code: sent as the value alone, two hexadecimal digits, after
// the command that enables it. Its combo lists the character names and "Disabled" (255).
constexpr ParamItemDef Character(const char* key, const char* name, int page, int id)
{
    return {key, name, page, ControlKind::Combo, id, ValueKind::Character, 0, 0, nullptr, nullptr, {}};
}

template <class M>
using Item = CParamItem M::*;

// One of the model's own items and its factory default.
template <class M>
struct ItemRow {
    Item<M> item;
    ParamItemDef def;
    int defaultValue;
};

template <class M>
void DefineItems(std::type_identity_t<M>& model, std::span<const ItemRow<M>> rows)
{
    for (const ItemRow<M>& row : rows)
        (model.*row.item).Define(row.def);
}

// Current, device and default value of every row (factory set-up).
template <class M>
void InitDefaults(std::type_identity_t<M>& model, std::span<const ItemRow<M>> rows)
{
    for (const ItemRow<M>& row : rows)
        (model.*row.item).InitValue(row.defaultValue);
}

// A value for an item: an inherited item's default, or an alternative default set's value.
template <class M>
struct DefaultRow {
    Item<M> item;
    int value;
};

template <class M>
void InitValues(std::type_identity_t<M>& model, std::span<const DefaultRow<M>> rows)
{
    for (const DefaultRow<M>& row : rows)
        (model.*row.item).InitValue(row.value);
}

// Current and device value (what a default set loads).
template <class M>
void LoadValues(std::type_identity_t<M>& model, std::span<const DefaultRow<M>> rows)
{
    for (const DefaultRow<M>& row : rows)
        (model.*row.item).LoadValue(row.value);
}

// --- Relabels and controls of inherited items ---------------------------------------------------

enum class Relabel {
    Replace,       // the labels and codes emptied, then the choices
    Append,        // the choices after the item's own
    AppendMissing, // only the choices whose label the item lacks
    Rename,        // label i becomes choice i's label; the codes stay
};

template <class M>
struct ChoiceRow {
    Item<M> item;
    Relabel how;
    std::span<const ParamChoice> choices;
    When<M> when{};
};

void ApplyChoices(CParamItem& item, Relabel how, std::span<const ParamChoice> choices);

template <class M>
void ApplyChoices(std::type_identity_t<M>& model, std::span<const ChoiceRow<M>> rows)
{
    for (const ChoiceRow<M>& row : rows)
        if (row.when.Holds(model))
            ApplyChoices(model.*row.item, row.how, row.choices);
}

template <class M>
struct ControlRow {
    Item<M> item;
    int controlId;
};

template <class M>
void ApplyControls(std::type_identity_t<M>& model, std::span<const ControlRow<M>> rows)
{
    for (const ControlRow<M>& row : rows)
        (model.*row.item).SetControlId(row.controlId);
}

// --- Member registry and group set ----------------------------------------------------------------

template <class M>
struct MemberRow {
    Item<M> item;
    When<M> when{};
};

template <class M>
struct RegistryGroup {
    int group;
    std::span<const MemberRow<M>> members;
};

template <class M>
void AddMembers(std::type_identity_t<M>& model, std::span<const MemberRow<M>> rows)
{
    for (const MemberRow<M>& row : rows)
        if (row.when.Holds(model))
            model.GetMembers().Add(&(model.*row.item));
}

// Each group emptied, then its members added in the table's order.
template <class M>
void RebuildRegistry(std::type_identity_t<M>& model, std::span<const RegistryGroup<M>> groups)
{
    for (const RegistryGroup<M>& group : groups) {
        model.GetMembers().RemovePage(group.group);
        AddMembers(model, group.members);
    }
}

template <class M>
struct GroupRow {
    int group;
    int state = 0; // 1: the write sends the group in full
    When<M> when{};
};

void AddGroup(CReaderModel& model, int group, int state);

template <class M>
void AddGroups(std::type_identity_t<M>& model, std::span<const GroupRow<M>> rows)
{
    for (const GroupRow<M>& row : rows)
        if (row.when.Holds(model))
            AddGroup(model, row.group, row.state);
}

// --- Settings rows --------------------------------------------------------------------------------

// An item at a settings row; item null: a row with an empty name and value (and no mark).
template <class M>
struct RowSpec {
    int row;
    Item<M> item;
    When<M> when{};
};

template <class M>
std::vector<settingsrows::ItemRow> Rows(std::type_identity_t<M>& model, std::span<const RowSpec<M>> rows)
{
    std::vector<settingsrows::ItemRow> list;
    for (const RowSpec<M>& row : rows)
        if (row.when.Holds(model))
            list.push_back({row.row, row.item ? &(model.*row.item) : nullptr});
    return list;
}

// Rows whose item is null show an empty name and value.
void FillRows(ui::IGroupRows& settings, std::span<const settingsrows::ItemRow> rows);
// Rows whose item is null keep their state.
void MarkRows(ui::IGroupRows& settings, std::span<const settingsrows::ItemRow> rows, int mode);

template <class M>
void FillRows(std::type_identity_t<M>& model, ui::IGroupRows& settings, std::span<const RowSpec<M>> rows)
{
    readerkit::FillRows(settings, Rows(model, rows));
}

template <class M>
void MarkRows(std::type_identity_t<M>& model, ui::IGroupRows& settings, std::span<const RowSpec<M>> rows, int mode)
{
    readerkit::MarkRows(settings, Rows(model, rows), mode);
}

// --- Identity rows ------------------------------------------------------------------------------

enum class Identity {
    DeviceType,  // the text the caller passes
    DeviceName,
    ReleaseText,
    Answer,      // the identification answer
    Trigger,     // "With" / "Without"
    PdfReader,   // "Yes" / "No"
    Technology,  // "PDF Reader" only where the reader technology is not 0
};

struct IdentityRow {
    const char* label;
    Identity source;
};

// Each row in table order, numbered from 0 (a Technology row that does not apply is left out).
void FillIdentity(const CReaderModel& model, ui::IGroupRows& settings, std::span<const IdentityRow> rows,
                  const std::string& deviceType);

// The identity rows most readers show.
inline constexpr IdentityRow kReaderIdentity[] = {
    {"Device Type", Identity::DeviceType},   {"Device Name", Identity::DeviceName},
    {"Software Release", Identity::ReleaseText}, {"Gun Answer", Identity::Answer},
    {"Button Trigger", Identity::Trigger},   {"PDF Reader", Identity::PdfReader},
};

// --- Tree layout --------------------------------------------------------------------------------

enum class Node {
    Group,         // a node of its own: label, image, group code
    Interface,     // the model's InsertInterfaceNodes
    Extra,         // the model's InsertExtraNodes (data format and what hangs below it)
    CodeSelection, // the model's InsertCodeSelectionNodes
};

// level 0 hangs below the parent InsertTree is given, level n below the last node of level
// n - 1 (a hook counts as the node it returns).
struct TreeRow {
    Node kind;
    int level = 0;
    const char* label = nullptr;
    int image = 0;
    int group = 0;
    int makeVisible = 1;
};

// Inserts the rows below parent; answers parent.
ui::TreeHandle InsertTree(CReaderModel& model, ui::ITreeNodes& tree, ui::TreeHandle parent,
                          std::span<const TreeRow> rows);

// --- Image fields -------------------------------------------------------------------------------

enum class Field : std::uint8_t {
    Bits,    // width bits of the byte from bit shift up (8: the whole byte)
    NonZero, // 1 when the byte is not 0
    Word,    // a 16-bit little-endian word from byte on, its low width bits
};

// One value of an image area: value = field + add, loaded only when the item can carry it.
template <class M>
struct ImageField {
    Item<M> item;
    int byte;
    int shift = 0;
    int width = 8;
    int add = 0;
    Field kind = Field::Bits;
};

int FieldValue(const std::uint8_t* area, Field kind, int byte, int shift, int width, int add);

template <class M>
void ApplyImageFields(std::type_identity_t<M>& model, const std::uint8_t* area, std::span<const ImageField<M>> fields)
{
    for (const ImageField<M>& f : fields)
        LoadImageValue(model.*f.item, FieldValue(area, f.kind, f.byte, f.shift, f.width, f.add));
}

// Whether every field lies inside an area of that many bytes: a check for static_assert.
template <class M, std::size_t N>
constexpr bool FieldsFit(const ImageField<M> (&fields)[N], int areaBytes)
{
    for (const ImageField<M>& f : fields) {
        const int last = f.byte + (f.kind == Field::Word ? 1 : 0);
        const int widest = f.kind == Field::Word ? 16 : 8;
        if (f.byte < 0 || last >= areaBytes || f.shift < 0 || f.width < 1 || f.shift + f.width > widest)
            return false;
    }
    return true;
}

} // namespace readerkit
