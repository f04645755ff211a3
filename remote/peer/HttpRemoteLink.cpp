/*
 * HTTP link to a remote installation through the web server's relay page. Each action builds a
 * brp.asp query carrying the remote name and percent-encoded values. The answer is downloaded to a
 * file, read back, and the file deleted. Request records errorText and shows a message box on each
 * failure except missing HTTP support. The actions then judge the answer body and set
 * answerFailed.
 */
#include "remote/peer/HttpRemoteLink.h"

#include "model/xml/TextUtils.h"
#include "model/xml/XmlDocument.h"
#include "model/xml/XmlElement.h"
#include "platform/AtomicFile.h"
#include "ui/MessageBox.h"

#include <cstdio>

namespace {

constexpr const char* kNoFunctions = "No DLLs functions Loaded";
constexpr const char* kNoAnswerFile = "Failed to open the file to download into";
constexpr const char* kBadUrl = "Failed to Parse the Server URL";
constexpr const char* kRequestFailed = "Failed to issue internet request";

void ShowError(const std::string& text)
{
    ui::MessageBox(text, "Error", ui::MsgIcon::Error);
}

std::string Value(const std::string& text)
{
    // Percent-encoding keeps '&' or '=' inside a value from splitting the query into extra fields.
    return platform::PercentEncoded(text);
}

} // namespace

CHttpRemoteLink::CHttpRemoteLink(const std::string& server, const std::string& name)
    : webServer(server), remoteName(name)
{
    // These limits hold for every request: a 180 s stall, 300,000 ms (5 minutes) in total, and at
    // most 1,048,576 bytes of body.
    limits.stallSeconds = 180;
    limits.totalTimeoutMs = 5 * 60 * 1000;
    limits.maxBodyBytes = 1u << 20;
}

CHttpRemoteLink::~CHttpRemoteLink() = default;

int CHttpRemoteLink::Request(const std::string& query, std::string& body)
{
    // Kept even when the request then fails, so the attempted URL remains readable.
    requestUrl = webServer + "/BRP/brp.asp?" + query;
    if (!platform::HttpAvailable()) {
        // The only failure that shows no message box.
        errorText = kNoFunctions;
        return 0;
    }
    const std::string url = platform::UsableHttpUrl(requestUrl);
    if (url.empty()) {
        errorText = kBadUrl;
        ShowError(kBadUrl);
        return 0;
    }
    const platform::HttpAnswer answer = platform::HttpGetToFile(url, "BRP", limits);
    if (!answer.ok) {
        // The stored error gets the platform's reason appended; the box shows only the base text.
        errorText = answer.noFile ? kNoAnswerFile : kRequestFailed;
        if (!answer.reason.empty())
            errorText += std::string(": ") + answer.reason;
        ShowError(answer.noFile ? kNoAnswerFile : kRequestFailed);
        return 0;
    }
    const std::optional<std::string> bytes = platform::ReadFileBytes(answer.path);
    // The file is removed before the read result is checked, so a failed read does not leave it
    // behind.
    std::remove(answer.path.c_str());
    if (!bytes) {
        errorText = kNoAnswerFile;
        ShowError(kNoAnswerFile);
        return 0;
    }
    body = *bytes;
    return 1;
}

bool CHttpRemoteLink::AnswerPasses(const std::string& body)
{
    CXmlDocument document;
    if (!document.LoadText(body))
        return false;
    const CXmlElement* answer = document.FindElement("ANSWER");
    // Passes only when the body parses as XML and has an ANSWER element whose text is not "KO"; a
    // missing ANSWER fails.
    return answer && answer->GetText() != "KO";
}

int CHttpRemoteLink::SendChatMessage(const std::string& text)
{
    std::string body;
    if (!Request("Action=SEND_MESSAGE&Remote=" + Value(remoteName) + "&Message=" + Value(text), body))
        return 0;
    // A failed check leaves answerFailed at 1 until a later action clears it.
    answerFailed = AnswerPasses(body) ? 0 : 1;
    if (answerFailed)
        errorText = "The remote installation did not take the message";
    return answerFailed ? 0 : 1;
}

int CHttpRemoteLink::SendChatCommand(const std::string& command)
{
    std::string body;
    // Success here means only that the request went through: the body is not checked and
    // answerFailed is left unchanged.
    return Request("Action=SEND_COMMAND&Remote=" + Value(remoteName) + "&Command=" + Value(command), body);
}

int CHttpRemoteLink::GetConfiguration(std::string& answer)
{
    std::string body;
    if (!Request("Action=GET_CONFIGURATION&Remote=" + Value(remoteName), body))
        return 0;
    // A refusal, or a page that relayed no configuration, is no answer to build a model from.
    if (ExtractBetween("<ANSWER>", "</ANSWER>", body, true) == "KO" ||
        body.find("<READERTYPE>") == std::string::npos) {
        answerFailed = 1;
        errorText = "The remote installation sent no configuration";
        return 0;
    }
    // A success clears any earlier failure flag. The caller gets the whole body, including the
    // ANSWER wrapper.
    answerFailed = 0;
    answer = body;
    return 1;
}

int CHttpRemoteLink::SetConfiguration(const std::string& programming)
{
    std::string body;
    if (!Request("Action=SET_CONFIGURATION&Remote=" + Value(remoteName) + "&Programming=" + Value(programming), body))
        return 0;
    answerFailed = AnswerPasses(body) ? 0 : 1;
    if (answerFailed)
        errorText = "The remote installation did not apply the configuration";
    return answerFailed ? 0 : 1;
}
