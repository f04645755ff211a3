#pragma once

#include "model/image/ConfigImageDecoder.h"

// The Talvor serial reader; its own operations reach models with
// imagetarget::ITalvorSerialImage.
class CConfigImageTalvorSerial : public CConfigImageTable<imagelayout::kTalvorSerial> {};
