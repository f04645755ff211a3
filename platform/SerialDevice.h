#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Parity codes as the system stores them.
enum SerialParity : int { kParityNone = 0, kParityOdd = 1, kParityEven = 2, kParityMark = 3, kParitySpace = 4 };
// Stop-bit codes as the system stores them.
enum SerialStopBits : int { kStopOne = 0, kStopOneAndHalf = 1, kStopTwo = 2 };

struct LineSettings {
    int baud = 9600;            // any positive rate
    int dataBits = 8;           // 5 to 8 (the system uses 7 and 8)
    int parity = kParityNone;   // SerialParity code 0..4
    int stopBits = kStopOne;    // SerialStopBits code 0..2; 1.5 only with 5 data bits
    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// True when the device layer can apply the settings (ranges above).
bool IsValidLineSettings(const LineSettings& settings);

// Read and write time-outs in milliseconds with the meaning of the Windows
// communications time-outs:
// - a read of n bytes ends when n bytes arrived; or, once a byte came, when
//   readIntervalMs passed without another byte (0: no interval limit); or when
//   readTotalMultiplierMs * n + readTotalConstantMs passed since the call (0: no
//   total limit). With both limits 0 a read waits for n bytes.
// - readIntervalMs == kReadReturnImmediately with both totals 0: a read returns at
//   once with what is buffered.
// - a write ends when every byte was taken or writeTotalMultiplierMs * n +
//   writeTotalConstantMs passed (0: no limit); then it reports the bytes written.
struct SerialTimeouts {
    static constexpr std::uint32_t kReadReturnImmediately = 0xFFFFFFFFu;
    std::uint32_t readIntervalMs = 0;
    std::uint32_t readTotalMultiplierMs = 0;
    std::uint32_t readTotalConstantMs = 0;
    std::uint32_t writeTotalMultiplierMs = 0;
    std::uint32_t writeTotalConstantMs = 0;

    // The system's one time-out t: interval t, total t, write total t. t <= 0 gives
    // reads that return at once (no limit at all would wait forever).
    static SerialTimeouts Uniform(int ms);
    friend bool operator==(const SerialTimeouts&, const SerialTimeouts&) = default;
};

enum SerialPurge : int { kPurgeRx = 1, kPurgeTx = 2, kPurgeBoth = 3 };

struct SerialStatus {
    int errors = 0;     // line errors since the last clear (framing, overrun, parity)
    int inQueue = 0;    // bytes received and not yet read
    int outQueue = 0;   // bytes written and not yet sent
};

// One open serial device. Closing is destruction. Not shared between threads
// except as the system does (one user at a time).
class ISerialDevice {
public:
    virtual ~ISerialDevice() = default;

    // The line settings last applied (initially those the device reported).
    virtual bool GetLineSettings(LineSettings& settings) = 0;
    // Raw 8-bit line, no flow control, DTR and RTS raised. False (errno set) when the
    // device refuses them or they are out of range.
    virtual bool SetLineSettings(const LineSettings& settings) = 0;
    virtual bool SetTimeouts(const SerialTimeouts& timeouts) = 0;

    // Bytes read (0 when the time-outs ended the read empty), -1 on failure
    // (the device vanished, a read error); LastError() tells which.
    virtual int Read(void* buffer, int count) = 0;
    // Bytes written (fewer when the write time-out ended it), -1 on failure.
    virtual int Write(const void* data, int count) = 0;

    // Modem lines; a line the device does not have (pseudo-terminal) is not a failure.
    virtual bool SetDtr(bool on) = 0;
    virtual bool SetRts(bool on) = 0;
    // Drops pending input and/or output (SerialPurge flags).
    virtual bool Purge(int flags) = 0;
    // Clears the line error state and reports queue sizes.
    virtual bool ClearError(SerialStatus* status = nullptr) = 0;
    // Waits up to ms for received bytes without taking them: true when some are
    // waiting (or the device failed, which the next read reports), false after ms.
    // Lets an owner handle answers as they arrive instead of at its next tick.
    virtual bool WaitForInput(int ms) = 0;

    // errno of the last failure.
    virtual int LastError() const = 0;
    // The port name it was opened by ("COM3").
    virtual const std::string& Name() const = 0;
};

// The system's message for a write of count bytes that wrote `written` (-1: the device failed,
// LastError() tells why); empty when every byte was taken.
std::string WriteFailureText(const ISerialDevice& device, int written, int count);
// The system's message for a read the device failed.
inline constexpr std::string_view kReadFailureText = "Error reading from serial port";

// Applies line settings (kept from the device where not given here) and uniform time-outs;
// false when the device refuses either.
bool ConfigureLine(ISerialDevice& device, int baud, int parity, int dataBits, int stopBits, int timeoutMs);

enum class SerialOpenStatus {
    Ok,          // the device is open
    NotPresent,  // no such port or device
    Busy,        // another program holds it
    Failure,     // any other failure (permission, not a terminal, ...)
};

struct SerialOpenResult {
    SerialOpenStatus status = SerialOpenStatus::Failure;
    int error = 0;                          // errno for messages (0 when Ok)
    std::unique_ptr<ISerialDevice> device;  // set when Ok
};

// Opens devices by port name. The real backend maps "COM1".."COM20" through the
// port map onto terminal devices; tests install a fake.
class ISerialBackend {
public:
    virtual ~ISerialBackend() = default;
    virtual SerialOpenResult Open(std::string_view portName) = 0;
};

// The backend in use (termios unless a test installed another).
ISerialBackend& GetSerialBackend();
// Installs a backend (not owned); nullptr restores the termios backend.
void SetSerialBackend(ISerialBackend* backend);

// GetSerialBackend().Open(portName).
SerialOpenResult OpenSerialPort(std::string_view portName);

// Opens the port and puts the line settings and uniform time-outs on it (ConfigureLine),
// its line errors cleared: the one way every serial port class of the suite opens. A device
// that refuses the settings is closed again and reported as a Failure.
SerialOpenResult OpenConfiguredSerialPort(std::string_view portName, int baud, int parity, int dataBits,
                                          int stopBits, int timeoutMs);

// The system's open result codes: 0 open, 1 no such port, 2 held by another program, 255 any
// other failure.
std::uint8_t SerialOpenCode(SerialOpenStatus status);

} // namespace platform
