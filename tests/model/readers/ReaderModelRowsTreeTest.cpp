// Group tree nodes of the reader model root, on a master and on its attached gun.
#include "tests/model/readers/RowsTestModel.h"
#include "tests/support/FakeTreeNodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using rowstest::RowsTestModel;
using test::FakeTreeNodes;

// What the shell's tree shows of a model: its own nodes and the interface and code-selection
// groups under "CONFIGURATION".
ui::TreeHandle InsertAll(CReaderModel& model, FakeTreeNodes& tree)
{
    // The handle of the CONFIGURATION node is returned, so the interface and code-selection groups
    // are inserted beneath it.
    const ui::TreeHandle configuration = model.InsertTreeNodes(tree);
    model.InsertInterfaceNodes(tree, configuration);
    model.InsertCodeSelectionNodes(tree, configuration);
    return configuration;
}

std::string Expected(const std::string& device, int deviceImage, int offset)
{
    // Each node gives one dump line: two spaces per depth, the text, then "(image, code)". The
    // code is shifted by offset and cast to unsigned, so with offset 0x10000 the root code 1
    // prints as 4294901761, that is 1 - 65536 wrapped.
    const auto line = [offset](int depth, const std::string& text, int image, int code) {
        return std::string(static_cast<std::size_t>(depth) * 2, ' ') + text + " (" + std::to_string(image) + ", "
               + std::to_string(static_cast<std::uint32_t>(code - offset)) + ")\n";
    };
    // Twelve nodes in all: device 1, CONFIGURATION 2, INTERFACE SELECTION 85 over SETTINGS 17,
    // CODE SELECTION 11 over SLOT 1 to SLOT 5 with codes 12 to 16, then PROPERTIES 82 over DEVICE
    // 83.
    std::string out = line(0, device, deviceImage, 1) + line(1, "CONFIGURATION", 11, 2)
                      + line(2, "INTERFACE SELECTION", 4, 85) + line(3, "SETTINGS", 4, 17)
                      + line(2, "CODE SELECTION", 6, 11);
    for (int slot = 1; slot <= 5; ++slot)
        out += line(3, "SLOT " + std::to_string(slot), 2, 11 + slot);
    return out + line(1, "PROPERTIES", 10, 82) + line(2, "DEVICE", 12, 83);
}

TEST(ReaderModelTree, NodesWithTheirTextsImagesAndCodes)
{
    RowsTestModel model;
    FakeTreeNodes tree;
    const ui::TreeHandle configuration = InsertAll(model, tree);

    EXPECT_EQ(tree.Dump(), Expected("STANDARD READER", 1, 0));
    EXPECT_EQ(tree.NodeText(configuration), "CONFIGURATION");
    // A plain model adds no extra nodes, and the count stays at the twelve from Expected.
    EXPECT_EQ(model.InsertExtraNodes(tree, configuration), ui::TreeNone);
    EXPECT_EQ(tree.NodeCount(), 12);
}

TEST(ReaderModelTree, OnlyTheGroupHeadsAreMadeVisible)
{
    RowsTestModel model;
    FakeTreeNodes tree;
    InsertAll(model, tree);
    // Only group heads are made visible here: the device, CONFIGURATION, PROPERTIES, INTERFACE
    // SELECTION and CODE SELECTION; the leaf nodes are not.
    for (std::uint32_t code : {1u, 2u, 82u, 85u, 11u})
        EXPECT_TRUE(tree.WasMadeVisible(tree.FindByData(code))) << code;
    for (std::uint32_t code : {83u, 17u, 12u, 13u, 14u, 15u, 16u})
        EXPECT_FALSE(tree.WasMadeVisible(tree.FindByData(code))) << code;
}

TEST(ReaderModelTree, TheInsertersAnswerTheirHeadNode)
{
    RowsTestModel model;
    FakeTreeNodes tree;
    // Called one by one, each inserter returns the head it created, and that handle is usable as a
    // parent or for child lookups.
    const ui::TreeHandle configuration = model.InsertTreeNodes(tree);
    const ui::TreeHandle interfaceNode = model.InsertInterfaceNodes(tree, configuration);
    const ui::TreeHandle codeNode = model.InsertCodeSelectionNodes(tree, configuration);
    EXPECT_EQ(tree.NodeText(interfaceNode), "INTERFACE SELECTION");
    EXPECT_EQ(tree.Parent(interfaceNode), configuration);
    EXPECT_EQ(tree.NodeText(codeNode), "CODE SELECTION");
    EXPECT_EQ(tree.NodeText(tree.FirstChild(codeNode)), "SLOT 1");
}

TEST(ReaderModelTree, AnAttachedGunsNodesCarryTheCodeMinus0x10000)
{
    RowsTestModel station;
    station.deviceName = "BASE STATION";
    auto gunModel = std::make_unique<RowsTestModel>(0);
    gunModel->deviceName = "RADIO GUN";
    // The station takes ownership of the gun model, and the reference below stays valid only while
    // the station lives.
    station.SetAttachedModel(std::move(gunModel));
    CReaderModel& gun = *station.GetAttachedModel();

    FakeTreeNodes tree;
    InsertAll(station, tree);
    const std::string stationPart = tree.Dump();
    InsertAll(gun, tree);

    // A station with an attached gun shows device image 21 instead of 1, and its own codes are
    // unchanged.
    EXPECT_EQ(stationPart, Expected("BASE STATION", 21, 0));
    // The gun's nodes follow the station's in the same layout, with image 1 and every code lowered
    // by 0x10000.
    EXPECT_EQ(tree.Dump(), stationPart + Expected("RADIO GUN", 1, 0x10000));

    const ui::TreeHandle gunRoot = tree.FindByData(static_cast<std::uint32_t>(GroupCode::ToAttached(1)));
    ASSERT_NE(gunRoot, ui::TreeNone);
    EXPECT_EQ(tree.NodeText(gunRoot), "RADIO GUN");
    EXPECT_EQ(static_cast<std::int32_t>(tree.NodeData(gunRoot)), 1 - 65536);
    EXPECT_TRUE(GroupCode::IsAttached(static_cast<std::int32_t>(tree.NodeData(gunRoot))));
    // Slot 3 has code 11 + 3 = 14; the attached form of 14 finds the gun's SLOT 3, and
    // FromAttached turns it back into Slot(3).
    const ui::TreeHandle gunSlot3 = tree.FindByData(static_cast<std::uint32_t>(GroupCode::ToAttached(14)));
    EXPECT_EQ(tree.NodeText(gunSlot3), "SLOT 3");
    EXPECT_EQ(GroupCode::FromAttached(static_cast<std::int32_t>(tree.NodeData(gunSlot3))), GroupCode::Slot(3));
}

} // namespace
