#include "utilities/devicelist/UpgradeWizard.h"

#include "utilities/devicelist/ChooseReaderPage.h"
#include "utilities/devicelist/MessagesPage.h"
#include "utilities/devicelist/SelectPortPage.h"
#include "utilities/devicelist/WizardPictures.h"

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

CpsUpgradeWizard* UpgradeWizardOf(const ui::qt::PropertyPage& page)
{
    return dynamic_cast<CpsUpgradeWizard*>(page.Sheet());
}
