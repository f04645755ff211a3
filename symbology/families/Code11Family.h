/*
 * Code 11 loads its check choice from the image's low and high bits alone.
 */
#pragma once

#include "symbology/families/CheckDigitFamily.h"

// Code 11: check-digit choice only.
class CCode11Family : public CCheckDigitFamily {
public:
    CCode11Family();

    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;
};
