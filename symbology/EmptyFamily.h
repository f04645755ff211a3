#pragma once

#include "symbology/CodeFamily.h"
#include "symbology/CodeFamilyCatalogue.h"

// A family without parameters, no symbology: the slot's command line stays empty.
class CEmptyFamily : public CCodeFamily {
public:
    CEmptyFamily() : CCodeFamily(EFamily::Empty) {}
};
