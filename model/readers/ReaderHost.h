#pragma once

#include "platform/Installed.h"

#include <cstddef>
#include <string>

// What the reader models ask of the document that holds them: where the device database is,
// whether programming ends in the reader's EEPROM, the caption of their message boxes, and the
// questions some devices are asked about themselves on the document's port (the transfer engine
// above answers them). The document installs itself while it lives; without one (a model on its
// own) the database path is empty, programming saves to the EEPROM, boxes have no caption and no
// device is asked.
class CReaderModel;

class IReaderHost {
public:
    virtual ~IReaderHost() = default;
    // The model the user works on; null without one.
    virtual CReaderModel* CurrentModel() const = 0;
    // The device database "Devices.cfg".
    virtual std::string DeviceDatabaseFile() const = 0;
    // Nonzero when programming ends by saving into the EEPROM ("$-"), zero for RAM only ("$)").
    virtual int SavesToEeprom() const = 0;
    // The caption of the models' message boxes.
    virtual std::string MessageCaption() const = 0;

    // Sends a configuration query (after the model's enter string) and returns the image text the
    // device answers; empty when none came or the text is no image.
    virtual std::string AskDeviceImage(const std::string& query) = 0;
    // Writes the query between carriage returns and reads one answer line of at most limit bytes,
    // ending at a line feed, a zero byte or when nothing more comes; empty while the port is shut.
    virtual std::string AskDeviceLine(const std::string& query, std::size_t limit) = 0;
    // Shuts the port after a question that went unanswered; the caller's next step opens it again.
    virtual void ReleaseDevicePort() = 0;
};

// The installed host, or null.
inline IReaderHost* GetReaderHost() { return platform::Installed<IReaderHost>::Get(); }
inline void SetReaderHost(IReaderHost* host) { platform::Installed<IReaderHost>::Set(host); }
