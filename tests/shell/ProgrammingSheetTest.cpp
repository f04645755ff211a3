// The programming sheet: its Code 128 symbols, its pages, and a sheet printed to PDF that
// ghostscript rasterises and zbarimg reads back.
#include "shell/views/ProgrammingSheet.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ToolOutput.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>

namespace {

using Sheet = CProgrammingSheet;

using test::RunTool;

// The codes zbarimg finds on a page image (it reports them in no set order).
std::vector<std::string> Decode(const std::string& png)
{
    // Runs zbarimg quietly in raw mode with its errors discarded, then cuts its output at each
    // newline into one code per line. Any text after the last newline is not kept.
    std::vector<std::string> codes;
    std::string out = RunTool("zbarimg -q --raw '" + png + "' 2>/dev/null");
    for (std::size_t end; (end = out.find('\n')) != std::string::npos; out.erase(0, end + 1))
        codes.push_back(out.substr(0, end));
    return codes;
}

} // namespace

TEST(ProgrammingSheet, EncodesCodeSetBWithItsCheckCharacter)
{
    // The symbol is the data framed by the two bytes shown, with the check character before the
    // end byte. For "abc" in code set B the check is (104 + 65·1 + 66·2 + 67·3) mod 103 = 502 mod
    // 103 = 90, which is written as 'z'.
    EXPECT_EQ(Sheet::EncodeCode128("abc"), "\x88" "abcz\x8A");
    EXPECT_EQ(Sheet::CheckValue("abc"), 90);
    // An empty text leaves only the start value of 104, so the check is 104 mod 103 = 1.
    EXPECT_EQ(Sheet::CheckValue(""), 104 % 103);
    // Outside code set B there is no honest check character: no symbol at all.
    for (const std::string& bad : {std::string("a\x01"), std::string("\x88"), std::string("caf\xE9")}) {
        EXPECT_EQ(Sheet::EncodeCode128(bad), "") << bad;
        EXPECT_EQ(Sheet::CheckValue(bad), -1) << bad;
    }
    // Only the command line that cannot be encoded is reported. The ~ title is not listed even
    // though it holds a control byte, and neither is the empty line.
    const Sheet sheet({"~Title \x01", "$+CD6$-", "BAD\x02", ""});
    EXPECT_EQ(sheet.Unencodable(), std::vector<std::string>{"BAD\x02"});
}

TEST(ProgrammingSheet, PagesHoldAtLeastOneLineAndAnEmptySheetHasNone)
{
    struct Case {
        int height, lineHeight, perPage;
    };
    // The expected counts are three less than height divided by line height (1000/20 = 50 gives
    // 47; 460/20 = 23 gives 20). They never fall below one, even for a zero height or a zero line
    // height.
    for (const Case& c : {Case{1000, 20, 47}, Case{460, 20, 20}, Case{50, 20, 1}, Case{0, 20, 1}, Case{100, 0, 1}})
        EXPECT_EQ(Sheet::LinesPerPage(c.height, c.lineHeight), c.perPage) << c.height << "/" << c.lineHeight;
    // PageCount rounds up: 25 lines at 20 a page need 2 pages, 20 lines need 1, and no lines need
    // none.
    EXPECT_EQ(Sheet::PageCount(25, 20), 2);
    EXPECT_EQ(Sheet::PageCount(20, 20), 1);
    EXPECT_EQ(Sheet::PageCount(0, 20), 0);

    test::ScratchFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder.Path() + "empty.pdf"));
    // An empty sheet has no page to print: Print returns false and the PDF file is never created.
    EXPECT_FALSE(Sheet({}).Print(printer));
    EXPECT_NE(access((folder.Path() + "empty.pdf").c_str(), F_OK), 0);
}

TEST(ProgrammingSheet, PrintedSheetReadsBackAsItsCommandsInOrder)
{
    if (!test::HaveTool("gs") || !test::HaveTool("zbarimg"))
        GTEST_SKIP() << "ghostscript and zbarimg judge the printed sheet";
    test::ScratchFolder folder;
    // Two ~ titles, one empty line and 42 commands. That is more than one A4 page holds, so at
    // least two pages are expected.
    std::vector<std::string> lines = {"~Interface", "$+CD6$-", "", "$+CC0CA1$-", "~Reading"};
    for (int i = 0; i < 40; ++i)
        lines.push_back("$+BA" + std::to_string(10 + i) + "$-");
    const std::string pdf = folder.Path() + "sheet.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(QString::fromStdString(pdf));
    ASSERT_TRUE(Sheet(lines).Print(printer));

    // Renders every page of the PDF at 600 dpi as a grey PNG, numbered from page1.png.
    RunTool("gs -q -dNOPAUSE -dBATCH -sDEVICE=pnggray -r600 -o '" + folder.Path() + "page%d.png' '" + pdf + "'");
    std::vector<std::string> decoded;
    int pages = 0;
    // Counts the pages by looking for page1.png, page2.png and so on until one is missing,
    // decoding each page it finds.
    for (; access((folder.Path() + "page" + std::to_string(pages + 1) + ".png").c_str(), F_OK) == 0; ++pages)
        for (const std::string& code : Decode(folder.Path() + "page" + std::to_string(pages + 1) + ".png"))
            decoded.push_back(code);
    std::vector<std::string> commands;
    // The commands are the lines that are neither empty nor ~ titles, and these are the only lines
    // expected as symbols.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(commands),
                 [](const std::string& l) { return !l.empty() && l[0] != '~'; });
    // Every command reads back exactly once; the text beside each code shows their order.
    std::vector<std::string> sortedCommands = commands;
    // Both lists are sorted because zbarimg reports in no set order. Equal sorted lists mean each
    // command was read exactly once and nothing extra was read.
    std::sort(decoded.begin(), decoded.end());
    std::sort(sortedCommands.begin(), sortedCommands.end());
    EXPECT_EQ(decoded, sortedCommands);
    EXPECT_GE(pages, 2);

    // The extracted text checks the order that the symbols cannot. Each command is searched for
    // from where the previous one was found, starting at the first title.
    const std::string text = RunTool("gs -q -dNOPAUSE -dBATCH -sDEVICE=txtwrite -o - '" + pdf + "'");
    EXPECT_NE(text.find("~Interface"), std::string::npos);
    std::size_t at = text.find("~Interface");
    for (const std::string& command : commands) {
        at = text.find(command, at);
        ASSERT_NE(at, std::string::npos) << command << " out of order";
    }
    // Each page from 1 up to the counted number must carry its "Page:" footer.
    for (int page = 1; page <= pages; ++page)
        // The text extraction turns the footer's gap into a tab.
        EXPECT_TRUE(text.find("Page: " + std::to_string(page)) != std::string::npos ||
                    text.find("Page:\t" + std::to_string(page)) != std::string::npos)
            << page;
}
