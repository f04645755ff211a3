#pragma once

#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"

#include "FakeHidSystem.h"
#include "platform/FakeSerialDevice.h"
#include "ui/ManualWindowTimer.h"

#include <memory>
#include <string>
#include <vector>

class CReaderModel;
class CTVCConfigDoc;

namespace test {

class WebServiceProcess;

// What the dialogs find when the screens and the layout test build them as the program does:
// private data and settings folders holding the shipped device database (with one device more
// that shares an answer, as a site may add), "Remoting.cfg", a sample address book and a folder
// of sample configurations; serial ports COM1 (available, a reader answering "TALVOR 3.20") and
// COM2 (busy) with the others not present; no HID device; the reader catalogue; one document
// with a configuration; the application's settings at their first-run values; and message
// boxes recorded instead of shown. One lives at a time, after the application object; every
// dialog built while it lives sees it.
class SampleWorld {
public:
    SampleWorld();
    ~SampleWorld();
    SampleWorld(const SampleWorld&) = delete;
    SampleWorld& operator=(const SampleWorld&) = delete;

    // The living world; null when none lives.
    static SampleWorld* Current();

    CTVCConfigDoc& Document() const { return *document_; }
    // A factory-made model of the device type, at the newest release of its line, becomes the
    // document's configuration (with the gun a charger carries); the model, or null when the
    // factory makes none.
    CReaderModel* Use(int deviceType);

    // Window timers that run only when fired: a page's exchange with a peer never starts.
    ui::ManualWindowTimer& Timers() { return timers_; }
    // The folder of sample configuration files, ending in '/'.
    std::string ConfigurationFolder() const;
    // Starts the simulated naming service listing three installations, and points
    // "Remoting.cfg" at it; false when it does not start.
    bool StartNamingService();

    // Texts of the message boxes shown since the last call.
    std::vector<std::string> TakeMessages();

private:
    PrivateDataFolders folders_;
    platform::FakeSerialBackend ports_;
    sim::FakeHidSystem hid_;
    MessageBoxRecorder boxes_;
    ui::ManualWindowTimer timers_;
    std::unique_ptr<WebServiceProcess> namingService_;
    std::unique_ptr<CTVCConfigDoc> document_;
    std::size_t messagesSeen_ = 0;
};

} // namespace test
