/*
 * Implements the battery charger on top of the generic reader model. The constructor defines the
 * one battery-type item, binds it to a single bit of the configuration image, removes root groups
 * the charger lacks and adds the charger group. Defaults, tree nodes and images then handle the
 * charger's own item and pass the rest on to the attached model when one exists.
 */
#include "readers/BatteryCharger.h"

#include "model/image/ConfigImageDecoder.h"
#include "model/items/ConfigGroupSet.h"
#include "model/items/EEPROMLocation.h"
#include "model/items/ParamGroup.h"

#include <array>

using readerkit::Table;
using namespace chargercat;

CBatteryCharger::CBatteryCharger(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CReaderModel(pdf, softwareRelease, classType, std::move(setup))
{
    readerkit::DefineItems(*this, Table(kItems));
    // Bit 0 of byte kBatteryByte holds the battery type; ApplyConfigurationImage reads it through
    // this location.
    batteryType.SetLocation(std::make_unique<CBitFieldLocation>(kBatteryByte, 0, 0));
    readerType = kType;
    // Removing kRootGroups takes the Interface group away, which matches UsesInterfaceSelection
    // answering 0.
    for (int group : kRootGroups)
        GetGroupSet().RemoveByKey(group);
    readerkit::AddGroup(*this, GroupCode::Charger, 0);
    GetMembers().Add(&batteryType);
    // Qualified so that the charger's own defaults run from the constructor.
    CBatteryCharger::SetDefaults();
}

CBatteryCharger::~CBatteryCharger() = default;

void CBatteryCharger::SetDefaults()
{
    readerkit::InitDefaults(*this, Table(kItems));
    // The attached model gets its defaults only when hasAttached is exactly 1 and a model exists.
    if (hasAttached == 1 && GetAttachedModel())
        GetAttachedModel()->SetDefaults();
}

void CBatteryCharger::FillIdentityRows(ui::IGroupRows& item)
{
    readerkit::FillIdentity(*this, item, kIdentity, kDeviceType);
}

ui::TreeHandle CBatteryCharger::InsertTreeNodes(ui::ITreeNodes& tree)
{
    const ui::TreeHandle configuration = CReaderModel::InsertTreeNodes(tree);
    InsertTreeNode(tree, "CHARGER PROPERTIES", kImageGroup, configuration, GroupCode::Charger, 1);
    if (CReaderModel* attached = GetAttachedModel())
        attached->InsertTreeNodes(tree);
    return configuration;
}

int CBatteryCharger::ApplyConfigurationImage(const std::string& hex)
{
    std::array<std::uint8_t, imagelayout::kImageSize> image{};
    if (!DecodeLocationImage(hex, image))
        return 0;
    IParamMember* const members[] = {&batteryType};
    ApplyImageLocations(members, image);
    return 1;
}

int CBatteryCharger::ApplyGunConfigurationImage(const std::string& hex)
{
    CReaderModel* attached = GetAttachedModel();
    if (!attached)
        return 1;
    const int gun = attached->ApplyGunConfigurationImage(hex);
    // Both images are applied before the results are combined, so a failed gun image does not stop
    // the model's own image; the answer is 1 only when both give nonzero.
    const int own = attached->ApplyConfigurationImage(hex);
    return gun && own ? 1 : 0;
}

int CBatteryCharger::UsesInterfaceSelection()
{
    return 0;
}
