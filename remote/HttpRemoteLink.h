#pragma once

#include <string>

// One remote operation through the web server's relay page: the link is made for one call.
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
    // 1 when the request was issued; answer is the whole response body.
    virtual int GetConfiguration(std::string& answer);
    // 1 when the request was issued and the answer does not say "KO".
    virtual int SetConfiguration(const std::string& programming);
    virtual std::string GetErrorText() const { return errorText; }

private:
    std::string webServer;
    std::string remoteName;
    std::string errorText;
};
