#pragma once

#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeFamilyCatalogue.h"

// A family without parameters, Code 16K: sends "AJ1".
class CCode16KFamily : public CCodeFamily {
public:
    CCode16KFamily() : CCodeFamily(EFamily::Code16K) {}
};
