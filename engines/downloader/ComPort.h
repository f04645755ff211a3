#pragma once

#include <cstdint>

class LoaderPort;

// The library's serial port: the operations of its protocol over the loader's port (one
// implementation of the line for both), with the library's port numbers and results.
class CComPort {
public:
    // COM1 to COM20: every name of the port map, USB adapters included.
    static bool Accepts(int number) { return number >= 1 && number <= 20; }

    explicit CComPort(LoaderPort& line) : line_(line) {}

    // 1 when open, 0 on failure (a number outside COM1 to COM20 opens nothing).
    int Open(int number);
    void Close();
    bool IsOpen() const;
    // Rate, parity (0 none, 3 mark), data bits, stop bits (0 one, 2 two); non-zero on success.
    int Configure(int rate, int parity, int dataBits, int stopBits);
    // The rate, or -1 when the port refused it.
    int SetBaud(int rate);
    int GetBaud() const { return rate_; }

    // Bytes read within ms (0 on failure or a closed port).
    int Read(std::uint8_t* buffer, int count, int ms);
    // The byte, or 256 when none came within ms.
    int ReadByte(int ms);
    // The count, or -1 unless every byte was written.
    int Write(const std::uint8_t* buffer, int count);
    int WriteByte(std::uint8_t byte);
    int InQueue();
    int OutQueue();
    // Drops what arrives within 100 ms.
    void Flush();

private:
    LoaderPort& line_;
    int rate_ = 9600;
    int parity_ = 0;
    int dataBits_ = 8;
    int stopBits_ = 0;
};
