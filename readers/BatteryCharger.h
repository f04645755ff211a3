#pragma once

#include "model/items/GroupCodes.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderTableKit.h"

#include <memory>
#include <string>

// The battery charger, device type 13: a charging stand with one parameter of its own, the
// battery type (group 86, "Charger Properties"), and usually the model of the reader it holds
// as its attached model. Everything else is the root's generic group handling.
class CBatteryCharger : public CReaderModel {
public:
    CBatteryCharger(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CBatteryCharger() override;

    // The battery type, then the attached model's defaults; the root's items keep theirs.
    void SetDefaults() override;
    void FillIdentityRows(ui::IGroupRows& item) override;
    // The root's nodes with "CHARGER PROPERTIES", then the attached model's tree.
    ui::TreeHandle InsertTreeNodes(ui::ITreeNodes& tree) override;
    // The battery type from bit 0 of byte 5; 0 for a text that is no image.
    int ApplyConfigurationImage(const std::string& hex) override;
    // The attached model takes the text as its gun image and then as its own image; without
    // an attached model nothing happens.
    int ApplyGunConfigurationImage(const std::string& hex) override;
    int UsesInterfaceSelection() override;

    CParamItem batteryType;
};

namespace chargercat {

using M = CBatteryCharger;

inline constexpr int kType = 13;
inline constexpr const char* kDeviceType = "Battery Charger";
inline constexpr int kImageGroup = 2;
inline constexpr int kBatteryByte = 5;

inline constexpr ParamChoice kBatteryTypes[] = {{"Alkaline", "RB0"}, {"Ni-Mh", "RB1"}};
inline constexpr readerkit::ItemRow<M> kItems[] = {
    {&M::batteryType, readerkit::Combo("BatteryType", "Battery Type", GroupCode::Charger, 1946, kBatteryTypes), 1}};

// The root's groups the charger has not.
inline constexpr int kRootGroups[] = {GroupCode::Interface, GroupCode::DataFormat, GroupCode::Reading,
                                      GroupCode::Decoding, GroupCode::CodeSelection};

inline constexpr readerkit::IdentityRow kIdentity[] = {
    {"Device Type", readerkit::Identity::DeviceType},
    {"Device Name", readerkit::Identity::DeviceName},
    {"Software Release", readerkit::Identity::ReleaseText},
    {"Device Answer", readerkit::Identity::Answer},
};

} // namespace chargercat
