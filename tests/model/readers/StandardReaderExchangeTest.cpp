// Dialog exchange of the Standard reader through the controls-by-id seam.
#include "tests/model/readers/StandardReaderTestSupport.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stdtest::MakeReader;
using stdtest::Reader;
using test::FakeControls;
using Kind = ui::ControlKind;
using Strings = std::vector<std::string>;

// The RS232 page with the controls the root and this model serve.
FakeControls SerialPage()
{
    // Control ids as the tests below use them: 1878 baud rate, 2204 FIFO check, 1579 ACK/NACK
    // combo, 1066 RX time-out edit, 2085 lock check, 1883 and 1884 the enable and disable
    // characters; 2082 to 2084 are the lock's group box and labels.
    FakeControls page;
    for (int id : {1878, 1879, 1880, 1881, 1882, 1579, 1883, 1884})
        page.Add(id, Kind::ComboList);
    for (int id : {1745, 1066})
        page.Add(id, Kind::Edit);
    for (int id : {2204, 2085})
        page.Add(id, Kind::Check);
    page.Add(2082, Kind::GroupBox, " SERIAL TRIGGER LOCK ");
    page.Add(2083, Kind::Static, "Enable character");
    page.Add(2084, Kind::Static, "Disable character");
    return page;
}

// The power-save dialog: two radio pairs, the sleep check box and time-out, the scan rates.
FakeControls PowerSaveDialog()
{
    // Ids as the tests use them: 1127/1128 set illuminatorLaserDriver to 0/1, 1129/1130 set
    // standby to 0/1, 1131 is sleepEnabled and 1132 sleepTimeOut; ui::style::Group starts each of
    // the three radio groups.
    FakeControls dialog;
    dialog.Add(1127, Kind::Radio, "No change before beep", ui::style::Group);
    dialog.Add(1128, Kind::Radio, "Off before beep");
    dialog.Add(1129, Kind::Radio, "Enabled", ui::style::Group);
    dialog.Add(1130, Kind::Radio, "Disabled (reader always ready)");
    dialog.Add(1747, Kind::Radio, "67 scan per sec.", ui::style::Group);
    dialog.Add(1748, Kind::Radio, "135 scan per sec.");
    dialog.Add(1749, Kind::Radio, "270 scan per sec.");
    dialog.Add(1131, Kind::Check, "Sleep");
    dialog.Add(1132, Kind::Edit);
    return dialog;
}

// The reading dialog with the root's and this model's controls.
FakeControls ReadingDialog()
{
    // 2115 is trigger type, 1109 flash on, 1108 flash off, 1769 focus level and 1770 focus range,
    // as the reading test reads and stores them.
    FakeControls dialog;
    for (int id : {2114, 1995, 1764, 1768, 1996, 2115, 1769, 1770})
        dialog.Add(id, Kind::ComboList);
    for (int id : {1966, 1785, 1109, 1108})
        dialog.Add(id, Kind::Edit);
    return dialog;
}

// The lock's group box, check, both character combos and both labels, enabled together only from
// release 600.
constexpr int kLockControls[] = {2082, 2085, 1883, 1884, 2083, 2084};

// Argument 0 loads the page. The character combo holds 129 entries, with index 128 showing
// Disabled for the fresh character; the FIFO check starts on and ACK/NACK starts on Disabled.
TEST(StandardReaderExchange, SerialPageLoadsTheProtocolOptionsAndTheLock)
{
    auto model = MakeReader(600);
    FakeControls page = SerialPage();
    EXPECT_EQ(model->ExchangeInterfaceControls(page, 0, 0), 1);
    EXPECT_EQ(page.GetText(1745), "0");
    EXPECT_EQ(page.GetText(1066), "50");
    EXPECT_EQ(page.GetCheck(2204), 1);
    EXPECT_EQ(page.Items(1579), (Strings{"Disabled", "Enabled"}));
    EXPECT_EQ(page.GetCurSel(1579), 0);
    EXPECT_EQ(page.GetCheck(2085), 0);
    EXPECT_EQ(page.GetCount(1883), 129);
    EXPECT_EQ(page.GetCurSel(1883), 128);
    EXPECT_EQ(page.GetItemText(1883, 128), "Disabled");
    for (int id : kLockControls)
        EXPECT_TRUE(page.IsEnabled(id)) << id;
}

// Only the lock depends on the release; the FIFO check stays enabled at 599.
TEST(StandardReaderExchange, BeforeRelease600TheLockControlsAreDisabled)
{
    auto model = MakeReader(599);
    FakeControls page = SerialPage();
    EXPECT_EQ(model->ExchangeInterfaceControls(page, 0, 0), 1);
    for (int id : kLockControls)
        EXPECT_FALSE(page.IsEnabled(id)) << id;
    EXPECT_TRUE(page.IsEnabled(2204));
}

TEST(StandardReaderExchange, SerialPageStoresTheUsersChoices)
{
    auto model = MakeReader(600);
    FakeControls page = SerialPage();
    model->ExchangeInterfaceControls(page, 0, 0);
    // Clicking 2204 turns FIFO off first, which lets ACK/NACK be enabled without the refusal shown
    // in the next test.
    ASSERT_TRUE(page.UserClick(2204));
    ASSERT_TRUE(page.UserSelect(1579, 1));
    ASSERT_TRUE(page.UserClick(2085));
    // The combo index equals the character here: 13 stores 13 and 10 stores 10.
    ASSERT_TRUE(page.UserSelect(1883, 13));
    ASSERT_TRUE(page.UserSelect(1884, 10));
    ASSERT_TRUE(page.UserType(1066, "20"));

    // Argument 1 stores the page into the items and returns 1 when every value is accepted.
    EXPECT_EQ(model->ExchangeInterfaceControls(page, 0, 1), 1);
    EXPECT_EQ(model->fifoMode.GetCurrent(), 0);
    EXPECT_EQ(model->ackNackProtocol.GetCurrent(), 1);
    EXPECT_EQ(model->serialTriggerLock.GetCurrent(), 1);
    EXPECT_EQ(model->serialTriggerEnableCharacter.GetCurrent(), 13);
    EXPECT_EQ(model->serialTriggerDisableCharacter.GetCurrent(), 10);
    EXPECT_EQ(model->rxTimeout.GetCurrent(), 20);
}

TEST(StandardReaderExchange, FifoAndAckNackAreNeverEnabledTogether)
{
    auto model = MakeReader(600);
    FakeControls page = SerialPage();
    model->ExchangeInterfaceControls(page, 0, 0);
    ASSERT_TRUE(page.UserSelect(1579, 1)); // FIFO stays checked
    ASSERT_TRUE(page.UserSelect(1878, 7));

    // The clash makes the call return 0 and keeps both FIFO and ACK/NACK at their old values,
    // while unrelated controls such as the baud rate are still stored.
    EXPECT_EQ(model->ExchangeInterfaceControls(page, 0, 1), 0);
    EXPECT_EQ(model->fifoMode.GetCurrent(), 1);
    EXPECT_EQ(model->ackNackProtocol.GetCurrent(), 0);
    // The other values of the page are taken.
    EXPECT_EQ(model->baudRate.GetCurrent(), 7);

    // The same from ACK/NACK's side: enabling FIFO while ACK/NACK is on.
    model->fifoMode.SetValue(0, 0);
    model->ackNackProtocol.SetValue(1, 0);
    // Loads the page again so the controls show FIFO off and ACK/NACK on before the click.
    model->ExchangeInterfaceControls(page, 0, 0);
    ASSERT_TRUE(page.UserClick(2204));
    EXPECT_EQ(model->ExchangeInterfaceControls(page, 0, 1), 0);
    EXPECT_EQ(model->fifoMode.GetCurrent(), 0);
    EXPECT_EQ(model->ackNackProtocol.GetCurrent(), 1);
}

TEST(StandardReaderExchange, WedgePageServesTheEmulationWhereTheReaderOffersIt)
{
    struct Case {
        int character;
        int release;
        bool offered;
    };
    // Offered for character 3 at 600, 8 at 207 and 11 at 300; not for 8 at 206 or 0 at 700, where
    // 1902 is disabled and has no selection (-1).
    for (const Case& c : {Case{3, 600, true}, Case{8, 207, true}, Case{11, 300, true}, Case{8, 206, false},
                          Case{0, 700, false}}) {
        auto model = MakeReader(c.release);
        model->readerCharacter = c.character;
        model->controlCharacterEmulation.SetValue(1, 0);
        FakeControls page;
        for (int id : {1897, 1896, 1899, 1898, 1902})
            page.Add(id, Kind::ComboList);
        page.Add(1900, Kind::Edit);
        page.Add(1901, Kind::Edit);
        // Interface index 2 picks the wedge controls; the value 1 shows as selection 1, and
        // selecting 0 stores 0.
        EXPECT_EQ(model->ExchangeInterfaceControls(page, 2, 0), 1);
        EXPECT_EQ(page.IsEnabled(1902), c.offered) << c.character << " " << c.release;
        EXPECT_EQ(page.GetCurSel(1902), c.offered ? 1 : -1);
        if (c.offered) {
            ASSERT_TRUE(page.UserSelect(1902, 0));
            EXPECT_EQ(model->ExchangeInterfaceControls(page, 2, 1), 1);
            EXPECT_EQ(model->controlCharacterEmulation.GetCurrent(), 0);
        }
    }
}

// A fresh model checks 1127 and 1130 and shows time-out 6 with sleep off; the three scan-rate
// radios stay disabled for this reader.
TEST(StandardReaderExchange, PowerSaveLoadsTheItemsIntoTheDialogsControls)
{
    auto model = MakeReader();
    FakeControls dialog = PowerSaveDialog();
    EXPECT_EQ(model->ExchangePowerSaveControls(dialog, 0), 1);
    EXPECT_EQ(dialog.GetCheck(1127), 1);
    EXPECT_EQ(dialog.GetCheck(1128), 0);
    EXPECT_EQ(dialog.GetCheck(1129), 0);
    EXPECT_EQ(dialog.GetCheck(1130), 1);
    EXPECT_EQ(dialog.GetCheck(1131), 0);
    EXPECT_EQ(dialog.GetText(1132), "6");
    for (int id : {1127, 1128, 1129, 1130, 1131, 1132})
        EXPECT_TRUE(dialog.IsEnabled(id)) << id;
    for (int id : {1747, 1748, 1749})
        EXPECT_FALSE(dialog.IsEnabled(id)) << id;
}

TEST(StandardReaderExchange, PowerSaveStoresTheDialogsEdits)
{
    auto model = MakeReader();
    FakeControls dialog = PowerSaveDialog();
    model->ExchangePowerSaveControls(dialog, 0);
    ASSERT_TRUE(dialog.UserClick(1128));
    ASSERT_TRUE(dialog.UserClick(1129));
    ASSERT_TRUE(dialog.UserClick(1131));
    ASSERT_TRUE(dialog.UserType(1132, "45"));

    EXPECT_EQ(model->ExchangePowerSaveControls(dialog, 1), 1);
    EXPECT_EQ(model->illuminatorLaserDriver.GetCurrent(), 1);
    EXPECT_EQ(model->standby.GetCurrent(), 0);
    EXPECT_EQ(model->sleepEnabled.GetCurrent(), 1);
    EXPECT_EQ(model->sleepTimeOut.GetCurrent(), 45);
    EXPECT_EQ(model->HasPowerSaveChanges(), 1);
}

// Each text fails: the call returns 0 and sleepTimeOut keeps 6 and records an error, yet the 1128
// click is still stored, so one bad field does not block the rest.
TEST(StandardReaderExchange, PowerSaveRefusesATimeOutOfThreeDigits)
{
    for (const char* text : {"100", "250", "-1", "x"}) {
        auto model = MakeReader();
        FakeControls dialog = PowerSaveDialog();
        model->ExchangePowerSaveControls(dialog, 0);
        ASSERT_TRUE(dialog.UserType(1132, text));
        ASSERT_TRUE(dialog.UserClick(1128));
        EXPECT_EQ(model->ExchangePowerSaveControls(dialog, 1), 0) << text;
        EXPECT_EQ(model->sleepTimeOut.GetCurrent(), 6) << text;
        EXPECT_NE(model->sleepTimeOut.GetError(), 0) << text;
        EXPECT_EQ(model->illuminatorLaserDriver.GetCurrent(), 1) << text;
    }
}

// trigger 0 disables sleep, standby and the time-out and leaves the edit blank; technology 0
// disables only the standby pair, and storing that page keeps standby at 1 while taking time-out
// 9.
TEST(StandardReaderExchange, PowerSaveWithoutTriggerOrTechnologyDisablesWhatDoesNotApply)
{
    auto noTrigger = Reader{.trigger = 0}.Make();
    FakeControls dialog = PowerSaveDialog();
    noTrigger->ExchangePowerSaveControls(dialog, 0);
    for (int id : {1131, 1129, 1132, 1130})
        EXPECT_FALSE(dialog.IsEnabled(id)) << id;
    EXPECT_TRUE(dialog.IsEnabled(1127));
    EXPECT_EQ(dialog.GetText(1132), "");

    auto laser = Reader{.technology = 0}.Make();
    FakeControls second = PowerSaveDialog();
    laser->ExchangePowerSaveControls(second, 0);
    EXPECT_FALSE(second.IsEnabled(1129));
    EXPECT_FALSE(second.IsEnabled(1130));
    EXPECT_TRUE(second.IsEnabled(1131));
    EXPECT_EQ(second.GetText(1132), "6");
    ASSERT_TRUE(second.UserType(1132, "9"));
    EXPECT_EQ(laser->ExchangePowerSaveControls(second, 1), 1);
    EXPECT_EQ(laser->sleepTimeOut.GetCurrent(), 9);
    EXPECT_EQ(laser->standby.GetCurrent(), 1);
}

TEST(StandardReaderExchange, ReadingExchangesTriggerTypeFlashAndFocus)
{
    auto model = MakeReader();
    FakeControls dialog = ReadingDialog();
    EXPECT_EQ(model->ExchangeReadingControls(dialog, 0), 1);
    EXPECT_EQ(dialog.GetCurSel(2115), 1);
    EXPECT_EQ(dialog.GetText(1109), "10");
    EXPECT_EQ(dialog.GetText(1108), "6");
    EXPECT_EQ(dialog.Items(1770), (Strings{"Factory Focus Range", "Long Range"}));
    EXPECT_TRUE(dialog.IsEnabled(2115));
    EXPECT_TRUE(dialog.IsEnabled(1769));

    ASSERT_TRUE(dialog.UserType(1109, "0")); // below the flash range
    ASSERT_TRUE(dialog.UserType(1108, "15"));
    ASSERT_TRUE(dialog.UserSelect(1769, 2));
    // The typed 0 is below the flash-on range, so the call returns 0 and flashOnDuration stays 10,
    // while flash off 15 and focus level 2 are stored.
    EXPECT_EQ(model->ExchangeReadingControls(dialog, 1), 0);
    EXPECT_EQ(model->flashOnDuration.GetCurrent(), 10);
    EXPECT_EQ(model->flashOffDuration.GetCurrent(), 15);
    EXPECT_EQ(model->softwareFocusLevel.GetCurrent(), 2);

    // A reader with neither trigger nor technology disables trigger type, focus level and focus
    // range.
    auto plain = Reader{.trigger = 0, .technology = 0}.Make();
    FakeControls second = ReadingDialog();
    plain->ExchangeReadingControls(second, 0);
    for (int id : {2115, 1769, 1770})
        EXPECT_FALSE(second.IsEnabled(id)) << id;
}

TEST(StandardReaderExchange, DecodingSafetyFromRelease600)
{
    // 2118 stays disabled at both releases; decoding safety (2119) is enabled with four entries
    // only from release 600.
    for (int release : {599, 600}) {
        auto model = MakeReader(release);
        FakeControls dialog;
        for (int id : {2115, 2116, 2117, 2118, 2119})
            dialog.Add(id, Kind::ComboList);
        EXPECT_EQ(model->ExchangeDecodingControls(dialog, 0), 1);
        EXPECT_FALSE(dialog.IsEnabled(2118));
        EXPECT_EQ(dialog.IsEnabled(2119), release >= 600);
        EXPECT_EQ(dialog.GetCount(2119), release >= 600 ? 4 : 0);
    }
}

TEST(StandardReaderExchange, CustomCodeTableThroughItsListView)
{
    auto model = MakeReader();
    FakeControls dialog;
    dialog.Add(2161, Kind::ListView);
    EXPECT_EQ(model->ExchangeCustomCodeIdControls(dialog, 0), 1);
    test::FakeListRows* list = dialog.ListView(2161);
    ASSERT_NE(list, nullptr);
    // The dialog's three columns: code, first and second character.
    for (int col = 0; col < 3; ++col)
        list->InsertColumn(col, "", 80);
    // The rows are checked only after the three columns exist and the view has been loaded a
    // second time.
    model->ExchangeCustomCodeIdControls(dialog, 0);
    ASSERT_EQ(list->Count(), 26);
    EXPECT_EQ(list->RowText(0), "2/5 interleaved|N|Disabled");

    // MakePair packs '#' and 129 into row 1's item data; storing writes them to indices 2 and 3 of
    // the pairs.
    list->SetItemData(1, CPairParamItem::MakePair('#', 129));
    EXPECT_EQ(model->ExchangeCustomCodeIdControls(dialog, 1), 1);
    int pairs[52];
    model->customCodeIdentifier.GetPairs(nullptr, pairs);
    EXPECT_EQ(pairs[2], '#');
    EXPECT_EQ(pairs[3], 129);
}

} // namespace
