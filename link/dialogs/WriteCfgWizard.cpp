/*
 * Runs the two-page write wizard. The first page is the serial-check page, whose write step calls
 * OnWriteTimer. That method wraps the page's progress and status controls, runs the engine's Write
 * through RunWrite, and then turns the result into buttons, a status text and, on success, a
 * switch to the string page. The string page reads statusText and resultText from this sheet when
 * it becomes active, so both must be set before SetActivePage.
 */
#include "link/dialogs/WriteCfgWizard.h"

#include "link/ConfigTransfer.h"
#include "link/dialogs/CheckSerialPage.h"
#include "link/dialogs/ControlProgressWindows.h"
#include "link/dialogs/SerialStringPage.h"

#include <QPushButton>

namespace {

// The position of the string page in the order in which the constructor adds the pages.
constexpr int kStringPageIndex = 1;

// Puts a carriage return before each newline; for example "a\nb" becomes "a\r\nb". An existing
// "\r\n" becomes "\r\r\n".
std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

// The serial page is added first and the string page second, matching kStringPageIndex.
CWriteCfgWizard::CWriteCfgWizard(const std::string& caption, QWidget* parent, int firstPage)
    : PropertySheet(caption, parent, firstPage), serialPage(std::make_unique<CCheckSerialPage>()),
      stringPage(std::make_unique<CSerialStringPage>())
{
    serialPage->wizardMode = 0;
    serialPage->SetWriteStep([this](CCheckSerialPage& page) { OnWriteTimer(page); });
    AddPage(serialPage.get());
    AddPage(stringPage.get());
}

CWriteCfgWizard::~CWriteCfgWizard() = default;

CWriteCfgWizard& CWriteCfgWizard::SetTransfer(CConfigTransfer* engine)
{
    transfer = engine;
    return *this;
}

// Without a transfer, the result is 0 and Write is not called; the command log is added only after
// a successful write, so a failure leaves resultText empty.
int CWriteCfgWizard::RunWrite(IProgressBar* progress, IStatusText* status)
{
    int result = 0;
    if (transfer) {
        transfer->SetProgressWindows(progress, status);
        result = transfer->Write();
    }
    resultText.clear();
    if (result != 0) {
        resultText = WithCrLf("The reader has been programmed with these commands:\n\n" + transfer->Log()
                              + "\n\nYou can plug out the reader from the serial port");
    }
    writeResult = result;
    return result;
}

// The wrappers live only for this call; the engine's pointers to them are cleared before they are
// destroyed.
void CWriteCfgWizard::OnWriteTimer(CCheckSerialPage& page)
{
    CControlProgressBar progress(page, CCheckSerialPage::kProgress);
    CControlStatusWindow status(page, CCheckSerialPage::kStatus);
    RunWriteStep(&progress, &status);
    // The windows die here; the engine must not keep them.
    if (transfer)
        transfer->SetProgressWindows(nullptr, nullptr);
}

int CWriteCfgWizard::RunWriteStep(IProgressBar* progress, IStatusText* status)
{
    const int result = RunWrite(progress, status);
    // A non-zero result is success: Back and Finish, then the string page. Zero keeps the serial
    // page with Back and Next so the write can be retried.
    if (result != 0) {
        statusText = "Configuration was wrote successfully.\r";
        SetWizardButtons(ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
        SetActivePage(kStringPageIndex);
    } else {
        statusText = "Error writing Configuration.\r";
        SetWizardButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
        // The serial page stays: its status line says what happened.
        if (status)
            status->SetWindowText("Error writing Configuration.");
    }
    Button(ui::IDCANCEL)->setEnabled(true);
    return result;
}
