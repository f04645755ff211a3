#pragma once

#include "model/xml/ServerListOwner.h"
#include "platform/HttpGet.h"
#include "remote/services/ServerInfo.h"

#include <string>
#include <vector>

// Client of the web server's naming service (a listening installation registers, reports itself
// busy or free and unregisters) and upgrade service (newest versions of the data files, and the
// files themselves). Settings come from [SERVICE] of "Remoting.cfg". One object serves one
// operation: construct, one request, destroy.
class CWebServiceClient : public IServerListOwner {
public:
    CWebServiceClient();
    ~CWebServiceClient() override;

    CWebServiceClient(const CWebServiceClient&) = delete;
    CWebServiceClient& operator=(const CWebServiceClient&) = delete;

    // One registered installation of a list answer, appended to the list ListServers fills.
    void AddServer(const std::string& ipAddress, const std::string& alias, const std::string& webServer,
                   int busy) override;
    // Marks the answer being read as failed.
    void SetError() override;

    // Naming requests: 1 when the answer arrived and holds no error.
    virtual int Register();
    virtual int Unregister();
    virtual int MarkState(int busy);
    // Appends one record per registered installation to list, in the answer's order.
    virtual int ListServers(std::vector<CServerInfo>& list);
    // Fetches the upgrade page; on 1 path holds the answer file (emptied first).
    virtual int CheckUpgrade(std::string& path);
    // Fetches "/Files/" + name; on 1 name is replaced by the path of the downloaded file.
    virtual int DownloadFile(std::string& name);
    virtual std::string GetErrorText() const { return errorText; }
    // [SERVICE] Enabled.
    virtual int IsEnabled() const { return enabled; }

    // The parts of a request, as read at construction.
    const std::string& GetRequestUrl() const { return requestUrl; }
    const std::string& GetOwnAddress() const { return ownAddress; }
    // Bounds of the requests (tests shorten them).
    void SetLimits(const platform::HttpLimits& value) { limits = value; }

private:
    int NamingRequest(const std::string& pageAndQuery);
    // Appends to the request URL and fetches it into a new answer file; 1 done, else 0
    // with the error text set and no answer file.
    int Fetch(const std::string& pageAndQuery);
    std::string NamingQuery() const;
    void DropAnswer();

    std::string requestUrl;   // [SERVICE] "http", the base URL of the web server
    std::string webServer;    // [SERVICE] "WebServer", sent as DNSWeb
    std::string alias;        // [SERVICE] "alias", sent as Alias
    int level = 5;            // [SERVICE] "Level", kept as read
    int enabled = 0;          // [SERVICE] "Enabled"
    std::string ownAddress;   // this computer's address, sent as IPServer
    std::string settingsPath; // "Remoting.cfg" in the data folder
    std::string answerPath;   // private temporary file of the last answer
    bool answerHandedOut = false;
    std::string errorText;
    int failed = 0;
    std::vector<CServerInfo>* serverList = nullptr; // while ListServers reads its answer
    platform::HttpLimits limits;
};
