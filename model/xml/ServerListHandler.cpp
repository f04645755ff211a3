/*
 * Turns completed server-list elements into owner calls: part elements overwrite the stored
 * fields, each SERVER passes the current four values on, and ERROR marks the owner failed.
 */
#include "model/xml/ServerListHandler.h"

#include "model/xml/XmlElement.h"

void CServerListHandler::OnElement(const CXmlElement& element)
{
    const std::string& name = element.GetName();
    if (name == "IPADDRESS")
        m_ipAddress = element.GetText();
    else if (name == "ALIAS")
        m_alias = element.GetText();
    else if (name == "WEBSERVER")
        m_webServer = element.GetText();
    else if (name == "STATE")
        m_busy = element.GetText() == "FREE" ? 0 : 1;
    else if (name == "SERVER")
        m_owner.AddServer(m_ipAddress, m_alias, m_webServer, m_busy);
    else if (name == "ERROR")
        m_owner.SetError();
}
