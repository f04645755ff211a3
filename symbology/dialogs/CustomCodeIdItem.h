#pragma once

#include "symbology/dialogs/ModelSettingsItem.h"

// The settings-list item of the "CODE TABLE" node (group code 19): the custom code identifier
// rows and the CUSTOM CODE IDENTIFIER dialog.
class CCustomCodeIdItem : public CModelSettingsItem {
protected:
    void FillRows(CReaderModel& model) override;
    void MarkRows(CReaderModel& model, int mode) override;
    int RunEditor(CReaderModel& model) override;
};
