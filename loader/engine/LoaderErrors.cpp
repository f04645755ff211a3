/*
 * Maps each loader error code to its box text and shows it. ErrorText finds the code's row by a
 * linear search and puts the "Error code #n:" heading in front of either the row's text or a
 * description given in its place. ShowErrorBox shows a box only when ErrorText returned something,
 * so a code with no row, such as 16, shows nothing.
 */
#include "loader/engine/LoaderErrors.h"

#include "ui/MessageBox.h"

namespace {

// One error code and the text shown for it.
struct ErrorRow {
    int code;
    const char* text;
};

constexpr ErrorRow kErrors[] = {
    {1, "Wrong file format."},
    {2, "files selected Error:\n\rSelect only one .hex file or one or more .bin files."},
    {3, "Binary files name Error:\n\rFiles selected must be one or more of the follows files\n\r\n\r1) OVLF.BIN\t2) "
        "OVLFC.BIN\t3) OVLPIC.BIN\t4) OVLPUS.BIN\n\r5) ZRFC.BIN\t6) ZRF.BIN  \t7) ZRPIC.BIN \t8) ZRPUS.BIN\n\r9) "
        "ZRFC_C.BIN\t10)ZRF_C.BIN\n\r"},
    {4, "Binary files Open Error:\n\rThe Group of files selected must be one of the follows\n\r\n\rTree files: "
        "Upgrade all firmware\n\r1) OVLF.BIN  \t1) ZRF.BIN\n\r2) OVLFC.BIN \t2) ZRFC.BIN\n\r3) OVLPIC.BIN\t3) "
        "ZRPIC.BIN\n\r\n\rTwo files: Upgrade only application firmware\n\r1) OVLF.BIN  \t1) ZRF.BIN  \t1) "
        "ZRF_C.BIN\n\r2) OVLFC.BIN \t2) ZRFC.BIN \t2) ZRFC_C.BIN\n\r\n\rOne file: Upgrade only Pic firmware\n\r1) "
        "OVLPIC.BIN\t1) ZRPIC.BIN\n\r\n\r OVLPIC.BIN and ZRPIC.BIN can be substituted with\n\r OVLPUS.BIN and "
        "ZRPUS.BIN for 910Mhz device version\n\r"},
    {5, "Can't open COM port"},
    {6, "The software that you are trying to load is not compatible with the device connected now."},
    {7, "The device connected is not a cradle."},
    {8, "Programming failure. Device not responding."},
    {9, "Low batteries. Make sure that batteries are charged."},
    {10, "Out of Flash memory."},
    {11, "Flash Erase or Flash Write error."},
    {12, "Unable to overwrite boot:\nwrong password or boot running in boot sector"},
    {13, "Unable to access to program file"},
    {14, "Unable to detect connection of USB devices"},
    {15, "No ready USB device present for firmware upgrade"},
    {17, "The software that you are trying to load is not compatible with the gun on the cradle now."},
};

} // namespace

std::string ErrorText(int code, const std::string& description)
{
    // Codes with no row fall through and return an empty string.
    for (const ErrorRow& row : kErrors)
        if (row.code == code)
            return "Error code #" + std::to_string(code) + ":\r\n\r\n" + (description.empty() ? row.text : description);
    return {};
}

void ShowErrorBox(int code, const std::string& description)
{
    const std::string text = ErrorText(code, description);
    // An empty text means the code has no row, and no box is shown.
    if (!text.empty())
        ui::MessageBox(text, "Error", ui::MsgIcon::Error);
}
