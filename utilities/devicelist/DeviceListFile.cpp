/*
 * Reads Devices.cfg into a list of devices with their answers and releases, answers queries over
 * that list, and adds new answers. FromSnapshot takes the device names from the values of
 * [Devices] in order. For each device it reads Answer1 to AnswerN, with N taken from NumAnswer,
 * and reads each answer's release from the answer's own section. AddAnswer edits the file through
 * EditPrivateProfile and checks the document as it stands at that moment. If the answer is already
 * listed, the callback sets listed and writes nothing.
 */
#include "utilities/devicelist/DeviceListFile.h"

#include "platform/AtomicFile.h"
#include "platform/IniDocument.h"
#include "platform/Profile.h"

#include <cerrno>
#include <string_view>

namespace {

constexpr const char* kDevices = "Devices";
// The longest answer that IsStorableAnswer accepts.
constexpr std::size_t kMaxAnswerLength = 99;

std::string AnswerKey(int n)
{
    return "Answer" + std::to_string(n);
}

// The device sections [Devices] names, in file order.
std::vector<std::string> DeviceSections(const platform::ProfileSnapshot& file)
{
    std::vector<std::string> names;
    // Only the text after the first '=' names a device, with blanks trimmed and empty values
    // skipped. For example, "Dev1 = Scanner A" gives "Scanner A".
    for (const std::string& line : file.GetSection(kDevices)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string_view name = platform::TrimBlanks(std::string_view(line).substr(eq + 1));
        if (!name.empty())
            names.emplace_back(name);
    }
    return names;
}

const char* TypeText(int trigger)
{
    // Trigger 3 means a cradle and 4 a charger. Any other value, including the default 1, means a
    // reader.
    return trigger == 3 ? "Cradle" : trigger == 4 ? "Charger" : "Reader";
}

} // namespace

bool SameFirstSix(const std::string& a, const std::string& b)
{
    // substr clamps to the string's length. So "ABC" compares whole against "ABCDEF" and differs,
    // while "ABCDEFG" and "ABCDEFH" match.
    return std::string_view(a).substr(0, 6) == std::string_view(b).substr(0, 6);
}

bool IsStorableAnswer(const std::string& answer)
{
    if (answer.empty() || answer.size() > kMaxAnswerLength)
        return false;
    for (const char c : answer) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes and DEL are refused, as are the file's markup characters. Bytes of 0x80
        // and above pass.
        if (byte < 0x20 || byte == 0x7F || c == '[' || c == ']' || c == '=' || c == ';')
            return false;
    }
    const auto dropped = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
    // The answer's section would be the list of devices: its keys would become devices.
    return !dropped(answer.front()) && !dropped(answer.back()) && !platform::ProfileNamesEqual(answer, kDevices);
}

DeviceListFile DeviceListFile::FromSnapshot(const platform::ProfileSnapshot& file)
{
    DeviceListFile list;
    for (const std::string& section : DeviceSections(file)) {
        Device device;
        device.section = section;
        device.trigger = file.GetInt(section, "Trigger", 1);
        const int count = file.GetInt(section, "NumAnswer", 1);
        // Empty or missing AnswerN keys are skipped while answers and releases are pushed in
        // pairs, so index i matches in both. A NumAnswer of 0 or less gives no answers.
        for (int n = 1; n <= count; ++n) {
            std::string answer = file.GetString(section, AnswerKey(n), "");
            if (answer.empty())
                continue;
            device.releases.push_back(file.GetString(answer, "SW_Release", ""));
            device.answers.push_back(std::move(answer));
        }
        list.devices.push_back(std::move(device));
    }
    return list;
}

DeviceListFile DeviceListFile::Read(const std::string& path)
{
    DeviceListFile list = FromSnapshot(platform::ProfileSnapshot(path));
    // readable depends only on whether the path is a regular file. A missing file therefore yields
    // an empty list with Readable false.
    list.readable = platform::StatRegularFile(path).has_value();
    return list;
}

std::vector<std::string> DeviceListFile::KnownAnswers() const
{
    std::vector<std::string> answers;
    for (const Device& device : devices)
        answers.insert(answers.end(), device.answers.begin(), device.answers.end());
    return answers;
}

bool DeviceListFile::IsListed(const std::string& answer) const
{
    for (const Device& device : devices)
        for (const std::string& known : device.answers)
            if (platform::ProfileNamesEqual(known, answer))
                return true;
    return false;
}

int DeviceListFile::IsCradleOrCharger(const std::string& answer) const
{
    for (const Device& device : devices)
        for (const std::string& known : device.answers)
            if (SameFirstSix(known, answer))
                return device.trigger == 3 || device.trigger == 4 ? 1 : 0;
    return 0;
}

std::vector<DeviceListFile::Compatible> DeviceListFile::CompatibleWith(const std::string& answer) const
{
    std::vector<Compatible> rows;
    for (const Device& device : devices)
        for (std::size_t i = 0; i < device.answers.size(); ++i)
            if (SameFirstSix(device.answers[i], answer))
                rows.push_back({device.section, device.releases[i], device.answers[i], TypeText(device.trigger)});
    return rows;
}

DeviceListFile::AddResult DeviceListFile::AddAnswer(const std::string& path, const std::string& device,
                                                    const std::string& answer, const std::string& release,
                                                    int& errnoOut)
{
    errnoOut = 0;
    // Bad input is refused with EINVAL before the file is touched.
    if (!IsStorableAnswer(answer) || device.empty()) {
        errnoOut = EINVAL;
        return AddResult::Failed;
    }
    bool listed = false;
    const bool ok = platform::EditPrivateProfile(path, [&](platform::IniDocument& doc) {
        const platform::ProfileSnapshot file = platform::ProfileSnapshot::Of(doc);
        // The file as it is now decides: another run may have added the answer meanwhile.
        if (FromSnapshot(file).IsListed(answer)) {
            listed = true;
            return false;
        }
        // The new key follows the stored NumAnswer, not the count of non-empty answers. With
        // NumAnswer 2 the answer goes to Answer3, and a device without NumAnswer gets Answer2.
        const int count = file.GetInt(device, "NumAnswer", 1);
        std::string digits = release;
        // A release of "1.23" is also stored as SWRelease "123".
        std::erase(digits, '.');
        doc.SetKey(device, "NumAnswer", std::to_string(count + 1));
        doc.SetKey(device, AnswerKey(count + 1), answer);
        doc.SetKey(answer, "NumDevice", "1");
        doc.SetKey(answer, "Name_Device1", device);
        doc.SetKey(answer, "SW_Release", release);
        doc.SetKey(answer, "SWRelease", digits);
        return true;
    });
    if (!ok) {
        // errno is read right after the failed edit, before any other call can change it.
        errnoOut = errno;
        return AddResult::Failed;
    }
    return listed ? AddResult::AlreadyListed : AddResult::Added;
}
