/*
 * Talks to a device on a serial port and checks its answers against Devices.cfg. Each query opens
 * the port, writes the command and reads bytes until a read returns none, within a byte limit and
 * a time limit. Every Reload reads the file in the program folder again and sets the path and
 * known answers, so IsKnown and IsCradleOrCharger see the file as it is at the moment of the call.
 */
#include "utilities/devicelist/DeviceIdentifier.h"

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "utilities/devicelist/DeviceListFile.h"

#include <algorithm>

void CDeviceIdentifier::LoadKnownAnswers()
{
    Reload();
}

DeviceListFile CDeviceIdentifier::Reload()
{
    path = platform::ProgramFolder() + "Devices.cfg";
    DeviceListFile file = DeviceListFile::Read(path);
    knownAnswers = file.KnownAnswers();
    return file;
}

std::string CDeviceIdentifier::Query(const std::string& command)
{
    // The port opens at 9600 baud with 8 data bits, and silenceMs is how long a read waits before
    // it reports no byte.
    if (port.Open(portNumber, 9600, 0, 8, 0, silenceMs) != CSerialDevice::kOpened)
        return {};
    port.Write(command);

    std::string answer;
    int received = 0;
    const std::int64_t start = platform::NowMs();
    for (;;) {
        const std::uint8_t byte = port.ReadByte();
        if (byte == CSerialDevice::kNoByte)
            break;
        // A line that keeps sending is no reader's answer.
        if (++received > kMaxAnswerBytes || platform::NowMs() - start > kMaxQueryMs)
            return {};
        // NUL bytes are skipped here. CR and LF are removed after the loop, so an answer of
        // "AB\r\n" becomes "AB".
        if (byte != 0)
            answer += static_cast<char>(byte);
    }
    std::erase_if(answer, [](char c) { return c == '\r' || c == '\n'; });
    // The answer becomes a section name and a value of "Devices.cfg".
    if (!answer.empty() && !IsStorableAnswer(answer))
        return {};
    return answer;
}

int CDeviceIdentifier::ReadDeviceAnswer()
{
    std::string answer = Query(kDeviceQuery);
    // A failed query leaves the answer stored earlier in place.
    if (answer.empty())
        return 0;
    deviceAnswer = std::move(answer);
    return 1;
}

int CDeviceIdentifier::ReadGunAnswer()
{
    std::string answer = Query(kGunQuery);
    if (answer.empty())
        return 0;
    gunAnswer = std::move(answer);
    return 1;
}

int CDeviceIdentifier::IsKnown(const std::string& answer)
{
    return Reload().IsListed(answer) ? 1 : 0;
}

int CDeviceIdentifier::IsKnownDevice()
{
    return IsKnown(deviceAnswer);
}

int CDeviceIdentifier::IsKnownGun()
{
    return IsKnown(gunAnswer);
}

int CDeviceIdentifier::IsCradleOrCharger()
{
    return Reload().IsCradleOrCharger(deviceAnswer);
}
