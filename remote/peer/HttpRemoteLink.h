#pragma once

#include "platform/HttpGet.h"

#include <string>

// One remote operation through the web server's relay page "/BRP/brp.asp": the link is made
// for one call. Values go into the query percent-encoded, so "$+" arrives as "$+" and an
// "&" cannot add a parameter of its own.
class CHttpRemoteLink {
public:
    CHttpRemoteLink(const std::string& webServer, const std::string& remoteName);
    virtual ~CHttpRemoteLink();

    CHttpRemoteLink(const CHttpRemoteLink&) = delete;
    CHttpRemoteLink& operator=(const CHttpRemoteLink&) = delete;

    // 1 when the request was issued and the answer does not say "KO".
    virtual int SendChatMessage(const std::string& text);
    // 1 when the request was issued.
    virtual int SendChatCommand(const std::string& command);
    // 1 when the request was issued and the body is a configuration answer (not a refusal);
    // answer is then the whole response body.
    virtual int GetConfiguration(std::string& answer);
    // 1 when the request was issued and the answer does not say "KO".
    virtual int SetConfiguration(const std::string& programming);
    virtual std::string GetErrorText() const { return errorText; }

    // The URL of the last request.
    const std::string& GetRequestUrl() const { return requestUrl; }
    // Whether the last answer failed the answer test.
    int AnswerFailed() const { return answerFailed; }
    // Bounds of the requests; the relay waits for the remote installation, whose user
    // answers a prompt first, so the defaults allow minutes.
    void SetLimits(const platform::HttpLimits& value) { limits = value; }

private:
    // Issues the request; 1 with the body in body, else 0 (the box shown, errorText set).
    int Request(const std::string& query, std::string& body);
    // The answer has an "ANSWER" element whose text is not "KO".
    static bool AnswerPasses(const std::string& body);

    std::string webServer;
    std::string remoteName;
    std::string requestUrl;
    std::string errorText;
    int answerFailed = 0;
    platform::HttpLimits limits;
};
