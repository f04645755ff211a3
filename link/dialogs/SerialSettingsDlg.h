#pragma once

#include "ui/qt/TableDialog.h"

// The modal "Serial Settings" dialog: baud rate, data bits, stop bits and parity of a port.
// The constructor turns the given values into preselected entries; after OK the dialog holds
// the four selected indexes (-1 for a box without selection), which the caller maps back
// with the *OfIndex helpers. Cancel leaves the indexes as they were.
class CSerialSettingsDlg : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 361 };
    // The table the dialog is built from (listed in the dialog registry).
    static const ui::DialogTemplate& Template();
    static constexpr int kBaudCombo = 1878;
    static constexpr int kParityCombo = 1879;
    static constexpr int kDataBitsCombo = 1880;
    static constexpr int kStopBitsCombo = 1881;

    // parity and stopBits are the system codes of the serial port.
    CSerialSettingsDlg(int baud, int dataBits, int stopBits, int parity, QWidget* parent = nullptr);

    int GetBaudIndex() const { return baudIndex; }
    int GetDataBitsIndex() const { return dataBitsIndex; }
    int GetStopBitsIndex() const { return stopBitsIndex; }
    int GetParityIndex() const { return parityIndex; }

    // The setting an index of the dialog stands for; -1 for an index outside the box.
    static int BaudOfIndex(int index);
    static int DataBitsOfIndex(int index);
    static int StopBitsOfIndex(int index);
    static int ParityOfIndex(int index);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int baudIndex;
    int dataBitsIndex;
    int stopBitsIndex;
    int parityIndex;
};
