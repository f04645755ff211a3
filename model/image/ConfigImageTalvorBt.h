#pragma once

#include "model/image/ConfigImageDecoder.h"

// The Talvor reader of type 14 (Bluetooth), also the gun image of the Bluetooth reader.
class CConfigImageTalvorBt : public CConfigImageTable<imagelayout::kTalvorBt> {};
