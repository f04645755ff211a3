/*
 * Reads numbered lists from the device database file. Count reads a section's count key and Entry
 * reads the key made of a stem and a number, both through the private-profile helpers on
 * DeviceDatabasePath(). Answers and Devices loop from 1 up to that count.
 */
#include "remote/wizard/DeviceLists.h"

#include "model/readers/DeviceDatabase.h"
#include "platform/Profile.h"

#include <algorithm>

namespace devicelists {

namespace {

// A count beyond any real database (a typing slip such as 1000000) is bounded.
constexpr int kMostEntries = 999;

int Count(const std::string& section, const char* key, int defaultValue)
{
    const int count = platform::GetPrivateProfileInt(section, key, defaultValue, DeviceDatabasePath());
    // A negative count becomes 0, so the callers' loops run no times; 1000000 becomes 999.
    return std::clamp(count, 0, kMostEntries);
}

std::string Entry(const std::string& section, const char* stem, int number)
{
    // The number is appended without padding: stem "Answer" and number 12 read key "Answer12".
    return platform::GetPrivateProfileString(section, stem + std::to_string(number), "", DeviceDatabasePath());
}

} // namespace

std::vector<std::string> Answers(const std::string& deviceName)
{
    std::vector<std::string> answers;
    const int count = Count(deviceName, "NumAnswer", 1);
    for (int i = 1; i <= count; ++i)
        answers.push_back(Entry(deviceName, "Answer", i));
    return answers;
}

std::vector<std::string> Devices(const std::string& answer)
{
    std::vector<std::string> devices;
    const int count = Count(answer, "NumDevice", 0);
    for (int i = 1; i <= count; ++i)
        if (std::string name = Entry(answer, "Name_Device", i); !name.empty())
            devices.push_back(std::move(name));
    return devices;
}

} // namespace devicelists
