#pragma once

#include "remote/pages/ExchangePage.h"

#include <functional>
#include <memory>
#include <string>

class CHttpRemoteLink;

// "INTERNET CONFIGURING ....": reads the remote configuration (connection wizard) or sends the
// collected programming commands (write wizard) through the web server's relay page.
class CHTTPConfigure : public CExchangePage {
    Q_OBJECT
public:
    enum { IDD = 124 };
    static const ui::DialogTemplate& Template();
    static constexpr int kTimerMs = 1500;

    // Makes the link for one request: web server, remote installation.
    using LinkFactory =
        std::function<std::unique_ptr<CHttpRemoteLink>(const std::string& webServer, const std::string& server)>;

    CHTTPConfigure();
    ~CHTTPConfigure() override;

    // The HTTP link by default; a test gives another.
    void SetLinkFactory(LinkFactory factory) { makeLink = std::move(factory); }
    // 1 when the last exchange succeeded.
    int GetResult() const { return result; }

    // The answer without an XML declaration it begins with; one further in stays.
    static std::string WithoutLeadingDeclaration(const std::string& answer);
    // Whether a text is a peer's answer to the configuration request.
    static bool IsConfigurationAnswer(const std::string& answer);

protected:
    void OnSetActive() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;
    void RunExchange() override;

private:
    LinkFactory makeLink;
    int result = 0;
};
