#pragma once

#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeFamilyCatalogue.h"

// Codablock-A: no parameters, sends "AO1". It is saved under the key it shares with
// Codablock-F, which a reader of the key takes; the extra "CodeFamilyName" child lets a slot
// tell the two apart again (CCodeSelectionSlot::ReadXml).
class CCodablockAFamily : public CCodeFamily {
public:
    CCodablockAFamily() : CCodeFamily(EFamily::CodablockA) {}

    void WriteXml(IConfigSender& writer) override;
};
