#pragma once

#include "ui/qt/PropertySheet.h"

#include <memory>
#include <vector>

class CInterfacePage;

// The "Device Interfaces" sheet: the interface-selection page (kind 1), or the page of the
// model's interface kind with, for a radio modem or radio card, the modem's RS232 page as second
// tab (kind 0). Every page loads from the current model before the sheet shows.
class CDeviceInterfaceSheet : public ui::qt::PropertySheet {
    Q_OBJECT
public:
    static constexpr int kSelection = 1, kSettings = 0;

    CDeviceInterfaceSheet(const std::string& caption, int kind, QWidget* parent = nullptr, int firstPage = 0);
    ~CDeviceInterfaceSheet() override;

    // Takes the page and shows it as the next tab.
    void AddOwnedPage(std::unique_ptr<CInterfacePage> page);
    int Kind() const { return kind_; }
    // The picture of the tab (0 RS232, 1 pen, 2 wedge, 3 radio modem, 4 radio card); -1 none.
    int TabImage(int tab) const;

    // The editors of the two tree groups: the modal result, IDCANCEL when nothing opens.
    static int EditInterfaceSelection();
    static int EditInterfaceSettings();
    // The sheet EditInterfaceSettings would show for the current model; null when it shows none.
    static std::unique_ptr<CDeviceInterfaceSheet> MakeSettingsSheet();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PrepareTabs();
    void SetTabImage(int tab, int image);

    int kind_;
    bool prepared_ = false;
    std::vector<std::unique_ptr<CInterfacePage>> pages_;
    std::vector<int> tabImages_;
};
