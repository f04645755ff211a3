#pragma once

#include "platform/Installed.h"

#include <string>

// What the reader models ask of the document that holds them: where the device database is,
// whether programming ends in the reader's EEPROM and the caption of their message boxes. The
// document installs itself while it lives; without one (a model on its own) the database path
// is empty, programming saves to the EEPROM and boxes have no caption.
class IReaderHost {
public:
    virtual ~IReaderHost() = default;
    // The device database "Devices.cfg".
    virtual std::string DeviceDatabaseFile() const = 0;
    // Nonzero when programming ends by saving into the EEPROM ("$-"), zero for RAM only ("$)").
    virtual int SavesToEeprom() const = 0;
    // The caption of the models' message boxes.
    virtual std::string MessageCaption() const = 0;
};

// The installed host, or null.
inline IReaderHost* GetReaderHost() { return platform::Installed<IReaderHost>::Get(); }
inline void SetReaderHost(IReaderHost* host) { platform::Installed<IReaderHost>::Set(host); }
