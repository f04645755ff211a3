// Configuration XML of the Standard reader: exact elements, reload, damaged values.
#include "tests/model/readers/StandardReaderTestSupport.h"
#include "tests/model/readers/TestReaderModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using rmtest::Element;
using rmtest::File;
using rmtest::Group;
using stdtest::MakeReader;
using stdtest::Values;

// Identity is the block every save starts with. It uses an empty release text and answer, reader
// type 1, technology 3, trigger 1 and pdf 0, which match the Reader defaults.
class StandardReaderXml : public rmtest::ReaderModelFixture {
protected:
    static std::string Identity(int release = 600)
    {
        return rmtest::IdentityXml("STANDARD READER", release, "", "", 1, 3, 1, 0);
    }

    // The file's pairs, all of them, as the file writes them.
    static std::string PairText(const CPairParamItem& item)
    {
        std::string text;
        char buf[32];
        for (int element : item.GetValueList()) {
            std::snprintf(buf, sizeof buf, "[%d,%d]", CPairParamItem::First(element), CPairParamItem::Second(element));
            text += buf;
        }
        return text;
    }
};

// Defaults are never written, so an untouched model saves the identity block and nothing else.
TEST_F(StandardReaderXml, AFreshModelSavesItsIdentityOnly)
{
    auto model = MakeReader();
    EXPECT_EQ(SaveXml(*model), File(Identity()));
}

// Each group holds only the elements that differ from their defaults, in the order shown. Choice
// indexes are written as their texts, for example baudRate 7 as "19200" and codeIdentifier 3 as
// "Custom Code". Setting pairs[2] and pairs[3] changes only the second pair, which is then written
// as "[35,128]" between its two unchanged neighbours.
TEST_F(StandardReaderXml, SerialReadingPowerSaveAndCustomCodeExactlyAndBack)
{
    auto model = MakeReader();
    model->baudRate.SetValue(7, 0);
    model->fifoMode.SetValue(0, 0);
    model->ackNackProtocol.SetValue(1, 0);
    model->serialTriggerLock.SetValue(1, 0);
    model->serialTriggerEnableCharacter.SetValue(13, 0);
    model->serialTriggerDisableCharacter.SetValue(10, 0);
    model->codeIdentifier.SetValue(3, 0);
    int pairs[52];
    model->customCodeIdentifier.GetPairs(nullptr, pairs);
    pairs[2] = '#';
    pairs[3] = 128;
    model->customCodeIdentifier.SetValues(0, 26, pairs);
    model->flashOnDuration.SetValue(20, 0);
    model->softwareFocusLevel.SetValue(4, 0);
    model->decodingSafety.SetValue(3, 0);
    model->sleepTimeOut.SetValue(50, 0);
    model->standby.SetValue(0, 0);
    model->illuminatorLaserDriver.SetValue(1, 0);

    const std::string text = SaveXml(*model);
    EXPECT_EQ(text, File(Identity()
                         + Group("Interface", Element("BaudRate", "19200") + Element("FIFOMode", "Disabled")
                                                  + Element("ACKNACKProtocol", "Enabled")
                                                  + Element("SerialTriggerLock", "Enabled")
                                                  + Element("SerialTriggerEnableCharacter", "13")
                                                  + Element("SerialTriggerDisableCharacter", "10"))
                         + Group("DataFormat", Element("CodeIdentifier", "Custom Code")
                                                   + Element("CustomCodeIdentifier",
                                                             PairText(model->customCodeIdentifier)))
                         + Group("ReadingParameters", Element("FlashOnDuration", "20")
                                                          + Element("SoftwareFocusLevel", "Low Resolution"))
                         + Group("DecodingParameters", Element("DecodingSafety", "Four Reads"))
                         + Group("PowerSave", Element("IlluminatorLaserDriver", "Off before Beep")
                                                  + Element("SleepTimeOut", "50") + Element("Standby", "Enabled"))));
    EXPECT_NE(text.find("[78,255][35,128][79,255]"), std::string::npos);
    // The well-formedness check runs only where xmllint is installed, so the test passes without
    // it.
    if (rmtest::HaveXmllint()) {
        EXPECT_TRUE(rmtest::XmllintAccepts(text));
    }

    // A reload into a fresh model reproduces every value. A loaded value has change state 0
    // against 1 and 2 against 2, the same split that a value set by LoadValue shows in the row
    // marks.
    auto loaded = MakeReader();
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(Values(*loaded), Values(*model));
    // Values from a file are the device's too.
    EXPECT_EQ(loaded->sleepTimeOut.GetChangeState(1), 0);
    EXPECT_EQ(loaded->sleepTimeOut.GetChangeState(2), 2);
}

// At release 599 the lock is left out even though it was set, while ACK/NACK is still written.
TEST_F(StandardReaderXml, BeforeRelease600TheLockIsNotSaved)
{
    auto model = MakeReader(599);
    model->serialTriggerLock.SetValue(1, 0);
    model->ackNackProtocol.SetValue(1, 0);
    EXPECT_EQ(SaveXml(*model),
              File(Identity(599) + Group("Interface", Element("ACKNACKProtocol", "Enabled"))));
}

// A changed table is written only when the identifier is 3. With identifier 2, only CodeIdentifier
// appears.
TEST_F(StandardReaderXml, CustomTableIsSavedOnlyWithCustomCode)
{
    auto model = MakeReader();
    const int pair[] = {'Z', 255};
    model->customCodeIdentifier.SetValues(0, 1, pair);
    model->codeIdentifier.SetValue(2, 0);
    EXPECT_EQ(SaveXml(*model),
              File(Identity() + Group("DataFormat", Element("CodeIdentifier", "AIM standard"))));
}

// Interface kind 4 with reader character 3 writes the keyboard type, Num Lock and the emulation.
// After a reload, keyboard type 0 is kept rather than reset.
TEST_F(StandardReaderXml, IbmWedgeKeepsKeyboardTypeNumLockAndEmulationAcrossAReload)
{
    auto model = MakeReader();
    model->readerCharacter = 3;
    model->kindOfInterface.SetValue(4, 0);
    model->keyboardType.SetValue(0, 0);
    model->numLock.SetValue(0, 0);
    model->controlCharacterEmulation.SetValue(1, 0);

    const std::string text = SaveXml(*model);
    // The root writes the emulation with the wedge items, this model once more under its rule.
    EXPECT_EQ(text, File(Identity()
                         + Group("Interface",
                                 Element("KindOfInterface", "WEDGE for IBM 31xx,32xx,34xx,37xx / make-only")
                                     + Element("ControlCharacterEmulation", "Ctrl + key")
                                     + Element("KeyboardType", "Typewriter") + Element("NumLock", "Toggle")
                                     + Element("ControlCharacterEmulation", "Ctrl + key"))));
    if (rmtest::HaveXmllint()) {
        EXPECT_TRUE(rmtest::XmllintAccepts(text));
    }

    auto loaded = MakeReader();
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(Values(*loaded), Values(*model));
    EXPECT_EQ(loaded->keyboardType.GetCurrent(), 0);
}

// The text parses, so LoadXml returns true, but each bad element is rejected on its own. Examples
// are an unknown choice, 256 and -1 for the characters, an incomplete pair list, 0 and 100 for the
// flash durations, focus level 7, sleep timeout 100 and standby 2. The model therefore equals a
// fresh one.
TEST_F(StandardReaderXml, ValuesOutsideAnItemsRangeAreNotTaken)
{
    auto model = MakeReader();
    const auto fresh = Values(*model);
    ASSERT_TRUE(LoadXml(*model, File(Identity()
                                     + Group("Interface", Element("FIFOMode", "Sometimes")
                                                              + Element("SerialTriggerEnableCharacter", "256")
                                                              + Element("SerialTriggerDisableCharacter", "-1"))
                                     + Group("DataFormat", Element("CustomCodeIdentifier", "[1,2][3]"))
                                     + Group("ReadingParameters", Element("FlashOnDuration", "0")
                                                                      + Element("FlashOffDuration", "100")
                                                                      + Element("SoftwareFocusLevel", "7"))
                                     + Group("PowerSave", Element("SleepTimeOut", "100")
                                                              + Element("Standby", "2")))));
    EXPECT_EQ(Values(*model), fresh);
}

// Elements are looked up only inside their own group. The misplaced ones leave fifoMode at 1,
// sleepTimeOut at its default 6 and the custom table at its default.
TEST_F(StandardReaderXml, ElementsOfOtherGroupsAreNotRead)
{
    auto model = MakeReader();
    ASSERT_TRUE(LoadXml(*model, File(Identity()
                                     + Group("ReadingParameters", Element("FIFOMode", "Disabled")
                                                                      + Element("SleepTimeOut", "20"))
                                     + Group("Interface", Element("CustomCodeIdentifier", "[1,2]")))));
    EXPECT_EQ(model->fifoMode.GetCurrent(), 1);
    EXPECT_EQ(model->sleepTimeOut.GetCurrent(), 6);
    EXPECT_EQ(model->customCodeIdentifier.IsDefault(), 1);
}

} // namespace
