#pragma once

#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeFamilyCatalogue.h"

// A family without parameters, Code 49: sends "AM1".
class CCode49Family : public CCodeFamily {
public:
    CCode49Family() : CCodeFamily(EFamily::Code49) {}
};
