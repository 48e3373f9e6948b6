// The entry point in the browser: the page's window system, the resources, then the framework's
// own start-up. A page has no executable file, so the program's name is its title.

#include "framework/cwinapp.h"
#include "framework/resources.h"
#include "framework/web/webwindowsystem.h"
#include "res/pelnaro_res.h"

int main() {
    WebWindowSystem windowSystem;
    AfxSetResourceTable(&PelnaroResources());
    const int status = AfxWinMain("Pelnaro");
    WebWindowSystem::ProgramEnded(status);
    return status;
}
