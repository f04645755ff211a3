/*
 * Maps each wizard status to what the messages page shows and to the status that Next or Back
 * leads to, with no window code. Messages hands final reports 101 to 115 to FinalReport and builds
 * the intermediate pages from a switch. SerialNext, MessagesNext and ChooseNext query the
 * identifier and pick the next status, while the Back functions step back without any query.
 * PageOf routes each status to the page that displays it.
 */
#include "utilities/devicelist/WizardFlow.h"

#include "ui/DialogResult.h"
#include "utilities/devicelist/DeviceIdentifier.h"

namespace wizardflow {
namespace {

constexpr const char* kCheckGun = "Check for a Gun connected to this Cradle/Charger.";
constexpr const char* kUpdate = "Update the database.";
constexpr const char* kMayHaveGun = "\n\n\n\n\nThis device is a Cradle or a Charger and may have a Gun connected to it.";
constexpr const char* kAlreadyPresent = "\n\tAlready present in the database.";
constexpr const char* kNotUpdated = "\n\tNOT present in the database.\n\tDatabase NOT updated.";
constexpr const char* kAdded = "\n\tNOT present in the database.\n\tDevice ADDED to the database.";

std::string GunNotKnown(const std::string& gun)
{
    return "The gun\n\n\t" + gun + "\n\ndoes not exist in the device DataBase. The database need to be upgraded";
}

std::string GunError(const char* where, const std::string& device)
{
    return std::string("\n\n\nError checking for a Gun connected to ") + where + "\n\n\t" + device +
           "\n\n\n\nSerial communication error, gun not operating or not connected.";
}

// The three final reports for a hand-held reader: 105 known, 109 not added, 111 added.
bool IsReaderReport(int status)
{
    return status == 105 || status == 109 || status == 111;
}

MessageContent FinalReport(int status, const std::string& device, const std::string& gun)
{
    MessageContent c;
    c.known = true;
    c.buttons = ui::PSWIZB_BACK | ui::PSWIZB_FINISH;
    c.title = "Final report:";
    c.text = "\nFound:\t" + device;
    // The device line: statuses up to 104 and 106 to 115 other than the reader reports are cradle
    // reports, and 105, 109 and 111 are readers.
    if (status <= 104)
        c.text += "\n\tCradle or Charger.";
    else if (IsReaderReport(status))
        c.text += "\n\tHand held barcode reader.";
    else
        c.text += "\n\tCradle or charger.";
    // The database line: 101 to 105 already present, 106 to 110 not added, 111 to 115 added.
    if (status <= 105)
        c.text += kAlreadyPresent;
    else if (status <= 110)
        c.text += kNotUpdated;
    else
        c.text += kAdded;
    // The device is held when it was present (up to 105) or added (111 and up); for example, 108
    // gives No.
    c.device = status <= 105 || status >= 111 ? Held::Yes : Held::No;
    // Reader reports show a single picture and no gun lines.
    if (IsReaderReport(status)) {
        c.upper = Picture::Reader;
        return c;
    }
    c.upper = Picture::Cradle;
    c.lower = Picture::Gun;
    c.text += "\n\n\n";
    // 102, 110 and 115 are the cradle reports where the gun question was left unticked.
    switch (status) {
    case 102:
    case 110:
    case 115:
        c.text += "\nGun check NOT performed.";
        c.gun = Held::No;
        return c;
    default:
        break;
    }
    c.text += "\nFound:\t" + gun + "\n\tGun connected to the cradle charger.";
    // The remaining cradle reports split by what happened to the gun: known, not added, or added.
    // Each group holds one status per cradle path, in the order device known, device not added,
    // device added.
    switch (status) {
    case 101:
    case 106:
    case 112:
        c.text += kAlreadyPresent;
        c.gun = Held::Yes;
        break;
    case 103:
    case 107:
    case 113:
        c.text += kNotUpdated;
        c.gun = Held::No;
        break;
    default: // 104, 108, 114
        c.text += kAdded;
        c.gun = Held::Yes;
        break;
    }
    return c;
}

// A gun check from a messages status: failure, known or unknown gun.
int CheckGun(CDeviceIdentifier& identifier, int failed, int known, int unknown)
{
    // A failed read returns the failure status without looking at the gun's answer.
    if (!identifier.ReadGunAnswer())
        return failed;
    return identifier.IsKnownGun() ? known : unknown;
}

} // namespace

bool IsFinalReport(int status)
{
    return status >= 101 && status <= 115;
}

bool IsChooseStatus(int status)
{
    // 201 places the device's answer; 301 to 303 place the gun's answer.
    return status == kAddDevice || (status >= 301 && status <= 303);
}

bool PlacesGun(int status)
{
    return status >= 301 && status <= 303;
}

// Every other status, including 1000 and unknown values, goes to the messages page, which handles
// it.
int PageOf(int status)
{
    if (status == kSerialPageActive)
        return kSerialPage;
    if (IsChooseStatus(status))
        return kChoosePage;
    return kMessagesPage;
}

MessageContent Messages(int status, const std::string& device, const std::string& gun)
{
    if (IsFinalReport(status))
        return FinalReport(status, device, gun);
    // An unknown status leaves known false and everything else at its default.
    MessageContent c;
    c.known = true;
    constexpr int kBackNext = ui::PSWIZB_BACK | ui::PSWIZB_NEXT;
    switch (status) {
    case 0:
        c.buttons = ui::PSWIZB_NEXT;
        c.upper = Picture::Welcome;
        c.information = true;
        c.text = "\nWellcome to the OV Quendrix Device List Upgrade.\n\n\n\n\n\n\n\nRemember to restore device "
                 "default before you start with this wizard.";
        break;
    // A known cradle or charger: the question offers a gun check.
    case 1:
        c.buttons = kBackNext;
        c.upper = Picture::Cradle;
        c.information = true;
        c.text = "The device \n\n\t" + device + "\n\nalready exist in the device DataBase. No database upgrade will be made." +
                 kMayHaveGun;
        c.question = kCheckGun;
        break;
    // 2, 6 and 9 are the unknown-gun pages of the three cradle paths (device known, not added,
    // added).
    case 2:
    case 6:
    case 9:
        c.buttons = kBackNext;
        c.upper = Picture::Gun;
        c.text = GunNotKnown(gun);
        c.question = kUpdate;
        break;
    case 3:
        // Error pages offer Back only.
        c.buttons = ui::PSWIZB_BACK;
        c.warning = true;
        c.text = GunError("the Cradle/Charger", device);
        break;
    case 4:
        c.buttons = kBackNext;
        c.upper = Picture::Cradle;
        c.text = "The device\n\n\t" + device + "\n\ndoes not exist in the device DataBase. The database need to be upgraded";
        c.question = kUpdate;
        break;
    case 5:
        c.buttons = kBackNext;
        c.upper = Picture::Cradle;
        c.information = true;
        c.text = "The device\n\n\t" + device + "\n\ndoes not exist in the device DataBase and you choose not to add it." +
                 "\n\n\n\n\nThis device seems to be a Cradle or a Charger and may have a Gun connected to it.";
        c.question = "Check for a possibly Gun connected to this unknown device.";
        break;
    case 7:
    case 10:
        c.buttons = ui::PSWIZB_BACK;
        c.warning = true;
        c.text = GunError("the unknown device", device);
        break;
    case 8:
        c.buttons = kBackNext;
        c.upper = Picture::Cradle;
        c.information = true;
        c.text = "The Cradle/Charger\n\n\t" + device + "\n\nwas been added to the DataBase. " + kMayHaveGun;
        c.question = kCheckGun;
        break;
    case 11:
        c.buttons = ui::PSWIZB_BACK;
        c.warning = true;
        c.text = "\n\n\nError checking for a connected device.\n\n\n\n\n\nSerial communication error, device not "
                 "operating or not connected.";
        break;
    default:
        c.known = false;
        break;
    }
    return c;
}

// A read failure gives 11 and an unknown device gives 4. A known cradle or charger gives 1 for its
// gun question; any other known device goes straight to report 105.
int SerialNext(CDeviceIdentifier& identifier)
{
    if (!identifier.ReadDeviceAnswer())
        return 11;
    if (!identifier.IsKnownDevice())
        return 4;
    return identifier.IsCradleOrCharger() ? 1 : 105;
}

int MessagesNext(int status, bool question, CDeviceIdentifier& identifier)
{
    switch (status) {
    case 0:
        return kSerialPageActive;
    // Example: status 1 ticked gives 3 if the gun read fails, 101 for a known gun and 2 for an
    // unknown one. Unticked, it gives 102 with no read.
    case 1:
        return question ? CheckGun(identifier, 3, 101, 2) : 102;
    case 2:
        return question ? 301 : 103;
    case 4:
        // Ticking the update question sends an unknown device to the compatible-device page as
        // 201.
        if (question)
            return kAddDevice;
        // When the device is not added, a cradle or charger may still have a gun (5), and any
        // other device ends in report 109.
        return identifier.IsCradleOrCharger() ? 5 : 109;
    case 5:
        return question ? CheckGun(identifier, 7, 106, 6) : 110;
    case 6:
        return question ? 302 : 107;
    case 8:
        return question ? CheckGun(identifier, 10, 112, 9) : 115;
    case 9:
        return question ? 303 : 113;
    // Any status not listed, such as the error pages and the final reports, gives the internal
    // error.
    default:
        return kInternalError;
    }
}

bool NextReadsGun(int status, bool question)
{
    return question && (status == 1 || status == 5 || status == 8);
}

// Back returns to the status whose Next produced this one. For example, 107 came from 6 unticked,
// so it goes back to 6. 104 came through 301 from 2, which came from 1, but Back goes straight to
// 1.
int MessagesBack(int status)
{
    switch (status) {
    case 1: case 4: case 8: case 11: case 105: case 111:
        return kSerialPageActive;
    case 2: case 3: case 101: case 102: case 104:
        return 1;
    case 5: case 109:
        return 4;
    case 6: case 7: case 106: case 108: case 110:
        return 5;
    case 9: case 10: case 112: case 114: case 115:
        return 8;
    case 103:
        return 2;
    case 107:
        return 6;
    case 113:
        return 9;
    // Back from the internal error restarts at the welcome.
    case kInternalError:
        return kWelcome;
    default:
        return kInternalError;
    }
}

// Once the device is added, a cradle or charger goes on to the gun question (8) and any other
// device to report 111. 301 to 303 end in the added-gun reports.
int ChooseNext(int status, CDeviceIdentifier& identifier)
{
    switch (status) {
    case kAddDevice:
        return identifier.IsCradleOrCharger() ? 8 : 111;
    case 301:
        return 104;
    case 302:
        return 108;
    case 303:
        return 114;
    default:
        return kInternalError;
    }
}

// Back returns to the status that led here: 4 for the device, and for 301 to 303 the unknown-gun
// page of each path.
int ChooseBack(int status)
{
    switch (status) {
    case kAddDevice:
        return 4;
    case 301:
        return 2;
    case 302:
        return 6;
    case 303:
        return 9;
    default:
        return kInternalError;
    }
}

} // namespace wizardflow
