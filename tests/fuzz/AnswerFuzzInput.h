#pragma once

// One fuzz input for the device-list program's reading of a reader's identity answer,
// shared by the libFuzzer target and the tests that replay its findings. The bytes are
// what the device on COM4 sends back to the identity query. Whatever they are, the answer
// kept is exactly the cleaned bytes before the first FFh, or nothing; a kept answer is one
// "Devices.cfg" can hold: added to a device, it is found again and leaves every other entry
// of the file as it was.
#include "platform/FakeSerialDevice.h"
#include "platform/Paths.h"
#include "ui/MessageBox.h"
#include "utilities/devicelist/DeviceIdentifier.h"
#include "utilities/devicelist/DeviceListFile.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzing {

namespace answers {

// What a device keeps of a device's answer, read off the bytes: those before the first FFh
// (which reads as "nothing came"), without NUL, CR and LF; nothing when the line sent more
// than an answer can hold or what is left cannot stand in the file.
inline std::string Kept(std::string_view bytes)
{
    const std::string_view sent = bytes.substr(0, bytes.find('\xFF'));
    if (sent.size() > static_cast<std::size_t>(CDeviceIdentifier::kMaxAnswerBytes))
        return {};
    std::string answer;
    for (const char c : sent)
        if (c != '\0' && c != '\r' && c != '\n')
            answer += c;
    return answer.empty() || IsStorableAnswer(answer) ? answer : std::string();
}

inline bool SameDevice(const DeviceListFile::Device& a, const DeviceListFile::Device& b)
{
    return a.section == b.section && a.trigger == b.trigger && a.answers == b.answers && a.releases == b.releases;
}

} // namespace answers

// False when an invariant broke (the fuzzer aborts on it, a test fails). The device
// database is database (the text), written afresh to "Devices.cfg" of the program folder;
// its first device takes the answer. The clock in use must let time-outs pass.
inline bool AnswerFuzzInput(const std::string& database, const std::uint8_t* data, std::size_t size)
{
    const std::string path = platform::ProgramFolder() + "Devices.cfg";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << database;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    platform::FakeSerialBackend backend;
    const auto port = backend.AddPort("COM4");
    port->SetLineResponder([&](const std::string& line) { return line.empty() ? std::string() : std::string(bytes); });
    int boxes = 0;
    const ui::MessageHandler previous = ui::SetMessageHandler([&](const ui::MessageRequest&) { return ++boxes, 1; });
    CDeviceIdentifier identifier;
    identifier.portNumber = 4;
    const int read = identifier.ReadDeviceAnswer();
    ui::SetMessageHandler(previous);
    const std::string answer = identifier.DeviceAnswer();
    if (boxes != 0 || answer != answers::Kept(bytes) || read != (answer.empty() ? 0 : 1))
        return false;
    if (answer.empty())
        return true;

    // The answer in the file: listed once added, next to what was there.
    const DeviceListFile before = DeviceListFile::Read(path);
    const bool known = identifier.IsKnownDevice() == 1;
    if (identifier.IsCradleOrCharger() != before.IsCradleOrCharger(answer) || before.Devices().empty())
        return false;
    for (const auto& row : before.CompatibleWith(answer))
        if (!SameFirstSix(row.answer, answer))
            return false;
    const std::string device = before.Devices().front().section;
    int error = 0;
    const auto added = DeviceListFile::AddAnswer(path, device, answer, "9.99", error);
    if (added != (known ? DeviceListFile::AddResult::AlreadyListed : DeviceListFile::AddResult::Added))
        return false;
    const DeviceListFile after = DeviceListFile::Read(path);
    if (!after.IsListed(answer) || after.Devices().size() != before.Devices().size())
        return false;
    for (std::size_t i = 0; i < before.Devices().size(); ++i) {
        DeviceListFile::Device expected = before.Devices()[i];
        if (i == 0 && !known) {
            expected.answers.push_back(answer);
            expected.releases.push_back("9.99");
        }
        if (!answers::SameDevice(after.Devices()[i], expected))
            return false;
    }
    return true;
}

} // namespace fuzzing
