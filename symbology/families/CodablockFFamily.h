#pragma once

#include "symbology/families/MemberListFamily.h"

// Codablock-F: members (multiple choice) only; its summary keeps rows 2 to 5 empty.
class CCodablockFFamily : public CMemberListFamily {
public:
    CCodablockFFamily();
};
