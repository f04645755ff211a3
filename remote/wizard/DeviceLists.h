#pragma once

#include <string>
#include <vector>

// Lists of "Devices.cfg" that the wizard pages read beside the single-key helpers.
namespace devicelists {

// The identity answers of a device section: "Answer1".."Answer<NumAnswer>" (NumAnswer 1 when
// missing); a missing answer reads as empty text.
std::vector<std::string> Answers(const std::string& deviceName);
// The devices sharing an identity answer: "Name_Device1".."Name_Device<NumDevice>"
// (NumDevice 0 when missing); empty names are left out.
std::vector<std::string> Devices(const std::string& answer);

} // namespace devicelists
