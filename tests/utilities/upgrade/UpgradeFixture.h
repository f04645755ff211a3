/*
 * Builds a gtest fixture around an upgrade dialog. SetUp checks that the folders are usable, then
 * writes the installed files into the private data folder and the newer ones into a scratch
 * folder. StartServer launches a web service process over that scratch folder and only then writes
 * Upgrade.cfg, because the config's download location is the server's base URL. Open creates the
 * dialog with the fixture's limits. CheckNow and UpdateNow start a check or an update and wait in
 * Settle until the dialog's worker has stopped. TearDown destroys the dialog before the server.
 */
#pragma once

#include "tests/support/HurryTimers.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TestClock.h"
#include "tests/support/WebServiceProcess.h"
#include "utilities/upgrade/UpgradeDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace upgradetest {

// An installation of three files listed in "Upgrade.cfg" (DEVICES.CFG version 3, REMOTING.CFG
// version 2, the help file "Quendrix.chm" version 5) and the simulated web server offering
// DEVICES.CFG 4 and QUENDRIX.CHM 7 (REMOTING.CFG stays 2).
class UpgradeFixture : public ::testing::Test {
protected:
    static inline const std::string kOldDevices =
        "[VERSION]\r\nVersion=3\r\n; the devices of last year\r\n[Devices]\r\nDev1=Talvor RS232\r\n";
    static inline const std::string kNewDevices =
        "[VERSION]\r\nVersion=4\r\n; the devices of this year\r\n[Devices]\r\nDev1=Talvor RS232\r\nDev2=Talvor USB\r\n";
    // The explicit length 11 keeps the embedded NUL and the two bytes after it; built from the
    // literal alone, the string would stop after 8 characters.
    static inline const std::string kOldHelp = std::string("old help\0\x01\x02", 11);
    static inline const std::string kNewHelp = std::string(200000, 'h');
    static inline const std::string kRemoting = "[VERSION]\r\nVersion=2\r\n[SERVICE]\r\nalias=Dock 4 & Co\r\n";

    void SetUp() override
    {
        ASSERT_TRUE(folders.Ok());
        // The installed help file keeps its mixed-case name, while the served copies below use
        // upper-case names.
        test::WriteText(File("DEVICES.CFG"), kOldDevices);
        test::WriteText(File("REMOTING.CFG"), kRemoting);
        test::WriteText(File("Quendrix.chm"), kOldHelp);
        test::WriteText(served.File("DEVICES.CFG"), kNewDevices);
        test::WriteText(served.File("QUENDRIX.CHM"), kNewHelp);
        // Open copies these limits into each dialog, so a test that changes them must do so before
        // Open.
        limits.totalTimeoutMs = 2000;
        limits.connectTimeoutMs = 2000;
    }
    void TearDown() override
    {
        dlg.reset();
        server.reset();
    }

    std::string File(const std::string& name) const { return folders.DataFolder() + name; }
    std::string Cfg() const { return File("Upgrade.cfg"); }

    void StartServer(const std::vector<std::string>& more = {})
    {
        std::vector<std::string> options{"--files",   served.Path(),         "--version", "DEVICES.CFG=4",
                                         "--version", "REMOTING.CFG=2",      "--version", "QUENDRIX.CHM=7"};
        // Extra arguments go after the defaults.
        options.insert(options.end(), more.begin(), more.end());
        server = std::make_unique<test::WebServiceProcess>(options);
        ASSERT_TRUE(server->Ok());
        WriteCfg(server->BaseUrl());
    }
    void WriteCfg(const std::string& url)
    {
        // The config lists three files with the installed versions 3, 2 and 5, matching the files
        // SetUp writes.
        test::WriteText(Cfg(), "[LOCATION]\r\nhttp=" + url +
                                   "\r\n[FILES]\r\nFileNum=3\r\nFile1=Devices.cfg\r\nFile2=Remoting.cfg\r\n"
                                   "File3=Quendrix.chm\r\n[DEVICES.CFG]\r\nVersion=3\r\n[REMOTING.CFG]\r\nVersion=2\r\n"
                                   "[Quendrix.chm]\r\nVersion=5\r\n");
    }
    // Points the downloads elsewhere; the check has been made.
    void MoveDownloadsTo(const std::string& url)
    {
        std::string text = test::ReadText(Cfg());
        const std::size_t from = text.find("http=") + 5;
        text.replace(from, text.find("\r\n", from) - from, url);
        test::WriteText(Cfg(), text);
    }

    void Open()
    {
        dlg = std::make_unique<CUpgradeDlg>();
        dlg->limits = limits;
        dlg->EnsureInitialised();
    }
    // Lets the running worker end and its timer run.
    void Settle()
    {
        // Each poll calls HurryTimers on the dialog before asking IsWorking; the assertion fails
        // the test when SpinUntil gives up.
        ASSERT_TRUE(test::SpinUntil([this] {
            test::HurryTimers(*dlg);
            return !dlg->IsWorking();
        }));
        // Then handles the events pending by now once more.
        QCoreApplication::processEvents();
    }
    void CheckNow()
    {
        dlg->Check();
        Settle();
    }
    void UpdateNow()
    {
        dlg->Update();
        Settle();
    }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    test::PrivateDataFolders folders{"fendrix"};
    test::ScratchFolder served;
    std::unique_ptr<test::WebServiceProcess> server;
    platform::HttpLimits limits;
    std::unique_ptr<CUpgradeDlg> dlg;
};

} // namespace upgradetest
