/*
 * Tests the serial settings dialog. Each test builds a dialog from a baud rate, data bits, stop
 * bits and parity, then runs it through a DialogDriver. The driver's Then callback reads or
 * changes the four combo boxes while the dialog is up, then presses a button that ends Run. Shown
 * reads what the boxes display and Held reads the indexes the dialog keeps, so a test can compare
 * the display with what is stored after OK or Cancel. The static ...OfIndex functions turn stored
 * indexes back into settings.
 */
#include "link/dialogs/SerialSettingsDlg.h"
#include "tests/support/DialogDriver.h"

#include <gtest/gtest.h>

namespace {

using Dlg = CSerialSettingsDlg;

// Holds four combo indexes in the order baud, data bits, stop bits, parity; -1 means nothing is
// selected. The defaulted == lets EXPECT_EQ compare a whole set at once.
struct Selection {
    int baud, dataBits, stopBits, parity;
    bool operator==(const Selection&) const = default;
};

// Reads the live combo boxes, so it is only called inside a driver callback while the dialog is
// shown.
Selection Shown(Dlg& dlg)
{
    return {dlg.GetCurSel(Dlg::kBaudCombo), dlg.GetCurSel(Dlg::kDataBitsCombo), dlg.GetCurSel(Dlg::kStopBitsCombo),
            dlg.GetCurSel(Dlg::kParityCombo)};
}

// Reads the stored indexes, so it works both before Run and after Run returns.
Selection Held(const Dlg& dlg)
{
    return {dlg.GetBaudIndex(), dlg.GetDataBitsIndex(), dlg.GetStopBitsIndex(), dlg.GetParityIndex()};
}

std::vector<std::string> Entries(Dlg& dlg, int id)
{
    std::vector<std::string> out;
    for (int i = 0; i < dlg.GetCount(id); ++i)
        out.push_back(dlg.GetItemText(id, i));
    return out;
}

} // namespace

TEST(SerialSettingsDlg, ShowsTheFourBoxes)
{
    Dlg dlg(9600, 8, 0, 0);
    std::vector<std::string> bauds, dataBits, stopBits, parities;
    test::DialogDriver driver;
    // The callback runs while the dialog is up; pressing Cancel ends Run, which returns the id of
    // the pressed button.
    driver.Then([&] {
        bauds = Entries(dlg, Dlg::kBaudCombo);
        dataBits = Entries(dlg, Dlg::kDataBitsCombo);
        stopBits = Entries(dlg, Dlg::kStopBitsCombo);
        parities = Entries(dlg, Dlg::kParityCombo);
        dlg.Press(ui::IDCANCEL);
    });
    EXPECT_EQ(driver.Run(dlg), ui::IDCANCEL);
    EXPECT_EQ(dlg.Caption(), "Serial Settings");
    EXPECT_EQ(dlg.DialogId(), 361);
    EXPECT_EQ(dlg.GetText(1733), " SERIAL SETTINGS ");
    EXPECT_EQ(bauds, (std::vector<std::string>{"150", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400",
                                               "57600"}));
    EXPECT_EQ(dataBits, (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(stopBits, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(parities, (std::vector<std::string>{"None", "Even", "Odd"}));
}

TEST(SerialSettingsDlg, PreselectsTheConstructorValues)
{
    struct Case {
        int baud, dataBits, stopBits, parity;
        Selection expected;
    };
    // Worked mapping: 9600 is the seventh baud entry, so index 6; 8 data bits is index 1; stop
    // value 0 gives index 0 and 2 gives index 1; parity 0 gives index 0, 2 gives index 1 and 1
    // gives index 2. Values missing from the lists (110, 115200, 9 data bits, stop value 1, parity
    // 3 or 4) give -1.
    const Case cases[] = {
        {9600, 8, 0, 0, {6, 1, 0, 0}},
        {300, 7, 2, 2, {1, 0, 1, 1}},
        {57600, 8, 0, 1, {9, 1, 0, 2}},
        {110, 8, 1, 3, {-1, 1, -1, -1}},   // 110 baud, one and a half stop bits, mark parity
        {150, 9, 0, 4, {-1, -1, 0, -1}},   // "150" is never preselected; space parity
        {115200, 7, 0, 0, {-1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Tags any failure inside this iteration with the case's baud rate.
        SCOPED_TRACE(c.baud);
        Dlg dlg(c.baud, c.dataBits, c.stopBits, c.parity);
        // Checks the stored indexes before the dialog is shown; the check after Run then shows the
        // boxes display the same indexes.
        EXPECT_EQ(Held(dlg), c.expected);
        // Starts at all zeros, so a callback that never ran fails every case except those
        // expecting zeros.
        Selection shown{};
        test::DialogDriver driver;
        driver.Then([&] {
            shown = Shown(dlg);
            dlg.Press(ui::IDCANCEL);
        });
        driver.Run(dlg);
        EXPECT_EQ(shown, c.expected);
    }
}

TEST(SerialSettingsDlg, OkStoresTheSelectedIndexes)
{
    // 110 baud is not in the list, so the baud index is -1 from the start; the callback never
    // picks a baud.
    Dlg dlg(110, 8, 0, 0);
    test::DialogDriver driver;
    driver.Then([&] {
        dlg.SetCurSel(Dlg::kParityCombo, 2);
        dlg.SetCurSel(Dlg::kStopBitsCombo, 1);
        dlg.Press(ui::IDOK);
    });
    EXPECT_EQ(driver.Run(dlg), ui::IDOK);
    // Reading back: data index 1 is 8 bits, stop index 1 is 2 stop bits, and parity index 2 is
    // parity value 1.
    EXPECT_EQ(Held(dlg), (Selection{-1, 1, 1, 2})) << "no baud chosen stays without selection";
    // An index of -1 maps back to -1.
    EXPECT_EQ(Dlg::BaudOfIndex(dlg.GetBaudIndex()), -1);
    EXPECT_EQ(Dlg::DataBitsOfIndex(dlg.GetDataBitsIndex()), 8);
    EXPECT_EQ(Dlg::StopBitsOfIndex(dlg.GetStopBitsIndex()), 2);
    EXPECT_EQ(Dlg::ParityOfIndex(dlg.GetParityIndex()), 1);
}

TEST(SerialSettingsDlg, CancelStoresNothing)
{
    Dlg dlg(9600, 8, 0, 0);
    test::DialogDriver driver;
    driver.Then([&] {
        // These changes are made in the boxes only; after Cancel, Held still returns the
        // constructor's {6, 1, 0, 0}.
        dlg.SetCurSel(Dlg::kBaudCombo, 9);
        dlg.SetCurSel(Dlg::kDataBitsCombo, 0);
        dlg.Press(ui::IDCANCEL);
    });
    EXPECT_EQ(driver.Run(dlg), ui::IDCANCEL);
    EXPECT_EQ(Held(dlg), (Selection{6, 1, 0, 0}));
}

TEST(SerialSettingsDlg, IndexesMapBackToSettings)
{
    // Index 10 lies past the ten baud entries, so it gives -1, like -1 does for parity.
    EXPECT_EQ(Dlg::BaudOfIndex(0), 150);
    EXPECT_EQ(Dlg::BaudOfIndex(7), 19200);
    EXPECT_EQ(Dlg::BaudOfIndex(10), -1);
    EXPECT_EQ(Dlg::DataBitsOfIndex(0), 7);
    EXPECT_EQ(Dlg::StopBitsOfIndex(0), 0);
    EXPECT_EQ(Dlg::ParityOfIndex(0), 0);
    EXPECT_EQ(Dlg::ParityOfIndex(1), 2);
    EXPECT_EQ(Dlg::ParityOfIndex(-1), -1);
}

TEST(SerialSettingsDlg, DrawsFlatWhenTheSettingIsOn)
{
    // The flat default is shared by every dialog, so it is saved here and restored after the loop.
    const bool before = ui::qt::ControlTable::FlatDefault();
    for (const bool flat : {true, false}) {
        ui::qt::ControlTable::SetFlatDefault(flat);
        Dlg dlg(9600, 8, 0, 0);
        // Starts opposite to the expected value, so a callback that never ran fails the check.
        bool shownFlat = !flat;
        test::DialogDriver driver;
        driver.Then([&] {
            shownFlat = dlg.IsFlat();
            dlg.Press(ui::IDCANCEL);
        });
        driver.Run(dlg);
        EXPECT_EQ(shownFlat, flat);
    }
    ui::qt::ControlTable::SetFlatDefault(before);
}
