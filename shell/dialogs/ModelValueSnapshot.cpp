/*
 * Records item values and the document's change state in the constructor and writes them back in
 * Restore. The named interface items come first, then every registry member that is a CParamItem,
 * so an item found in both lists is recorded twice with the same value.
 */
#include "shell/dialogs/ModelValueSnapshot.h"

#include "model/document/TVCConfigDoc.h"
#include "model/items/ParamGroup.h"
#include "model/items/ParamItem.h"
#include "model/readers/ReaderModel.h"

CModelValueSnapshot::CModelValueSnapshot(CReaderModel& model)
{
    // The registry leaves some of the interface items out; they are taken by name.
    for (CParamItem* item :
         {&model.kindOfInterface, &model.baudRate, &model.parity, &model.dataBits, &model.stopBits, &model.handShaking,
          &model.characterDelay, &model.rxTimeout, &model.keyboardType, &model.keyboardNationality, &model.capsLock,
          &model.codeDelay, &model.numLock, &model.controlCharacterEmulation, &model.conversionToCode39,
          &model.outputLevel, &model.idleLevel, &model.outputPulse, &model.overflow})
        values_.emplace_back(item, item->GetCurrent());
    const CParamGroup& members = model.GetMembers();
    for (int i = 0; i < members.Count(); ++i)
        if (auto* item = dynamic_cast<CParamItem*>(members.GetAt(i)))
            values_.emplace_back(item, item->GetCurrent());
    if (g_pDocument) {
        changes_ = g_pDocument->changeList;
        hadChanges_ = g_pDocument->HasChanges() != 0;
        wasInSync_ = g_pDocument->IsInSync() != 0;
    }
}

void CModelValueSnapshot::Restore() const
{
    for (const auto& [item, value] : values_)
        if (item->GetCurrent() != value)
            item->SetValue(value, 0);
    if (g_pDocument) {
        g_pDocument->changeList = changes_;
        // The change and sync flags are only reset, never raised: a document that had changes or
        // was out of sync keeps its current flags.
        if (!hadChanges_)
            g_pDocument->ClearChanges();
        if (wasInSync_)
            g_pDocument->SetInSync();
    }
}
