/*
 * Adapts a LoaderPort to the library's port calls. Each method checks that the line is open and
 * turns the line's bool answers into the library's integer results. The format last stored by
 * Configure or SetBaud is the one Open applies.
 */
#include "engines/downloader/ComPort.h"

#include "loader/engine/LoaderPort.h"

#include <string_view>

int CComPort::Open(int number)
{
    if (!Accepts(number))
        return 0;
    if (!line_.Open(number))
        return 0;
    // If the line refuses the format, the port is closed again, so a failed Open never leaves it
    // open.
    return line_.SetFormat(rate_, parity_, dataBits_, stopBits_) ? 1 : (line_.Close(), 0);
}

void CComPort::Close()
{
    line_.Close();
}

bool CComPort::IsOpen() const
{
    return line_.IsOpen();
}

int CComPort::Configure(int rate, int parity, int dataBits, int stopBits)
{
    if (!line_.IsOpen() || !line_.SetFormat(rate, parity, dataBits, stopBits))
        return 0;
    rate_ = rate;
    parity_ = parity;
    dataBits_ = dataBits;
    stopBits_ = stopBits;
    return 1;
}

int CComPort::SetBaud(int rate)
{
    // On a closed port the rate is only stored, and the next Open applies it.
    if (line_.IsOpen() && !line_.SetFormat(rate, parity_, dataBits_, stopBits_))
        return -1;
    rate_ = rate;
    return rate;
}

int CComPort::Read(std::uint8_t* buffer, int count, int ms)
{
    return line_.IsOpen() ? line_.Read(buffer, count, ms) : 0;
}

int CComPort::ReadByte(int ms)
{
    std::uint8_t byte = 0;
    // No byte can be 256, so that value marks a time-out or a closed port.
    return line_.IsOpen() && line_.ReadByte(ms, byte) ? byte : 256;
}

int CComPort::Write(const std::uint8_t* buffer, int count)
{
    const std::string_view bytes(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(count));
    return line_.IsOpen() && line_.Write(bytes) ? count : -1;
}

int CComPort::WriteByte(std::uint8_t byte)
{
    return Write(&byte, 1);
}

int CComPort::InQueue()
{
    return line_.IsOpen() ? line_.InQueue() : 0;
}

int CComPort::OutQueue()
{
    return line_.IsOpen() ? line_.OutQueue() : 0;
}

void CComPort::Flush()
{
    std::uint8_t dropped[1024];
    // Makes one read of at most 1024 bytes; anything beyond that stays queued.
    Read(dropped, sizeof dropped, 100);
}
