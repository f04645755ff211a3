#pragma once

// The model's own exception family. Thrown by value, caught by reference
// (usually as CQuendryxException&). The message is a constant text that the
// exception refers to but does not own: pass string literals only.
class CQuendryxException {
public:
    CQuendryxException() noexcept : m_message("Quendrix Exception") {}
    explicit CQuendryxException(const char* message) noexcept : m_message(message ? message : "") {}
    virtual ~CQuendryxException() = default;

    const char* GetMessage() const noexcept { return m_message; }

private:
    const char* m_message;
};

// The radio nationality read from a device differs from the model's.
class CNationalityIncompatibility : public CQuendryxException {
public:
    explicit CNationalityIncompatibility(const char* message = "") noexcept : CQuendryxException(message) {}
};

// An index outside a list of group items.
class CIndexOutOfBoundsException : public CQuendryxException {
public:
    explicit CIndexOutOfBoundsException(const char* message = "") noexcept : CQuendryxException(message) {}
};

inline constexpr const char* kExtractionOutOfBoundsMessage =
    "CEEPROMLocation::getAt ---> offset is bigger than the length of the array";

// A value location reaches past the configuration image.
class CExtractionOutOfBounds : public CQuendryxException {
public:
    explicit CExtractionOutOfBounds(const char* message = kExtractionOutOfBoundsMessage) noexcept
        : CQuendryxException(message) {}
};

inline constexpr const char* kInvalidByteCountMessage =
    "CMULTIBYTELocation : how many bytes must be between 1 and 4.";

// A constructor argument out of its range.
class CInvalidParameter : public CQuendryxException {
public:
    explicit CInvalidParameter(const char* message = kInvalidByteCountMessage) noexcept
        : CQuendryxException(message) {}
};
