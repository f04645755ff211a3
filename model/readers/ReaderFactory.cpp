/*
 * Creates reader models from a class table installed at run time and held as a span in
 * function-local static storage. FindReaderClass returns the first row whose device type matches
 * and whose character is 0 or equal to the reader character, so row order decides between a
 * specific row and a catch-all. CreateReaderModel calls the row's maker and, for a master with an
 * attached device, recurses once to build the attached model. DescribeMissingReaderModel uses the
 * same lookup to explain a null result.
 */
#include "model/readers/ReaderFactory.h"

#include <cstdio>

namespace {

std::span<const ReaderClassRow>& Installed()
{
    // The span only views the caller's rows and owns none of them; it stays empty until
    // SetReaderClasses runs.
    static std::span<const ReaderClassRow> rows;
    return rows;
}

// The setup the factory makes when it is given none, and the one of an attached device.
constexpr int kDefaultTechnology = 3;
constexpr int kDefaultTrigger = 1;

} // namespace

void SetReaderClasses(std::span<const ReaderClassRow> rows)
{
    Installed() = rows;
}

std::span<const ReaderClassRow> GetReaderClasses()
{
    return Installed();
}

const ReaderClassRow* FindReaderClass(unsigned deviceType, int readerCharacter)
{
    for (const ReaderClassRow& row : Installed()) {
        // A row with a negative device type never matches any type.
        if (row.deviceType < 0 || static_cast<unsigned>(row.deviceType) != deviceType)
            continue;
        if (row.character == 0 || row.character == readerCharacter)
            return &row;
    }
    return nullptr;
}

std::unique_ptr<CReaderModel> CreateReaderModel(unsigned deviceType, int pdf, int softwareRelease,
                                                int attachedRelease, int readerCharacter,
                                                std::unique_ptr<CReaderSetup> setup)
{
    if (!setup)
        setup = std::make_unique<CReaderSetup>(kDefaultTechnology, 0, kDefaultTrigger, 0, 0, -1, 0);
    const ReaderClassRow* row = FindReaderClass(deviceType, readerCharacter);
    if (!row || !row->make)
        return nullptr;

    // Copied before the setup is moved into args, because the maker takes it over and the master
    // and attached fields are read afterwards.
    const CReaderSetup master = *setup;
    ReaderModelArgs args;
    // The PDF flag passes only when the row allows it and pdf is nonzero; any nonzero pdf becomes
    // 1.
    args.pdf = row->pdfFromArgument && pdf != 0 ? 1 : 0;
    args.softwareRelease = softwareRelease;
    args.attachedRelease = attachedRelease;
    args.classType = row->classType;
    args.setup = std::move(setup);
    std::unique_ptr<CReaderModel> model = row->make(args);
    if (!model)
        return nullptr;

    model->readerCharacter = readerCharacter;
    model->slaveFlag = 0;
    model->hasAttached = 0;
    model->masterFlag = master.master;

    if (master.master && master.attached) {
        // The gun gets the master's technology and trigger, no cradle or attached flags, and
        // attached type -1, so the recursion stops after one level.
        auto gunSetup = std::make_unique<CReaderSetup>(master.readerTechnology, 0, master.trigger, 0, 0, -1, 0);
        model->hasAttached = 1;
        const int attachedType = master.attachedType;
        std::unique_ptr<CReaderModel> gun =
            attachedType < 0 ? nullptr
                             : CreateReaderModel(static_cast<unsigned>(attachedType), pdf, attachedRelease, 0, 0,
                                                 std::move(gunSetup));
        if (gun)
            model->SetAttachedModel(std::move(gun));
    }
    return model;
}

std::string DescribeMissingReaderModel(unsigned deviceType, int readerCharacter)
{
    const ReaderClassRow* row = FindReaderClass(deviceType, readerCharacter);
    if (row && row->make)
        return {};
    char text[160];
    // The row exists but has no maker, so the class is named.
    if (row) {
        std::snprintf(text, sizeof text, "The model of device type %u (%s) is not available in this version.",
                      deviceType, row->className);
        return text;
    }
    // A type whose class the reader character picks.
    for (const ReaderClassRow& other : GetReaderClasses()) {
        if (other.deviceType >= 0 && static_cast<unsigned>(other.deviceType) == deviceType) {
            std::snprintf(text, sizeof text,
                          "No reader model is known for device type %u with reader character %d.", deviceType,
                          readerCharacter);
            return text;
        }
    }
    std::snprintf(text, sizeof text, "No reader model is known for device type %u.", deviceType);
    return text;
}
