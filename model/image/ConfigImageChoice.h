#pragma once

#include "model/image/ConfigImageDecoder.h"

#include <memory>
#include <string>

class CReaderModel;

// The model lines whose configuration image has a layout, as the layout choice tells them
// apart. A model's ApplyConfigurationImage (and a station's ApplyGunConfigurationImage, with
// the line of the gun it carries) names its line.
enum class ImageModelLine {
    Advanced,          // the advanced reader
    Vorsk,             // the Vorsk reader and its national-keyboard variant
    VorskRadioGun,     // the Vorsk radio gun; the Vorsk base station's gun image
    VorskBaseStation,
    Talvor,            // by reader type; the Talvor base station's and Bluetooth reader's gun image
    TalvorSerial,
    TalvorBaseStation,
    TalvorUsb,
    MultiInterface,    // the Pelmar, Flintar and Palmis readers
    Netrin,
    Uss,
    Modem,             // the radio modem and the radio card
};

// The layout of the line for a reader type and software release; null when the line has none
// for that release.
std::unique_ptr<CConfigImageDecoder> ChooseImageLayout(ImageModelLine line, int readerType, int release);

// A model's image entry point: chooses the layout by the model's reader type and release,
// decodes the text into the model and destroys the layout. 1 applied; 0 refused with nothing
// applied -- no layout for the release (the advanced, Vorsk and Vorsk base-station lines warn
// "Gun Configuration not supported") or a text that is no image of the layout.
int ApplyImageLayout(CReaderModel& model, ImageModelLine line, const std::string& hex);
