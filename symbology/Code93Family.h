#pragma once

#include "symbology/CodeFamily.h"
#include "symbology/CodeFamilyCatalogue.h"

// A family without parameters, Code 93: sends "AK1".
class CCode93Family : public CCodeFamily {
public:
    CCode93Family() : CCodeFamily(EFamily::Code93) {}
};
