/*
 * Builds the wizard sheet from its three pages, which it owns and adds in the order serial,
 * messages, choose, with the messages page opened first. RunQuery runs a device query on a worker
 * thread while a local event loop keeps the window painting. Until the worker has finished, the
 * wizard buttons are disabled and reject refuses to close.
 */
#include "utilities/devicelist/UpgradeWizard.h"

#include "ui/DialogResult.h"
#include "ui/qt/WaitCursor.h"
#include "utilities/devicelist/ChooseReaderPage.h"
#include "utilities/devicelist/MessagesPage.h"
#include "utilities/devicelist/SelectPortPage.h"
#include "utilities/devicelist/WizardPictures.h"

#include <QEventLoop>
#include <QPushButton>

#include <exception>
#include <thread>
#include <utility>
#include <vector>

namespace {
// The messages page, second in the order, is the one shown first.
constexpr int kFirstPage = 1;
} // namespace

CpsUpgradeWizard::CpsUpgradeWizard(QWidget* parent)
    : PropertySheet("Quendrix Device List Upgrade Wizard", parent, kFirstPage),
      selectPort(std::make_unique<CppSelectPort>()), messages(std::make_unique<CppMessagesDlg>()),
      chooseReader(std::make_unique<CppChooseReader>())
{
    setWindowIcon(wizardpictures::ProgramIcon());
    AddPage(selectPort.get());
    AddPage(messages.get());
    AddPage(chooseReader.get());
    SetWizardMode();
}

CpsUpgradeWizard::~CpsUpgradeWizard() = default;

int CpsUpgradeWizard::RunQuery(const std::function<int()>& query)
{
    const ui::qt::WaitCursor wait;
    querying = true;
    std::vector<std::pair<QPushButton*, bool>> buttons;
    // Each button's enabled state is saved, so it comes back as the page had it rather than simply
    // enabled.
    for (const int id : {ui::ID_WIZBACK, ui::ID_WIZNEXT, ui::ID_WIZFINISH, ui::IDCANCEL})
        if (QPushButton* button = Button(id)) {
            buttons.emplace_back(button, button->isEnabled());
            button->setEnabled(false);
        }
    // The window's events go on in this loop until the worker has its answer.
    QEventLoop loop;
    int result = 0;
    std::exception_ptr failure;
    // The worker captures the loop and the locals by reference; the join below waits for it before
    // they go out of scope.
    std::thread worker([&] {
        try {
            result = query();
        } catch (...) {
            failure = std::current_exception();
        }
        // A queued call makes quit run on the loop's thread. If the worker finishes before exec
        // starts, the posted quit still ends the loop once exec processes it.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    for (const auto& [button, enabled] : buttons)
        button->setEnabled(enabled);
    querying = false;
    // An exception from the query is carried across the thread and rethrown here, after the
    // buttons and the flag have been restored.
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

void CpsUpgradeWizard::reject()
{
    if (querying)
        return;
    PropertySheet::reject();
}

CpsUpgradeWizard* UpgradeWizardOf(const ui::qt::PropertyPage& page)
{
    return dynamic_cast<CpsUpgradeWizard*>(page.Sheet());
}
