/*
 * Firmware upload page of the download wizard. Activation clears the result, hides the buttons,
 * holds off Cancel, shows the chosen path in upper case and schedules RunExchange. RunExchange
 * registers the page as the document's upload page only while the sender runs, so the transfer can
 * call SetUploadSize and SetUploadPos on it. Afterwards it sets the status and buttons from the
 * result. The file path is read from the enclosing download wizard each time.
 */
#include "remote/pages/RemoteUploadPage.h"

#include "model/document/TVCConfigDoc.h"
#include "remote/pages/RemoteDownWizard.h"
#include "remote/pages/SummaryRemote.h"
#include "remote/wizard/ChooseFile.h"

#include <QProgressBar>

#include <algorithm>
#include <climits>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {-1, ControlKind::GroupBox, " Download firmware ", 7, 4, 300, 110},
    {CExchangePage::kAnimation, ControlKind::Progress, "", 40, 40, 234, 12},
    {CRemoteUploadPage::kProgress, ControlKind::Progress, "", 40, 80, 234, 12},
    {CExchangePage::kStatus, ControlKind::Static, "Status", 7, 126, 300, 20},
};

constexpr ui::DialogTemplate kTemplate{CRemoteUploadPage::IDD, "Download firmware", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

constexpr const char* kUploading = "Uploading file:   ";

int Kilobytes(long bytes)
{
    // Whole kilobytes of 1000, clamped into int range. For example, 2,500,000 bytes gives 2500,
    // and a negative count gives 0.
    return static_cast<int>(std::clamp(bytes / 1000, 0L, static_cast<long>(INT_MAX)));
}

std::string Upper(std::string text)
{
    // Only ASCII a to z change; every other byte is kept.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

const ui::DialogTemplate& CRemoteUploadPage::Template()
{
    return kTemplate;
}

CRemoteUploadPage::CRemoteUploadPage() : CExchangePage(kTemplate)
{
    // The default sender returns 0 when there is no document.
    sendFile = [](const std::string& path) { return g_pDocument ? g_pDocument->SendFile(path) : 0; };
}

std::string CRemoteUploadPage::FilePath() const
{
    const auto* wizard = dynamic_cast<CRemoteDownWizard*>(Sheet());
    // Outside a download wizard the path is empty.
    return wizard ? wizard->filePath : std::string();
}

void CRemoteUploadPage::SetUploadSize(long size)
{
    if (auto* bar = ControlAs<QProgressBar>(kProgress)) {
        bar->setRange(0, Kilobytes(size));
        bar->setValue(0);
        bar->repaint();
    }
}

void CRemoteUploadPage::SetUploadPos(long sent)
{
    if (auto* bar = ControlAs<QProgressBar>(kProgress)) {
        // Capped at the bar's maximum. For example, size 2,000,000 gives a maximum of 2000, so
        // sent 2,100,000 shows 2000 rather than 2100.
        bar->setValue(std::min(Kilobytes(sent), bar->maximum()));
        bar->repaint();
    }
}

void CRemoteUploadPage::OnSetActive()
{
    // Each visit sends the file chosen then: Back to another file and Next again sends that one.
    result = 0;
    StartAnimation();
    EnableCancel(false);
    PostButtons(0);
    SetText(kStatus, kUploading + Upper(FilePath()));
    StartExchange(kTimerMs);
}

void CRemoteUploadPage::RunExchange()
{
    // The document points at this page only for the send itself; it is cleared straight after.
    if (g_pDocument)
        g_pDocument->uploadPage = this;
    result = sendFile ? sendFile(FilePath()) : 0;
    if (g_pDocument)
        g_pDocument->uploadPage = nullptr;
    result = result == 1 ? 1 : 0;
    // A file that did not go is not reported as programmed.
    SetText(kStatus, std::string(kUploading) + (result ? "Successfully Executed" : "Error sending the file"));
    PostButtons(result ? ui::PSWIZB_BACK | ui::PSWIZB_NEXT : ui::PSWIZB_BACK);
    StopAnimation();
    EnableCancel(true);
}

int CRemoteUploadPage::OnWizardNext()
{
    // -1 keeps the wizard here after a failed send.
    return result ? static_cast<int>(CSummaryRemote::IDD) : -1;
}

int CRemoteUploadPage::OnWizardBack()
{
    // Back returns to file choice; coming forward again sends the newly chosen file.
    return CChooseFile::IDD;
}
