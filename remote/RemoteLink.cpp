#include "remote/RemoteLink.h"

CRemoteLink::CRemoteLink() = default;

CRemoteLink::~CRemoteLink()
{
    if (file)
        std::fclose(file);
}
