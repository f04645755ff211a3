#pragma once

#include "platform/Installed.h"

#include <memory>
#include <string>
#include <vector>

class CReaderModel;
class CSerialPort;

// What the transfer engine, the identification and the device models' own queries ask of the
// document they work for: its serial port, its models and the identity answers the device
// database knows. The document installs itself while it lives.
class ITransferDocument {
public:
    virtual ~ITransferDocument() = default;

    virtual CSerialPort& SerialPort() = 0;
    // The identity answers of the device database, as last loaded.
    virtual const std::vector<std::string>& IdentityAnswers() const = 0;

    // The model the user works on (the main model, or its attached gun's while that is read);
    // null without one.
    virtual CReaderModel* CurrentModel() const = 0;
    virtual void UseMainModel() = 0;
    // Switches to the attached model when there is one; otherwise nothing changes.
    virtual void UseAttachedModel() = 0;
    // Makes the model the main and current one (the document owns it) and drops the previous.
    virtual void SetMainModel(std::unique_ptr<CReaderModel> model) = 0;
};

// The installed document, or null.
inline ITransferDocument* GetTransferDocument() { return platform::Installed<ITransferDocument>::Get(); }
inline void SetTransferDocument(ITransferDocument* document) { platform::Installed<ITransferDocument>::Set(document); }

// The installed document's current model; null without a document or a model.
CReaderModel* CurrentDocumentModel();
