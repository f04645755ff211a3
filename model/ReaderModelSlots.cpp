// The reader model's five code-selection slots: defaults, change test, family choice,
// commands and XML.
#include "model/ReaderModel.h"

#include "link/ConfigTransfer.h"

void CReaderModel::SetSlotDefaults() {}

int CReaderModel::HasCodeSelectionChanges()
{
    return 0;
}

int CReaderModel::CheckFamilyChoice(int, int)
{
    return 1;
}

void CReaderModel::WriteCodeSelectionCommands(CConfigTransfer& sender)
{
    sender.Send("AZ0");
    sender.EndCommand();
}

void CReaderModel::SaveCodeSelectionXml(CConfigTransfer&) {}

void CReaderModel::LoadCodeSelectionXml(const CReaderXmlScope&) {}
