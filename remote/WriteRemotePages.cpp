/*
 * Installs a page factory for the write-remote wizard. Each call of the factory builds new
 * CChooseLoc, CRemoteProp, CSummaryRemote, CHTTPConfigure and CIntranetConfigure pages in that
 * order. The pages are owned through unique_ptr by the returned vector, and each has
 * connectionWizard set to 0.
 */
#include "remote/WriteRemotePages.h"

#include "link/WriteRemoteWizard.h"
#include "remote/ChooseLoc.h"
#include "remote/HTTPConfigure.h"
#include "remote/IntranetConfigure.h"
#include "remote/RemoteProp.h"
#include "remote/SummaryRemote.h"

namespace {

template <class Page>
void AddSendPage(CWriteRemoteWizard::Pages& pages)
{
    auto page = std::make_unique<Page>();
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
