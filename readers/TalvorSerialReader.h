#pragma once

#include "model/image/ConfigImageTargets.h"
#include "readers/TalvorReader.h"

#include <memory>
#include <string>

// The Talvor serial reader, device type 9: the Talvor reader whose interface is RS232 or one of
// two IBM point-of-sale protocols, which have no interface settings (interface kind 4).
class CTalvorSerialReader : public CTalvorReader, public imagetarget::ITalvorSerialImage {
public:
    CTalvorSerialReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CTalvorSerialReader() override;

    void FillInterfaceRows(ui::IGroupRows& item) override;
    void MarkInterfaceRows(ui::IGroupRows& item, int mode) override;
    int ApplyConfigurationImage(const std::string& hex) override;
    // 0 for RS232, 4 for the IBM protocols.
    int GetInterfaceKind() override;

    // The image's interface and IBM formatting bytes, as they are (a byte past the lists
    // leaves the item as it was).
    void ApplyInterfaceByteImage(Bytes b) override;
    void ApplyIbmFormattingImage(Bytes b) override;
};

namespace talvorserialcat {

inline constexpr int kType = 9;
inline constexpr int kIbmProtocolKind = 4;
inline constexpr ParamChoice kInterfaces[] = {
    {"RS232 Interface", "CP0"}, {"Protocol IBM 4501", "CP800"}, {"Protocol IBM 1520", "CP801"}};
inline constexpr readerkit::ChoiceRow<CTalvorSerialReader> kRelabels[] = {
    {&CTalvorSerialReader::kindOfInterface, readerkit::Relabel::Replace, kInterfaces}};
// The one row an IBM protocol lists.
inline constexpr readerkit::RowSpec<CTalvorSerialReader> kProtocolRows[] = {
    {0, &CTalvorSerialReader::kindOfInterface}};

} // namespace talvorserialcat
