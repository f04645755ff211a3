// Reading a reader's configuration into the current model, and the configuration answer a
// remote peer asks for.
#include "link/ConfigTransfer.h"

#include "link/TransferDocument.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderProtocol.h"
#include "model/xml/XmlText.h"
#include "platform/Clock.h"

namespace {

// Time the reader needs after sending its image before it answers again.
constexpr int kAfterImagePauseMs = 500;

bool UsesExtendedQuery(int readerType)
{
    return readerType == 4 || readerType == 5 || readerType == 7 || readerType == 12 || readerType == 13;
}

bool HasGunToRead(int readerType)
{
    return readerType == 4 || readerType == 5 || readerType == 13;
}

bool HasGunInAnswer(int readerType)
{
    return readerType == 4 || readerType == 5;
}

bool CannotAnswer(int readerType)
{
    return readerType == 1 || readerType == 3 || readerType == 10;
}

std::string QueryFor(int readerType)
{
    return std::string(UsesExtendedQuery(readerType) ? ReaderProtocol::kConfigQueryExtended
                                                     : ReaderProtocol::kConfigQuery);
}

std::string Element(const char* name, const std::string& text)
{
    return std::string("<") + name + ">" + text + "</" + name + ">";
}

} // namespace

int CConfigTransfer::ReadConfiguration(CSerialPort& port, int showWait)
{
    CReaderModel* model = CurrentDocumentModel();
    if (!model)
        return 1;

    int result = 1;
    std::string answer;
    // An answer that is no image, or one the model refuses, applies nothing.
    if (ReadAnswer(port, showWait, answer, QueryFor(model->readerType)) > 0
        && model->ApplyConfigurationImage(answer)) {
        platform::SleepMs(kAfterImagePauseMs);
        result = 0;
        if (HasGunToRead(model->readerType)) {
            std::string gunAnswer;
            result = 2;
            if (ReadAnswer(port, 0, gunAnswer, std::string(ReaderProtocol::kConfigQuery)) > 0) {
                GetTransferDocument()->UseAttachedModel();
                const int applied = model->ApplyGunConfigurationImage(gunAnswer);
                GetTransferDocument()->UseMainModel();
                if (applied)
                    result = 0;
            }
        }
    }
    model->OnConfigurationLoaded();
    return result;
}

int CConfigTransfer::GetConfigurationXml(CSerialPort& port, std::string& out)
{
    CReaderModel* model = CurrentDocumentModel();
    if (!model)
        return 1;

    const int type = model->readerType;
    std::string text = "<COMMANDRESPONSE Command=\"GET_CONFIGURATION\">";
    text += Element("TARGET", "QUENDRIX");
    text += Element("READERTYPE", std::to_string(type));
    // Names and identity answers are the database's and the reader's texts: escaped as a
    // configuration file holds them, so a "<" or "&" in them can neither break the peer's
    // parse nor add elements of its own.
    text += Element("READERNAME", XmlEscape(model->deviceName));
    text += Element("GUNANSWER", XmlEscape(model->identificationAnswer));
    text += Element("GUNANSWER_GUN", XmlEscape(model->attachedAnswer));

    int result = 0;
    if (CannotAnswer(type)) {
        text += Element("CONFIGURATION", "COMMAND_NOT_SUPPORTED");
        text += Element("CONFIGURATION_GUN", "COMMAND_NOT_SUPPORTED");
    } else {
        std::string answer;
        if (ReadAnswer(port, 0, answer, QueryFor(type)) == 0) {
            text += Element("CONFIGURATION", "ERROR_GETTING_CONFIGURATION");
            text += Element("CONFIGURATION_GUN", "ERROR_GETTING_CONFIGURATION");
            result = 1;
        } else {
            text += Element("CONFIGURATION", answer);
            std::string gunAnswer;
            if (HasGunInAnswer(type)) {
                if (ReadAnswer(port, 0, gunAnswer, std::string(ReaderProtocol::kConfigQuery)) == 0) {
                    gunAnswer = "ERROR_GETTING_GUN_CONFIGURATION";
                    result = 2;
                }
            }
            text += Element("CONFIGURATION_GUN", gunAnswer);
        }
    }
    text += "</COMMANDRESPONSE>";
    out = text;
    return result;
}
