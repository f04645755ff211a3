#pragma once

#include "symbology/dialogs/ModelSettingsItem.h"

// The settings-list item of the "DATA FORMAT" group (group code 18): its rows and the DATA
// FORMAT dialog.
class CDataFormatItem : public CModelSettingsItem {
protected:
    void FillRows(CReaderModel& model) override;
    void MarkRows(CReaderModel& model, int mode) override;
    int RunEditor(CReaderModel& model) override;
};
