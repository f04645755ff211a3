#pragma once

// Fendrix's application object: shows the upgrade window modally, then the program ends.
class CUpgradeApp {
public:
    int InitInstance();
};
