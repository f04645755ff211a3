#include "symbology/advanced/AdvFormatPage.h"

#include "model/readers/ReaderModel.h"
#include "symbology/advanced/AdvFormatWizard.h"
#include "symbology/dialogs/ParamDialog.h"
#include "ui/MessageBox.h"

CAdvFormatPage::CAdvFormatPage(const ui::DialogTemplate& dialog, CAdvFormatWizard& owner, int pageId)
    : PropertyPage(dialog), wizard(owner), modelPageId(pageId)
{
}

CReaderModel* CAdvFormatPage::CurrentModel()
{
    return CParamDialog::CurrentModel();
}

int CAdvFormatPage::Exchange(int save)
{
    CReaderModel* model = CurrentModel();
    return model ? model->ExchangeAdvancedFormattingControls(*this, modelPageId, wizard.FormatIndex(), save) : 1;
}

int CAdvFormatPage::Forward(int targetId)
{
    // Recorded on every forward step, not only the first: after the field count shrinks, Back
    // from ADDITIONAL FIELDS leads to the last separator page still in use.
    wizard.SetBack(targetId, DialogId());
    wizard.lastPageId = DialogId();
    wizard.PostWizardButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    return targetId;
}

int CAdvFormatPage::OnWizardBack()
{
    wizard.PostWizardButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    return wizard.BackOf(DialogId());
}

void CAdvFormatPage::CheckData(const char* text)
{
    ui::MessageBox(text, "Check Data", ui::MsgIcon::Warning);
}
