#pragma once

#include <string>

// Error codes of the loaders and the texts of their error boxes.
enum ERROR_CODE : int {
    ERR_WRONG_FILE_FORMAT = 1,
    ERR_FILES_SELECTED = 2,
    ERR_BIN_FILE_NAME = 3,
    ERR_BIN_FILE_GROUP = 4,
    ERR_COM_PORT = 5,
    ERR_NOT_COMPATIBLE = 6,
    ERR_NOT_CRADLE = 7,
    ERR_PROGRAMMING_FAILURE = 8,
    ERR_LOW_BATTERIES = 9,
    ERR_OUT_OF_FLASH = 10,
    ERR_FLASH_WRITE = 11,
    ERR_BOOT_OVERWRITE = 12,
    ERR_PROGRAM_FILE = 13,
    ERR_USB_DETECT = 14,
    ERR_USB_NOT_READY = 15,
    ERR_GUN_NOT_COMPATIBLE = 17,
};

// "Error code #n:\r\n\r\n" and the code's text, or the description given in its place
// (what the engine knows more of this error); empty for a code without text.
std::string ErrorText(int code, const std::string& description = {});

// Shows the error box (title "Error", error icon) unless the code has no text.
void ShowErrorBox(int code, const std::string& description = {});
