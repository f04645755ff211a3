#pragma once

#include "symbology/dialogs/ModelSettingsItem.h"

// The settings-list item of a radio gun's time-stamping group (group code 9 of the base
// station's gun): its rows and the TIME STAMPING dialog. On a model that is no radio gun it
// lists, marks and opens nothing.
class CTimeStampingItem : public CModelSettingsItem {
protected:
    void FillRows(CReaderModel& model) override;
    void MarkRows(CReaderModel& model, int mode) override;
    int RunEditor(CReaderModel& model) override;
};
