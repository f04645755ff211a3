#pragma once

#include "link/ProgressWindows.h"
#include "tests/link/TransferFixture.h"
#include "tests/model/readers/TestReaderModel.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace writetest {

// The test model with serial settings of its own choosing and, when asked, another enter
// string or a write procedure of its own.
class SerialModel : public rmtest::TestReaderModel {
public:
    using TestReaderModel::TestReaderModel;

    int GetSerialBaud() override { return serial.baud; }
    int GetSerialParity() override { return serial.parity; }
    int GetSerialDataBits() override { return serial.dataBits; }
    int GetSerialStopBits() override { return serial.stopBits; }

    void GetProgrammingPrefix(std::string& prefix, int& delayMs) override
    {
        prefix = enter;
        delayMs = enterPauseMs;
    }

    int HasOwnWriteProcedure() override { return ownWrite ? 1 : 0; }
    int WriteOwnConfiguration(IConfigSender& sender) override
    {
        sender.Send("OWN");
        sender.EndCommand();
        return 7;
    }

    SerialSettings serial{1, 19200, 2, 7, 2, 2000};
    std::string enter = "$+";
    int enterPauseMs = 0;
    bool ownWrite = false;
};

// Line settings as the wire shows them: "[9600 8N1]".
inline std::string SettingsText(const platform::LineSettings& s)
{
    static constexpr char parities[] = "NOEMS";
    char text[40];
    std::snprintf(text, sizeof text, "[%d %d%c%s]", s.baud, s.dataBits,
                  s.parity >= 0 && s.parity < 5 ? parities[s.parity] : '?',
                  s.stopBits == 0 ? "1" : s.stopBits == 1 ? "1.5" : "2");
    return text;
}

// A write fixture: the document's main model is a SerialModel, COM1 is open at 19200 baud,
// even parity, 7 data bits and 2 stop bits, and every write is recorded with the line
// settings it went out at.
class WriteFixture : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        auto owned = std::make_unique<SerialModel>();
        model = owned.get();
        doc->SetMainModel(std::move(owned));
        ASSERT_EQ(Port().Open(1, 19200, 2, 7, 2, 3000), 0);
        com1->SetResponder([this](platform::FakeSerialPort& port, const std::string& written) {
            const std::string at = SettingsText(port.Settings());
            if (at != lastSettings)
                wire += at;
            lastSettings = at;
            wire += written;
        });
    }

    // The headings of the sheet, in order.
    std::vector<std::string> Headings() const
    {
        std::vector<std::string> out;
        std::copy_if(sheet.begin(), sheet.end(), std::back_inserter(out),
                     [](const std::string& line) { return !line.empty() && line[0] == '~'; });
        return out;
    }

    SerialModel* model = nullptr;
    std::string wire;
    std::string lastSettings;
};

class RecordingProgress final : public IProgressBar {
public:
    void StepIt() override { ++steps; }
    int steps = 0;
};

class RecordingStatus final : public IStatusText {
public:
    void SetWindowText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

} // namespace writetest
