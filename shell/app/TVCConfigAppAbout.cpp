// The application's About command: the one place it shows a window of its own.
#include "shell/app/AboutDlg.h"
#include "shell/app/TVCConfigApp.h"

void CTVCConfigApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
