#pragma once

#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeFamilyCatalogue.h"

// A family without parameters, PDF417: sends "AR1".
class CPdf417Family : public CCodeFamily {
public:
    CPdf417Family() : CCodeFamily(EFamily::Pdf417) {}
};
