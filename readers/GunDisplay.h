#pragma once

#include "model/items/SettingsRows.h"
#include "model/xml/ReaderXmlScope.h"

#include <array>

class IConfigSender;
class CParamItem;
namespace ui {
class IGroupRows;
class IDialogControls;
}

// The display of a radio gun: font size, backlight, contrast, mode, the key pad switch with its
// left, center and right key characters, and the time-out. The Vorsk radio gun (and the base
// station that carries it) and the radio gun system have the same display with other codes.
struct GunDisplayItems {
    CParamItem* fontSize;
    CParamItem* backlight;
    CParamItem* contrast;
    CParamItem* mode;
    CParamItem* keyPad;
    CParamItem* left;
    CParamItem* center;
    CParamItem* right;
    CParamItem* timeOut;

    // Font size, backlight, contrast and mode when changed; the key-pad switch always and, while
    // it is on, its three keys always (they carry no code: the gun reads them by position);
    // the time-out when changed.
    void WriteCommands(IConfigSender& sender) const;
    // The elements in command order; the keys only while the key pad is on.
    void SaveXml(IConfigSender& writer) const;
    // The children of the "RFGunDisplayParameters" element that name a display item.
    void LoadXml(const CReaderXmlScope& element) const;
    // 1 when any of the nine is not at its default.
    int HasChanges() const;

    // The list's and the dialog's order: font size, time-out, contrast, mode, backlight, key
    // pad, left, center and right key.
    std::array<CParamItem*, 9> ListOrder() const;
    void FillRows(ui::IGroupRows& settings) const;
    void MarkRows(ui::IGroupRows& settings, int mode) const;
    // 0 when a store was refused.
    int Exchange(ui::IDialogControls& dialog, int save) const;
};

// The gun display's element in a configuration file.
inline constexpr const char* kGunDisplayElement = "RFGunDisplayParameters";
