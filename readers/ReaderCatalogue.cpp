/*
 * Builds the factory's class table. Each row names a device type, a reader character, a class
 * type, whether the PDF flag comes from the argument, a class name and the function that
 * constructs the model from ReaderModelArgs. Make, MakeStation, MakeModem and MakeCard cover the
 * different constructor shapes, and each one moves the setup out of the arguments. Device type 18
 * has two rows told apart by reader character. Types 3 and 10 both build CRadioGunSystem. The
 * radio card uses class type 7, the same class type as the modem.
 */
#include "readers/ReaderCatalogue.h"

#include "model/readers/AdvancedReader.h"
#include "model/readers/StandardReader.h"
#include "readers/BatteryCharger.h"
#include "readers/MultiInterfaceReader.h"
#include "readers/NetrinReader.h"
#include "readers/RadioCard.h"
#include "readers/RadioGunSystem.h"
#include "readers/TalvorBaseStation.h"
#include "readers/TalvorBluetoothReader.h"
#include "readers/TalvorReader.h"
#include "readers/TalvorSerialReader.h"
#include "readers/TalvorUsbReader.h"
#include "readers/UssScanner.h"
#include "readers/VeyraModem.h"
#include "readers/VorskBaseStation.h"
#include "readers/VorskReader.h"

#include <memory>

namespace {

// The constructor shapes of the catalogue.
template <class M>
std::unique_ptr<CReaderModel> Make(ReaderModelArgs& a)
{
    // a.setup is moved from here. A later call with the same ReaderModelArgs therefore gets an
    // empty setup.
    return std::make_unique<M>(a.pdf, a.softwareRelease, a.classType, std::move(a.setup));
}

// Base stations also take the release of the gun they carry.
template <class M>
std::unique_ptr<CReaderModel> MakeStation(ReaderModelArgs& a)
{
    // attachedRelease goes in right after softwareRelease. The Talvor station, for example, builds
    // its gun base class with it.
    return std::make_unique<M>(a.pdf, a.softwareRelease, a.attachedRelease, a.classType, std::move(a.setup));
}

// The factory builds the modem and the card without the programming request; the device
// detection sets it where the modem asks for it.
std::unique_ptr<CReaderModel> MakeModem(ReaderModelArgs& a)
{
    // The trailing 0 is the programming request. The modem takes it after the setup, while the
    // card takes it before the setup.
    return std::make_unique<CVeyraModem>(a.pdf, a.softwareRelease, a.classType, std::move(a.setup), 0);
}

std::unique_ptr<CReaderModel> MakeCard(ReaderModelArgs& a)
{
    return std::make_unique<CRadioCard>(a.pdf, a.softwareRelease, a.classType, 0, std::move(a.setup));
}

// Reader characters that split device type 18: '%' builds CPalmisReader with class type 17, and
// the apostrophe builds CPelmarReader with class type 15.
constexpr int kPercent = '%';
constexpr int kApostrophe = '\'';

// device type, reader character (0 any), class type, PDF flag from the argument, class, maker
constexpr ReaderClassRow kClasses[] = {
    {0, 0, 0, true, "CAdvancedReader", Make<CAdvancedReader>},
    {1, 0, 1, true, "CStandardReader", Make<CStandardReader>},
    {2, 0, 2, true, "CTalvorReader", Make<CTalvorReader>},
    {3, 0, 3, true, "CRadioGunSystem", Make<CRadioGunSystem>},
    {4, 0, 4, true, "CTalvorBaseStation", MakeStation<CTalvorBaseStation>},
    {5, 0, 5, true, "CVorskBaseStation", MakeStation<CVorskBaseStation>},
    {6, 0, 6, false, "CVorskNationalReader", Make<CVorskNationalReader>},
    {7, 0, 7, false, "CVeyraModem", MakeModem},
    {8, 0, 8, true, "CUssScanner", Make<CUssScanner>},
    {9, 0, 9, true, "CTalvorSerialReader", Make<CTalvorSerialReader>},
    {10, 0, 10, true, "CRadioGunSystem", Make<CRadioGunSystem>},
    {11, 0, 11, true, "CTalvorUsbReader", Make<CTalvorUsbReader>},
    {12, 0, 7, false, "CRadioCard", MakeCard},
    {13, 0, 13, false, "CBatteryCharger", Make<CBatteryCharger>},
    {14, 0, 14, true, "CTalvorBluetoothReader", Make<CTalvorBluetoothReader>},
    {15, 0, 15, true, "CPelmarReader", Make<CPelmarReader>},
    {16, 0, 16, true, "CFlintarReader", Make<CFlintarReader>},
    {17, 0, 17, true, "CPalmisReader", Make<CPalmisReader>},
    {18, kPercent, 17, true, "CPalmisReader", Make<CPalmisReader>},
    {18, kApostrophe, 15, true, "CPelmarReader", Make<CPelmarReader>},
    {19, 0, 19, true, "CNetrinReader", Make<CNetrinReader>},
};

} // namespace

std::span<const ReaderClassRow> ReaderCatalogue()
{
    // The span views the static table itself, so it stays valid for the whole run.
    return kClasses;
}

void InstallReaderCatalogue()
{
    // Hands over the same static table that ReaderCatalogue returns.
    SetReaderClasses(kClasses);
}
