#pragma once

#include "model/image/ConfigImageDecoder.h"

// The Talvor reader of type 2 from release 310 and the Talvor USB reader, and the layouts of
// the multi-interface and Netrin readers that follow it. Besides Decode, LoadImage serves the
// device queries of the USB models: it only decodes the image, whose virtual-connection bit
// the query then reads.
class CConfigImageTalvor : public CConfigImageDecoder {
public:
    int Decode(const std::string& text, CReaderModel& model) override;
    const imagelayout::ImageLayout* GetLayout() const override;

    // Decodes the layout's bytes without applying them. 1 done, 0 the text is no image.
    // (Decode and LoadImage both follow the table GetLayout answers.)
    virtual int LoadImage(const std::string& text);
    // Bit 7 of the layout's virtual-connection byte (the USB link flag); 0 before an image
    // was loaded.
    int GetVirtualConnectionFlag() const;

protected:
    // Offset of the byte whose bit 7 is the virtual-connection flag.
    virtual int VirtualConnectionOffset() const;
};

// The lines below differ from the Talvor layout only by their table (and the byte of the
// virtual-connection flag): Decode and LoadImage follow GetLayout.
class CConfigImageMultiIf : public CConfigImageTalvor {
public:
    const imagelayout::ImageLayout* GetLayout() const override;

protected:
    int VirtualConnectionOffset() const override;
};

// Keeps the multi-interface reader's virtual-connection byte.
class CConfigImageNetrin : public CConfigImageMultiIf {
public:
    const imagelayout::ImageLayout* GetLayout() const override;
};
