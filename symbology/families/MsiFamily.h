/*
 * Declares the MSI family, whose image load uses only the low and high bytes.
 */
#pragma once

#include "symbology/families/CheckDigitFamily.h"

// MSI: check-digit choice only.
class CMsiFamily : public CCheckDigitFamily {
public:
    CMsiFamily();

    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;
};
