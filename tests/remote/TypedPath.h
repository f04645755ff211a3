#pragma once

#include "remote/wizard/ChooseFile.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace test {

// Types a path into the file page's "File :" box and presses Return, as the user does: the keys
// go to the focused box, and Return on to the wizard's default button.
inline void TypePathAndReturn(QWidget& wizard, CChooseFile& page, const std::string& path)
{
    QComboBox* combo = page.ControlAs<QComboBox>(CChooseFile::kRecentCombo);
    QApplication::setActiveWindow(&wizard);
    combo->setFocus();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused == combo || focused == combo->lineEdit());
    combo->lineEdit()->selectAll();
    QTest::keyClicks(focused, QString::fromStdString(path));
    QApplication::processEvents(); // what the typing posted (the wizard's buttons)
    QTest::keyClick(focused, Qt::Key_Return);
}

} // namespace test
