#pragma once

#include "symbology/families/CheckDigitFamily.h"

// Code Delta IBM: check-digit choice only.
class CDeltaIbmFamily : public CCheckDigitFamily {
public:
    CDeltaIbmFamily();

    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;
};
