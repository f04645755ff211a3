#pragma once

class CRemoteUploadPage;

// What the document reports to the firmware upload page while it sends a file to the peer,
// without the window classes: the size to send, then the bytes sent so far. A null page
// (none shown) takes nothing.
void ShowUploadSize(CRemoteUploadPage* page, long size);
void ShowUploadPos(CRemoteUploadPage* page, long sent);
