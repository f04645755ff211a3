#pragma once

// Lumbrel's application object: runs the device-list wizard modally, then the program ends.
class CDeviceListApp {
public:
    // The wizard's result (ID_WIZFINISH or IDCANCEL).
    int InitInstance();
};
