#pragma once

#include "link/ConfigTransfer.h"
#include "model/items/ConfigGroupSet.h"
#include "model/items/GroupCodes.h"
#include "model/items/ParamGroup.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderSetup.h"
#include "model/xml/XmlDocument.h"
#include "platform/FakeSerialDevice.h"
#include "platform/TempDir.h"
#include "tests/link/WrittenXml.h"
#include "tests/model/document/DocFixture.h"
#include "tests/model/readers/TestModelItems.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace rmtest {

using modeltest::kChannelDef;
using modeltest::kPowerDef;
using modeltest::kSleepDef;
using modeltest::kStandbyDef;

// A small concrete model: the root, plus a power-save group and a radio group that a write sends
// in full, and a keyboard-wedge entry in the interface list.
class TestReaderModel : public CReaderModel {
public:
    explicit TestReaderModel(int classType = 1, int release = 600, int trigger = 1, int pdf = 0)
        : CReaderModel(pdf, release, classType, std::make_unique<CReaderSetup>(3, 0, trigger, 0, 0, -1, 0))
    {
        standby.Define(kStandbyDef);
        sleepMode.Define(kSleepDef);
        radioChannel.Define(kChannelDef);
        radioPower.Define(kPowerDef);
        kindOfInterface.AddChoice("Keyboard Wedge", "CP4");
        for (CParamItem* item : {&standby, &sleepMode, &radioChannel, &radioPower})
            GetMembers().Add(item);
        GetGroupSet().Add(GroupCode::PowerSave, 0);
        GetGroupSet().Add(GroupCode::Radio, 1);
        TestReaderModel::SetDefaults();
    }

    void SetDefaults() override
    {
        CReaderModel::SetDefaults();
        standby.InitValue(10);
        sleepMode.InitValue(0);
        radioChannel.InitValue(1);
        radioPower.InitValue(2);
    }

    CParamItem standby;
    CParamItem sleepMode;
    CParamItem radioChannel;
    CParamItem radioPower;
};

// A base station whose gun sits in it: both test models, the gun without trigger.
inline std::unique_ptr<TestReaderModel> MakeStationWithGun()
{
    auto station = std::make_unique<TestReaderModel>(4, 200, 1);
    station->identificationAnswer = "STATION 1.00";
    station->readerType = 4;
    auto gun = std::make_unique<TestReaderModel>(2, 210, 0);
    gun->identificationAnswer = "GUN 2.10";
    gun->readerType = 2;
    station->SetAttachedModel(std::move(gun));
    return station;
}

inline TestReaderModel& GunOf(CReaderModel& station)
{
    return static_cast<TestReaderModel&>(*station.GetAttachedModel());
}

// A document with its port open on a fake COM1, message boxes recorded, and a transfer
// engine writing straight to the port with its own log and sheet.
class ReaderModelFixture : public doctest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        MakeDoc();
        ASSERT_EQ(doc->serialPort.Open(1, 9600, 0, 8, 0, 2000), 0);
        sender = std::make_unique<CConfigTransfer>(log, sheet);
        sender->SetMode(TransferMode::Direct, 0);
        clock.ClearSleeps();
    }

    void TearDown() override
    {
        sender.reset();
        DocFixture::TearDown();
    }

    // Everything written to the reader so far.
    std::string Wire() const { return com1->Written(); }

    // The configuration file a save writes: the frame and the model's elements.
    static std::string SaveXml(CReaderModel& model)
    {
        return test::XmlWrittenBy([&model](CConfigTransfer& writer) {
            writer.XmlOpenTag("Configuration");
            writer.XmlOpenTag("Reader");
            model.SaveAllXml(writer);
            writer.XmlCloseTag("Reader");
            writer.XmlCloseTag("Configuration");
        });
    }

    // Parses text and loads the model from it; false when the text does not parse.
    static bool LoadXml(CReaderModel& model, const std::string& text)
    {
        CXmlDocument xml;
        if (!xml.LoadText(text))
            return false;
        model.LoadAllXml(xml);
        return true;
    }

    platform::FakeSerialBackend backend;
    std::shared_ptr<platform::FakeSerialPort> com1 = backend.AddPort("COM1");
    test::MessageBoxRecorder boxes;
    std::string log;
    std::vector<std::string> sheet;
    std::unique_ptr<CConfigTransfer> sender;
};

// An element as the configuration file holds it.
inline std::string Element(const std::string& key, const std::string& text)
{
    return "<" + key + ">\n" + text + "</" + key + ">\n";
}

// A group element around its items' elements.
inline std::string Group(const std::string& key, const std::string& body)
{
    return Element(key, body);
}

// A whole configuration file around the reader's elements.
inline std::string File(const std::string& reader)
{
    return "<Configuration>\n<Reader>\n" + reader + "</Reader>\n</Configuration>\n";
}

// The identity elements a root model writes, as the file holds them.
inline std::string IdentityXml(const std::string& name, int release, const std::string& releaseText,
                               const std::string& answer, int readerType, int technology, int trigger, int pdf)
{
    return Element("Name", name) + Element("SoftwareRelease", std::to_string(release))
           + Element("SoftwareReleaseString", releaseText) + Element("GunAnswer", answer)
           + Element("ReaderType", std::to_string(readerType)) + Element("CCDReader", std::to_string(technology))
           + Element("Trigger", std::to_string(trigger)) + Element("PDFReader", std::to_string(pdf));
}

inline bool HaveXmllint()
{
    return std::system("command -v xmllint >/dev/null 2>&1") == 0;
}

// Whether xmllint finds the text well-formed.
inline bool XmllintAccepts(const std::string& text)
{
    std::string path;
    const int fd = platform::CreateTempFile("reader", ".xml", path);
    if (fd < 0)
        return false;
    ::close(fd);
    std::ofstream(path, std::ios::binary) << text;
    const bool ok = std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()) == 0;
    std::filesystem::remove(path);
    return ok;
}

} // namespace rmtest
