#pragma once

// The connection-time description of a device, handed to the model built for it and owned by
// that model (never shared between models).
class CReaderSetup {
public:
    CReaderSetup() = default;
    CReaderSetup(int technology, int gunAnswer, int trigger, int attached, int master, int attachedType, int ibm)
        : readerTechnology(technology), attached(attached), attachedType(attachedType), gunAnswer(gunAnswer),
          master(master), trigger(trigger), ibm(ibm)
    {
    }
    virtual ~CReaderSetup() = default;

    int readerTechnology = 3; // written as "CCDReader"
    int attached = 0;         // a gun sits in the cradle or base station
    int attachedType = -1;    // device type of the attached device
    int gunAnswer = 0;        // the identification carried a gun answer
    int master = 0;           // cradle or base station carrying the attached device
    int trigger = 1;
    int ibm = 0;              // IBM keyboard variant
};
