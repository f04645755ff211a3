/*
 * Builds the advanced formatting wizard from nine pages in a fixed order: match code, divide code,
 * five field separators, additional fields and fields order. The wizard maps each page to the one
 * Back leads to, finds pages by dialog id, and on saving stores only the pages in use that have
 * been shown. Format 0 opens the plain dialog instead.
 */
#include "symbology/advanced/AdvFormatWizard.h"

#include "symbology/advanced/AdditionalFieldsPage.h"
#include "symbology/advanced/AdvFormattingDlg.h"
#include "symbology/advanced/DivideCodePage.h"
#include "symbology/advanced/FieldSeparatorPage.h"
#include "symbology/advanced/FieldsOrderPage.h"
#include "symbology/advanced/MatchCodePage.h"
#include "symbology/dialogs/ParamDialog.h"

CAdvFormatWizard::CAdvFormatWizard(const std::string& caption, int index, QWidget* parent, int startPage)
    : PropertySheet(caption, parent, startPage), formatIndex(index)
{
    pages.push_back(std::make_unique<CMatchCodePage>(*this));
    pages.push_back(std::make_unique<CDivideCodePage>(*this));
    for (int field = 1; field <= 5; ++field)
        pages.push_back(std::make_unique<CFieldSeparatorPage>(*this, field));
    pages.push_back(std::make_unique<CAdditionalFieldsPage>(*this));
    pages.push_back(std::make_unique<CFieldsOrderPage>(*this));
    for (const std::unique_ptr<CAdvFormatPage>& page : pages)
        AddPage(page.get());
}

CAdvFormatWizard::~CAdvFormatWizard() = default;

int CAdvFormatWizard::BackOf(int pageId) const
{
    const auto it = back.find(pageId);
    // -1 when no forward step has reached the page yet.
    return it == back.end() ? -1 : it->second;
}

CAdvFormatPage& CAdvFormatWizard::PageById(int pageId) const
{
    return *static_cast<CAdvFormatPage*>(Page(PageIndexById(pageId)));
}

void CAdvFormatWizard::SaveAllPages()
{
    if (!CParamDialog::CurrentModel())
        return;
    std::vector<int> ids = {kMatchCode, kDivideCode};
    // Only the separator pages within the field count are stored, capped at five: a fieldCount of
    // 2 stores the first two.
    for (int n = 1; n <= fieldCount && n <= 5; ++n)
        ids.push_back(kSeparatorIds[n - 1]);
    ids.push_back(kAdditionalFields);
    ids.push_back(kFieldsOrder);
    for (int id : ids) {
        CAdvFormatPage& page = PageById(id);
        // A page never shown holds no values: storing it would wipe the format's.
        if (page.IsInitialised())
            page.Exchange(1);
    }
}

int EditAdvancedFormatting(int format)
{
    if (format == 0) {
        CAdvFormattingDlg dialog;
        return dialog.DoModal();
    }
    // Format numbers from 1 become wizard indices from 0.
    CAdvFormatWizard wizard("Advanced Formatting", format - 1);
    wizard.SetWizardMode();
    return wizard.DoModal();
}
