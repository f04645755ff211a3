#pragma once

#include <string>
#include <vector>

namespace platform {
class ProfileSnapshot;
}

// The device database "Devices.cfg" as the device-list program reads and extends it. The
// file belongs to the main program: [Devices] lists the device sections (the values), a
// device section holds "NumAnswer" (default 1), "Answer1".."AnswerN" and "Trigger" (3 a
// cradle, 4 a charger), and each identity answer has a section of its own named by it.
// Sections are matched without regard to case, so answers are too.
class DeviceListFile {
public:
    struct Device {
        std::string section;
        int trigger = 1;
        std::vector<std::string> answers;  // the non-empty ones, in key order
        std::vector<std::string> releases; // "SW_Release" of each answer's section
    };

    // A row of the compatible-device page.
    struct Compatible {
        std::string device;
        std::string release; // "SW_Release" of the answer's section
        std::string answer;
        std::string type;    // "Cradle", "Charger" or "Reader"
    };

    enum class AddResult { Added, AlreadyListed, Failed };

    // The whole file as it is now (one parse; every device of [Devices], however long).
    static DeviceListFile Read(const std::string& path);

    // False when the file is missing or cannot be read as a file.
    bool Readable() const { return readable; }
    const std::vector<Device>& Devices() const { return devices; }
    // Every listed answer, in file order.
    std::vector<std::string> KnownAnswers() const;
    // Whether a device lists the answer (compared as section names are, without case).
    bool IsListed(const std::string& answer) const;
    // The first listed answer sharing the answer's first six characters (case-sensitive)
    // decides: 1 when its device is a cradle or charger, else 0; 0 when none shares them.
    int IsCradleOrCharger(const std::string& answer) const;
    // Every listed answer sharing the answer's first six characters, with its device, in
    // file order.
    std::vector<Compatible> CompatibleWith(const std::string& answer) const;

    // Adds answer to device with the release text, as one replacement of the file: in the
    // device section "NumAnswer" n + 1 and "Answer<n + 1>", and the answer's section with
    // "NumDevice" 1, "Name_Device1", "SW_Release" and "SWRelease" (the release without
    // "."). Nothing is written when some device already lists the answer. errnoOut tells
    // why a write failed.
    static AddResult AddAnswer(const std::string& path, const std::string& device, const std::string& answer,
                               const std::string& release, int& errnoOut);

private:
    static DeviceListFile FromSnapshot(const platform::ProfileSnapshot& file);

    bool readable = false;
    std::vector<Device> devices;
};

// Whether two answers share their first six characters (a shorter one compares whole).
bool SameFirstSix(const std::string& a, const std::string& b);

// Whether an identity answer can be a section name and a value of the file as it stands:
// 1 to 99 characters, no control character, no "[", "]", "=" or ";", no blank or quote at
// either end (the file would drop them, and the answer would never be found again), and not
// the name of the [Devices] section in any case.
bool IsStorableAnswer(const std::string& answer);
