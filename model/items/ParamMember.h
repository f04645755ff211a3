#pragma once

#include "model/items/KeyedArray.h"

#include <cstdint>
#include <span>
#include <string>

// What a parameter group holds: anything with a name, a page and a release window
// that can describe itself and take its value from a configuration image.
class IParamMember : public IKeyed {
public:
    using Image = std::span<const std::uint8_t>;

    virtual const char* GetName() const = 0;
    // Lowest and highest software release the member applies to; -1 = no limit.
    virtual int GetMinRelease() const = 0;
    virtual int GetMaxRelease() const = 0;
    // Group code of the configuration group the member is shown in.
    virtual int GetPageId() const = 0;
    // "[name]" followed by the current value's text.
    virtual std::string Describe() const = 0;
    // Decodes the member's value out of the configuration image and loads it.
    virtual void ApplyImage(Image image) = 0;
};
