#pragma once

#include "model/items/GroupCodes.h"
#include "model/items/ParamGroup.h"
#include "model/items/SettingsItem.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderSetup.h"
#include "tests/model/readers/TestModelItems.h"
#include "tests/support/FakeListRows.h"

#include <memory>
#include <string>
#include <vector>

namespace rowstest {

inline constexpr ParamChoice kWakeUps[] = {{"Trigger", "PW0"}, {"Motion", "PW1"}};

using modeltest::kChannelDef;
using modeltest::kPowerDef;
using modeltest::kSleepDef;
using modeltest::kStandbyDef;

// Hidden: the part of a composite value that the list does not show.
inline constexpr ParamItemDef kSleepPartDef = {"SleepPart", "Sleep Part", GroupCode::PowerSave, ControlKind::Edit,
                                               1133, ValueKind::DecimalByte, 0, 9, nullptr, "PC", {}};
inline constexpr ParamItemDef kWakeUpDef = {"WakeUp", "Wake Up", GroupCode::PowerSave, ControlKind::Combo, 1134,
                                            ValueKind::DecimalByte, 0, 0, nullptr, nullptr, kWakeUps};
inline constexpr ParamItemDef kContrastDef = {"Contrast", "Display Contrast", GroupCode::Display, ControlKind::Edit,
                                              2020, ValueKind::DecimalByte, 0, 15, nullptr, "DC", {}};
inline constexpr ParamItemDef kStampDef = {"Stamp", "Address Stamp", GroupCode::AddressStamping, ControlKind::Edit,
                                           2021, ValueKind::DecimalByte, 0, 99, nullptr, "AS", {}};

// A model with a power-save group holding a hidden member between shown ones, a radio group,
// one display and one address-stamping item, a keyboard-wedge choice in the interface list,
// and a switch for a USB keyboard (which lists no Caps Lock row).
class RowsTestModel : public CReaderModel {
public:
    explicit RowsTestModel(int trigger = 1, int usbKeyboard = 0)
        : CReaderModel(0, 600, 1, std::make_unique<CReaderSetup>(3, 0, trigger, 0, 0, -1, 0)),
          usbKeyboard(usbKeyboard)
    {
        standby.Define(kStandbyDef);
        sleepMode.Define(kSleepDef);
        sleepPart.Define(kSleepPartDef);
        sleepPart.SetHidden(1);
        wakeUp.Define(kWakeUpDef);
        radioChannel.Define(kChannelDef);
        radioPower.Define(kPowerDef);
        contrast.Define(kContrastDef);
        stamp.Define(kStampDef);
        kindOfInterface.AddChoice("Keyboard Wedge", "CP4");
        for (CParamItem* item : {&standby, &sleepMode, &sleepPart, &wakeUp, &radioChannel, &radioPower, &contrast,
                                 &stamp})
            GetMembers().Add(item);
        RowsTestModel::SetDefaults();
    }

    void SetDefaults() override
    {
        CReaderModel::SetDefaults();
        standby.InitValue(10);
        sleepMode.InitValue(0);
        sleepPart.InitValue(0);
        wakeUp.InitValue(0);
        radioChannel.InitValue(1);
        radioPower.InitValue(2);
        contrast.InitValue(7);
        stamp.InitValue(0);
    }

    int IsUsbKeyboardInterface() override { return usbKeyboard; }

    int usbKeyboard;
    CParamItem standby;
    CParamItem sleepMode;
    CParamItem sleepPart;
    CParamItem wakeUp;
    CParamItem radioChannel;
    CParamItem radioPower;
    CParamItem contrast;
    CParamItem stamp;
};

// A settings item showing a two-column list, as the main view sets it up.
struct ShownList {
    test::FakeListRows list{"Parameter", "Value"};
    CSettingsItem item;

    ShownList() { item.Show(&list); }

    // Every row as "name|value".
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.Count(); ++i)
            rows.push_back(list.RowText(i));
        return rows;
    }

    std::vector<int> States() const
    {
        std::vector<int> states;
        for (int i = 0; i < list.Count(); ++i)
            states.push_back(list.RowState(i));
        return states;
    }
};

} // namespace rowstest
