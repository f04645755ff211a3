/*
 * Gives the document's remote-link handlers bodies with no effect. The void handlers ignore their
 * arguments, and the int handlers return 0 without touching the link or any document field.
 */
#include "model/TVCConfigDoc.h"

#include "remote/RemoteLink.h"
#include "remote/RemoteSocket.h"

// Placeholders until the remote requests are handled: nothing is obeyed, nothing is sent.
void CTVCConfigDoc::OnRemoteCommand(const std::string&, IRemoteSocket&) {}
void CTVCConfigDoc::ReadRemoteConfiguration(const std::string&) {}
void CTVCConfigDoc::ClassifyRelease() {}
// Returning 0 leaves listening and serviceState unchanged, so callers see no listening started or
// stopped.
int CTVCConfigDoc::StartListening() { return 0; }
int CTVCConfigDoc::StopListening() { return 0; }
void CTVCConfigDoc::OnPeerConnection(IRemoteSocket&, int) {}
void CTVCConfigDoc::OnPeerDisconnected() {}
int CTVCConfigDoc::SendChatMessage(const std::string&) { return 0; }
int CTVCConfigDoc::SendChatCommand(const std::string&) { return 0; }
int CTVCConfigDoc::SendFile(const std::string&) { return 0; }
void CTVCConfigDoc::OnSendFileStart(long) {}
void CTVCConfigDoc::OnSendFileProgress(long) {}
void CTVCConfigDoc::OnReceiveFileStart(long, const std::string&) {}
void CTVCConfigDoc::OnReceiveFileProgress(long) {}
void CTVCConfigDoc::OnReceiveFileEnd() {}
