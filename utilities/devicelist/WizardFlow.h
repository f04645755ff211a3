#pragma once

#include <string>

class CDeviceIdentifier;

// The device-list wizard's status machine, apart from its windows: what each status shows
// on the messages page, and where Next and Back lead. Status values: 0 welcome; 401 serial
// page; 1 to 11 intermediate results; 101 to 115 final reports; 201 (the device) and 301 to
// 303 (its gun) on the compatible-device page; 1000 an internal error.
namespace wizardflow {

inline constexpr int kWelcome = 0;
inline constexpr int kSerialPageActive = 401;
inline constexpr int kAddDevice = 201;
inline constexpr int kInternalError = 1000;

// Dialog ids of the pages.
inline constexpr int kSerialPage = 102;
inline constexpr int kChoosePage = 130;
inline constexpr int kMessagesPage = 131;

enum class Picture { None, Welcome, Cradle, Gun, Reader };
// Whether the database holds a device after the run.
enum class Held { None, Yes, No };

// What the messages page shows for a status.
struct MessageContent {
    bool known = false; // false: the page does not know the status
    int buttons = 0;    // wizard buttons (Back 1, Next 2, Finish 4)
    std::string title;
    std::string text;
    std::string question; // the check box; empty: hidden with its icon
    Picture upper = Picture::None;
    Picture lower = Picture::None;
    bool warning = false;
    bool information = false;
    Held device = Held::None;
    Held gun = Held::None;
};

bool IsFinalReport(int status);
// The page that shows a status.
int PageOf(int status);

MessageContent Messages(int status, const std::string& deviceAnswer, const std::string& gunAnswer);

// Next on the serial page, the port chosen: reads the device and classifies it.
int SerialNext(CDeviceIdentifier& identifier);
// Next on the messages page, question ticked or not; a gun check reads the gun.
int MessagesNext(int status, bool question, CDeviceIdentifier& identifier);
// Whether that Next reads the gun (a query of seconds).
bool NextReadsGun(int status, bool question);
int MessagesBack(int status);
// Next on the compatible-device page once the answer is in the database.
int ChooseNext(int status, CDeviceIdentifier& identifier);
int ChooseBack(int status);
// Whether the compatible-device page places the gun's answer (else the device's); false
// for a status the page does not know.
bool PlacesGun(int status);
bool IsChooseStatus(int status);

} // namespace wizardflow
