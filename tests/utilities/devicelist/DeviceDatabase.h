#pragma once

#include <string>

namespace lumbreltest {

// A device database as the main program ships it (CRLF line ends): a reader, a cradle, a
// charger and a radio gun, each with its answers and their sections.
inline const std::string kDevices =
    "; device database\r\n"
    "[VERSION]\r\n"
    "Version=3\r\n"
    "\r\n"
    "[Devices]\r\n"
    "Dev1=Talvor RS232\r\n"
    "Dev2=Talvor Cradle\r\n"
    "Dev3=Power Charger\r\n"
    "Dev4=Radio Gun\r\n"
    "\r\n"
    "[Talvor RS232]\r\n"
    "Kind=2\r\n"
    "Trigger=1\r\n"
    "NumAnswer=2\r\n"
    "Answer1=TALVOR RS232 2.06\r\n"
    "Answer2=TALVOR RS232 2.10\r\n"
    "\r\n"
    "[Talvor Cradle]\r\n"
    "Kind=11\r\n"
    "Trigger=3\r\n"
    "NumAnswer=1\r\n"
    "Answer1=TCRADL 1.10\r\n"
    "\r\n"
    "[Power Charger]\r\n"
    "Trigger=4\r\n"
    "Answer1=PCHARG 1.0\r\n"
    "\r\n"
    "[Radio Gun]\r\n"
    "Trigger=1\r\n"
    "NumAnswer=1\r\n"
    "Answer1=RADIOG 3.01\r\n"
    "\r\n"
    "[TALVOR RS232 2.06]\r\n"
    "Name_Device1=Talvor RS232\r\n"
    "SW_Release=2.06\r\n"
    "SWRelease=206\r\n"
    "NumDevice=1\r\n"
    "\r\n"
    "[TALVOR RS232 2.10]\r\n"
    "Name_Device1=Talvor RS232\r\n"
    "SW_Release=2.10\r\n"
    "SWRelease=210\r\n"
    "NumDevice=1\r\n"
    "\r\n"
    "[TCRADL 1.10]\r\n"
    "SW_Release=1.10\r\n"
    "\r\n"
    "[RADIOG 3.01]\r\n"
    "SW_Release=3.01.b\r\n";

} // namespace lumbreltest
