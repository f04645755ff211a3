/*
 * Builds the remote-send wizard from pages that a process-wide factory provides. SetPageFactory
 * swaps that factory under a mutex. Each wizard, when constructed, copies the document's remote
 * settings into its public fields and then adds the pages that the factory creates, which the
 * wizard owns. With no factory installed the wizard has no pages.
 */
#include "link/dialogs/WriteRemoteWizard.h"

#include "model/document/TVCConfigDoc.h"
#include "ui/qt/PropertyPage.h"

#include <mutex>

namespace {

// Guards every read and write of the factory returned by Factory().
std::mutex factoryMutex;

CWriteRemoteWizard::PageFactory& Factory()
{
    static CWriteRemoteWizard::PageFactory factory;
    return factory;
}

} // namespace

// Returning the previous factory lets a caller restore it after installing its own.
CWriteRemoteWizard::PageFactory CWriteRemoteWizard::SetPageFactory(PageFactory factory)
{
    std::lock_guard lock(factoryMutex);
    PageFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

CWriteRemoteWizard::CWriteRemoteWizard(const std::string& caption, QWidget* parent, int firstPage)
    : PropertySheet(caption, parent, firstPage)
{
    // Without a document, the fields keep their default values.
    if (g_pDocument) {
        locationKind = g_pDocument->locationKind;
        contactIndex = g_pDocument->contactIndex;
        advancedSettings = g_pDocument->advancedSettings;
        serverAddress = g_pDocument->serverAddress;
        webServer = g_pDocument->webServer;
    }
    // The factory is copied under the lock and called outside it, so creating the pages does not
    // hold the mutex; a factory that calls SetPageFactory therefore does not deadlock.
    PageFactory factory;
    {
        std::lock_guard lock(factoryMutex);
        factory = Factory();
    }
    // With no factory, pages stays empty and PageCount() is 0, which RunRemoteWriteWizard treats
    // as nothing to send.
    if (factory)
        pages = factory();
    for (const auto& page : pages)
        AddPage(page.get());
}

CWriteRemoteWizard::~CWriteRemoteWizard() = default;

CWriteRemoteWizard& CWriteRemoteWizard::SetTransfer(CConfigTransfer* engine)
{
    transfer = engine;
    return *this;
}
