// Brenvik: the older firmware loader, serial only.
#include "loader/gui/LoaderProgram.h"
#include "loader/legacy/TForm1.h"

namespace {

// Holds the help text, icon name and title for startup. The title is TForm1's own constant, so the
// program and its main window share it.
constexpr LoaderGui::LoaderProgram kProgram {
    .help = "usage: Brenvik [Qt options]\n"
            "\n"
            "The older firmware loader: uploads an Intel HEX file into a reader in boot mode over COM1 to "
            "COM5.\n",
    .title = Brenvik::TForm1::kTitle,
    .icon = "quendrix-brenvik",
    .centred = false,
};

} // namespace

int main(int argc, char** argv)
{
    return kProgram.Run(argc, argv, [] { return std::make_unique<Brenvik::TForm1>(); });
}
