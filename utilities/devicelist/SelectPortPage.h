#pragma once

#include "ui/qt/PropertyPage.h"
#include "utilities/devicelist/SerialDevice.h"

#include <array>
#include <cstdint>

namespace ui::qt {
class ListView;
}

// The serial page of the device-list wizard: a list of the ports with their probe state;
// Next reads the device on the first ticked port.
class CppSelectPort : public ui::qt::PropertyPage {
    Q_OBJECT
public:
    enum { IDD = 102 };
    static const ui::DialogTemplate& Template();
    static constexpr int kPortList = 2046;
    static constexpr int kStatus = 1001;

    explicit CppSelectPort(QWidget* parent = nullptr);

    ui::qt::ListView& PortList() const;
    const std::array<std::uint8_t, CSerialDevice::kPortCount>& PortStates() const { return portStates; }

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

private:
    std::array<std::uint8_t, CSerialDevice::kPortCount> portStates{};
};
