#pragma once

#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderSetup.h"

#include <memory>
#include <span>
#include <string>

// The device factory: a device type (the device list's "Kind", 0 to 19) and the connection-time
// description of the device become a reader model of the right class, with the model of the
// attached device on a master whose setup says one is attached.
//
// The model classes live in the reader catalogue (readers/), which depends on this subsystem;
// so the factory reaches them through a class table the program installs at start-up
// (InstallReaderCatalogue of readers/ReaderCatalogue.h). Without a table no type has a model.

// What the factory gives a model class's constructor; the maker takes the setup.
struct ReaderModelArgs {
    int pdf = 0;
    int softwareRelease = 0;
    int attachedRelease = 0;
    int classType = 0;
    std::unique_ptr<CReaderSetup> setup;
};

using ReaderModelMaker = std::unique_ptr<CReaderModel> (*)(ReaderModelArgs& args);

// One device type of the class table.
struct ReaderClassRow {
    int deviceType;
    int character;         // the reader character that picks the row; 0: any
    int classType;         // the type code the constructor is given
    bool pdfFromArgument;  // false: the model is built with PDF flag 0
    const char* className;
    ReaderModelMaker make; // null: the class is not available, the type has no model
};

// Makes rows the factory's class table (a span of static storage); an empty span removes it.
void SetReaderClasses(std::span<const ReaderClassRow> rows);
std::span<const ReaderClassRow> GetReaderClasses();

// The row of the device type and reader character; null when the table has none.
const ReaderClassRow* FindReaderClass(unsigned deviceType, int readerCharacter);

// A new model of the type's class, or null -- for a type above 19, for type 18 with a reader
// character other than '%' and the apostrophe, or for a class that is not available -- with
// nothing else changed (the setup is released). Without a setup the factory's default one is
// used. The attached device's model, when the setup asks for one, is created with the attached
// release; when its type gives no model the master keeps the has-attached flag without a model.
std::unique_ptr<CReaderModel> CreateReaderModel(unsigned deviceType, int pdf, int softwareRelease,
                                                int attachedRelease, int readerCharacter,
                                                std::unique_ptr<CReaderSetup> setup = nullptr);

// Why the factory gives no model for the type and character, as the callers tell the user;
// empty when it gives one.
std::string DescribeMissingReaderModel(unsigned deviceType, int readerCharacter);
