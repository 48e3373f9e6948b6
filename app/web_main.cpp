// The entry point in the browser: the page's window system, the resources, then the framework's
// own start-up. A page has no executable file, so the program's name is its title, and no command
// line: its options come from the page's address.

#include <string>

#include "app/Pelnaro.h"
#include "framework/cwinapp.h"
#include "framework/resources.h"
#include "framework/web/webwindowsystem.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"

int main() {
    WebWindowSystem windowSystem;
    AfxSetResourceTable(&PelnaroResources());
    if (const DIALOGTEMPLATE* window = AfxFindDialogTemplate(IDD_PELNARO_DIALOG);
        window != nullptr && !WebWindowSystem::CanShowChinese(*window)) {
        // The window still opens; the page says why it shows boxes, in letters any face has.
        WebWindowSystem::SayOnThePage(std::string("Pelnaro: ").append(kNoChineseFontHint));
    }
    // Pelnaro.html?toolbox or Pelnaro.html#toolbox, as --toolbox on the desktop.
    theApp.m_bToolboxAtStart = WebWindowSystem::PageHasOption("toolbox");
    const int status = AfxWinMain("Pelnaro");
    WebWindowSystem::ProgramEnded(status);
    return status;
}
