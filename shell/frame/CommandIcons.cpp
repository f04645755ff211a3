#include "shell/frame/CommandIcons.h"

#include "shell/frame/FrameCommands.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

using namespace FrameCommand;

struct IconLook {
    int command;
    const char* mark;
    unsigned rgb; // 0xRRGGBB
};

// Families share a colour: files blue, reader link green, report amber, remote violet,
// firmware red, tools and help grey.
constexpr IconLook kLooks[] = {
    {NewReader, "N", 0x2a6fbd},        {ToolbarSave, "S", 0x2a6fbd},     {Save, "S", 0x2a6fbd},
    {SendTo, "@", 0x2a6fbd},           {ToolbarPrint, "P", 0x2a6fbd},    {Print, "P", 0x2a6fbd},
    {SaveToRam, "R", 0x2e8b57},        {SaveToEeprom, "E", 0x2e8b57},    {RestoreDefault, "D", 0x2e8b57},
    {ToolbarProperties, "\xe2\x9c\x8e", 0x5a6270}, {Properties, "\xe2\x9c\x8e", 0x5a6270},
    {ActivateTerminal, ">_", 0x333333}, {ToolbarRead, "\xe2\x86\x93", 0x2e8b57},
    {ReadConfiguration, "\xe2\x86\x93", 0x2e8b57}, {WriteConfiguration, "\xe2\x86\x91", 0x2e8b57},
    {Synchronize, "\xe2\x87\x85", 0x2e8b57}, {AddressBook, "A", 0x7b4bb3}, {WriteToRemote, "\xe2\x87\xa1", 0x7b4bb3},
    {StopListening, "\xe2\x96\xa0", 0x7b4bb3}, {Contents, "?", 0x5a6270},
    {Undo, "\xe2\x86\xb6", 0xc98a12},   {ShowTarget, "\xe2\x8a\x99", 0xc98a12}, {ShowChanges, "\xce\x94", 0xc98a12},
    {ShowReport, "\xe2\x89\xa1", 0xc98a12}, {ShowDefault, "=", 0xc98a12},
    {ShowRemoteLog, "L", 0x7b4bb3},     {ShowRemoteChat, "\xe2\x80\xa6", 0x7b4bb3},
    {DownloadFirmware, "F", 0xb33a3a},  {DownloadRemoteFirmware, "F\xe2\x87\xa3", 0xb33a3a},
    {ToolbarUnused, "", 0x9a9a9a},
};

QPixmap Tile(const IconLook& look, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour(static_cast<QRgb>(look.rgb));
    painter.setBrush(colour);
    painter.setPen(colour.darker(130));
    painter.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), size / 6.0, size / 6.0);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(size * 11 / 24);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8(look.mark));
    return pixmap;
}

} // namespace

QIcon CommandIcon(int command)
{
    IconLook look{command, "", 0x9a9a9a};
    for (const IconLook& known : kLooks)
        if (known.command == command)
            look = known;
    QIcon icon;
    icon.addPixmap(Tile(look, 24));
    icon.addPixmap(Tile(look, 16));
    return icon;
}
