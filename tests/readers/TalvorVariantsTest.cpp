// The Talvor serial and USB variants: interface choices, interface kinds, rows, XML, image and
// the USB variant's query for its virtual serial link against the simulated reader.
#include "readers/TalvorSerialReader.h"
#include "readers/TalvorUsbReader.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

using namespace readertest;
using imagetest::ImageBuilder;

namespace {

// Tests the Talvor serial and USB reader variants, built through Spec::Make from the shared test
// support. It checks interface choices, the interface kind each choice maps to, the frames written
// for the interface group, settings rows, XML round trips and configuration-image parsing.
// Serial() and Usb() build a reader at release 310 by default and pass reader type 9 or 11 to
// Make. The UsbQuery fixture plugs a USB reader into the simulated reader with an image whose byte
// 373 is the link byte under test, so the tests can see how QueryDevice sets virtualConnection
// from it.
std::unique_ptr<CTalvorSerialReader> Serial(int release = 310)
{
    return Spec{release}.Make<CTalvorSerialReader>(9);
}

std::unique_ptr<CTalvorUsbReader> Usb(int release = 310)
{
    return Spec{release, 0, 0, 11}.Make<CTalvorUsbReader>(11);
}

class TalvorVariants : public Fixture {};

} // namespace

TEST_F(TalvorVariants, SerialVariantOffersTwoIbmProtocolsWithoutSettings)
{
    auto reader = Serial();
    EXPECT_EQ(reader->readerType, 9);
    EXPECT_EQ(reader->kindOfInterface.GetLabels(), (Labels{"RS232 Interface", "Protocol IBM 4501", "Protocol IBM 1520"}));
    EXPECT_EQ(reader->kindOfInterface.GetName(), std::string("Serial Interface"));

    // Index 1 is "Protocol IBM 4501", the second of the three labels just checked.
    reader->kindOfInterface.SetValue(1, 0);
    reader->baudRate.SetValue(7, 0); // not an IBM protocol's setting
    // Choice 1 maps to interface kind 4, and the frame carries only CP800: the baud-rate change
    // made above is left out under an IBM protocol.
    EXPECT_EQ(reader->GetInterfaceKind(), 4);
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Interface), "$+CP800$-\r");
    ShownList rows;
    reader->FillInterfaceRows(rows.item);
    // Marking with state 2 flags changed rows; the single row shows the chosen protocol under the
    // "Serial Interface" name.
    reader->MarkInterfaceRows(rows.item, 2);
    EXPECT_EQ(rows.Rows(), (Rows{"Serial Interface|Protocol IBM 4501"}));
    EXPECT_EQ(rows.States(), (States{2}));

    const std::string text = SaveXml(*reader);
    EXPECT_NE(text.find(advreadertest::Element("KindOfInterface", "Protocol IBM 4501")), std::string::npos) << text;
    // Under an IBM protocol the baud rate is kept out of the file as well as out of the frame.
    EXPECT_EQ(text.find("BaudRate"), std::string::npos);
    auto loaded = Serial();
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->kindOfInterface.GetCurrent(), 1);

    // RS232 behaves as the Talvor reader.
    auto rs232 = Serial();
    rs232->baudRate.SetValue(7, 0);
    // With the default RS232 choice the same baud change goes out as CD7.
    EXPECT_EQ(WriteGroup(*rs232, GroupCode::Interface), "$+CD7$-\r");
}

TEST_F(TalvorVariants, SerialVariantImageTakesItsInterfaceAndIbmBytesAsTheyAre)
{
    auto reader = Serial();
    const std::uint8_t protocol1520[] = {2};
    // The byte is taken as the choice index as it stands; 3 is past the three labels, so the next
    // call leaves the choice at 2.
    reader->ApplyInterfaceByteImage(protocol1520);
    EXPECT_EQ(reader->kindOfInterface.GetCurrent(), 2);
    const std::uint8_t beyond[] = {3};
    reader->ApplyInterfaceByteImage(beyond);
    EXPECT_EQ(reader->kindOfInterface.GetCurrent(), 2);

    ImageBuilder image;
    image.SetArea(imagelayout::kTalvorSerial, imagelayout::InterfaceByte, {1});
    image.SetArea(imagelayout::kTalvorSerial, imagelayout::IbmFormatting, {2});
    // Hex(504) renders the 504-byte image as hex text, and ApplyConfigurationImage returns 1 when
    // it takes it.
    ASSERT_EQ(reader->ApplyConfigurationImage(image.Hex(504)), 1);
    EXPECT_EQ(reader->kindOfInterface.GetCurrent(), 1);
    EXPECT_EQ(reader->ibmDataFormatting.GetCurrent(), 2);
}

TEST_F(TalvorVariants, UsbVariantInterfacesAndTheirKinds)
{
    auto fresh = std::make_unique<CTalvorUsbReader>(0, 310, 11, MakeSetup());
    EXPECT_EQ(fresh->readerType, 2); // until the factory's caller stores 11

    auto reader = Usb();
    EXPECT_EQ(reader->kindOfInterface.GetLabels(),
              (Labels{"Serial RS232", "USB-KBD", "USB-KBD-ALT-MODE", "USB-KBD-APPLE", "USB-COM", "USB-IBM-Table Top",
                      "USB-IBM-Hand Held"}));
    EXPECT_EQ(reader->kindOfInterface.GetXmlKey(), "KindOfInterface");
    struct Case {
        int value;
        int kind;
        int keyboard;
        int com;
    };
    // Choices 1 to 3 all map to kind 2, but only choice 1 counts as a USB keyboard interface;
    // choice 4 (USB-COM) has kind 0 and is the only COM one; the two USB-IBM choices map to kind
    // 4.
    for (const Case c : {Case{0, 0, 0, 0}, Case{1, 2, 1, 0}, Case{2, 2, 0, 0}, Case{3, 2, 0, 0}, Case{4, 0, 0, 1},
                         Case{5, 4, 0, 0}, Case{6, 4, 0, 0}}) {
        reader->kindOfInterface.SetValue(c.value, 0);
        EXPECT_EQ(reader->GetInterfaceKind(), c.kind) << c.value;
        EXPECT_EQ(reader->IsUsbKeyboardInterface(), c.keyboard) << c.value;
        EXPECT_EQ(reader->IsUsbComInterface(), c.com) << c.value;
    }

    // USB-COM: serial rows and commands, no line settings to edit, no keyboard type anywhere.
    reader->kindOfInterface.SetValue(4, 0);
    // Availability is recomputed here so the IsEnabled checks below see the USB-COM choice rather
    // than the earlier one.
    reader->UpdateAvailability();
    EXPECT_EQ(reader->baudRate.IsEnabled(), 0);
    EXPECT_EQ(reader->stopBits.IsEnabled(), 0);
    EXPECT_EQ(reader->handShaking.IsEnabled(), 1);
    EXPECT_EQ(reader->keyboardType.IsEnabled(), 0);
    reader->fifoMode.SetValue(0, 0);
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Interface), "$+UA02EC0$-\r");
    // USB-KBD-APPLE sits where a keyboard-type wedge sits in other lists; it has none.
    reader->kindOfInterface.SetValue(3, 0);
    reader->keyboardType.SetValue(0, 0);
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Interface).find("FK"), std::string::npos);

    // USB-IBM: no interface rows, and its choice is kept in a file.
    reader->kindOfInterface.SetValue(6, 0);
    ShownList rows;
    reader->FillInterfaceRows(rows.item);
    // Under USB-IBM the fill adds no interface rows at all.
    EXPECT_TRUE(rows.Rows().empty());
    const std::string text = SaveXml(*reader);
    auto loaded = Usb();
    ASSERT_TRUE(LoadXml(*loaded, text));
    // Choice 6 survives the save and load even though no row shows it.
    EXPECT_EQ(loaded->kindOfInterface.GetCurrent(), 6) << text;
}

TEST_F(TalvorVariants, UsbWedgeSelectionTakesTheVirtualComBit)
{
    auto reader = Usb();
    const std::uint8_t keyboard[] = {0x20 | 0x01, 4};
    const std::uint8_t viaUsb[] = {0x13, 0x80, 0, 0};
    // The second area's second byte decides the link: with bit 0x80 set the choice becomes 4
    // (USB-COM) and virtualConnection 1; with 0x7F, bit clear, below, the choice falls to 0 and
    // the flag to 0.
    reader->ApplyWedgeSelectionImage2(keyboard, viaUsb);
    EXPECT_EQ(reader->kindOfInterface.GetCurrent(), 4);
    EXPECT_EQ(reader->virtualConnection, 1);
    EXPECT_EQ(reader->keyboardNationality.GetCurrent(), 1);
    EXPECT_EQ(reader->capsLock.GetCurrent(), 1);
    EXPECT_EQ(reader->capsLockAutoRecognition.GetCurrent(), 1); // kept

    const std::uint8_t direct[] = {0x13, 0x7F, 0, 0};
    reader->ApplyWedgeSelectionImage2(keyboard, direct);
    EXPECT_EQ(reader->kindOfInterface.GetCurrent(), 0);
    EXPECT_EQ(reader->virtualConnection, 0);

    // Over the virtual link a changed interface choice is refused, USB-COM is not.
    reader->virtualConnection = 1;
    reader->kindOfInterface.SetValue(1, 0);
    // A changed interface choice over the virtual link makes WriteConfiguration return 0 and raise
    // one message box.
    EXPECT_EQ(reader->WriteConfiguration(*sender, 0), 0);
    EXPECT_EQ(boxes.Count(), 1);
    reader->kindOfInterface.SetValue(4, 0);
    // USB-COM is the choice the virtual link already is, so the write goes through.
    EXPECT_EQ(reader->WriteConfiguration(*sender, 0), 1);
}

// --- The device query against the simulated reader -------------------------------------------------

namespace {

class UsbQuery : public SimReaderFixture {
protected:
    // Builds an all-zero 504-byte image with only byte 373 set to linkByte; silent makes the
    // simulated reader give no answer.
    CTalvorUsbReader* Start(std::uint8_t linkByte, bool silent = false)
    {
        std::array<std::uint8_t, 504> image{};
        image[373] = linkByte;
        sim::ReaderProfile profile;
        profile.identity = "TALVOR USB 3.10";
        profile.image = imagetest::Hex(image);
        if (silent)
            profile.fault = sim::Fault::Silent;
        return Plug(Usb(), profile);
    }
};

} // namespace

TEST_F(UsbQuery, TheReaderTellsWhetherItIsReachedThroughItsVirtualComPort)
{
    CTalvorUsbReader* model = Start(0x80);
    EXPECT_EQ(model->NeedsDeviceQuery(0), 1);
    // With first argument 0 nothing is sent to the reader and the flag stays 0, even though the
    // image byte has the bit.
    model->QueryDevice(0, 1);
    EXPECT_EQ(Core().Received(), "");
    EXPECT_EQ(model->virtualConnection, 0);

    // With first argument 1 the query is sent and the 0x80 byte sets the flag; the port is left
    // open afterwards.
    model->QueryDevice(1, 1);
    EXPECT_NE(Core().Received().find("ZZ0$-\r"), std::string::npos);
    EXPECT_EQ(model->virtualConnection, 1);
    EXPECT_TRUE(Port().IsOpen());
}

TEST_F(UsbQuery, ByteWithoutTheBitClearsTheFlag)
{
    CTalvorUsbReader* model = Start(0x7F);
    model->virtualConnection = 1;
    // A byte without bit 0x80 clears a flag that was set before.
    model->QueryDevice(1, 0);
    EXPECT_EQ(model->virtualConnection, 0);
}

TEST_F(UsbQuery, NoAnswerClosesThePortAndKeepsTheFlag)
{
    CTalvorUsbReader* model = Start(0x80, true);
    model->virtualConnection = 1;
    // With no answer the flag keeps its earlier value while the port is closed.
    model->QueryDevice(1, 1);
    EXPECT_EQ(model->virtualConnection, 1);
    EXPECT_FALSE(Port().IsOpen());
}
