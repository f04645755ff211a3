#pragma once

#include "model/image/ConfigImageDecoder.h"

// The radio modem and the radio card; their own operations reach models with
// imagetarget::IModemImage.
class CConfigImageModem : public CConfigImageTable<imagelayout::kModem> {};
