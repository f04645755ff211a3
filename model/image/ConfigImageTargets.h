#pragma once

#include <cstdint>

class CParamItem;

// Image operations that only one family of reader models has. A model of the family derives
// from the family's interface besides CReaderModel; a layout reaches the operations through
// it, and skips them on a model that lacks the interface.
namespace imagetarget {

using Bytes = const std::uint8_t*;

// The radio gun and the station that carries its parameters.
class IRadioGunImage {
public:
    virtual ~IRadioGunImage() = default;
    virtual void ApplyGunDisplayImage(Bytes b) = 0;
    virtual void ApplyGunAddressImage(Bytes b) = 0;
    virtual void ApplyGunReadingImage(Bytes b) = 0;
    virtual void ApplyGunDecodingImage(Bytes b) = 0;
    virtual void ApplyGunOperatingImage(Bytes b) = 0;
    virtual void ApplyGunRadioImage(Bytes b) = 0;
};

// The Vorsk base station.
class IVorskBaseImage {
public:
    virtual ~IVorskBaseImage() = default;
    virtual void ApplyCradleSerialImage(Bytes b) = 0;
    virtual void ApplyStationIdentityImage(Bytes b) = 0;
    virtual void ApplyNetworkImage(Bytes b) = 0;
    virtual void ApplyCradleFormatImage(Bytes b) = 0;
    virtual void ApplyCradleHeadersImage(Bytes b) = 0;
    virtual void ApplyCradleKeyboardImage(Bytes keyboard, Bytes interfaceBytes) = 0;
};

// The Talvor serial reader.
class ITalvorSerialImage {
public:
    virtual ~ITalvorSerialImage() = default;
    virtual void ApplyInterfaceByteImage(Bytes b) = 0;
    virtual void ApplyIbmFormattingImage(Bytes b) = 0;
};

// The USS scanner.
class IUssImage {
public:
    virtual ~IUssImage() = default;
    virtual void ApplyFullSerialImage(Bytes b) = 0;
    // The item that takes the image's no-read character byte.
    virtual CParamItem& GetNoReadCharacterItem() = 0;
};

// The radio modem and the radio card.
class IModemImage {
public:
    virtual ~IModemImage() = default;
    virtual void ApplyModemSerialImage(Bytes b) = 0;
    virtual void ApplyModemRadioImage(Bytes b) = 0;
    virtual void ApplyModemAddressImage(Bytes b) = 0;
};

} // namespace imagetarget
