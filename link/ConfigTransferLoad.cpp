// Loading a configuration file into a new reader model. The identity in the file chooses the
// model class through the device database and the factory; the model then reads its groups.
// The document's model is replaced only once the new one is built and the file parsed, so a
// file that fails leaves the user's configuration as it was.
#include "link/ConfigTransfer.h"

#include "link/TransferDocument.h"
#include "model/readers/DeviceDatabase.h"
#include "model/readers/FoundDevice.h"
#include "model/readers/ReaderFactory.h"
#include "model/readers/ReaderModel.h"
#include "model/xml/TextUtils.h"
#include "model/xml/XmlDocument.h"
#include "model/xml/XmlText.h"
#include "platform/AtomicFile.h"

#include <memory>
#include <string>

namespace {

// The trigger the model has before the file's own "Trigger" element is read: the factory's.
constexpr int kTriggerBeforeFile = 1;

bool HasFrameTag(const std::string& text)
{
    for (const char* tag : {"<Configuration>", "</Configuration>", "<Reader>", "</Reader>"})
        if (text.find(tag) != std::string::npos)
            return true;
    return false;
}

// An identity text as the file holds it: the line breaks around it are layout, the markup
// characters and line breaks inside it were written as references and become bytes again.
std::string Between(const std::string& text, const char* start, const char* end)
{
    return XmlUnescape(ExtractBetween(start, end, text, 1));
}

} // namespace

int CConfigTransfer::LoadFromFile(const std::string& path)
{
    std::unique_ptr<CReaderModel> model = ReadModelFromFile(path);
    if (!model)
        return 0;
    if (ITransferDocument* document = GetTransferDocument())
        document->SetMainModel(std::move(model));
    return 1;
}

std::unique_ptr<CReaderModel> CConfigTransfer::ReadModelFromFile(const std::string& path)
{
    loadFailure.clear();
    const auto content = platform::ReadFileBytes(path);
    if (!content) {
        loadFailure = "The file cannot be read.";
        return nullptr;
    }
    const std::string& text = *content;
    if (!HasFrameTag(text)) {
        loadFailure = "The file is no configuration file.";
        return nullptr;
    }

    const std::string answer = Between(text, "<GunAnswer>", "</GunAnswer>");
    std::string name = Between(text, "<Name>", "</Name>");
    if (name.empty())
        name = GetDeviceDisplayName(answer);
    const int trigger = GetDeviceTrigger(name);
    const bool carrier = trigger == 3 || trigger == 4;
    const std::string gun = carrier ? Between(text, "<GunOnCradleAnswer>", "</GunOnCradleAnswer>") : std::string();

    FoundDevice found;
    found.Find(answer, gun, name);
    std::unique_ptr<CReaderModel> model =
        CreateFoundDeviceModel(found, kTriggerBeforeFile, IsIbmDeviceName(name) ? 1 : 0);
    if (!model) {
        loadFailure = DescribeMissingReaderModel(static_cast<unsigned>(found.deviceKind), found.readerCharacter);
        return nullptr;
    }

    CXmlDocument xml;
    if (!xml.LoadText(text)) {
        loadFailure = "The configuration file cannot be read as XML.";
        return nullptr;
    }
    model->LoadAllXml(xml);
    return model;
}
