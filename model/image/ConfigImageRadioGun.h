#pragma once

#include "model/image/ConfigImageDecoder.h"

// The Vorsk radio gun's 512-byte layout; its gun operations reach models with
// imagetarget::IRadioGunImage.
class CConfigImageRadioGun : public CConfigImageTable<imagelayout::kRadioGun> {};
