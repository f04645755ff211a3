#pragma once

#include <string>

namespace test {

// A device database "Devices.cfg" as the device-list program grows it: the [Devices] list,
// then per device its section with three identity answers and one section per answer.
// Device i answers "RDR <i> A", "RDR <i> B" and "RDR <i> C".
inline std::string DeviceDatabaseText(int devices)
{
    std::string list = "[VERSION]\r\nVersion=3\r\n\r\n[Devices]\r\n";
    std::string sections;
    for (int i = 0; i < devices; ++i) {
        const std::string n = std::to_string(i);
        const std::string name = "Reader " + n;
        list += "Device" + n + "=" + name + "\r\n";
        sections += "\r\n[" + name + "]\r\nKind=2\r\nType=7\r\nCCD=1\r\nPDF=0\r\nTrigger=1\r\nNumAnswer=3\r\n";
        std::string answers;
        for (const char letter : {'A', 'B', 'C'}) {
            const std::string answer = "RDR " + n + " " + letter;
            sections += "Answer" + std::to_string(letter - 'A' + 1) + "=" + answer + "\r\n";
            answers += "\r\n[" + answer + "]\r\nName_Device1=" + name + "\r\nSW_Release=2.06\r\nSWRelease=206\r\n"
                       "NumDevice=1\r\n";
        }
        sections += answers;
    }
    return list + sections;
}

} // namespace test
