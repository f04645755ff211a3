#pragma once

#include <string>

// The three settings both loaders keep under the local machine's key "\software\MRD Loader".
// Every value is a string; a value that is missing or not a number reads as its default.
struct LoaderSettings {
    static constexpr const char* kKey = "\\software\\MRD Loader";
    static constexpr int kNoPort = -2; // matches no entry of a port list
    static constexpr int kDefaultSpeed = 38400;

    std::string startDir;        // "StartDir": folder of the last opened file, with its last delimiter
    int comPort = kNoPort;       // "ComPort": index in the program's port list
    int maxSpeed = kDefaultSpeed; // "MaxSpeed": stored divided by 100
    // "FilterVID": the USB vendor id a boot device must have (decimal, or hex with "0x");
    // -1, no filter, when absent or not a 16-bit number. Only read: the user sets it.
    int filterVid = -1;

    // Reads the key without creating it; failures leave the defaults.
    static LoaderSettings Read();
    // Writes "ComPort", "MaxSpeed" and "StartDir", in this order; failures are silent.
    void Write() const;

    // The folder part of a chosen file name: up to and including its last path delimiter,
    // searched backwards from its next-to-last character; empty when it has none.
    static std::string FolderOf(const std::string& path);
    // The engine's speed code (COM_SPEED) of a speed in bit/s: 9600 for any unlisted one.
    static int ComSpeedCode(int speed);
};
