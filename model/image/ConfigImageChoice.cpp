/*
 * Picks the decoder class for a model line, reader type and software release, and applies it to a
 * reader model. ApplyImageLayout reads the model's readerType and softwareRelease and passes them
 * to ChooseImageLayout. That function sends the Advanced, Vorsk, Vorsk base-station and Talvor
 * lines to a helper that maps the release to a decoder, and builds a fixed decoder for every other
 * line. A null decoder makes ApplyImageLayout show a warning and return 0; otherwise it returns
 * what the decoder's Decode returns, and the decoder is destroyed when it returns.
 */
#include "model/image/ConfigImageChoice.h"

#include "model/image/ConfigImageAdv.h"
#include "model/image/ConfigImageModem.h"
#include "model/image/ConfigImageRadioGun.h"
#include "model/image/ConfigImageTalvor.h"
#include "model/image/ConfigImageTalvorBase.h"
#include "model/image/ConfigImageTalvorBt.h"
#include "model/image/ConfigImageTalvorOld.h"
#include "model/image/ConfigImageTalvorOther.h"
#include "model/image/ConfigImageTalvorSerial.h"
#include "model/image/ConfigImageUss.h"
#include "model/image/ConfigImageVorskBase.h"
#include "model/readers/ReaderModel.h"
#include "ui/MessageBox.h"

namespace {

// Only reader type 2 of the Talvor line is split by release; reader type 14 gets its own layout.
constexpr int kTalvorReaderType = 2;
constexpr int kTalvorBluetoothType = 14;
constexpr int kTalvorNewLayoutRelease = 310;

// Release 200 maps to Adv200, 201 to 204 to Adv201, and 206 or 207 to Adv206. Release 205, or
// anything else, gives null, so ApplyImageLayout warns and applies nothing.
std::unique_ptr<CConfigImageDecoder> AdvancedLayout(int release)
{
    if (release == 200)
        return std::make_unique<CConfigImageAdv200>();
    if (release >= 201 && release <= 204)
        return std::make_unique<CConfigImageAdv201>();
    if (release == 206 || release == 207)
        return std::make_unique<CConfigImageAdv206>();
    return nullptr;
}

// The Vorsk line reuses the advanced 206 table for releases 206 to 208 and for 300; release 209 or
// 301 gives null.
std::unique_ptr<CConfigImageDecoder> VorskLayout(int release)
{
    if ((release >= 206 && release <= 208) || release == 300)
        return std::make_unique<CConfigImageAdv206>();
    return nullptr;
}

// Releases 100 and 101 use the first base-station layout, and 200 and 300 use the second.
std::unique_ptr<CConfigImageDecoder> VorskBaseLayout(int release)
{
    if (release == 100 || release == 101)
        return std::make_unique<CConfigImageVorskBase>();
    if (release == 200 || release == 300)
        return std::make_unique<CConfigImageVorskBase2>();
    return nullptr;
}

// Never returns null: every reader type other than 2 and 14 falls to the TalvorOther layout.
std::unique_ptr<CConfigImageDecoder> TalvorLayout(int readerType, int release)
{
    if (readerType == kTalvorReaderType) {
        // For reader type 2, release 309 takes the old layout and release 310 or later takes the
        // new one.
        if (release < kTalvorNewLayoutRelease)
            return std::make_unique<CConfigImageTalvorOld>();
        return std::make_unique<CConfigImageTalvor>();
    }
    if (readerType == kTalvorBluetoothType)
        return std::make_unique<CConfigImageTalvorBt>();
    return std::make_unique<CConfigImageTalvorOther>();
}

} // namespace

std::unique_ptr<CConfigImageDecoder> ChooseImageLayout(ImageModelLine line, int readerType, int release)
{
    // Only the Advanced, Vorsk and VorskBaseStation cases can yield null.
    switch (line) {
    case ImageModelLine::Advanced: return AdvancedLayout(release);
    case ImageModelLine::Vorsk: return VorskLayout(release);
    case ImageModelLine::VorskRadioGun: return std::make_unique<CConfigImageRadioGun>();
    case ImageModelLine::VorskBaseStation: return VorskBaseLayout(release);
    case ImageModelLine::Talvor: return TalvorLayout(readerType, release);
    case ImageModelLine::TalvorSerial: return std::make_unique<CConfigImageTalvorSerial>();
    case ImageModelLine::TalvorBaseStation: return std::make_unique<CConfigImageTalvorBase>();
    case ImageModelLine::TalvorUsb: return std::make_unique<CConfigImageTalvor>();
    case ImageModelLine::MultiInterface: return std::make_unique<CConfigImageMultiIf>();
    case ImageModelLine::Netrin: return std::make_unique<CConfigImageNetrin>();
    case ImageModelLine::Uss: return std::make_unique<CConfigImageUss>();
    case ImageModelLine::Modem: return std::make_unique<CConfigImageModem>();
    }
    // Reached only by an ImageModelLine value outside the named enumerators.
    return nullptr;
}

int ApplyImageLayout(CReaderModel& model, ImageModelLine line, const std::string& hex)
{
    std::unique_ptr<CConfigImageDecoder> layout = ChooseImageLayout(line, model.readerType, model.softwareRelease);
    if (!layout) {
        ui::MessageBox("Gun Configuration not supported", "Warning", ui::MsgIcon::Warning);
        return 0;
    }
    // The decoder is destroyed on return; a 0 here means the text was refused and no applier was
    // called.
    return layout->Decode(hex, model);
}
