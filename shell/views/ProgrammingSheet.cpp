/*
 * Prints a list of text lines as a programming sheet. Each non-title line of printable ASCII
 * becomes a Code 128 set B bar code drawn by zint, with its text beside it; lines starting with
 * '~' and lines outside that set are printed as plain text, and empty lines leave a blank row.
 * Print splits m_lines into pages with LinesPerPage and PageCount, then DrawPage draws each page's
 * slice and a page number at the bottom. Sizes are kept for a 600 dpi device and scaled by the
 * actual vertical resolution.
 */
#include "shell/views/ProgrammingSheet.h"

#include "ui/qt/TextCodec.h"

#include <zint.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace {

constexpr char kStart = static_cast<char>(0x88);
constexpr char kStop = static_cast<char>(0x8A);
constexpr int kStartValueB = 104;
// Sizes in device units of a 600 dpi printer, as the sheet was designed.
constexpr int kFontHeight = 180;
constexpr int kCharWidth = 48;
constexpr double kDesignDpi = 600.0;
// A symbol character is 11 modules wide: one font character.
constexpr int kModulesPerChar = 11;

// Lets unique_ptr free the zint symbol on every return path of DrawBarCode, including a failed
// encode.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Draws line as a Code 128 set B symbol at (x, y), bars height high, module pixels a module.
void DrawBarCode(QPainter& painter, const std::string& line, double x, double y, double module, double height)
{
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return;
    symbol->symbology = BARCODE_CODE128B;
    // No human-readable text or margins: DrawPage prints the text itself, and the bars must start
    // exactly at x.
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    symbol->input_mode = DATA_MODE;
    if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(line.data()),
                                          static_cast<int>(line.size()), 0) >= ZINT_ERROR ||
        !symbol->vector || symbol->vector->width <= 0 || symbol->vector->height <= 0)
        return;
    const zint_vector* vector = symbol->vector;
    // symbol->width counts modules, so sx turns zint's vector units into pixels with each module
    // module pixels wide; sy stretches the bars to the requested height.
    const double sx = module * symbol->width / vector->width;
    const double sy = height / vector->height;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* r = vector->rectangles; r; r = r->next)
        painter.drawRect(QRectF(x + r->x * sx, y + r->y * sy, r->width * sx, r->height * sy));
    painter.restore();
}

bool IsTitle(const std::string& line)
{
    return !line.empty() && line.front() == '~';
}

} // namespace

bool CProgrammingSheet::IsCodeSetB(const std::string& line)
{
    return std::all_of(line.begin(), line.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Only printable ASCII, space to tilde, has a set B value; an empty line passes.
        return u >= 32 && u <= 126;
    });
}

int CProgrammingSheet::CheckValue(const std::string& line)
{
    if (!IsCodeSetB(line))
        return -1;
    // Example "AB": values 33 and 34 weighted by position give 104 + 33 + 68 = 205, and 205 % 103
    // = 102; an empty line gives 104 % 103 = 1.
    int sum = kStartValueB;
    for (std::size_t i = 0; i < line.size(); ++i)
        sum += static_cast<int>(i + 1) * (static_cast<unsigned char>(line[i]) - 32);
    return sum % 103;
}

std::string CProgrammingSheet::EncodeCode128(const std::string& line)
{
    // A character without a set B value would give a wrong check character: no symbol.
    const int check = CheckValue(line);
    if (check < 0)
        return {};
    std::string symbol(1, kStart);
    symbol += line;
    // The check value is offset by 32 like the data characters, so a check of 102 is stored as
    // character 134.
    symbol += static_cast<char>(check + 32);
    symbol += kStop;
    return symbol;
}

int CProgrammingSheet::LinesPerPage(int height, int lineHeight)
{
    if (lineHeight <= 0)
        return 1;
    // Three lines are held back, one of them for the page number; height 6000 and line height 180
    // give (6000 - 540) / 180 = 30 lines.
    return std::max(1, (height - 3 * lineHeight) / lineHeight);
}

int CProgrammingSheet::PageCount(int lineCount, int linesPerPage)
{
    if (lineCount <= 0 || linesPerPage <= 0)
        return 0;
    // Rounds up: 61 lines at 30 a page take 3 pages.
    return (lineCount + linesPerPage - 1) / linesPerPage;
}

std::vector<std::string> CProgrammingSheet::Unencodable() const
{
    std::vector<std::string> bad;
    for (const std::string& line : m_lines)
        if (!line.empty() && !IsTitle(line) && !IsCodeSetB(line))
            bad.push_back(line);
    return bad;
}

void CProgrammingSheet::DrawPage(QPainter& painter, const QRect& area, int page, int linesPerPage) const
{
    const QPaintDevice* device = painter.device();
    const double scale = (device ? device->logicalDpiY() : kDesignDpi) / kDesignDpi;
    QFont text(QStringLiteral("Courier New"));
    text.setStyleHint(QFont::TypeWriter);
    text.setFixedPitch(true);
    text.setPixelSize(std::max(1, static_cast<int>(kFontHeight * scale * 0.6)));
    painter.setFont(text);
    painter.setPen(Qt::black);
    const double lineHeight = kFontHeight * scale;
    const double charWidth = kCharWidth * scale;
    const double module = charWidth / kModulesPerChar;

    const int first = (page - 1) * linesPerPage;
    const int last = std::min(static_cast<int>(m_lines.size()), first + linesPerPage);
    double y = area.top();
    for (int i = first; i < last; ++i, y += lineHeight) {
        const std::string& line = m_lines[static_cast<std::size_t>(i)];
        const QRectF row(area.left(), y, area.width(), lineHeight);
        // The loop's increment still advances y, so an empty line leaves a blank row.
        if (line.empty())
            continue;
        if (IsTitle(line) || !IsCodeSetB(line)) {
            painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, ui::qt::ToQString(line));
            continue;
        }
        // The bars fill most of the line; the gap keeps neighbouring codes apart.
        DrawBarCode(painter, line, area.left(), y + lineHeight * 0.1, module, lineHeight * 0.8);
        // The bars span the start character, the data, the check and the stop, about line.size() +
        // 3 character widths, so the text begins roughly one character past them.
        const double textX = area.left() + charWidth * static_cast<double>(line.size() + 4);
        painter.drawText(QRectF(textX, y, area.right() - textX, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         ui::qt::ToQString(line));
    }
    painter.drawText(QRectF(area.left(), area.bottom() - lineHeight, area.width(), lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Page: %1").arg(page));
}

bool CProgrammingSheet::Print(QPrinter& printer) const
{
    if (m_lines.empty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect area = painter.viewport();
    // The same line height that DrawPage derives from the printer's resolution, truncated to whole
    // pixels for splitting the pages.
    const double lineHeight = kFontHeight * printer.logicalDpiY() / kDesignDpi;
    const int perPage = LinesPerPage(area.height(), static_cast<int>(lineHeight));
    const int pages = PageCount(static_cast<int>(m_lines.size()), perPage);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1 && !printer.newPage())
            break;
        DrawPage(painter, area, page, perPage);
    }
    painter.end();
    return true;
}
