/*
 * Checks the wizard's step logic without a window. MessagesBack and ChooseBack map a status to the
 * status that Back returns to. Messages gives a status's buttons, text, pictures and held flags
 * for the device and gun names passed in. IsFinalReport marks the statuses from 101 to 115, which
 * offer Back and Finish.
 */
#include "utilities/devicelist/WizardFlow.h"
#include "ui/DialogResult.h"

#include <gtest/gtest.h>

TEST(WizardFlow, BackLeadsWhereTheStatusCameFrom)
{
    // Each row lists every status whose Back leads to the same target. Streaming the status into
    // the expectation makes a failure name it. For example, 0, 12, 116 and 401 all fall back to
    // 1000, and 1000 itself falls back to 0.
    const struct {
        std::initializer_list<int> from;
        int to;
    } cases[] = {
        {{1, 4, 8, 11, 105, 111}, 401}, {{2, 3, 101, 102, 104}, 1}, {{5, 109}, 4},
        {{6, 7, 106, 108, 110}, 5},     {{9, 10, 112, 114, 115}, 8}, {{103}, 2},
        {{107}, 6},                     {{113}, 9},                  {{1000}, 0},
        {{0, 12, 116, 401}, 1000},
    };
    for (const auto& c : cases)
        for (const int from : c.from)
            EXPECT_EQ(wizardflow::MessagesBack(from), c.to) << from;
    // ChooseBack is checked apart from MessagesBack: 201 returns to 4, 302 returns to 6, and a
    // plain status such as 5 returns to 1000.
    EXPECT_EQ(wizardflow::ChooseBack(201), 4);
    EXPECT_EQ(wizardflow::ChooseBack(302), 6);
    EXPECT_EQ(wizardflow::ChooseBack(5), 1000);
}

TEST(WizardFlow, ButtonsAndFinishByStatus)
{
    using namespace ui;
    // Status 0 with empty names offers Next only, while statuses 3, 7, 10 and 11 offer Back only.
    EXPECT_EQ(wizardflow::Messages(0, "", "").buttons, PSWIZB_NEXT);
    for (const int s : {1, 2, 4, 5, 6, 8, 9})
        EXPECT_EQ(wizardflow::Messages(s, "D", "G").buttons, PSWIZB_BACK | PSWIZB_NEXT) << s;
    for (const int s : {3, 7, 10, 11})
        EXPECT_EQ(wizardflow::Messages(s, "D", "G").buttons, PSWIZB_BACK) << s;
    for (int s = 101; s <= 115; ++s) {
        EXPECT_EQ(wizardflow::Messages(s, "D", "G").buttons, PSWIZB_BACK | PSWIZB_FINISH) << s;
        EXPECT_TRUE(wizardflow::IsFinalReport(s));
    }
    // known is false for statuses that have no message, even for ones that serve as Back targets,
    // such as 401 and 1000.
    for (const int s : {12, 100, 116, 201, 401, 1000})
        EXPECT_FALSE(wizardflow::Messages(s, "D", "G").known) << s;
    EXPECT_FALSE(wizardflow::IsFinalReport(11));
}

TEST(WizardFlow, FinalReportsTellDeviceAndGun)
{
    // Held says whether a device or gun is already in the database. Status 102 reports the device
    // as present and no gun check, while 107 reports both as absent and not added.
    const auto r102 = wizardflow::Messages(102, "CRADLE 1", "GUN 1");
    EXPECT_EQ(r102.text, "\nFound:\tCRADLE 1\n\tCradle or Charger.\n\tAlready present in the database.\n\n\n\nGun check "
                         "NOT performed.");
    EXPECT_EQ(r102.device, wizardflow::Held::Yes);
    EXPECT_EQ(r102.gun, wizardflow::Held::No);
    const auto r107 = wizardflow::Messages(107, "CRADLE 1", "GUN 1");
    EXPECT_EQ(r107.text, "\nFound:\tCRADLE 1\n\tCradle or charger.\n\tNOT present in the database.\n\tDatabase NOT "
                         "updated.\n\n\n\nFound:\tGUN 1\n\tGun connected to the cradle charger.\n\tNOT present in the "
                         "database.\n\tDatabase NOT updated.");
    EXPECT_EQ(r107.device, wizardflow::Held::No);
    EXPECT_EQ(r107.gun, wizardflow::Held::No);
    // With status 111 and an empty gun name there is no lower picture, and the gun is Held::None.
    const auto r111 = wizardflow::Messages(111, "READER 1", "");
    EXPECT_EQ(r111.upper, wizardflow::Picture::Reader);
    EXPECT_EQ(r111.lower, wizardflow::Picture::None);
    EXPECT_EQ(r111.gun, wizardflow::Held::None);
    EXPECT_EQ(wizardflow::Messages(114, "C", "G").gun, wizardflow::Held::Yes);
}
