#pragma once

#include "model/readers/ReaderFactory.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderSetup.h"

#include <memory>

namespace readertest {

// A device type of the catalogue at a release where its line has its newest groups.
struct CatalogueDevice {
    int type;
    int character; // the reader character that picks the class
    int release;
};

inline constexpr int kChargerType = 13;
inline constexpr int kChargerGunType = 2;

inline constexpr CatalogueDevice kCatalogueDevices[] = {
    {0, 1, 206},  {1, 1, 600},  {2, 1, 310},  {3, 1, 300},  {4, 1, 300},  {5, 1, 300},    {6, 1, 300},
    {7, 1, 103},  {8, 1, 300},  {9, 1, 310},  {10, 1, 300}, {11, 1, 310}, {12, 1, 200},   {13, 1, 100},
    {14, 1, 310}, {15, 1, 300}, {16, 1, 300}, {17, 1, 300}, {18, '%', 300}, {18, '\'', 300}, {19, 1, 300},
};

// The first entry of the device type; null for a type the catalogue does not hold.
inline const CatalogueDevice* FindCatalogueDevice(int type)
{
    for (const CatalogueDevice& d : kCatalogueDevices)
        if (d.type == type)
            return &d;
    return nullptr;
}

// The factory's model of the device (the charger with the gun it carries), its type stored as
// the factory's callers store it; null when the factory makes none.
inline std::unique_ptr<CReaderModel> MakeCatalogueModel(const CatalogueDevice& d)
{
    const int charger = d.type == kChargerType ? 1 : 0;
    auto setup = std::make_unique<CReaderSetup>(1, 0, 1, charger, charger, charger ? kChargerGunType : -1, 0);
    auto model = CreateReaderModel(static_cast<unsigned>(d.type), 0, d.release, 310, d.character, std::move(setup));
    if (model) {
        model->readerType = d.type;
        model->softwareRelease = d.release;
        if (CReaderModel* gun = model->GetAttachedModel())
            gun->readerType = kChargerGunType;
    }
    return model;
}

} // namespace readertest
