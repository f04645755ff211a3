#pragma once

#include "symbology/CodeFamily.h"
#include "symbology/CodeFamilyCatalogue.h"

// A family without parameters, PDF417: sends "AR1".
class CPdf417Family : public CCodeFamily {
public:
    CPdf417Family() : CCodeFamily(EFamily::Pdf417) {}
};
