// The application's About command: the one place it shows a window of its own.
#include "shell/AboutDlg.h"
#include "shell/TVCConfigApp.h"

void CTVCConfigApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
