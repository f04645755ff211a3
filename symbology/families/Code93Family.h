#pragma once

#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeFamilyCatalogue.h"

// A family without parameters, Code 93: sends "AK1".
class CCode93Family : public CCodeFamily {
public:
    CCode93Family() : CCodeFamily(EFamily::Code93) {}
};
