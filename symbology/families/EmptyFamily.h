#pragma once

#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeFamilyCatalogue.h"

// A family without parameters, no symbology: the slot's command line stays empty.
class CEmptyFamily : public CCodeFamily {
public:
    CEmptyFamily() : CCodeFamily(EFamily::Empty) {}
};
