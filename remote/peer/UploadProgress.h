#pragma once

// What the document tells a page that sends a file to the peer: the file's size, then the
// bytes sent so far (the protocol's count, header included).
class IUploadProgress {
public:
    virtual ~IUploadProgress() = default;
    virtual void SetUploadSize(long bytes) = 0;
    virtual void SetUploadPos(long bytes) = 0;
};
