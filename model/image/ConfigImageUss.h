#pragma once

#include "model/image/ConfigImageDecoder.h"

// The USS scanner; its own operations and no-read character reach models with
// imagetarget::IUssImage.
class CConfigImageUss : public CConfigImageTable<imagelayout::kUss> {};
