/*
 * Registers a page factory with the write-to-remote wizard. Each call builds a fresh set of the
 * five shared remote pages. Every page has connectionWizard cleared, so it uses the write wizard's
 * fields and sends instead of reading.
 */
#include "remote/pages/WriteRemotePages.h"

#include "link/dialogs/WriteRemoteWizard.h"
#include "remote/pages/ChooseLoc.h"
#include "remote/pages/HTTPConfigure.h"
#include "remote/pages/IntranetConfigure.h"
#include "remote/pages/RemoteProp.h"
#include "remote/pages/SummaryRemote.h"

namespace {

template <class Page>
void AddSendPage(CWriteRemoteWizard::Pages& pages)
{
    auto page = std::make_unique<Page>();
    // Set before the page reaches the wizard, so Fields resolves to the write wizard from its
    // first call.
    page->connectionWizard = 0;
    pages.push_back(std::move(page));
}

} // namespace

void InstallWriteRemotePages()
{
    CWriteRemoteWizard::SetPageFactory([] {
        CWriteRemoteWizard::Pages pages;
        AddSendPage<CChooseLoc>(pages);
        AddSendPage<CRemoteProp>(pages);
        AddSendPage<CSummaryRemote>(pages);
        AddSendPage<CHTTPConfigure>(pages);
        AddSendPage<CIntranetConfigure>(pages);
        return pages;
    });
}
