#pragma once

#include "ui/qt/PropertyPage.h"

class CAdvFormatWizard;
class CReaderModel;

// Base of the advanced formatting wizard's pages: the page exchanges its controls with the
// current model's format (page id as the model names it) and steps through the wizard.
class CAdvFormatPage : public ui::qt::PropertyPage {
    Q_OBJECT
public:
    CAdvFormatPage(const ui::DialogTemplate& dialog, CAdvFormatWizard& wizard, int modelPageId);

    // Loads (0) or stores (1) the page through the current model; 1 without one.
    int Exchange(int save);

protected:
    static CReaderModel* CurrentModel();
    // Moves forward to the page: it records this page as the one Back there leads to, and the
    // wizard shows Back and Next. Returns the target for OnWizardNext.
    int Forward(int targetId);
    int OnWizardBack() override;
    // A check box message with the wizard pages' caption.
    static void CheckData(const char* text);

    CAdvFormatWizard& wizard;

private:
    int modelPageId;
};
