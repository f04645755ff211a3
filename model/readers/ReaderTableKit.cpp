/*
 * Holds the out-of-line parts of the reader table kit: relabelling an item's choices, adding a
 * group to a model's group set, writing and marking settings rows, writing the identity rows,
 * laying out a tree from rows, and reading one value out of an image area. The header's templates
 * resolve each table row to a model's item and then call these functions. As a result, the
 * functions here work on single items, plain row lists, raw bytes and the CReaderModel base rather
 * than on the model classes.
 */
#include "model/readers/ReaderTableKit.h"

#include "model/items/ConfigGroupSet.h"
#include "ui/GroupRows.h"

#include <algorithm>

namespace readerkit {

void ApplyChoices(CParamItem& item, Relabel how, std::span<const ParamChoice> choices)
{
    // Replace empties the labels and codes and then falls through into Append, so both cases end
    // with the choices added in table order.
    switch (how) {
    case Relabel::Replace:
        item.SetLabels({});
        item.SetCodes({});
        [[fallthrough]];
    case Relabel::Append:
        for (const ParamChoice& choice : choices)
            item.AddChoice(choice.label, choice.code);
        break;
    case Relabel::AppendMissing:
        // The labels are fetched again for every choice, so a choice added earlier in the same row
        // counts as present, and a label repeated within the choices is added once.
        for (const ParamChoice& choice : choices) {
            const auto& labels = item.GetLabels();
            if (std::find(labels.begin(), labels.end(), choice.label) == labels.end())
                item.AddChoice(choice.label, choice.code);
        }
        break;
    case Relabel::Rename: {
        std::vector<std::string> labels = item.GetLabels();
        // Only the first min(label count, choice count) labels change: with 3 labels and 5
        // choices, choices 3 and 4 are ignored; the codes are never touched.
        for (std::size_t i = 0; i < labels.size() && i < choices.size(); ++i)
            labels[i] = choices[i].label;
        item.SetLabels(std::move(labels));
        break;
    }
    }
}

void AddGroup(CReaderModel& model, int group, int state)
{
    model.GetGroupSet().Add(group, state);
}

void FillRows(ui::IGroupRows& settings, std::span<const settingsrows::ItemRow> rows)
{
    for (const settingsrows::ItemRow& row : rows) {
        if (row.item)
            settings.AddRow(row.row, row.item->GetName(), settingsrows::CurrentText(*row.item));
        else
            settings.AddRow(row.row, "", "");
    }
}

void MarkRows(ui::IGroupRows& settings, std::span<const settingsrows::ItemRow> rows, int mode)
{
    for (const settingsrows::ItemRow& row : rows)
        if (row.item)
            settings.SetRowState(row.row, row.item->GetChangeState(mode));
}

void FillIdentity(const CReaderModel& model, ui::IGroupRows& settings, std::span<const IdentityRow> rows,
                  const std::string& deviceType)
{
    // index counts only the rows written, so a dropped Technology row leaves no gap in the
    // numbering.
    int index = 0;
    for (const IdentityRow& row : rows) {
        std::string value;
        switch (row.source) {
        case Identity::DeviceType: value = deviceType; break;
        case Identity::DeviceName: value = model.deviceName; break;
        case Identity::ReleaseText: value = model.softwareReleaseText; break;
        case Identity::Answer: value = model.identificationAnswer; break;
        case Identity::Trigger: value = model.triggerFlag ? "With" : "Without"; break;
        // A Technology row is dropped when readerTechnology is 0; otherwise it falls through and
        // shows the PDF flag exactly as a PdfReader row does.
        case Identity::Technology:
            if (model.readerTechnology == 0)
                continue;
            [[fallthrough]];
        case Identity::PdfReader: value = model.pdfFlag ? "Yes" : "No"; break;
        }
        settings.AddRow(index++, row.label, value);
    }
}

ui::TreeHandle InsertTree(CReaderModel& model, ui::ITreeNodes& tree, ui::TreeHandle parent,
                          std::span<const TreeRow> rows)
{
    // The last node of each level; level 0 hangs below parent.
    std::vector<ui::TreeHandle> last;
    for (const TreeRow& row : rows) {
        // A negative level is treated as 0.
        const std::size_t level = static_cast<std::size_t>(std::max(row.level, 0));
        // A row may be at most one level deeper than the row before it: for levels 0 then 2, last
        // holds one entry when the second row comes, so that row gets ui::TreeNone above it.
        const ui::TreeHandle above = level == 0 ? parent : level <= last.size() ? last[level - 1] : ui::TreeNone;
        ui::TreeHandle node = ui::TreeNone;
        switch (row.kind) {
        case Node::Group:
            node = model.InsertTreeNode(tree, row.label ? row.label : "", row.image, above, row.group,
                                        row.makeVisible);
            break;
        case Node::Interface: node = model.InsertInterfaceNodes(tree, above); break;
        case Node::Extra: node = model.InsertExtraNodes(tree, above); break;
        case Node::CodeSelection: node = model.InsertCodeSelectionNodes(tree, above); break;
        }
        // Resizing to level + 1 also drops deeper entries: for levels 0, 1, 2, 1, 2 the fourth row
        // hangs below the first row's node and the fifth below the fourth, not the third.
        last.resize(level + 1, ui::TreeNone);
        last[level] = node;
    }
    // The nodes created are not returned; the caller gets back the parent it passed.
    return parent;
}

int FieldValue(const std::uint8_t* area, Field kind, int byte, int shift, int width, int add)
{
    // The mask keeps the low width bits, and a width of 16 or more keeps all 16: width 3 gives 7.
    const unsigned mask = width >= 16 ? 0xFFFFu : (1u << width) - 1u;
    unsigned raw = 0;
    switch (kind) {
    // Example: byte 0xB4 with shift 2 and width 3 gives 0xB4 >> 2 = 0x2D, then 0x2D & 7 = 5. The
    // caller must keep byte, and byte + 1 for a Word, inside the area; FieldsFit checks a table
    // for that.
    case Field::Bits: raw = (static_cast<unsigned>(area[byte]) >> shift) & mask; break;
    // NonZero ignores shift and width and yields 0 or 1 before add.
    case Field::NonZero: raw = area[byte] != 0 ? 1u : 0u; break;
    case Field::Word:
        // Low byte first: bytes 0x34 then 0x12 give 0x1234 before the shift and mask.
        raw = ((static_cast<unsigned>(area[byte]) | (static_cast<unsigned>(area[byte + 1]) << 8)) >> shift) & mask;
        break;
    }
    // add comes after the mask, so a 3-bit field with add 1 ranges from 1 to 8.
    return static_cast<int>(raw) + add;
}

} // namespace readerkit
