/*
 * Fills a read-only memo with help text assembled from fixed pieces. The loader's text joins an
 * introduction, the serial procedures and the USB procedures. The older loader's text is the
 * serial procedures alone, with the name of its button put in place of "Download". One flag picks
 * both the template and the text, so a dialog always gets the text that matches its layout.
 */
#include "loader/gui/TForm5.h"

namespace LoaderGui {
namespace {

using ui::ControlKind;

constexpr ui::ControlSpec kControls[] = {
    {TForm5::Memo, ControlKind::Edit, "", 6, 6, 288, 206, ui::style::ReadOnly | ui::style::MultiLine},
    {ui::IDOK, ControlKind::Button, "&OK", 122, 218, 56, 15, ui::style::Default},
};
constexpr ui::DialogTemplate kTemplate {TForm5::IDD, "More info ...", 300, 240, kControls};

constexpr ui::ControlSpec kLegacyControls[] = {
    {TForm5::Memo, ControlKind::Edit, "", 6, 6, 288, 176, ui::style::ReadOnly | ui::style::MultiLine},
    {ui::IDOK, ControlKind::Button, "OK", 122, 188, 56, 15, ui::style::Default},
};
// The older loader's template has its own id, IDD + 100, the caption "How to use", and a memo 30
// units shorter.
constexpr ui::DialogTemplate kLegacyTemplate {TForm5::IDD + 100, "How to use", 300, 210, kLegacyControls};

constexpr const char* kIntro =
    "This program upgrades the firmware of hand-held devices.\r\n"
    "From version 4.0 it also upgrades, over USB, the devices that support it.\r\n";

// Every line ends in "\r\n" and each section opens with an empty line, so the pieces can be joined
// one after another with nothing added between them.
constexpr const char* kSerial =
    "\r\nWith RS232 INTERFACE:\r\n"
    "\r\n1) Desk device\r\n"
    "   - close every other application that uses the serial port;\r\n"
    "   - open the '.hex' file;\r\n"
    "   - set the communication parameters from the menu;\r\n"
    "   - connect the device to the RS232 port;\r\n"
    "   - push \"Download\".\r\n"
    "\r\n2) Mobile device in a cradle\r\n"
    "   - as for a desk device, and also:\r\n"
    "   - make sure the batteries are charged;\r\n"
    "   - insert the device into the cradle connected to the RS232 port;\r\n"
    "   - push \"Download\".\r\n"
    "\r\n3) Radio line (firmware as '.bin' part files)\r\n"
    "   - open the '.bin' files;\r\n"
    "   - connect the cradle to the RS232 port;\r\n"
    "   - make sure the batteries are charged;\r\n"
    "   - restart the cradle keeping its button pressed;\r\n"
    "   - remove and insert the batteries without pressing the trigger;\r\n"
    "   - insert the device into the cradle and push its trigger;\r\n"
    "   - push \"Download\".\r\n";

constexpr const char* kUsb =
    "\r\nWith USB INTERFACE:\r\n"
    "\r\n1) Desk device\r\n"
    "   - open the '.hex' file;\r\n"
    "   - reset the device and connect it to the USB port while pressing the trigger;\r\n"
    "   - the program detects the new device: lock it with \"Yes\" in the pop-up;\r\n"
    "   - push \"Download\".\r\n"
    "\r\nNotes for USB devices:\r\n"
    "a) The device stays locked in firmware-upgrade state until it is unlocked, the download\r\n"
    "   completes or the program closes; then it starts normal operation.\r\n"
    "b) Only one USB device at a time can be locked: others that arrive meanwhile are ignored.\r\n"
    "c) The \"Actions\" menu chooses the interface at any moment: \"COM Interface\" switches to\r\n"
    "   RS232 and lets the parameters be set; \"USB Interface\" (enabled only while a locked\r\n"
    "   USB device is present) switches to USB, shows the device and lets you unlock it by\r\n"
    "   answering \"No\". A newly detected device accepted with \"Yes\" selects USB, and an\r\n"
    "   unlocked device selects RS232 again.\r\n";

} // namespace

const ui::DialogTemplate& TForm5::Template()
{
    return kTemplate;
}

const ui::DialogTemplate& TForm5::LegacyTemplate()
{
    return kLegacyTemplate;
}

std::string TForm5::HelpText(bool withUsb)
{
    // With USB the three pieces are joined as they stand. Without it, kSerial is the whole text,
    // so its first two characters, the "\r\n" that separates it from an introduction, are dropped.
    if (withUsb)
        return std::string(kIntro) + kSerial + kUsb;
    // The older loader's button is "Program".
    std::string text = std::string(kSerial).substr(2);
    const std::string download = "\"Download\"";
    // Each search restarts where the last replacement began. "\"Program\"" holds no
    // "\"Download\"", so the loop never matches its own output. It replaces the three occurrences
    // in kSerial and then stops.
    for (auto at = text.find(download); at != std::string::npos; at = text.find(download, at))
        text.replace(at, download.size(), "\"Program\"");
    return text;
}

TForm5::TForm5(bool withUsb, QWidget* parent) : TableDialog(withUsb ? kTemplate : kLegacyTemplate, parent)
{
    // For the older loader the Qt::Tool window flag is cleared on this dialog.
    if (!withUsb)
        setWindowFlag(Qt::Tool, false);
    // The memo gets its whole text here, once; nothing else in this class sets it.
    SetText(Memo, HelpText(withUsb));
}

} // namespace LoaderGui
