// Loader: uploads firmware into readers, cradles and radio devices over a serial port or USB.
#include "loader/gui/LoaderProgram.h"
#include "loader/gui/TForm1.h"

namespace {

constexpr LoaderGui::LoaderProgram kProgram {
    .help = "usage: Loader [Qt options]\n"
            "\n"
            "Uploads firmware (an Intel HEX file, or the part files of a radio device) into a reader in boot\n"
            "mode over a COM port or USB.\n",
    .title = LoaderGui::TForm1::kTitle,
    .icon = "quendrix-loader",
    .centred = true,
};

} // namespace

int main(int argc, char** argv)
{
    return kProgram.Run(argc, argv, [] { return std::make_unique<LoaderGui::TForm1>(); });
}
